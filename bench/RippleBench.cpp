// One step of the rain ripples' 512x512 height field: through GPURipple (an engine frame of a
// scene holding only the water) and through a hand-written GLES loop dispatching the same
// kernel of Ripple.compute between two RGBA32F textures. Each iteration is one batch of each,
// taking turns, so that both see the same load on a shared machine.
//   behaviour_steps_per_s, raw_steps_per_s  steps per second of each one's batches' wall time
//   behaviour_vs_raw                        the median over iterations of the raw batch's time
//                                           over the behaviour's
#include <GLES3/gl32.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "Quantile.h"
#include "RawGLContext.h"
#include "behaviours/GPURipple.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/ShaderSource.h"
#include "engine/render/MeshRenderer.h"

namespace bench {
namespace {

namespace gfx = lumo::gfx;
namespace detail = gfx::detail;

// A batch is eight steps closed by one glFinish, so the cost of waiting is spread over them.
constexpr int GRID = 512;
constexpr int DROPLET = 16;
constexpr int STEPS_PER_BATCH = 8;
// 512 / 8 = 64 groups along each axis. The division truncates, so GRID has to stay a multiple of
// 8: 516 would still give 64 and drop the remainder.
constexpr GLuint GROUPS = GRID / 8;

// What GPURipple's step issues, in plain GL: the same kernel text, targets and parameters.
class RawRipple {
public:
    // Needs a current GL context. Uniform values and sampler units are set once here, since they
    // stay with the program object; Step only binds textures and dispatches.
    RawRipple() {
        const std::string file = "Ripple.compute";
        const detail::ParsedSource source =
            detail::ParseSource(detail::ReadShaderAsset(file), file, detail::SourceKind::Compute,
                                detail::ReadShaderAsset);
        const std::string text =
            detail::StageText(source, detail::Stage::Compute, source.sections.front().compute);
        program = LinkRawProgram({{GL_COMPUTE_SHADER, text.c_str()}});
        glUseProgram(program);
        glUniform1f(glGetUniformLocation(program, "WaterHeight"), 0.0f);
        glUniform1f(glGetUniformLocation(program, "Dampening"), 0.98001f);
        glUniform1f(glGetUniformLocation(program, "DropletDampening"), 1.0f);
        // (-16, -16) lies outside the grid's 0..511 cells on both axes.
        glUniform2i(glGetUniformLocation(program, "DropletPos"), -DROPLET, -DROPLET);
        // These texture units must match the ones Step binds: 0 the state read, 1 the droplet, 2
        // the obstructions. GL silently ignores a uniform the linked program does not have.
        glUniform1i(glGetUniformLocation(program, "LastFrame"), 0);
        glUniform1i(glGetUniformLocation(program, "Droplet"), 1);
        glUniform1i(glGetUniformLocation(program, "Obstructions"), 2);
        glGenTextures(static_cast<GLsizei>(textures.size()), textures.data());
        // glTexStorage2D leaves texels undefined, so both states are filled with zeros, 512 * 512
        // * 4 = 1048576 floats each. The cast makes the product a size_t from its first factor on.
        const std::vector<float> zero(static_cast<std::size_t>(GRID) * GRID * 4, 0.0f);
        for (int i = 0; i < 2; ++i) {
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            // Immutable storage is required here: GLES binds no other kind of 2D texture as an
            // image, which Step does with both states.
            glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA32F, GRID, GRID);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GRID, GRID, GL_RGBA, GL_FLOAT, zero.data());
            Sampling(GL_LINEAR);  // as the engine's targets
        }
        // One buffer of 16 * 16 * 4 = 1024 bytes serves both uploads; the 1x1 texture reads just
        // its first four.
        const std::vector<unsigned char> white(DROPLET * DROPLET * 4, 255);
        for (int i = 2; i < 4; ++i) {
            const int size = i == 2 ? DROPLET : 1;
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size, size);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE,
                            white.data());
            Sampling(GL_NEAREST);
        }
    }
    ~RawRipple() {
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
        glDeleteProgram(program);
    }
    RawRipple(const RawRipple&) = delete;
    RawRipple& operator=(const RawRipple&) = delete;

    // The bound texture filtered and clamped as the engine's are: llvmpipe compiles its fetches
    // for the sampler state.
    static void Sampling(GLint filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // The two states swap roles by flip: the first call samples texture 0 and writes texture 1,
    // the second samples 1 and writes 0. Every binding is set again on each call, so none has to
    // survive from the call before.
    void Step() {
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures[flip ? 1 : 0]);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures[2]);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, textures[3]);
        glBindImageTexture(0, textures[flip ? 0 : 1], 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA32F);
        glDispatchCompute(GROUPS, GROUPS, 1);
        // The next step samples the image written here. Without the barrier it could fetch texels
        // from before the dispatch.
        glMemoryBarrier(GL_TEXTURE_FETCH_BARRIER_BIT | GL_SHADER_IMAGE_ACCESS_BARRIER_BIT);
        flip = !flip;
    }

private:
    GLuint program = 0;
    std::array<GLuint, 4> textures{};  // state A, state B, droplet, obstructions
    bool flip = false;
};

std::shared_ptr<gfx::Texture> White(int size, const char* name) {
    const std::vector<std::byte> pixels(static_cast<std::size_t>(size) * size * 4, std::byte{255});
    return std::make_shared<gfx::Texture>(
        gfx::TextureDesc{
            .width = size, .height = size, .filter = gfx::FilterMode::Point, .name = name},
        pixels);
}

// Runs one batch, adds its wall seconds to total and returns them. glFinish comes before the timer
// is read, so the GPU's work counts and not just its submission; it waits on the current context,
// which must be the one step draws in.
template <class Step>
double Batch(Step&& step, double& total) {
    const LoopTimer timer;
    for (int i = 0; i < STEPS_PER_BATCH; ++i) step();
    glFinish();
    const double wall = timer.PerFrame(1).wallSeconds;
    total += wall;
    return wall;
}

void RippleRuns(benchmark::State& state) {
    // Declared first so that it outlives the engine and the scene's GPU objects.
    const auto context =
        gfx::GraphicsContext::Create({.headless = true, .width = 64, .height = 64});
    lumo::SteppedClock clock(1.0 / 60.0);
    lumo::Engine engine(clock);
    engine.Scenes().Register("Ripple", [](lumo::SceneContent& content) {
        content.Step([](lumo::Scene& scene) {
            lumo::GameObject& water = scene.CreateObject("Water");
            auto& renderer = water.AddComponent<lumo::MeshRenderer>();
            renderer.SetSharedMaterial(std::make_shared<gfx::Material>(gfx::Shader::Find("Water")));
            auto& ripple = water.AddComponent<GPURipple>();
            ripple.rippleFunctions = gfx::ComputeProgram::Find("Ripple");
            ripple.dropletTexture = White(DROPLET, "droplet");
            ripple.obstructionMap = White(1, "open water");
            ripple.deformTarget = &renderer;
            ripple.waterResolution = {GRID, GRID};
        });
    });
    engine.Scenes().LoadSceneAsync("Ripple");
    engine.Frame();
    engine.Frame();  // started, and stepping
    const auto* ripple = lumo::GameObject::Find("Water")->GetComponent<GPURipple>();
    // A disabled component or one without textures would leave the loop timing idle frames, so the
    // run is skipped before the second context is made.
    if (!ripple->Enabled() || !ripple->rippleTexture1) {
        state.SkipWithError("GPURipple switched itself off");
        return;
    }

    // The order matters: raw is destroyed before rawContext, while its GL names can still be
    // deleted.
    RawGLContext rawContext;
    RawRipple raw;
    double behaviourTotal = 0.0;
    double rawTotal = 0.0;
    // A warm-up batch keeps first-use costs out of the figures; its time is then discarded.
    Batch([&] { raw.Step(); }, rawTotal);
    rawTotal = 0.0;
    std::vector<double> ratios;
    ratios.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        // ratios.size() counts finished iterations, so the engine goes first in iterations 0, 2, 4
        // and the raw loop in 1, 3, 5.
        const bool rawFirst = ratios.size() % 2 == 1;
        double rawWall = rawFirst ? Batch([&] { raw.Step(); }, rawTotal) : 0.0;
        // The engine's frames need their own context back, and the raw batch needs rawContext
        // again. Both switches fall outside the batches' timers.
        rawContext.Leave();
        const double behaviourWall = Batch([&] { engine.Frame(); }, behaviourTotal);
        rawContext.Enter();
        if (!rawFirst) rawWall = Batch([&] { raw.Step(); }, rawTotal);
        // rawWall is set by now in either order. A raw batch of 4 ms against an engine batch of 5
        // ms gives 0.8; below 1 the engine's path is the slower.
        ratios.push_back(rawWall / behaviourWall);
    }
    // 100 iterations make 800 steps; over a total of 0.4 s that is 2000 steps per second.
    const double steps = static_cast<double>(state.iterations()) * STEPS_PER_BATCH;
    state.counters["behaviour_steps_per_s"] = steps / behaviourTotal;
    state.counters["raw_steps_per_s"] = steps / rawTotal;
    state.counters["behaviour_vs_raw"] = Quantile(ratios, 0.5);
}

// Turns an exception, such as a failed shader load, into a skipped benchmark, so the rest of the
// program's benchmarks still run.
void RippleStep(benchmark::State& state) {
    try {
        RippleRuns(state);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// The time reported per iteration holds both batches and the context switches, so the counters are
// what compares the two paths.
BENCHMARK(RippleStep)->Name("Ripple/Step/512")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
