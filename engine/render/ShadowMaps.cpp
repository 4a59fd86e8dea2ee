/*
 * Fills a view's light projections: one slot for the main directional light and one for a spot,
 * each with a shadow map, a cookie or both. Render expects lights already gathered for the same
 * view, since it stores their indices. Shadow casters are drawn from the light's side into depth
 * maps this object owns and reuses until their size changes. The matrices stored beside them take
 * world positions to map coordinates.
 */
#include "engine/render/ShadowMaps.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Quality.h"
#include "engine/core/Transform.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LightSet.h"
#include "engine/render/RenderableSet.h"

namespace lumo {
namespace {

constexpr std::string_view SHADOW_CASTER = "ShadowCaster";

// Clip space (-1 to 1) to map coordinates and depth (0 to 1).
const glm::mat4 CLIP_TO_TEXTURE =
    glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));

// The spot's cone, as a square perspective view out of the light.
struct SpotView {
    glm::mat4 view;
    glm::mat4 projection;
    // Half the width of the view at distance 1 from the light, used for the texel size.
    float tanHalfAngle;
};

SpotView SpotViewOf(const Light& light) {
    const Transform& transform = light.GetTransform();
    // Built from position and rotation alone, so scale on the light's object does not distort the
    // view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.Position()) *
                           glm::mat4_cast(transform.Rotation());
    // Kept below 180 degrees, where the tangent of the half angle has no finite value, and above
    // 0, where the view would have no width.
    const float angle = glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f));
    const float range = std::max(light.range, 1e-3f);
    // The near plane follows the range, for example 0.1 for a range of 10, with a floor that keeps
    // it above zero as a perspective projection requires.
    const float nearClip = std::max(range * 0.01f, 1e-3f);
    return {glm::inverse(pose), glm::perspectiveLH_NO(angle, 1.0f, nearClip, range),
            std::tan(angle * 0.5f)};
}

// The light, the quality level and the device must all allow shadows. Cookies do not depend on
// this, so a light can still project one when it is false.
bool CastsShadows(const Light& light) {
    const QualityLevelSettings& quality = QualitySettings::Current();
    return light.shadows != LightShadows::None && quality.shadowQuality != ShadowQuality::Disable &&
           gfx::GetDeviceInfo().supportsShadows;
}

void ShadowSettings(const Light& light, gfx::LightProjection& projection) {
    projection.strength = std::clamp(light.shadowStrength, 0.0f, 1.0f);
    projection.bias = light.shadowBias;
    projection.normalBias = light.shadowNormalBias;
    // A light asking for soft shadows gets hard ones when the quality level permits shadows but
    // not all kinds.
    projection.soft = light.shadows == LightShadows::Soft &&
                      QualitySettings::Current().shadowQuality == ShadowQuality::All;
}

}  // namespace

ShadowMaps::ShadowMaps() = default;
ShadowMaps::~ShadowMaps() = default;

void ShadowMaps::Render(const RenderableSet& set, const GatheredLights& lights,
                        gfx::ViewDesc& view) {
    // Cleared first, so a light that no longer qualifies leaves no old map or cookie in the view.
    view.projections = {};
    if (const Light* sun = lights.main) {
        const gfx::Texture* cookie = gfx::Texture::Find(sun->cookie);
        // -1 for a main light of zero or negative intensity, which then gets neither shadows nor a
        // cookie. Otherwise it is 0, because directional lights rank first and ties keep their
        // order.
        const int index = lights.IndexOf(sun);
        gfx::LightProjection& projection = view.projections.directional;
        if (index >= 0 && (cookie || CastsShadows(*sun))) {
            projection.light = index;
            if (CastsShadows(*sun)) RenderCascades(set, *sun, view, projection);
            if (cookie) {
                // Tiled in the light's own space, so moving or turning the light moves it.
                const Transform& transform = sun->GetTransform();
                const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.Position()) *
                                       glm::mat4_cast(transform.Rotation());
                const float size = std::max(sun->cookieSize, 1e-4f);
                projection.cookie = cookie;
                // Read from right to left: world to light space, scaled so one tile spans the
                // cookie size, then shifted so the light's axis hits the tile's middle. With size
                // 10, x = 0 gives 0.5 and x = 5 gives 1.
                projection.worldToCookie =
                    glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0.5f, 0.0f)) *
                    glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / size, 1.0f / size, 1.0f)) *
                    glm::inverse(pose);
            }
        }
    }
    // The gathered list runs from most to least important, so the spot taken is the most important
    // one that has a cookie or casts shadows.
    for (int i = 0; i < lights.count; ++i) {
        const Light& light = *lights.lights[i];
        if (light.type != LightType::Spot) continue;
        const gfx::Texture* cookie = gfx::Texture::Find(light.cookie);
        if (!cookie && !CastsShadows(light)) continue;
        gfx::LightProjection& projection = view.projections.spot;
        projection.light = i;
        if (CastsShadows(light)) RenderSpot(set, light, projection);
        if (cookie) {
            const SpotView spot = SpotViewOf(light);
            projection.cookie = cookie;
            // The cookie uses the same projection as the shadow map, so its edges meet the square
            // around the cone.
            projection.worldToCookie = CLIP_TO_TEXTURE * spot.projection * spot.view;
        }
        // The view has a single spot slot; going on would overwrite it with a less important
        // light.
        break;
    }
}

void ShadowMaps::RenderCascades(const RenderableSet& set, const Light& light,
                                const gfx::ViewDesc& view, gfx::LightProjection& projection) {
    const QualityLevelSettings& quality = QualitySettings::Current();
    // At least one cascade, and no more than the fixed per-cascade slots can hold.
    const int count = std::clamp(quality.shadowCascades, 1, gfx::MAX_CASCADES);
    // Must come before the loop, which dereferences the targets made here.
    MakeCascadeMaps(quality.shadowResolution, count);
    const std::span<Cascade> fitted(cascades.data(), static_cast<std::size_t>(count));
    // Casters as far again as the shadow distance towards the light still reach the view.
    FitCascades(view.view, view.projection, light.GetTransform().Rotation(), quality.shadowDistance,
                quality.shadowResolution, quality.shadowDistance, fitted);
    for (int i = 0; i < count; ++i) {
        const Cascade& cascade = fitted[i];
        // A caster list per cascade, as each cascade has its own frustum and so its own set of
        // visible casters.
        DrawCasters(set,
                    {.target = &*cascadeTargets[i],
                     .clear = gfx::ClearFlags::Depth,
                     .view = cascade.view,
                     .projection = cascade.projection},
                    cascadeCasters[i]);
        // Applied from right to left: world, light view, clip, then map space, where clip -1
        // becomes 0 and clip 1 becomes 1.
        projection.worldToShadow[i] = CLIP_TO_TEXTURE * cascade.projection * cascade.view;
        projection.cascadeEnds[i] = cascade.end;
        projection.texelSizes[i] = cascade.texelSize;
    }
    // Points at a texture owned by this object, so the view's projection must not be used after
    // the map is remade or this object is gone.
    projection.shadowMap = &*cascadeMap;
    projection.cascadeCount = count;
    ShadowSettings(light, projection);
}

void ShadowMaps::RenderSpot(const RenderableSet& set, const Light& light,
                            gfx::LightProjection& projection) {
    // A cone covers far less of the view than the sun's cascades do.
    const int resolution = std::max(QualitySettings::Current().shadowResolution / 2, 1);
    MakeSpotMap(resolution);
    const SpotView spot = SpotViewOf(light);
    DrawCasters(set,
                {.target = &*spotTarget,
                 .clear = gfx::ClearFlags::Depth,
                 .view = spot.view,
                 .projection = spot.projection},
                spotCasters);
    // A spot fills the same structure as the cascades do, as a single cascade in slot 0.
    projection.worldToShadow[0] = CLIP_TO_TEXTURE * spot.projection * spot.view;
    // Width of one texel at distance 1, since a perspective view widens with distance. A 90 degree
    // cone at 1024 texels gives 2 / 1024, about 0.002, and twice that at distance 2.
    projection.texelSizes.x = 2.0f * spot.tanHalfAngle / static_cast<float>(resolution);
    projection.shadowMap = &*spotMap;
    projection.cascadeCount = 1;
    ShadowSettings(light, projection);
}

// Draws what the light can see, using the shader passes tagged as shadow casters. Culling uses the
// light's frustum rather than the camera's, so objects off screen can still throw shadows into the
// picture.
void ShadowMaps::DrawCasters(const RenderableSet& set, const gfx::ViewDesc& shadowView,
                             DrawList& list) {
    gfx::Renderer::BeginView(shadowView);
    // The last column of the inverted view matrix is the viewpoint's position in the world.
    const glm::vec3 eye = glm::inverse(shadowView.view)[3];
    list.CullCurrent(set, gfx::Frustum::FromMatrix(shadowView.projection * shadowView.view), eye);
    // Selection follows culling and precedes submission, as the list carries the result of one
    // step to the next.
    PassSelection casters;
    casters.lightMode = SHADOW_CASTER;
    list.Select(set, casters);
    list.Submit(set);
}

void ShadowMaps::MakeCascadeMaps(int resolution, int count) {
    // Height needs no check because the maps are square. A quality level with another resolution
    // or cascade count leads to a new map.
    if (cascadeMap && cascadeMap->Width() == resolution && cascadeMap->Depth() == count) return;
    // The targets are attached to layers of the old map, so they go before it is replaced. Those
    // past the new count stay empty.
    for (auto& target : cascadeTargets) target.reset();
    cascadeMap.emplace(gfx::TextureDesc{.width = resolution,
                                        .height = resolution,
                                        .depth = count,
                                        .dimension = gfx::TextureDimension::Tex2DArray,
                                        .format = gfx::TextureFormat::Depth24,
                                        .depthCompare = true,
                                        .name = "directional shadow cascades"});
    // One target per layer lets each cascade be cleared and drawn on its own while shaders sample
    // a single array texture.
    for (int i = 0; i < count; ++i)
        cascadeTargets[i].emplace(
            gfx::RenderTargetDesc{.attach = {.texture = cascadeMap->Handle(), .layer = i},
                                  .name = "shadow cascade " + std::to_string(i)});
}

void ShadowMaps::MakeSpotMap(int resolution) {
    if (spotMap && spotMap->Width() == resolution) return;
    // Released before the texture it is attached to is replaced.
    spotTarget.reset();
    spotMap.emplace(gfx::TextureDesc{.width = resolution,
                                     .height = resolution,
                                     .format = gfx::TextureFormat::Depth24,
                                     .depthCompare = true,
                                     .name = "spot shadow map"});
    spotTarget.emplace(
        gfx::RenderTargetDesc{.attach = {.texture = spotMap->Handle()}, .name = "spot shadow"});
}

}  // namespace lumo
