// Audio/Mix/N: one engine frame (1/60 s) of the audio stage with N playing, looping 3D sources
// circling the listener: their poses go to OpenAL and the loopback device mixes the frame.
// "realtime" is how many seconds of sound that mixes per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthesizedClips.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace bench {
namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;

void AudioMix(benchmark::State& state) {
    lumo::SteppedClock clock(FRAME_SECONDS);
    auto engine = std::make_unique<lumo::Engine>(clock);
    {
        lumo::AudioSystem audio(*engine, lumo::AudioOutput::Loopback);
        std::vector<lumo::AudioSource*> sources;
        engine->Scenes().Register("Audio", [&](lumo::SceneContent& content) {
            content.Step([&](lumo::Scene& scene) {
                scene.CreateObject("Ear").AddComponent<lumo::AudioListener>();
                const auto surf = lumo::synth::Surf("surf", 10.0f, 1);
                const auto call = lumo::synth::Call("call", 1.0f, 2);
                for (int i = 0; i < state.range(0); ++i) {
                    auto& source = scene.CreateObject("Source").AddComponent<lumo::AudioSource>();
                    source.clip = i % 2 ? surf : call;
                    source.loop = true;
                    sources.push_back(&source);
                }
            });
        });
        engine->Scenes().LoadSceneAsync("Audio");
        engine->Frame();
        engine->Frame();  // the first frame of an engine takes no time
        for (lumo::AudioSource* source : sources) source->Play();

        int frame = 0;
        for (auto _ : state) {
            ++frame;
            for (std::size_t s = 0; s < sources.size(); ++s) {
                const float angle = 0.05f * static_cast<float>(frame) + static_cast<float>(s);
                sources[s]->GetTransform().SetPosition(
                    {5 * std::cos(angle), 0, 5 * std::sin(angle)});
            }
            audio.RunFrameStage(lumo::FrameStage::Audio);
        }
        if (audio.Device().LastMix().size() < 2 * 800)
            state.SkipWithError("the audio stage mixed less than a frame");
        state.counters["realtime"] =
            benchmark::Counter(FRAME_SECONDS, benchmark::Counter::kIsIterationInvariantRate);
        engine.reset();
    }
}

BENCHMARK(AudioMix)->Name("Audio/Mix")->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
