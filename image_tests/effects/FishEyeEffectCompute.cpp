/*
 * Distorts the source with a single compute dispatch a run. The constructor settles what depends
 * on the picture's size and the GPU: the result texture, the axis scales, the kernel and its
 * thread groups. Run passes these on with the current radius and factor, so a changed lens needs
 * no new effect, while a picture of another size does.
 */
#include "image_tests/effects/FishEyeEffectCompute.h"

#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/Texture.h"
#include "image_tests/effects/ComputeKernels.h"

namespace Kestrum::Benchmark::Image {
namespace {

constexpr GpuFamilyKernels<std::string_view> FAMILIES[] = {
    {"Tegra", "CSMainTegra"},
    {"Mali", "CSMainMali"},
    {"Adreno", "CSMainAdreno"},
    {"PowerVR", "CSMainPowerVR"},
};
constexpr std::string_view OTHER = "CSMainOther";

}  // namespace

FishEyeEffectCompute::FishEyeEffectCompute(lumo::gfx::ComputeProgram* shader,
                                           const lumo::gfx::Texture* texture)
    : FishEyeEffect(texture), shader(shader) {
    fishEyeTexture = CreateTexture(false);
    if (!texture) return;
    const float width = static_cast<float>(texture->Width());
    const float height = static_cast<float>(texture->Height());
    // A 1920x1080 source gives scaleY 0.5625 and keeps scaleX at 1; 1080x1920 swaps them, and a
    // square one gets 1 for both.
    if (width > height)
        scaleY = height / width;
    else
        scaleX = width / height;
    // The scales above do not need the shader; without one the kernel and group counts keep their
    // defaults, and Run returns false.
    if (!shader) return;
    fishEyeKernel = shader->FindKernel(ChooseKernels<std::string_view>(FAMILIES, OTHER));
    // Rounded up, as the blur's are, so the right and bottom edges are drawn too.
    const auto [x, y] =
        ThreadGroupCounts(*texture, shader->GetKernelThreadGroupSizes(fishEyeKernel));
    threadsX = x;
    threadsY = y;
}

RenderTexture FishEyeEffectCompute::CreateTexture(bool temporary) {
    if (!texture) return {};
    return CreateRenderTexture(ComputeTextureDesc(*texture, temporary ? "" : "fishEyeTexture"),
                               temporary);
}

bool FishEyeEffectCompute::Run() {
    if (!shader || !texture) return false;
    lumo::gfx::RenderTarget& result = RunTarget();
    shader->SetTexture(fishEyeKernel, "Source", *texture);
    shader->SetFloat("ScaleX", scaleX);
    shader->SetFloat("ScaleY", scaleY);
    shader->SetFloat("Radius", radius);
    shader->SetFloat("Factor", factor);
    shader->SetImage(fishEyeKernel, "Result", result);
    shader->Dispatch(fishEyeKernel, threadsX, threadsY, 1);
    return true;
}

}  // namespace Kestrum::Benchmark::Image
