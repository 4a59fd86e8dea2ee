// One run of each image-test effect on a 1920x1080 picture, on both paths and with the kernels
// of each GPU family, waited for on the GPU: what one count of the image tests costs here.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Fence.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "image_tests/effects/BlurEffectCompute.h"
#include "image_tests/effects/BlurEffectFragment.h"
#include "image_tests/effects/FishEyeEffectCompute.h"
#include "image_tests/effects/FishEyeEffectFragment.h"

namespace bench {
namespace {

using namespace Kestrum::Benchmark::Image;
namespace gfx = lumo::gfx;

// Kernels are chosen by GPU name: each family's, posed on this GPU.
const char* const GPU_NAMES[] = {"llvmpipe", "Adreno", "Tegra", "Mali", "PowerVR"};

gfx::Texture Picture() {
    constexpr int WIDTH = 1920;
    constexpr int HEIGHT = 1080;
    std::vector<std::byte> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::byte>((i * 2654435761U) >> 24);
    return gfx::Texture({.width = WIDTH, .height = HEIGHT, .name = "picture"}, pixels);
}

template <class Effect, class Program>
void EffectRun(benchmark::State& state, const std::shared_ptr<Program>& program) {
    const gfx::Texture picture = Picture();
    Effect effect(program.get(), &picture);
    effect.Run();
    gfx::Finish();
    for (auto _ : state) {
        effect.Run();
        gfx::Finish();
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Effect>
void ComputeRun(benchmark::State& state, const char* program) {
    auto context = gfx::GraphicsContext::Create({.headless = true, .width = 64, .height = 64});
    gfx::DeviceInfo device = gfx::GetDeviceInfo();
    device.graphicsDeviceName = GPU_NAMES[state.range(0)];
    gfx::SetDeviceOverride(device);
    state.SetLabel(device.graphicsDeviceName + " kernels");
    EffectRun<Effect>(state, gfx::ComputeProgram::Find(program));
    gfx::SetDeviceOverride(std::nullopt);
}

template <class Effect>
void FragmentRun(benchmark::State& state, const char* shader) {
    auto context = gfx::GraphicsContext::Create({.headless = true, .width = 64, .height = 64});
    auto material = std::make_shared<gfx::Material>(gfx::Shader::Find(shader));
    EffectRun<Effect>(state, material);
}

void BlurCompute(benchmark::State& state) { ComputeRun<BlurEffectCompute>(state, "ImageBlur"); }
void BlurFragment(benchmark::State& state) { FragmentRun<BlurEffectFragment>(state, "ImageBlur"); }
void FishEyeCompute(benchmark::State& state) {
    ComputeRun<FishEyeEffectCompute>(state, "ImageFishEye");
}
void FishEyeFragment(benchmark::State& state) {
    FragmentRun<FishEyeEffectFragment>(state, "ImageFishEye");
}

BENCHMARK(BlurCompute)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BlurFragment)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FishEyeCompute)->DenseRange(0, 4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FishEyeFragment)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
