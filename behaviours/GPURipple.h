#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace lumo {
class MeshRenderer;
namespace gfx {
class ComputeProgram;
class RenderTarget;
class Texture;
}  // namespace gfx
}  // namespace lumo

// A damped height field on the GPU: two float state targets take turns as the last state and
// the next, one compute step per frame, and the water surface shows the newest finished one as
// its displacement. Without compute the surface's material is only darkened a little.
class GPURipple : public lumo::Behaviour {
    LUMO_BEHAVIOUR(GPURipple)
public:
    std::shared_ptr<lumo::gfx::ComputeProgram> rippleFunctions;  // kernels CSRipple, CSReset
    std::shared_ptr<lumo::gfx::Texture> dropletTexture;          // the stamp
    std::shared_ptr<lumo::gfx::Texture> obstructionMap;          // none: open water everywhere
    // Made at start, ceiling(waterResolution) texels each.
    std::unique_ptr<lumo::gfx::RenderTarget> rippleTexture1;
    std::unique_ptr<lumo::gfx::RenderTarget> rippleTexture2;
    glm::vec2 waterResolution{0.0f, 0.0f};  // cells
    lumo::MeshRenderer* deformTarget = nullptr;
    float waterHeight = 0.0f;
    float dampeningFactor = 0.624f;  // 0..1, outside clamped
    float dropletDampening = 1.0f;   // 0..1

    GPURipple();
    ~GPURipple() override;

    // Normalised position of the stamp, clamped to 0..1, from one stamp before the grid to its
    // far edge; (-1, -1) lifts it off the grid.
    void SetDropletData(float x, float y);
    // Stores the damping control and sends what it makes of it.
    void SetDampeningFactor(float factor);

private:
    static void Describe(lumo::BehaviourType& type);
    void Start();
    void Update();
    // Why the simulation cannot run on this object, or empty.
    std::string CannotRun() const;

    int rippleUpdateKernel = -1;
    int rippleResetKernel = -1;
    bool flipOutput = false;
    int threadsX = 0;
    int threadsY = 0;
    float lastWaterHeight = 0.0f;
    float lastDampening = 0.624f;
};
