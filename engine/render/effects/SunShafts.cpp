#include "engine/render/effects/SunShafts.h"

#include <algorithm>

#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/Light.h"

namespace lumo {
namespace {

enum Pass { MASK, RADIAL_BLUR };

struct Ids {
    int sun = gfx::Shader::PropertyToId("_Sun");
    int blur = gfx::Shader::PropertyToId("_Blur");
};

}  // namespace

void SunShafts::OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& /*destination*/) {
    static const Ids ids;
    const ImageEffectView& view = ImageEffectView::Current();
    glm::vec3 travel;
    if (sunTransform)
        travel = sunTransform->Forward();
    else if (const Light* light = Light::FirstEnabled())
        travel = light->GetTransform().Forward();
    else
        travel = glm::vec3(0.0f);
    // The sun's place on screen: far away against the way its light travels.
    const glm::vec4 clip = view.projection * view.worldToCamera *
                           glm::vec4(view.position - travel * view.farClip, 1.0f);
    if (travel == glm::vec3(0.0f) || clip.w <= 0.0f) return;  // no sun, or behind the eye
    const glm::vec2 sun = glm::vec2(clip) / clip.w * 0.5f + 0.5f;

    gfx::Material& material = EffectMaterial("SunShafts");
    view.SetOn(material);
    const float aspect = static_cast<float>(source.Width()) / static_cast<float>(source.Height());
    material.SetVector(ids.sun, {sun.x, sun.y, sunRadius, aspect});

    const int divisor = std::max(1, downsample);
    gfx::RenderTarget* a = &GetTemporary(source, divisor);
    gfx::RenderTarget* b = &GetTemporary(source, divisor);
    gfx::Renderer::Blit(source.ColorTexture(), a, &material, MASK);
    // Two rounds, the second with taps a fraction apart of the first: long, smooth shafts.
    constexpr int TAPS = 12;
    float step = blurLength / TAPS;
    for (int round = 0; round < 2; ++round) {
        material.SetVector(ids.blur, {step, 0.0f, 0.0f, 0.0f});
        gfx::Renderer::Blit(a->ColorTexture(), b, &material, RADIAL_BLUR);
        std::swap(a, b);
        step /= TAPS;
    }
    ReleaseTemporary(*b);
    AddInToneMapping(*a, glm::vec3(sunColor) * intensity);
}

}  // namespace lumo
