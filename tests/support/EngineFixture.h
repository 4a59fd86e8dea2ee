/*
 * Gives each test its own stepped engine, with short names for its parts.
 */
#pragma once
#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace lumo::test {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double FRAME_STEP = TestEngine::FRAME_STEP;

    Scene& ActiveScene() { return world.ActiveScene(); }
    void RunFrames(int count) { world.RunFrames(count); }

    // Stands before the references below, which bind to its members.
    TestEngine world;
    SteppedClock& clock = world.clock;
    std::unique_ptr<Engine>& engine = world.engine;
};

}  // namespace lumo::test
