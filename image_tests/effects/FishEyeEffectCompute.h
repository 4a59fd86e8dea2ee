#pragma once
#include <cstdint>

#include "image_tests/effects/FishEyeEffect.h"

namespace lumo::gfx {
class ComputeProgram;
}  // namespace lumo::gfx

namespace Kestrum::Benchmark::Image {

// The fish-eye on the compute path: one kernel chosen by GPU family ("CSMainTegra",
// "CSMainMali", "CSMainAdreno", "CSMainPowerVR", else "CSMainOther"), with ScaleX and ScaleY
// shrinking the longer axis so that the lens is round. The shader belongs to the caller.
class FishEyeEffectCompute final : public FishEyeEffect {
public:
    // Either may be null. Throws naming the kernel when the shader lacks the one it chose.
    FishEyeEffectCompute(lumo::gfx::ComputeProgram* shader, const lumo::gfx::Texture* texture);

    RenderTexture CreateTexture(bool temporary) override;
    bool Run() override;

    float ScaleX() const { return scaleX; }
    float ScaleY() const { return scaleY; }
    int32_t FishEyeKernel() const { return fishEyeKernel; }
    int32_t ThreadsX() const { return threadsX; }
    int32_t ThreadsY() const { return threadsY; }

private:
    lumo::gfx::ComputeProgram* shader;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int32_t fishEyeKernel = -1;
    int32_t threadsX = 1;
    int32_t threadsY = 1;
};

}  // namespace Kestrum::Benchmark::Image
