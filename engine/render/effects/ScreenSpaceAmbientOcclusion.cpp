/*
 * Computes occlusion from the view and a fixed sample kernel into a half-size single-channel
 * target, optionally blurs it into a second one, and hands the last one written to tone mapping.
 * The picture is darkened there, so the destination stays unwritten here. The kernel is built on
 * the first draw and reused by later ones.
 */
#include "engine/render/effects/ScreenSpaceAmbientOcclusion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTargetPool.h"
#include "engine/gfx/Renderer.h"

namespace lumo {
namespace {

enum Pass { OCCLUSION, BLUR };

struct Ids {
    int params = gfx::Shader::PropertyToId("_Occlusion");
    int kernel = gfx::Shader::PropertyToId("_Kernel");
};

// Directions in the +z hemisphere, spread by a fixed sequence, lengths weighted towards the
// centre so near occluders count most.
std::array<glm::vec4, ScreenSpaceAmbientOcclusion::SAMPLES> Kernel() {
    std::array<glm::vec4, ScreenSpaceAmbientOcclusion::SAMPLES> kernel{};
    for (int i = 0; i < ScreenSpaceAmbientOcclusion::SAMPLES; ++i) {
        // Sample centres in 0..1: 0.03125 for the first of 16, 0.96875 for the last.
        const float u = (i + 0.5f) / ScreenSpaceAmbientOcclusion::SAMPLES;
        const float z = 0.15f + 0.85f * std::fmod(i * 0.618034f, 1.0f);  // not along the plane
        // Turns each sample about 137.5 degrees from the one before, so that directions don't line
        // up.
        const float a = i * 2.39996323f;
        // Makes (r cos a, r sin a, z) a unit vector, leaving its length to scale alone.
        const float r = std::sqrt(1.0f - z * z);
        // Squaring u crowds samples inwards: lengths run from about 0.1 to 0.94, and the first
        // eight stay below 0.3.
        const float scale = 0.1f + 0.9f * u * u;
        kernel[i] = glm::vec4(glm::vec3(r * std::cos(a), r * std::sin(a), z) * scale, 0.0f);
    }
    return kernel;
}

}  // namespace

void ScreenSpaceAmbientOcclusion::OnRenderImage(gfx::RenderTarget& source,
                                                gfx::RenderTarget& /*destination*/) {
    static const Ids ids;
    static const std::array<glm::vec4, SAMPLES> kernel = Kernel();
    const ImageEffectView& view = ImageEffectView::Current();
    gfx::Material& material = EffectMaterial("ScreenSpaceAmbientOcclusion");
    view.SetOn(material);
    material.SetVectorArray(ids.kernel, kernel);
    material.SetVector(ids.params, {radius, bias, intensity, 0.0f});

    // Half size: occlusion is soft, and the tone-mapping pass upsamples it by depth.
    const gfx::RenderTargetDesc desc{.width = std::max(1, source.Width() / 2),
                                     .height = std::max(1, source.Height() / 2),
                                     .colorFormat = gfx::TextureFormat::R8};
    gfx::RenderTarget* occlusion = gfx::RenderTargetPool::GetTemporary(desc);
    gfx::Renderer::Blit(source.ColorTexture(), occlusion, &material, OCCLUSION);
    if (blur) {
        gfx::RenderTarget* blurred = gfx::RenderTargetPool::GetTemporary(desc);
        gfx::Renderer::Blit(occlusion->ColorTexture(), blurred, &material, BLUR);
        // The blur has read the raw occlusion by now, so its target can go back to the pool.
        gfx::RenderTargetPool::ReleaseTemporary(occlusion);
        occlusion = blurred;
    }
    // Still held here: tone mapping has yet to read it.
    ApplyOcclusionInToneMapping(*occlusion, intensity);
}

}  // namespace lumo
