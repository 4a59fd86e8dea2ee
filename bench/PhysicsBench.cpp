// Physics/Step/N: one fixed step of the physics world with N bodies (boxes, balls, capsules) in
// a pen, kept moving by a kinematic paddle that turns each step, and the jointed five-arm
// starfish rig hanging beside them. Time is per step: placing moved transforms, Bullet's step,
// writing the poses back and the trigger check.
#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsPile.h"

namespace bench {
namespace {

// Steps before timing: the pile has fallen into the pen and is being stirred.
constexpr int WARM_STEPS = 150;

void PhysicsStep(benchmark::State& state) {
    lumo::SteppedClock clock(1.0 / 50.0);
    lumo::Engine engine(clock);
    lumo::PhysicsWorld physics(engine);
    engine.Scenes().Register("Physics", [](lumo::SceneContent&) {});
    engine.Scenes().LoadSceneAsync("Physics");
    engine.Frame();
    lumo::Scene& scene = *engine.Scenes().ActiveScene();
    const lumo::test::Pen pen = lumo::test::BuildPen(scene, static_cast<int>(state.range(0)));
    lumo::test::BuildStarfish(scene, {8, 6, 0});
    const float step = lumo::Time::FixedDeltaTime();
    auto stir = [&] {
        pen.paddle->Rotate({0, 90.0f * step, 0});
        physics.Step(step);
    };
    for (int i = 0; i < WARM_STEPS; ++i) stir();
    for (auto _ : state) stir();
    int awake = 0;
    for (const lumo::Rigidbody* body : pen.bodies) awake += body->IsSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PhysicsStep)->Name("Physics/Step")->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
