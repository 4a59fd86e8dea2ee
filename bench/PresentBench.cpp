// Headless frames that keep the GPU busy. Present waits for the frame before the last, so the
// time per presented frame is what the GPU needs (CPU and GPU overlapping by one frame) and
// never just the cost of queueing commands; finishing every frame shows the unoverlapped cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>

#include "engine/gfx/Fence.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace {

constexpr const char* BUSY = R"(
#pass Busy
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
uniform int _Iterations;
in vec2 v_UV;
out vec4 fragColor;
void main() {
    vec2 p = v_UV;
    for (int i = 0; i < _Iterations; ++i) p = fract(p * 1.0001 + sin(p.yx * 3.1 + float(i)));
    fragColor = texture(_MainTex, v_UV) * vec4(p, 1.0, 1.0);
}
)";

enum class Sync { Present, PresentAndFinish };

void BusyFrames(benchmark::State& state, Sync sync) {
    auto context = lumo::gfx::GraphicsContext::Create(
        {.headless = true, .width = 640, .height = 360, .title = "bench"});
    {
        constexpr std::uint8_t WHITE[4] = {255, 255, 255, 255};
        lumo::gfx::Texture source({.width = 1, .height = 1, .name = "white"},
                                  std::as_bytes(std::span(WHITE)));
        lumo::gfx::Material busy(lumo::gfx::Shader::FromSource("Busy", BUSY));
        busy.SetInt("_Iterations", static_cast<int>(state.range(0)));
        for (auto _ : state) {
            lumo::gfx::Renderer::Blit(source, nullptr, &busy);
            context->Present();
            if (sync == Sync::PresentAndFinish) lumo::gfx::Finish();
        }
        lumo::gfx::Finish();
    }
    state.SetItemsProcessed(state.iterations());
}

void PresentBusyFrames(benchmark::State& state) { BusyFrames(state, Sync::Present); }
void PresentAndFinishBusyFrames(benchmark::State& state) {
    BusyFrames(state, Sync::PresentAndFinish);
}
BENCHMARK(PresentBusyFrames)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PresentAndFinishBusyFrames)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
