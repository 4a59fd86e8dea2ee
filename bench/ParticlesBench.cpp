// Particles/Resimulate/N: the off-screen phase's particle re-simulation. Ten fires, each with
// embers and smoke below it, restarted and simulated from zero to N seconds, as one tile asks
// of every visible looping system. Time is per re-simulation of all ten (with children), the
// instance uploads included; "particles" counts what they then draw.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/particles/ParticleSystem.h"

namespace bench {
namespace {

constexpr int SYSTEMS = 10;

// A null parent leaves the object at the top of the scene, as the fires are; embers and smoke pass
// their fire's transform.
lumo::ParticleSystem& AddSystem(lumo::Scene& scene, const char* name, lumo::Transform* parent) {
    lumo::GameObject& object = scene.CreateObject(name);
    if (parent) object.GetTransform().SetParent(parent, false);
    return object.AddComponent<lumo::ParticleSystem>();
}

void ParticlesResimulate(benchmark::State& state) {
    // Declared outside the inner block so that it outlives the engine, whose particle systems and
    // material need a current context until they are gone.
    auto context = lumo::gfx::GraphicsContext::Create(
        {.headless = true, .width = 64, .height = 64, .title = "bench"});
    {
        lumo::SteppedClock clock(1.0 / 60.0);
        auto engine = std::make_unique<lumo::Engine>(clock);
        std::vector<lumo::ParticleSystem*> fires;
        std::vector<lumo::ParticleSystem*> all;
        engine->Scenes().Register("Particles", [&](lumo::SceneContent& content) {
            content.Step([&](lumo::Scene& scene) {
                // One material serves all ten smoke systems; fire and embers keep the one they
                // come with.
                auto blended = std::make_shared<lumo::gfx::Material>(
                    lumo::gfx::Shader::Find("ParticlesAlphaBlended"));
                for (int i = 0; i < SYSTEMS; ++i) {
                    lumo::ParticleSystem& fire = AddSystem(scene, "Fire", nullptr);
                    fire.GetTransform().SetPosition({2.0f * static_cast<float>(i), 0, 0});
                    fire.GetTransform().SetEulerAngles({-90, 0, 0});
                    fire.rateOverTime = 60.0f;
                    fire.startLifetime = {0.8f, 1.4f};
                    fire.startSpeed = {1.0f, 2.0f};
                    fire.startSize = {0.3f, 0.6f};
                    // Above what the fire reaches: 60 a second living at most 1.4 s is about 84
                    // alive at once, so the cap does not cut the work short.
                    fire.maxParticles = 200;
                    fire.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.2f}};
                    fire.colorOverLifetime = {{0.0f, {1.0f, 0.9f, 0.4f, 1.0f}},
                                              {1.0f, {0.6f, 0.1f, 0.0f, 0.0f}}};
                    lumo::ParticleSystem& embers = AddSystem(scene, "Embers", &fire.GetTransform());
                    embers.shape = lumo::EmitterShape::Sphere;
                    embers.radius = 0.2f;
                    embers.rateOverTime = 20.0f;
                    embers.bursts = {{0.0f, 10}};
                    embers.gravityModifier = 0.3f;
                    embers.startLifetime = {1.0f, 2.0f};
                    embers.simulationSpace = lumo::SimulationSpace::World;
                    lumo::ParticleSystem& smoke = AddSystem(scene, "Smoke", &fire.GetTransform());
                    smoke.SetSharedMaterial(blended);
                    // Slow to emit but long-lived: 15 a second for up to 4 s is about 60 alive at
                    // once.
                    smoke.rateOverTime = 15.0f;
                    smoke.startLifetime = {3.0f, 4.0f};
                    smoke.startSpeed = {0.5f, 1.0f};
                    smoke.tilesX = smoke.tilesY = 4;
                    // Only the fires are simulated directly, since the call takes their children
                    // along; the second list holds all three systems for the count at the end.
                    fires.push_back(&fire);
                    all.insert(all.end(), {&fire, &embers, &smoke});
                }
            });
        });
        engine->Scenes().LoadSceneAsync("Particles");
        // Runs the load and with it the content step above, which fills both lists; before this
        // frame they are empty and the loop would time nothing.
        engine->Frame();

        const auto seconds = static_cast<float>(state.range(0));
        // Every pass restarts from zero, so iterations cost alike: with an argument of 60, each
        // simulates the same 60 seconds for all ten fires and does not carry on to 120.
        for (auto _ : state)
            for (lumo::ParticleSystem* fire : fires) fire->Simulate(seconds, true, true);
        // Counted once after timing, over all 30 systems, from the state the last pass left.
        int drawn = 0;
        for (const lumo::ParticleSystem* system : all)
            drawn += static_cast<int>(system->Drawn().size());
        state.counters["particles"] = drawn;
        // The registered content holds references to the two vectors, which were declared after
        // the engine and would otherwise be destroyed before it. Resetting here ends the engine
        // while they, the clock and the context still exist.
        engine.reset();
    }
}

BENCHMARK(ParticlesResimulate)
    ->Name("Particles/Resimulate")
    ->Arg(60)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
