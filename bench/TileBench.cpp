// One off-screen tile of the benchmark's measured phase: step an animated scene of a few hundred
// lit meshes, render it into a 1920x1080 target, then draw that target shrunk into one tile of
// a 5x5 mosaic. CPU time (the benchmark thread's) and GPU time are reported apart: the GPU's
// through GL_EXT_disjoint_timer_query where the context has it, otherwise as the wait from the
// end of submission until a fence signals ("gpu_wait").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "BenchClock.h"
#include "engine/gfx/GpuTimer.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Fence.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace bench {
using lumo::gfx::GpuTimer;
namespace {

constexpr int SCENE_WIDTH = 1920;
constexpr int SCENE_HEIGHT = 1080;
constexpr int MOSAIC_SIDE = 5;  // tiles per row and column

// Circles the y axis and spins, as the test scenes' props do.
class Orbiter : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Orbiter)
public:
    float radius = 1.0f;
    float angle = 0.0f;  // radians
    float height = 0.0f;
    float speed = 0.5f;  // radians per second

    // One turn round the axis holds three bobs of 0.3 up and down. At angle 0 the prop sits at (0,
    // height, radius). The scene's build step calls this too, so props are in place before their
    // first update.
    void Place() {
        GetTransform().SetPosition({radius * std::sin(angle),
                                    height + 0.3f * std::sin(3.0f * angle),
                                    radius * std::cos(angle)});
    }

private:
    void Update() {
        // Moves by elapsed time, not per call: at 1/60 s a frame the rotation below is 1.5
        // degrees.
        angle += speed * lumo::Time::DeltaTime();
        Place();
        GetTransform().Rotate({0.0f, 90.0f * lumo::Time::DeltaTime(), 0.0f});
    }
};

// Each iteration steps the scene, renders it, draws it into the next mosaic tile and waits on a
// fence. Sums are kept by hand because the CPU, wait and GPU times cover different stretches of
// the iteration.
void OffscreenTile(benchmark::State& state) {
    auto context = lumo::gfx::GraphicsContext::Create(
        {.headless = true, .width = 64, .height = 64, .title = "bench"});
    {
        lumo::SteppedClock clock(1.0 / 60.0);
        auto engine = std::make_unique<lumo::Engine>(clock);
        lumo::gfx::RenderTarget scene(
            {.width = SCENE_WIDTH, .height = SCENE_HEIGHT, .depthBits = 24, .name = "tile scene"});
        lumo::gfx::RenderTarget mosaic(
            {.width = SCENE_WIDTH, .height = SCENE_HEIGHT, .name = "tile mosaic"});
        const std::shared_ptr<lumo::gfx::Mesh> meshes[] = {
            std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(), "sphere"),
            std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "cube")};
        std::vector<std::shared_ptr<lumo::gfx::Material>> materials;
        for (const glm::vec4 color :
             {glm::vec4(0.9f, 0.3f, 0.2f, 1.0f), glm::vec4(0.2f, 0.7f, 0.3f, 1.0f),
              glm::vec4(0.2f, 0.4f, 0.9f, 1.0f), glm::vec4(0.9f, 0.8f, 0.3f, 1.0f)}) {
            materials.push_back(
                std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Lit")));
            materials.back()->SetColor("_Color", color);
        }
        lumo::Camera* camera = nullptr;
        engine->Scenes().Register("Tile", [&](lumo::SceneContent& content) {
            content.Step([&](lumo::Scene& built) {
                lumo::GameObject& eye = built.CreateObject("Camera");
                eye.GetTransform().SetPosition({0.0f, 7.0f, -19.0f});
                eye.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
                camera = &eye.AddComponent<lumo::Camera>();
                camera->targetTexture = &scene;
                lumo::GameObject& sun = built.CreateObject("Sun");
                sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
                sun.AddComponent<lumo::Light>();
                for (int64_t i = 0; i < state.range(0); ++i) {
                    lumo::GameObject& prop = built.CreateObject("Prop");
                    auto& orbiter = prop.AddComponent<Orbiter>();
                    // Twelve rings, from 2.0 out to 2.0 + 11 * 1.1 = 14.1.
                    orbiter.radius = 2.0f + static_cast<float>(i % 12) * 1.1f;
                    orbiter.angle = static_cast<float>(i) * 2.39996f;  // golden angle
                    // Nine levels from -2.8 to 2.8. As 7 and 9 share no factor, nine props in a
                    // row visit all of them: prop 1 gets 7 * 0.7 - 2.8 = 2.1.
                    orbiter.height = static_cast<float>(i * 7 % 9) * 0.7f - 2.8f;
                    // Gives each ring the same path speed of 1.5 units per second: 0.75 radians
                    // per second at radius 2, about 0.11 at 14.1.
                    orbiter.speed = 1.5f / orbiter.radius;
                    orbiter.Place();
                    prop.GetTransform().SetLocalScale(glm::vec3(0.8f));
                    auto& renderer = prop.AddComponent<lumo::MeshRenderer>();
                    renderer.mesh = meshes[i % 2];
                    // Two meshes and four materials both follow i, so even props are spheres with
                    // materials 0 and 2, odd ones cubes with 1 and 3: four pairings, not eight.
                    renderer.SetSharedMaterial(materials[i % materials.size()]);
                    // Five steps from 0.6 to 1.0; i % 5 == 2 gives 0.8.
                    const float shade = 0.6f + 0.4f * static_cast<float>(i % 5) / 4.0f;
                    renderer.color = glm::vec4(shade, shade, shade, 1.0f);
                }
            });
        });
        engine->Scenes().LoadSceneAsync("Tile");
        // Has the scene built before the loop, where camera is used without a null check.
        engine->Frame();
        // Cleared once only, so that tiles drawn in earlier iterations stay in the mosaic.
        mosaic.Clear(true, false, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));

        GpuTimer gpuTimer;
        // A tile is 384 by 216 pixels.
        const float tileWidth = static_cast<float>(SCENE_WIDTH) / MOSAIC_SIDE;
        const float tileHeight = static_cast<float>(SCENE_HEIGHT) / MOSAIC_SIDE;
        double cpuSeconds = 0.0, gpuSeconds = 0.0, waitSeconds = 0.0;
        std::int64_t gpuSamples = 0;
        std::int64_t tile = 0;
        for (auto _ : state) {
            const double cpuStart = ThreadCpuSeconds();
            engine->Frame();  // no frame renderer: steps the behaviours and refreshes nothing else
            // Begin and End enclose just the render and the shrinking draw, so Present and the
            // fence are not in the GPU time.
            gpuTimer.Begin();
            camera->Render();
            // The camera rendered into scene; without this switch the draw below would not go to
            // the mosaic.
            mosaic.MakeActive();
            // Starts over after 25 tiles. Tile 7 is column 2, row 1, so its corner is at (768,
            // 216).
            const auto at = static_cast<float>(tile % (MOSAIC_SIDE * MOSAIC_SIDE));
            const float column = std::fmod(at, MOSAIC_SIDE);
            const float row = std::floor(at / MOSAIC_SIDE);
            lumo::gfx::Renderer::DrawTexture(
                {column * tileWidth, row * tileHeight, tileWidth, tileHeight},
                scene.ColorTexture());
            gpuTimer.End();
            // Ends the frame as the player would (the per-frame object ring starts over there).
            context->Present();
            // Inserted after all of the tile's commands, so its signal means that the whole tile
            // is done.
            lumo::gfx::Fence done = lumo::gfx::Fence::Insert();
            // Taken before the wait, which is measured separately below in wall time.
            cpuSeconds += ThreadCpuSeconds() - cpuStart;

            const double submitted = WallSeconds();
            if (!done.Wait(std::chrono::seconds(10))) {
                state.SkipWithError("the GPU did not finish a tile within 10 s");
                break;
            }
            waitSeconds += WallSeconds() - submitted;
            if (gpuTimer.Available()) {
                const double seconds = gpuTimer.Seconds();
                // A negative value is no measurement and is left out. gpuSamples can thus be
                // smaller than tile, which is why the GPU mean has its own divisor.
                if (seconds >= 0.0) {
                    gpuSeconds += seconds;
                    ++gpuSamples;
                }
            }
            ++tile;
        }
        lumo::gfx::Finish();
        // If the loop ended before one tile was complete, dividing by 1 avoids a division by zero.
        const double tiles = tile > 0 ? static_cast<double>(tile) : 1.0;
        state.counters["cpu_ms"] = cpuSeconds * 1e3 / tiles;
        state.counters["gpu_wait_ms"] = waitSeconds * 1e3 / tiles;
        if (gpuTimer.Available()) {
            // Zero here means that no sample was usable, not that the GPU took no time.
            state.counters["gpu_ms"] =
                gpuSamples > 0 ? gpuSeconds * 1e3 / static_cast<double>(gpuSamples) : 0.0;
            state.SetLabel("gpu_ms: GL_TIME_ELAPSED_EXT");
        } else {
            state.SetLabel("gpu_wait_ms only: no GL_EXT_disjoint_timer_query");
        }
        // Destroys the scene's objects while the render target that the camera points to still
        // exists.
        engine.reset();
    }
    // One item is one tile, whatever the number of props.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(OffscreenTile)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
