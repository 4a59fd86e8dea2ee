#include <gtest/gtest.h>

#include <memory>

#include "behaviours/Seagull.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

namespace {

// "idle" and, while "fly" holds, "flying": the bird leaves idle and comes back when told. The
// variant flags lead nowhere here, so the bird stays in idle whatever it picks.
std::shared_ptr<lumo::AnimatorController> GullController() {
    auto controller = std::make_shared<lumo::AnimatorController>();
    controller->parameters = {{"idle2"}, {"idle3"}, {"idle4"}, {"fly"}};
    lumo::AnimatorLayerDesc& layer = controller->layers.emplace_back();
    layer.states = {
        {.name = "idle", .transitions = {{.destination = "flying", .conditions = {{"fly", true}}}}},
        {.name = "flying",
         .transitions = {{.destination = "idle", .conditions = {{"fly", false}}}}},
    };
    return controller;
}

class SeagullTest : public lumo::test::EngineFixture {
protected:
    SeagullTest() {
        lumo::Random::InitState(7);
        animator.SetController(GullController());
    }

    // The variant the flags show (1 to 3), 0 for none; -1 when more than one is set.
    int Picked() const {
        const int count =
            animator.GetBool("idle2") + animator.GetBool("idle3") + animator.GetBool("idle4");
        if (count > 1) return -1;
        return animator.GetBool("idle2")   ? 1
               : animator.GetBool("idle3") ? 2
               : animator.GetBool("idle4") ? 3
                                           : 0;
    }
    // Frames until the animator has taken the state change and the bird has seen it.
    void Fly(bool flying) {
        animator.SetBool("fly", flying);
        RunFrames(2);
    }

    lumo::AnimationSystem animation{*engine};
    lumo::GameObject& bird = ActiveScene().CreateObject("Gull");
    lumo::Animator& animator = bird.AddComponent<lumo::Animator>();
    Seagull& gull = bird.AddComponent<Seagull>();
};

// Each stay in idle makes one pick once its wait is over: exactly one flag set, never the
// variant picked before, and nothing more however long the bird stays.
TEST_F(SeagullTest, PicksOneNewVariantPerStayInIdle) {
    gull.minDelay = gull.maxDelay = 0.01f;
    RunFrames(3);
    ASSERT_TRUE(gull.inIdle());
    int last = Picked();
    ASSERT_GE(last, 1);
    int seen[4] = {};
    for (int stay = 0; stay < 40; ++stay) {
        RunFrames(20);
        EXPECT_EQ(Picked(), last) << "a second pick in stay " << stay;
        Fly(true);
        EXPECT_FALSE(gull.inIdle());
        Fly(false);
        RunFrames(1);
        const int picked = Picked();
        ASSERT_GE(picked, 1) << "stay " << stay;
        EXPECT_NE(picked, last) << "stay " << stay;
        ++seen[picked];
        last = picked;
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

// Leaving idle before the wait is over keeps the pick pending: it is made once the time
// passes, and the next entry into idle schedules a wait of its own.
TEST_F(SeagullTest, APendingPickIsMadeAfterLeavingIdleAndTheNextStayWaitsAgain) {
    gull.minDelay = gull.maxDelay = 1.0f;
    RunFrames(1);  // enters idle, waits 1 s
    RunFrames(20);
    Fly(true);
    RunFrames(20);
    EXPECT_EQ(Picked(), 0) << "still waiting";
    RunFrames(10);  // 1 s after the wait began
    const int first = Picked();
    EXPECT_GE(first, 1) << "made while away from idle";

    Fly(false);
    RunFrames(45);
    EXPECT_EQ(Picked(), first) << "the new stay's wait is not over";
    RunFrames(10);
    EXPECT_GE(Picked(), 1);
    EXPECT_NE(Picked(), first);
}

TEST_F(SeagullTest, SpeedIsDrawnFromOneToOnePlusTheVariance) {
    for (const float variance : {0.0f, 0.2f, 1.5f}) {
        SCOPED_TRACE(variance);
        for (int i = 0; i < 10; ++i) {
            lumo::GameObject& other = ActiveScene().CreateObject("Gull");
            auto& otherAnimator = other.AddComponent<lumo::Animator>();
            otherAnimator.SetController(GullController());
            other.AddComponent<Seagull>().speedVariance = variance;
            RunFrames(1);
            EXPECT_GE(otherAnimator.speed, 1.0f);
            EXPECT_LE(otherAnimator.speed, 1.0f + variance);
        }
    }
}

}  // namespace
