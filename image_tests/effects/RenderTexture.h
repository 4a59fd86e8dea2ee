#pragma once
#include <memory>
#include <string>

#include "engine/gfx/RenderTarget.h"

namespace Kestrum::Benchmark::Image {

// Deletes an effect's own render texture, or hands a temporary one back to the engine's pool.
struct RenderTextureRelease {
    bool temporary = false;
    void operator()(lumo::gfx::RenderTarget* target) const;
};

// A render texture an effect made, or none: its own, or lent by the pool of temporary targets
// for the rest of a run. Either way it goes when this does.
using RenderTexture = std::unique_ptr<lumo::gfx::RenderTarget, RenderTextureRelease>;

// From the temporary pool when temporary, else newly created.
RenderTexture CreateRenderTexture(const lumo::gfx::RenderTargetDesc& desc, bool temporary);

// The compute paths' textures: the source's size, no depth, linear values, RGBA32F where the
// device renders into it (else RGBA8), bound as images. Point-sampled, because GLES samples
// 32-bit float textures only unfiltered.
lumo::gfx::RenderTargetDesc ComputeTextureDesc(const lumo::gfx::Texture& source, std::string name);
// The fragment paths' textures: the source's size, no depth, the engine's default colour.
lumo::gfx::RenderTargetDesc FragmentTextureDesc(const lumo::gfx::Texture& source, std::string name);

// Discards what resultOut holds and copies result over all of it, scaled when the sizes
// differ. Without a result nothing happens.
void CopyResult(const RenderTexture& result, lumo::gfx::RenderTarget& resultOut);

}  // namespace Kestrum::Benchmark::Image
