// Runs per second of each image-test effect on a 1920x1080 picture, through the effect classes
// (<path>/Effect) and through a hand-written GLES loop issuing the same dispatches or draws
// (<path>/Raw, RawImageEffects.h), measured as the image tests measure: batches of runs, one
// wait for the GPU a batch. Raw runs first; Effect then reports effect_vs_raw, its runs per
// second over the median of the raw loop's so far in this process, and same_as_raw, whether
// both drew the same result after the first batch.
//   runs_per_s  runs per second of wall time
//   GB_per_s    bytes read and written per run (BYTES_PER_RUN) times runs_per_s
#include <GLES3/gl32.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "BenchClock.h"
#include "RawGLContext.h"
#include "RawImageEffects.h"
#include "engine/gfx/ComputeProgram.h"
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

struct RawFigures {
    std::vector<double> runsPerSecond;
    std::uint64_t checksum = 0;
};

// The raw loop's figures in this process, per path.
std::map<ImagePath, RawFigures> raws;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The timed batches; returns runs per second.
template <class Effect>
double RunBatches(benchmark::State& state, Effect& effect) {
    const double start = WallSeconds();
    for (auto _ : state) {
        for (int i = 0; i < RUNS_PER_BATCH; ++i) effect.Run();
        glFinish();
    }
    return static_cast<double>(state.iterations()) * RUNS_PER_BATCH / (WallSeconds() - start);
}

template <class Effect>
void WarmUp(Effect& effect) {
    for (int i = 0; i < RUNS_PER_BATCH; ++i) effect.Run();
    glFinish();
}

void Report(benchmark::State& state, ImagePath path, double runsPerSecond) {
    state.counters["runs_per_s"] = runsPerSecond;
    state.counters["GB_per_s"] = BytesPerRun(path) * runsPerSecond * 1e-9;
    state.SetItemsProcessed(state.iterations() * RUNS_PER_BATCH);
}

void Raw(benchmark::State& state, ImagePath path) {
    try {
        RawGLContext context;
        const std::unique_ptr<RawImageEffect> effect = RawImageEffect::Create(path);
        WarmUp(*effect);
        RawFigures& figures = raws[path];
        figures.checksum = effect->ResultChecksum();
        const double runsPerSecond = RunBatches(state, *effect);
        figures.runsPerSecond.push_back(runsPerSecond);
        Report(state, path, runsPerSecond);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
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

const gfx::RenderTarget& Result(const BlurEffect& effect) { return *effect.BlurTexture(); }
const gfx::RenderTarget& Result(const FishEyeEffect& effect) { return *effect.FishEyeTexture(); }

template <class Effect, class Program>
void EffectRuns(benchmark::State& state, ImagePath path, const std::shared_ptr<Program>& program) {
    const std::vector<std::byte> pixels = PicturePixels();
    const gfx::Texture picture(
        {.width = PICTURE_WIDTH, .height = PICTURE_HEIGHT, .name = "picture"}, pixels);
    Effect effect(program.get(), &picture);
    WarmUp(effect);
    const std::uint64_t checksum = ResultChecksum(Result(effect));
    const double runsPerSecond = RunBatches(state, effect);
    Report(state, path, runsPerSecond);
    const auto raw = raws.find(path);
    if (raw == raws.end()) return;
    state.counters["effect_vs_raw"] = runsPerSecond / Median(raw->second.runsPerSecond);
    state.counters["same_as_raw"] = checksum == raw->second.checksum ? 1.0 : 0.0;
}

std::unique_ptr<gfx::GraphicsContext> EngineContext() {
    return gfx::GraphicsContext::Create({.headless = true, .width = 64, .height = 64});
}

template <class Effect>
void ComputeEffect(benchmark::State& state, ImagePath path, const char* program) {
    const auto context = EngineContext();
    EffectRuns<Effect>(state, path, gfx::ComputeProgram::Find(program));
}

template <class Effect>
void FragmentEffect(benchmark::State& state, ImagePath path, const char* shader) {
    const auto context = EngineContext();
    EffectRuns<Effect>(state, path, std::make_shared<gfx::Material>(gfx::Shader::Find(shader)));
}

void BlurComputeRaw(benchmark::State& state) { Raw(state, ImagePath::BlurCompute); }
void BlurComputeEffect(benchmark::State& state) {
    ComputeEffect<BlurEffectCompute>(state, ImagePath::BlurCompute, "ImageBlur");
}
void BlurFragmentRaw(benchmark::State& state) { Raw(state, ImagePath::BlurFragment); }
void BlurFragmentEffect(benchmark::State& state) {
    FragmentEffect<BlurEffectFragment>(state, ImagePath::BlurFragment, "ImageBlur");
}
void FishEyeComputeRaw(benchmark::State& state) { Raw(state, ImagePath::FishEyeCompute); }
void FishEyeComputeEffect(benchmark::State& state) {
    ComputeEffect<FishEyeEffectCompute>(state, ImagePath::FishEyeCompute, "ImageFishEye");
}
void FishEyeFragmentRaw(benchmark::State& state) { Raw(state, ImagePath::FishEyeFragment); }
void FishEyeFragmentEffect(benchmark::State& state) {
    FragmentEffect<FishEyeEffectFragment>(state, ImagePath::FishEyeFragment, "ImageFishEye");
}

#define IMAGE_BENCHMARK(function, name)                                                            \
    BENCHMARK(function)->Name(name)->UseRealTime()->Unit(benchmark::kMillisecond)

IMAGE_BENCHMARK(BlurComputeRaw, "ImageBlurCompute/Raw");
IMAGE_BENCHMARK(BlurComputeEffect, "ImageBlurCompute/Effect");
IMAGE_BENCHMARK(BlurFragmentRaw, "ImageBlurFragment/Raw");
IMAGE_BENCHMARK(BlurFragmentEffect, "ImageBlurFragment/Effect");
IMAGE_BENCHMARK(FishEyeComputeRaw, "ImageFishEyeCompute/Raw");
IMAGE_BENCHMARK(FishEyeComputeEffect, "ImageFishEyeCompute/Effect");
IMAGE_BENCHMARK(FishEyeFragmentRaw, "ImageFishEyeFragment/Raw");
IMAGE_BENCHMARK(FishEyeFragmentEffect, "ImageFishEyeFragment/Effect");

}  // namespace
}  // namespace bench
