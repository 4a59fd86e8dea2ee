/*
 * Fogs the picture in one pass and, when depth of field is on, blurs the fogged result in a
 * second. OnRenderImage turns the normalized settings into a distance and a density for the
 * current view. The two setters clamp what they store, and Describe registers them as messages
 * under their own names.
 */
#include "engine/render/effects/GlobalFog.h"

#include <algorithm>

#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/RenderSettings.h"

namespace lumo {
namespace {

// Passed to Blit as pass numbers, so the order must match the passes of the GlobalFog shader.
enum Pass { FOG, DEPTH_OF_FIELD };

struct Ids {
    int color = gfx::Shader::PropertyToId("_FogColor");
    int distance = gfx::Shader::PropertyToId("_FogDistance");
    int height = gfx::Shader::PropertyToId("_FogHeight");
    int focus = gfx::Shader::PropertyToId("_Focus");
};

float ClampNormalized(float value) { return std::clamp(value, GlobalFog::MIN_NORMALIZED, 1.0f); }

}  // namespace

void GlobalFog::SetFogHeightDensityNormalized(float value) {
    heightDensityNormalized = ClampNormalized(value);
}

void GlobalFog::SetFogEndDistanceNormalized(float value) {
    endDistanceNormalized = ClampNormalized(value);
}

void GlobalFog::Describe(BehaviourType& type) {
    type.Message<&GlobalFog::SetFogHeightDensityNormalized>("SetFogHeightDensityNormalized")
        .Message<&GlobalFog::SetFogEndDistanceNormalized>("SetFogEndDistanceNormalized");
}

void GlobalFog::OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& destination) {
    static const Ids ids;
    const ImageEffectView& view = ImageEffectView::Current();
    gfx::Material& material = EffectMaterial("GlobalFog");
    view.SetOn(material);
    // Clamped again because the public field can be written without its setter. With a far plane
    // at 1000, a share of 0.25 ends the fog at 250; were startDistance 300, the end would move to
    // just past 300 instead of lying before the start.
    const float end =
        std::max(ClampNormalized(endDistanceNormalized) * view.farClip, startDistance + 1e-4f);
    material.SetColor(ids.color, RenderSettings::fogColor);
    material.SetVector(ids.distance, {startDistance, end, distanceFog ? 1.0f : 0.0f, 0.0f});
    // The third component switches the height fog, as it does the distance fog above, so one pass
    // serves all four combinations.
    material.SetVector(ids.height,
                       {height, ClampNormalized(heightDensityNormalized) * maxHeightDensity,
                        heightFog ? 1.0f : 0.0f, 0.0f});
    if (!depthOfField) {
        gfx::Renderer::Blit(source.ColorTexture(), &destination, &material, FOG);
        return;
    }
    // The blur samples the fogged picture while writing the destination, so the fog has to go to a
    // target of its own first.
    gfx::RenderTarget& fogged = GetTemporary(source);
    gfx::Renderer::Blit(source.ColorTexture(), &fogged, &material, FOG);
    // The floor keeps a focusRange of zero or less from reaching the shader.
    material.SetVector(ids.focus, {focusPoint, std::max(focusRange, 1e-5f), maxBlur, 0.0f});
    gfx::Renderer::Blit(fogged.ColorTexture(), &destination, &material, DEPTH_OF_FIELD);
    ReleaseTemporary(fogged);
}

}  // namespace lumo
