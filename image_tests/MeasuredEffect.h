#pragma once
#include <memory>

namespace lumo::gfx {
class RenderTarget;
}

namespace Kestrum::Benchmark {

namespace Image {
class BlurEffect;
class FishEyeEffect;
}  // namespace Image

// An image test's effect as its measured loop drives it.
class MeasuredEffect {
public:
    virtual ~MeasuredEffect() = default;
    // One run; whether it had anything to do is not asked.
    virtual void Run() = 0;
    virtual void GrabResult(lumo::gfx::RenderTarget& resultOut) = 0;
    // After each frame wait between batches: the fish-eye widens its radius up to 2.
    virtual void AfterFrameWait() {}
    virtual void Destroy() = 0;
};

std::unique_ptr<MeasuredEffect> Measure(std::unique_ptr<Image::FishEyeEffect> effect);
std::unique_ptr<MeasuredEffect> Measure(std::unique_ptr<Image::BlurEffect> effect);

}  // namespace Kestrum::Benchmark
