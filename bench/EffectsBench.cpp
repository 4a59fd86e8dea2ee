// One 1920x1080 frame of a camera with the whole image-effect stack (SSAO, global fog with depth
// of field, bloom, sun shafts, FXAA) over a simple lit scene, into an off-screen target. The GPU
// time of the frame is split into spans that follow each other: the scene's render, each
// effect, and tone mapping (everything after the last effect). Each span's milliseconds and
// its share of the frame are counters; what lies between effects (taking pooled targets, no GPU
// work) is not counted. The argument is the quality level's MSAA: with samples, the scene's span
// includes the resolve of its picture.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "engine/gfx/GpuTimer.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Quality.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Fence.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/effects/Antialiasing.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/GlobalFog.h"
#include "engine/render/effects/ScreenSpaceAmbientOcclusion.h"
#include "engine/render/effects/SunShafts.h"

namespace bench {
using lumo::gfx::GpuTimer;
namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
// Has to equal the number of effects Build puts on the camera. EffectSpans counts up from 1
// without a bound check, so a sixth effect would land in the tone mapping slot and a seventh past
// the end of the arrays.
constexpr int EFFECTS = 5;
constexpr int SPANS = EFFECTS + 2;  // the scene, each effect, tone mapping
constexpr int TONE_MAPPING = SPANS - 1;

// Ends the running span and starts the next as the stack goes from effect to effect.
class EffectSpans final : public lumo::ImageEffectObserver {
public:
    // Call right before the camera's render. Resetting the indices each frame keeps an effect on
    // the same timer and name from frame to frame.
    void Start() {
        running = 0;
        nextEffect = 1;
        timers[0].Begin();
    }
    // Ends whichever span is open: tone mapping after a render with effects, the scene's when no
    // effect ran.
    void Stop() { timers[running].End(); }
    // Before the first effect this closes the scene's span. Before a later one it closes the tone
    // mapping span that AfterEffect opened, which then covered only the gap between two effects.
    void BeforeEffect(const lumo::Behaviour& effect, const lumo::gfx::RenderTarget&) override {
        timers[running].End();
        // Only a view is kept, so the type's name must stay alive until the counters are written
        // after the loop.
        names[nextEffect] = effect.Type().Name();
        running = nextEffect++;
        timers[running].Begin();
    }
    // Nothing here tells whether another effect follows, so tone mapping is started after each
    // one. With five effects the timers run 0, 1, 6, 2, 6, 3, 6, 4, 6, 5, 6, and timer 6's last
    // span, the one after the final effect, is the one that counts.
    void AfterEffect(const lumo::Behaviour&) override {
        timers[running].End();
        running = TONE_MAPPING;
        timers[running].Begin();
    }

    // The first timer answers for the whole array.
    bool Available() const { return timers[0].Available(); }
    // The span's seconds in the frame the GPU finished last; negative when spoilt.
    double Seconds(int span) { return timers[span].Seconds(); }
    std::string_view Name(int span) const { return names[span]; }

private:
    std::array<GpuTimer, SPANS> timers;
    // Index 0 is named here and the effects' names arrive in BeforeEffect. The tone mapping entry
    // stays empty, so the report supplies that name itself.
    std::array<std::string_view, SPANS> names{"scene"};
    int running = 0;
    int nextEffect = 1;
};

// Hands the camera back through the reference so that the benchmark can render it directly. The
// camera keeps a plain pointer to the target, which therefore has to outlive the scene.
void Build(lumo::Scene& scene, lumo::gfx::RenderTarget& target, lumo::Camera*& camera) {
    lumo::RenderSettings::ambientLight = glm::vec3(0.25f);
    lumo::RenderSettings::fogColor = {0.6f, 0.65f, 0.7f, 1.0f};
    lumo::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({10.0f, 160.0f, 0.0f});  // low, ahead of the camera
    sun.AddComponent<lumo::Light>().intensity = 1.2f;

    lumo::GameObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 4.0f, -16.0f});
    eye.GetTransform().LookAt({0.0f, 1.0f, 0.0f});
    camera = &eye.AddComponent<lumo::Camera>();
    camera->targetTexture = &target;
    camera->farClipPlane = 200.0f;
    eye.AddComponent<lumo::ScreenSpaceAmbientOcclusion>();
    auto& fog = eye.AddComponent<lumo::GlobalFog>();
    fog.endDistanceNormalized = 0.4f;
    fog.depthOfField = true;
    fog.focusPoint = 0.08f;
    eye.AddComponent<lumo::Bloom>();
    eye.AddComponent<lumo::SunShafts>().sunTransform = &sun.GetTransform();
    eye.AddComponent<lumo::Antialiasing>();

    auto cube = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "cube");
    auto sphere = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(), "sphere");
    auto lit = [](glm::vec4 color) {
        auto material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Lit"));
        material->SetColor("_Color", color);
        return material;
    };
    const auto ground = lit({0.55f, 0.5f, 0.45f, 1.0f});
    const std::shared_ptr<lumo::gfx::Material> props[] = {
        lit({0.8f, 0.3f, 0.2f, 1.0f}), lit({0.2f, 0.6f, 0.3f, 1.0f}), lit({0.3f, 0.4f, 0.9f, 1.0f}),
        lit({3.0f, 2.6f, 1.8f, 1.0f})};  // the last glows
    // Mesh and material come by value and are moved on, so props share them and each adds one
    // reference.
    const auto add = [&](std::shared_ptr<lumo::gfx::Mesh> mesh,
                         std::shared_ptr<lumo::gfx::Material> material, glm::vec3 position,
                         glm::vec3 scale) {
        lumo::GameObject& object = scene.CreateObject("Prop");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.SetSharedMaterial(std::move(material));
    };
    add(cube, ground, {0.0f, -0.5f, 20.0f}, {80.0f, 1.0f, 80.0f});
    // Ten columns 3 apart, centred on x = 0, in six rows 6 apart. For i = 23, x is 9 - 13.5 =
    // -4.5, z is 12 and the height is 1 + 161 % 5 = 2.
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(i % 10) * 3.0f - 13.5f;
        const float z = static_cast<float>(i / 10) * 6.0f;
        const float height = 1.0f + static_cast<float>(i * 7 % 5);
        // Every third prop is a sphere. As 3 and 4 share no factor, both shapes get all four
        // materials. A box is centred at half its height to stand on the ground's top at y = 0.
        if (i % 3 == 0)
            add(sphere, props[i % 4], {x, 1.0f, z}, glm::vec3(2.0f));
        else
            add(cube, props[i % 4], {x, height * 0.5f, z}, {1.5f, height, 1.5f});
    }
}

void EffectStack(benchmark::State& state) {
    auto context = lumo::gfx::GraphicsContext::Create(
        {.headless = true, .width = 64, .height = 64, .title = "bench"});
    lumo::QualitySettings::SetLevels(
        {{"Bench", {.antiAliasing = static_cast<int>(state.range(0))}}});
    {
        // The objects of this block use the GL context, so they end with the block, while the
        // context lives on to the end of the function.
        lumo::SteppedClock clock(1.0 / 60.0);
        auto engine = std::make_unique<lumo::Engine>(clock);
        lumo::gfx::RenderTarget target(
            {.width = WIDTH, .height = HEIGHT, .depthBits = 24, .name = "effects frame"});
        lumo::Camera* camera = nullptr;
        // The step captures target and camera by reference. The camera is null until the engine's
        // frame below has loaded the scene.
        engine->Scenes().Register("Effects", [&](lumo::SceneContent& content) {
            content.Step([&](lumo::Scene& built) { Build(built, target, camera); });
        });
        engine->Scenes().LoadSceneAsync("Effects");
        engine->Frame();
        for (int i = 0; i < 3; ++i) camera->Render();  // pooled targets, programs
        // Waits out the warm-up renders so that their GPU work does not run into the first
        // measured frame.
        lumo::gfx::Finish();

        EffectSpans spans;
        // Set only after the warm-up, so those renders never touch the timers. The stack is given
        // the address of a local, hence the reset to null after the loop.
        lumo::ImageEffectStack::SetObserver(&spans);
        std::array<double, SPANS> spanSeconds{};
        double cpuSeconds = 0.0, frameSeconds = 0.0;
        std::int64_t samples = 0;
        for (auto _ : state) {
            const double cpuStart = ThreadCpuSeconds();
            spans.Start();
            camera->Render();
            spans.Stop();
            context->Present();
            // The fence follows all of the frame's commands. Waiting on it keeps frames from
            // overlapping and lets the timers be read afterwards; the wait itself falls outside
            // the CPU time.
            lumo::gfx::Fence done = lumo::gfx::Fence::Insert();
            cpuSeconds += ThreadCpuSeconds() - cpuStart;
            // SkipWithError does not leave the loop by itself, so the break is needed; the cleanup
            // below still runs.
            if (!done.Wait(std::chrono::seconds(10))) {
                state.SkipWithError("the GPU did not finish a frame within 10 s");
                break;
            }
            if (!spans.Available()) continue;
            std::array<double, SPANS> frame{};
            double total = 0.0;
            bool spoilt = false;
            for (int span = 0; span < SPANS; ++span) {
                frame[span] = spans.Seconds(span);
                spoilt = spoilt || frame[span] < 0.0;
                total += frame[span];
            }
            // One spoilt span drops the whole frame, so the span sums and the total always cover
            // the same frames.
            if (spoilt) continue;
            for (int span = 0; span < SPANS; ++span) spanSeconds[span] += frame[span];
            frameSeconds += total;
            ++samples;
        }
        lumo::ImageEffectStack::SetObserver(nullptr);
        lumo::gfx::Finish();

        // CPU time is averaged over all iterations, GPU time below only over the frames kept in
        // samples. The fallback of 1 avoids dividing by zero.
        const double frames = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1;
        state.counters["cpu_ms"] = cpuSeconds * 1e3 / frames;
        if (spans.Available() && samples > 0) {
            const auto n = static_cast<double>(samples);
            state.counters["gpu_ms"] = frameSeconds * 1e3 / n;
            for (int span = 0; span < SPANS; ++span) {
                const std::string name(span == TONE_MAPPING ? "ToneMapping" : spans.Name(span));
                state.counters[name + "_ms"] = spanSeconds[span] * 1e3 / n;
                // The total is the sum of these same spans, so the shares add up to 1: a 4 ms
                // scene in a 10 ms frame gives 0.4.
                state.counters[name + "_share"] = spanSeconds[span] / frameSeconds;
            }
            state.SetLabel("GPU spans: GL_TIME_ELAPSED_EXT");
        } else {
            state.SetLabel("no GL_EXT_disjoint_timer_query: CPU time only");
        }
        // The engine goes before the target, which is declared after it and would otherwise be
        // destroyed first, while the camera still points to it.
        engine.reset();
    }
    // The quality levels are global, so the single bench level must not leak into the next
    // benchmark.
    lumo::QualitySettings::ResetForTests();
}
BENCHMARK(EffectStack)
    ->Name("Effects/Stack/1080p")
    ->ArgName("msaa")
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
