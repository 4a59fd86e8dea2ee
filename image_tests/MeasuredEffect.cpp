/*
 * Wraps the two image effects so that one measured loop can drive either of them. Each Measure
 * overload takes over the effect and returns an adapter that owns it and forwards the calls. Only
 * the fish-eye adapter acts between batches; the blur keeps the empty default, so its work stays
 * the same throughout the test.
 */
#include "image_tests/MeasuredEffect.h"

#include "image_tests/effects/BlurEffect.h"
#include "image_tests/effects/FishEyeEffect.h"

namespace Kestrum::Benchmark {

namespace {

constexpr float MAX_RADIUS = 2.0f;
constexpr float RADIUS_STEP = 0.01f;

class MeasuredFishEye final : public MeasuredEffect {
public:
    explicit MeasuredFishEye(std::unique_ptr<Image::FishEyeEffect> measured)
        : effect(std::move(measured)) {}
    void Run() override { effect->Run(); }
    void GrabResult(lumo::gfx::RenderTarget& resultOut) override { effect->GrabResult(resultOut); }
    // The radius is checked before the step, not after, so the last value set can pass MAX_RADIUS
    // by less than one step: 1.995 becomes 2.005.
    void AfterFrameWait() override {
        if (effect->Radius() < MAX_RADIUS) effect->SetRadius(effect->Radius() + RADIUS_STEP);
    }
    void Destroy() override { effect->Destroy(); }

private:
    std::unique_ptr<Image::FishEyeEffect> effect;
};

class MeasuredBlur final : public MeasuredEffect {
public:
    explicit MeasuredBlur(std::unique_ptr<Image::BlurEffect> measured)
        : effect(std::move(measured)) {}
    void Run() override { effect->Run(); }
    void GrabResult(lumo::gfx::RenderTarget& resultOut) override { effect->GrabResult(resultOut); }
    void Destroy() override { effect->Destroy(); }

private:
    std::unique_ptr<Image::BlurEffect> effect;
};

}  // namespace

std::unique_ptr<MeasuredEffect> Measure(std::unique_ptr<Image::FishEyeEffect> effect) {
    return std::make_unique<MeasuredFishEye>(std::move(effect));
}

std::unique_ptr<MeasuredEffect> Measure(std::unique_ptr<Image::BlurEffect> effect) {
    return std::make_unique<MeasuredBlur>(std::move(effect));
}

}  // namespace Kestrum::Benchmark
