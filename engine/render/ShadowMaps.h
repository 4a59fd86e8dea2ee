#pragma once
#include <array>
#include <optional>

#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/render/CascadeFit.h"
#include "engine/render/DrawList.h"

namespace lumo {

class Light;
class RenderableSet;
struct GatheredLights;

// The shadow maps and cookie projections of one camera's views: cascades of the view's main
// directional light fitted to the camera's view up to the quality level's shadow distance
// (FitCascades), and a perspective map of the most important spot light that casts shadows or
// has a cookie. Shadows are drawn only where the quality level and the device allow them; a
// caster is any renderer whose material has a ShadowCaster pass, culled for each map against
// that map's light volume from the renderable set's arrays. The maps are kept, and made again
// only when the resolution or cascade count changes; once warm a view allocates nothing.
class ShadowMaps {
public:
    ShadowMaps();
    ~ShadowMaps();

    // Draws the maps for a view about to begin (its matrices and lights filled in from
    // `lights`) and points view.projections at them and at the lights' cookies. The set must
    // be up to date.
    void Render(const RenderableSet& set, const GatheredLights& lights, gfx::ViewDesc& view);

private:
    void RenderCascades(const RenderableSet& set, const Light& light, const gfx::ViewDesc& view,
                        gfx::LightProjection& projection);
    void RenderSpot(const RenderableSet& set, const Light& light, gfx::LightProjection& projection);
    // Depth of the casters `list` culls with the shadow view's volume.
    static void DrawCasters(const RenderableSet& set, const gfx::ViewDesc& shadowView,
                            DrawList& list);
    void MakeCascadeMaps(int resolution, int count);
    void MakeSpotMap(int resolution);

    // Textures before the targets that draw into them, so the targets go first.
    std::optional<gfx::Texture> cascadeMap;  // a layer per cascade
    std::array<std::optional<gfx::RenderTarget>, gfx::MAX_CASCADES> cascadeTargets;
    std::optional<gfx::Texture> spotMap;
    std::optional<gfx::RenderTarget> spotTarget;
    std::array<Cascade, gfx::MAX_CASCADES> cascades;
    std::array<DrawList, gfx::MAX_CASCADES> cascadeCasters;
    DrawList spotCasters;
};

}  // namespace lumo
