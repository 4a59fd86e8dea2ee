#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace lumo {

class LensFlare;
namespace gfx {
class Material;
class OcclusionQuery;
}  // namespace gfx

// Draws the lens flares of the lights its camera sees, after the camera renders, added to the
// picture. Whether a light is seen is the depth test of a speck at the light against the scene:
// an occlusion query read without waiting, so a flare comes and goes a frame after its light.
// A light outside the view, behind the camera, or hidden by what the camera drew has no flare.
// Switching the layer off (SetEnabled) takes every flare off this camera.
class FlareLayer : public Behaviour {
    LUMO_ENGINE_COMPONENT(FlareLayer)
public:
    FlareLayer();
    ~FlareLayer() override;

private:
    struct Probe {
        const LensFlare* flare = nullptr;
        std::unique_ptr<gfx::OcclusionQuery> query;
        bool asked = false;  // a query is under way for the flare's latest position
        bool seen = false;
    };

    void OnPostRender();
    // Made the first time a flare is seen, kept after (a flare gone leaves its probe unused).
    Probe& ProbeFor(const LensFlare& flare);

    std::vector<Probe> probes;
    std::unique_ptr<gfx::Material> material;
};

}  // namespace lumo
