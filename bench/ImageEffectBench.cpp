// Runs per second of each image-test effect on a 1920x1080 picture, through the effect class
// and through a hand-written GLES loop issuing the same dispatches or draws (RawImageEffects.h),
// measured as the image tests measure: batches of runs, one wait for the GPU a batch. Each
// iteration is one batch of each, the engine's context and the raw loop's taking turns, so
// that both see the same load on a shared machine.
//   effect_runs_per_s, raw_runs_per_s  runs per second of each one's batches' wall time
//   effect_vs_raw                      the median over iterations of the raw batch's time over
//                                      the effect's, so that a burst of load elsewhere skews
//                                      one pair and not the figure
//   effect_GB_per_s, raw_GB_per_s      bytes read and written per run (BytesPerRun) times runs/s
//   effect_cpu_us_per_run, raw_cpu_us_per_run  this thread's CPU time a run, the driver's share
//                                      included: where an overhead of the effect would show
//   same_as_raw                        1 when both results matched after their first batch
#include <GLES3/gl32.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "BenchClock.h"
#include "Quantile.h"
#include "RawGLContext.h"
#include "RawImageEffects.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Readback.h"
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

constexpr int RUNS_PER_BATCH = 8;
constexpr double PIXELS = static_cast<double>(PICTURE_WIDTH) * PICTURE_HEIGHT;

// Each texel of every texture a run reads counted once (the taps of neighbours come from the
// cache), and each it writes once. The blur's runs after the first read RGBA32F (16 bytes a
// texel) or RGBA8 (4): two passes, each reading and writing the whole picture. The fish-eye
// reads the RGBA8 picture at most once and writes the result.
double BytesPerRun(ImagePath path) {
    switch (path) {
        case ImagePath::BlurCompute: return PIXELS * 2 * (16 + 16);
        case ImagePath::BlurFragment: return PIXELS * 2 * (4 + 4);
        case ImagePath::FishEyeCompute: return PIXELS * (4 + 16);
        case ImagePath::FishEyeFragment: return PIXELS * (4 + 4);
    }
    return 0.0;
}

// Wall and this thread's CPU seconds of one batch, waited for.
struct BatchCost {
    double wall = 0.0;
    double cpu = 0.0;
};

// Returns the batch's wall seconds.
template <class Effect>
double Batch(Effect& effect, BatchCost& cost) {
    const LoopTimer timer;
    for (int i = 0; i < RUNS_PER_BATCH; ++i) effect.Run();
    glFinish();
    const FrameCost batch = timer.PerFrame(1);
    cost.wall += batch.wallSeconds;
    cost.cpu += batch.cpuSeconds;
    return batch.wallSeconds;
}

std::uint64_t ResultChecksum(const gfx::RenderTarget& result) {
    const std::size_t values = static_cast<std::size_t>(result.Width()) * result.Height() * 4;
    if (result.Desc().colorFormat == gfx::TextureFormat::RGBA32F) {
        std::vector<float> pixels(values);
        gfx::ReadPixelsFloat(result, pixels);
        return PixelChecksum(std::as_bytes(std::span(pixels)));
    }
    std::vector<std::uint8_t> pixels(values);
    gfx::ReadPixels(result, pixels);
    return PixelChecksum(std::as_bytes(std::span(pixels)));
}

// The kernels the effect chose, for the raw loop to run the same; fragment effects have none.
RawKernels KernelsOf(const BlurEffectCompute& effect) {
    return {effect.HorzBlurKernel(), effect.VertBlurKernel()};
}
RawKernels KernelsOf(const FishEyeEffectCompute& effect) { return {effect.FishEyeKernel()}; }
RawKernels KernelsOf(const auto&) { return {}; }

const gfx::RenderTarget& Result(const BlurEffect& effect) { return *effect.BlurTexture(); }
const gfx::RenderTarget& Result(const FishEyeEffect& effect) { return *effect.FishEyeTexture(); }

template <class Effect, class Program>
void CompareRuns(benchmark::State& state, ImagePath path, const std::shared_ptr<Program>& program) {
    const std::vector<std::byte> pixels = PicturePixels();
    const gfx::Texture picture(
        {.width = PICTURE_WIDTH, .height = PICTURE_HEIGHT, .name = "picture"}, pixels);
    Effect effect(program.get(), &picture);
    BatchCost effectCost;
    Batch(effect, effectCost);
    const std::uint64_t effectChecksum = ResultChecksum(Result(effect));

    RawGLContext rawContext;
    const std::unique_ptr<RawImageEffect> raw = RawImageEffect::Create(path, KernelsOf(effect));
    BatchCost rawCost;
    Batch(*raw, rawCost);
    const std::uint64_t rawChecksum = raw->ResultChecksum();

    effectCost = rawCost = {};
    std::vector<double> pairRatios;
    pairRatios.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        // Who goes first alternates: here the first batch of a pair runs about 1% faster.
        const bool rawFirst = pairRatios.size() % 2 == 1;
        double rawWall = rawFirst ? Batch(*raw, rawCost) : 0.0;
        rawContext.Leave();
        const double effectWall = Batch(effect, effectCost);
        rawContext.Enter();
        if (!rawFirst) rawWall = Batch(*raw, rawCost);
        pairRatios.push_back(rawWall / effectWall);
    }
    const double runs = static_cast<double>(state.iterations()) * RUNS_PER_BATCH;
    const double effectRate = runs / effectCost.wall;
    const double rawRate = runs / rawCost.wall;
    state.counters["effect_runs_per_s"] = effectRate;
    state.counters["raw_runs_per_s"] = rawRate;
    state.counters["effect_vs_raw"] = Quantile(pairRatios, 0.5);
    state.counters["effect_GB_per_s"] = BytesPerRun(path) * effectRate * 1e-9;
    state.counters["raw_GB_per_s"] = BytesPerRun(path) * rawRate * 1e-9;
    state.counters["effect_cpu_us_per_run"] = effectCost.cpu / runs * 1e6;
    state.counters["raw_cpu_us_per_run"] = rawCost.cpu / runs * 1e6;
    state.counters["same_as_raw"] = effectChecksum == rawChecksum ? 1.0 : 0.0;
}

// A failed GL call or check skips the benchmark with its message.
template <class Effect, class Program>
void Compare(benchmark::State& state, ImagePath path, const std::shared_ptr<Program>& program) {
    try {
        CompareRuns<Effect>(state, path, program);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

std::unique_ptr<gfx::GraphicsContext> EngineContext() {
    return gfx::GraphicsContext::Create({.headless = true, .width = 64, .height = 64});
}

// Kernels are chosen by GPU name: each family's, posed on this GPU; 0 is this GPU's own.
const char* const GPU_NAMES[] = {"llvmpipe", "Adreno", "Tegra", "Mali", "PowerVR"};

template <class Effect>
void ComputeEffect(benchmark::State& state, ImagePath path, const char* program) {
    const auto context = EngineContext();
    gfx::DeviceInfo device = gfx::GetDeviceInfo();
    device.graphicsDeviceName = GPU_NAMES[state.range(0)];
    gfx::SetDeviceOverride(device);
    state.SetLabel(device.graphicsDeviceName + " kernels");
    Compare<Effect>(state, path, gfx::ComputeProgram::Find(program));
    gfx::SetDeviceOverride(std::nullopt);
}

template <class Effect>
void FragmentEffect(benchmark::State& state, ImagePath path, const char* shader) {
    const auto context = EngineContext();
    Compare<Effect>(state, path, std::make_shared<gfx::Material>(gfx::Shader::Find(shader)));
}

void BlurCompute(benchmark::State& state) {
    ComputeEffect<BlurEffectCompute>(state, ImagePath::BlurCompute, "ImageBlur");
}
void BlurFragment(benchmark::State& state) {
    FragmentEffect<BlurEffectFragment>(state, ImagePath::BlurFragment, "ImageBlur");
}
void FishEyeCompute(benchmark::State& state) {
    ComputeEffect<FishEyeEffectCompute>(state, ImagePath::FishEyeCompute, "ImageFishEye");
}
void FishEyeFragment(benchmark::State& state) {
    FragmentEffect<FishEyeEffectFragment>(state, ImagePath::FishEyeFragment, "ImageFishEye");
}

// Blur: the plain kernels, then Adreno's and Tegra's; fish-eye: the plain kernel, then the
// four families'.
BENCHMARK(BlurCompute)
    ->Name("Image/BlurCompute")
    ->DenseRange(0, 2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BlurFragment)->Name("Image/BlurFragment")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FishEyeCompute)
    ->Name("Image/FishEyeCompute")
    ->DenseRange(0, 4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FishEyeFragment)
    ->Name("Image/FishEyeFragment")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
