#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace lumo {
class Light;
namespace gfx {
class Texture;
}
}  // namespace lumo

// Plays a flip-book of caustics through the cookie of the light on its own object, `fps`
// frames a second of scaled engine time.
class AnimatedCaustics : public lumo::Behaviour {
    LUMO_BEHAVIOUR(AnimatedCaustics)
public:
    float fps = 30.0f;
    std::vector<std::shared_ptr<lumo::gfx::Texture>> frames;

    // Shows the next frame; the repeating timer calls it.
    void NextFrame();

private:
    static void Describe(lumo::BehaviourType& type);
    void Start();

    int frameIndex = 0;
    lumo::Light* causticLight = nullptr;
};
