#pragma once
#include <array>
#include <cstdint>

#include "image_tests/effects/BlurEffect.h"

namespace lumo::gfx {
class ComputeProgram;
}  // namespace lumo::gfx

namespace Kestrum::Benchmark::Image {

// The blur on the compute path: a horizontal and a vertical kernel, the pair chosen by GPU
// family ("CSHorzBlurTegra"/"CSVertBlurTegra", the Adreno pair, else "CSHorzBlur"/"CSVertBlur"),
// through a temporary texture of the pool. The shader belongs to the caller.
class BlurEffectCompute final : public BlurEffect {
public:
    // Either may be null. Throws naming the kernel when the shader lacks one it chose.
    BlurEffectCompute(lumo::gfx::ComputeProgram* shader, const lumo::gfx::Texture* texture);

    RenderTexture CreateTexture(bool temporary) override;
    bool Run() override;

    int32_t HorzBlurKernel() const { return horzBlurKernel; }
    int32_t VertBlurKernel() const { return vertBlurKernel; }
    const std::array<int32_t, 2>& HorzThreadGroup() const { return horzThreadGroup; }
    const std::array<int32_t, 2>& VertThreadGroup() const { return vertThreadGroup; }
    int32_t Iterations() const { return iterations; }

private:
    lumo::gfx::ComputeProgram* shader;
    int32_t horzBlurKernel = -1;
    int32_t vertBlurKernel = -1;
    int32_t iterations = 0;
    std::array<int32_t, 2> horzThreadGroup{1, 1};
    std::array<int32_t, 2> vertThreadGroup{1, 1};
};

}  // namespace Kestrum::Benchmark::Image
