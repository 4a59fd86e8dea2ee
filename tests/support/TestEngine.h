#pragma once
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace lumo::test {

// An engine on a stepped clock (FRAME_STEP seconds per frame unless told; with 0 the clock moves
// only by Advance) with an empty scene "Test" active.
struct TestEngine {
    static constexpr double FRAME_STEP = 0.02;

    explicit TestEngine(double frameStep = FRAME_STEP)
        : clock(frameStep), engine(std::make_unique<Engine>(clock)) {
        Application::ResetForTests();
        engine->Scenes().Register("Test", [](SceneContent&) {});
        engine->Scenes().LoadSceneAsync("Test");
        engine->Frame();
    }
    ~TestEngine() {
        engine.reset();
        Application::ResetForTests();
    }

    Scene& ActiveScene() { return *engine->Scenes().ActiveScene(); }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine->Frame();
    }

    SteppedClock clock;
    std::unique_ptr<Engine> engine;
};

}  // namespace lumo::test
