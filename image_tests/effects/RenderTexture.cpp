/*
 * Creates, describes, copies and releases the render textures of the image effects. The flag given
 * at creation travels in the pointer's deleter, so each texture goes back where it came from
 * without the effects keeping track.
 */
#include "image_tests/effects/RenderTexture.h"

#include <utility>

#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/RenderTargetPool.h"
#include "engine/gfx/Renderer.h"

namespace Kestrum::Benchmark::Image {

namespace gfx = lumo::gfx;

void RenderTextureRelease::operator()(gfx::RenderTarget* target) const {
    if (temporary)
        gfx::RenderTargetPool::ReleaseTemporary(target);
    else
        delete target;
}

RenderTexture CreateRenderTexture(const gfx::RenderTargetDesc& desc, bool temporary) {
    if (temporary) return RenderTexture(gfx::RenderTargetPool::GetTemporary(desc), {true});
    return RenderTexture(new gfx::RenderTarget(desc), {false});
}

gfx::RenderTargetDesc ComputeTextureDesc(const gfx::Texture& source, std::string name) {
    // The device is asked on each call, so the temporary and the lasting texture of one effect
    // come out in the same format.
    const gfx::TextureFormat format = gfx::SupportsRenderTargetFormat(gfx::TextureFormat::RGBA32F)
                                          ? gfx::TextureFormat::RGBA32F
                                          : gfx::TextureFormat::RGBA8;
    return {.width = source.Width(),
            .height = source.Height(),
            .colorFormat = format,
            .randomWrite = true,
            .filter = gfx::FilterMode::Point,
            .name = std::move(name)};
}

gfx::RenderTargetDesc FragmentTextureDesc(const gfx::Texture& source, std::string name) {
    return {.width = source.Width(), .height = source.Height(), .name = std::move(name)};
}

void CopyResult(const RenderTexture& result, gfx::RenderTarget& resultOut) {
    // Returning before the discard is what leaves resultOut's picture in place when there is no
    // result.
    if (!result) return;
    resultOut.Discard(true, false);
    gfx::Renderer::Blit(result->ColorTexture(), &resultOut);
}

}  // namespace Kestrum::Benchmark::Image
