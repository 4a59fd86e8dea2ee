/*
 * Blurs in two compute dispatches a run. The constructor creates the result texture, picks the
 * kernel pair for the GPU and works out how many thread groups cover the picture; Run then goes
 * from the source or the last result through a pooled texture and back into blurTexture. The
 * iteration count decides which picture is read.
 */
#include "image_tests/effects/BlurEffectCompute.h"

#include "engine/gfx/ComputeProgram.h"
#include "image_tests/effects/ComputeKernels.h"

namespace Kestrum::Benchmark::Image {
namespace {

struct BlurKernels {
    std::string_view horizontal;
    std::string_view vertical;
};

constexpr GpuFamilyKernels<BlurKernels> FAMILIES[] = {
    {"Tegra", {"CSHorzBlurTegra", "CSVertBlurTegra"}},
    {"Adreno", {"CSHorzBlurAdreno", "CSVertBlurAdreno"}},
};
constexpr BlurKernels OTHER = {"CSHorzBlur", "CSVertBlur"};

}  // namespace

BlurEffectCompute::BlurEffectCompute(lumo::gfx::ComputeProgram* shader,
                                     const lumo::gfx::Texture* texture)
    : BlurEffect(texture), shader(shader) {
    blurTexture = CreateTexture(false);
    // With either one null the kernels keep -1, and Run returns false before using them.
    if (!texture || !shader) return;
    const BlurKernels& kernels = ChooseKernels<BlurKernels>(FAMILIES, OTHER);
    horzBlurKernel = shader->FindKernel(kernels.horizontal);
    vertBlurKernel = shader->FindKernel(kernels.vertical);
    horzThreadGroup =
        ThreadGroupCounts(*texture, shader->GetKernelThreadGroupSizes(horzBlurKernel));
    vertThreadGroup =
        ThreadGroupCounts(*texture, shader->GetKernelThreadGroupSizes(vertBlurKernel));
}

RenderTexture BlurEffectCompute::CreateTexture(bool temporary) {
    if (!texture) return {};
    return CreateRenderTexture(ComputeTextureDesc(*texture, temporary ? "" : "blurTexture"),
                               temporary);
}

bool BlurEffectCompute::Run() {
    if (!shader || !texture) return false;
    const lumo::gfx::Texture& source = RunSource(iterations);
    // From the second run on blurTexture is also the input, so the horizontal half needs a texture
    // of its own; the pool gets it back on return.
    const RenderTexture tmp = CreateTexture(true);
    shader->SetTexture(horzBlurKernel, "Source", source);
    shader->SetImage(horzBlurKernel, "Result", *tmp);
    shader->Dispatch(horzBlurKernel, horzThreadGroup[0], horzThreadGroup[1], 1);
    shader->SetTexture(vertBlurKernel, "Source", tmp->ColorTexture());
    shader->SetImage(vertBlurKernel, "Result", *blurTexture);
    shader->Dispatch(vertBlurKernel, vertThreadGroup[0], vertThreadGroup[1], 1);
    ++iterations;
    return true;
}

}  // namespace Kestrum::Benchmark::Image
