#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace lumo {
class Camera;
namespace gfx {
class Shader;
class Texture;
}  // namespace gfx
}  // namespace lumo

// Renders the view around a camera into a cube and saves it as a horizontal-cross PNG: four
// faces side by side in the middle band, +Y above the second and -Y below it, the other six
// squares transparent.
class CubemapRecorder : public lumo::Behaviour {
    LUMO_BEHAVIOUR(CubemapRecorder)
public:
    lumo::Camera* renderCamera = nullptr;
    lumo::gfx::Texture* tempMapStorage = nullptr;       // an RGBA8 cube; not owned
    std::shared_ptr<lumo::gfx::Shader> shaderOverride;  // optional: every object drawn with it

    // Replaces the file as a whole: a crash leaves the old picture or the new one.
    void SaveCubemapToFile(std::string_view filename);

private:
    static void Describe(lumo::BehaviourType& type);
};
