/*
 * Turns the fog settings and the current view into material values, then draws the source into the
 * destination through the fog pass. With depth of field on, a half-size blurred copy is made first
 * and bound for that same pass to mix in. The shares are clamped both in the setters and again at
 * each draw, because the fields are public and can be written directly.
 */
#include "engine/render/effects/GlobalFog.h"

#include <algorithm>
#include <string_view>

#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/RenderPassObserver.h"
#include "engine/render/RenderSettings.h"

namespace lumo {
namespace {

// The values are the pass numbers given to Blit, so their order matters.
enum Pass { BLURRED_LAYER, FOG };

constexpr std::string_view DEPTH_OF_FIELD_KEYWORD = "DEPTH_OF_FIELD";
constexpr std::string_view BLURRED_LAYER_PASS = "depth of field";

struct Ids {
    int color = gfx::Shader::PropertyToId("_FogColor");
    int distance = gfx::Shader::PropertyToId("_FogDistance");
    int height = gfx::Shader::PropertyToId("_FogHeight");
    int focus = gfx::Shader::PropertyToId("_Focus");
    int blurred = gfx::Shader::PropertyToId("_BlurTex");
};

float ClampNormalized(float value) { return std::clamp(value, GlobalFog::MIN_NORMALIZED, 1.0f); }

}  // namespace

// Stores the clamped share: 0 becomes 0.0001 and 2 becomes 1.
void GlobalFog::SetFogHeightDensityNormalized(float value) {
    heightDensityNormalized = ClampNormalized(value);
}

void GlobalFog::SetFogEndDistanceNormalized(float value) {
    endDistanceNormalized = ClampNormalized(value);
}

// The strings are the names scenes call these by, so renaming one breaks such calls.
void GlobalFog::Describe(BehaviourType& type) {
    type.Message<&GlobalFog::SetFogHeightDensityNormalized>("SetFogHeightDensityNormalized")
        .Message<&GlobalFog::SetFogEndDistanceNormalized>("SetFogEndDistanceNormalized");
}

void GlobalFog::OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& destination) {
    static const Ids ids;
    const ImageEffectView& view = ImageEffectView::Current();
    gfx::Material& material = EffectMaterial("GlobalFog");
    view.SetOn(material);
    // Keeps the end past the start. With a far clip of 1000 and a start of 20, a share of 0.01
    // gives 10, so 20.0001 is used.
    const float end =
        std::max(ClampNormalized(endDistanceNormalized) * view.farClip, startDistance + 1e-4f);
    material.SetColor(ids.color, RenderSettings::fogColor);
    material.SetVector(ids.distance, {startDistance, end, distanceFog ? 1.0f : 0.0f, 0.0f});
    material.SetVector(ids.height,
                       {height, ClampNormalized(heightDensityNormalized) * maxHeightDensity,
                        heightFog ? 1.0f : 0.0f, 0.0f});
    // Switches the keyword only when the material disagrees with the setting.
    if (material.IsKeywordEnabled(DEPTH_OF_FIELD_KEYWORD) != depthOfField) {
        if (depthOfField)
            material.EnableKeyword(DEPTH_OF_FIELD_KEYWORD);
        else
            material.DisableKeyword(DEPTH_OF_FIELD_KEYWORD);
    }
    // Without the blur no temporary target is taken.
    if (!depthOfField) {
        gfx::Renderer::Blit(source.ColorTexture(), &destination, &material, FOG);
        return;
    }
    // The blurred layer at half size; the fog pass mixes it in by each pixel's focus.
    material.SetVector(ids.focus, {focusPoint, std::max(focusRange, 1e-5f), maxBlur, 0.0f});
    gfx::RenderTarget& blurred = GetTemporary(source, 2);
    {
        // Timed apart, so that the focus blur's cost can be told from the fog's.
        const ObservedPass observed(*view.camera, RenderPass::Effect, BLURRED_LAYER_PASS);
        gfx::Renderer::Blit(source.ColorTexture(), &blurred, &material, BLURRED_LAYER);
    }
    material.SetTexture(ids.blurred, blurred.ColorTexture());
    gfx::Renderer::Blit(source.ColorTexture(), &destination, &material, FOG);
    // Given back only now, since the fog pass above reads it.
    ReleaseTemporary(blurred);
}

}  // namespace lumo
