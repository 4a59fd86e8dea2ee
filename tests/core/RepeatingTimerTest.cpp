#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

// A flip-book as the scene behaviours keep one: NextFrame on a timer.
class Flipbook : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Flipbook)
public:
    std::vector<double>* calls = nullptr;  // outlives it
    int cancelAfter = -1;

    static void Describe(lumo::BehaviourType& type) {
        type.Message<&Flipbook::NextFrame>("NextFrame")
            .Message<&Flipbook::Explode>("Explode")
            .Message<&Flipbook::SetLevel>("SetLevel");
    }

private:
    void NextFrame() {
        calls->push_back(lumo::Time::TimeSinceStart());
        if (static_cast<int>(calls->size()) == cancelAfter) CancelInvoke("NextFrame");
    }
    void Explode() {
        calls->push_back(lumo::Time::TimeSinceStart());
        throw std::runtime_error("frame texture 3 is missing");
    }
    void SetLevel(float) {}
};

class RepeatingTimers : public lumo::test::EngineFixture {
protected:
    RepeatingTimers() { flipbook.calls = &calledAt; }

    std::vector<double> calledAt;
    Flipbook& flipbook = ActiveScene().CreateObject("Caustics").AddComponent<Flipbook>();
};

// Due at start + delay + n * period of scaled time, whatever the frames (0.02 s each here): a
// frame longer than the period calls once for each time it fell due.
TEST_F(RepeatingTimers, CallOnceForEachTimeTheyFallDueInScaledSeconds) {
    struct Case {
        double delay, period;
        float timeScale;
        int frames;
        std::vector<double> expected;  // seconds after start
    };
    const Case cases[] = {
        {0.1, 0.05, 1.0f, 16, {0.1, 0.16, 0.2, 0.26, 0.3}},
        {0.1, 0.05, 0.5f, 32, {0.1, 0.15, 0.2, 0.25, 0.3}},  // 0.01 s of scaled time a frame
        {0.0, 0.005, 1.0f, 2, {0.02, 0.02, 0.02, 0.02, 0.02, 0.04, 0.04, 0.04, 0.04}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        lumo::Time::SetTimeScale(c.timeScale);
        const double from = lumo::Time::TimeSinceStart();
        calledAt.clear();
        flipbook.InvokeRepeating("NextFrame", c.delay, c.period);
        RunFrames(c.frames);
        flipbook.CancelInvoke();
        ASSERT_EQ(calledAt.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(calledAt[i] - from, c.expected[i], 1e-6) << "call " << i;
    }
}

TEST_F(RepeatingTimers, StopWhenCancelledOrTheirBehaviourIsDestroyed) {
    flipbook.InvokeRepeating("NextFrame", 0.02, 0.02);
    EXPECT_TRUE(flipbook.IsInvoking("NextFrame"));
    RunFrames(2);
    flipbook.CancelInvoke("NextFrame");
    EXPECT_FALSE(flipbook.IsInvoking("NextFrame"));
    RunFrames(2);
    EXPECT_EQ(calledAt.size(), 2u);

    // Cancelled from inside its own call, in a frame where it fell due four times.
    calledAt.clear();
    flipbook.cancelAfter = 2;
    flipbook.InvokeRepeating("NextFrame", 0.0, 0.005);
    RunFrames(3);
    EXPECT_EQ(calledAt.size(), 2u);

    calledAt.clear();
    flipbook.cancelAfter = -1;
    flipbook.InvokeRepeating("NextFrame", 0.02, 0.02);
    flipbook.SetEnabled(false);  // goes on, as frame tasks do
    RunFrames(1);
    EXPECT_EQ(calledAt.size(), 1u);
    lumo::Object::Destroy(&flipbook.GetGameObject());
    RunFrames(3);  // no call once the destroy is asked for, as no task resumes then
    EXPECT_EQ(calledAt.size(), 1u);
}

TEST_F(RepeatingTimers, RefuseWhatTheyCannotCallNamingTheTypeAndOperation) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* operation;
        double delay, period;
        const char* message;
    };
    const Case cases[] = {
        {"NextFame", 0.0, 1.0,
         "InvokeRepeating: Flipbook has no operation 'NextFame' taking no argument"},
        {"SetLevel", 0.0, 1.0,
         "InvokeRepeating: Flipbook has no operation 'SetLevel' taking no argument"},
        {"NextFrame", 0.0, 0.0,
         "InvokeRepeating: Flipbook.NextFrame needs a delay of at least 0 and a period above 0, "
         "not 0.000000 and 0.000000"},
        {"NextFrame", -1.0, 1.0,
         "InvokeRepeating: Flipbook.NextFrame needs a delay of at least 0 and a period above 0, "
         "not -1.000000 and 1.000000"},
        {"NextFrame", 0.0, nan,
         "InvokeRepeating: Flipbook.NextFrame needs a delay of at least 0 and a period above 0, "
         "not 0.000000 and nan"},
    };
    for (const Case& c : cases) {
        try {
            flipbook.InvokeRepeating(c.operation, c.delay, c.period);
            ADD_FAILURE() << c.message << ": no error";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    RunFrames(2);
    EXPECT_TRUE(calledAt.empty());
}

// An operation that throws is reported with its type and name, and its timer goes on.
TEST_F(RepeatingTimers, ReportAnErrorOfTheirOperationAndGoOn) {
    lumo::test::LogCapture log;
    flipbook.InvokeRepeating("Explode", 0.02, 0.02);
    RunFrames(2);
    EXPECT_EQ(calledAt.size(), 2u);
    EXPECT_EQ(log.Texts(lumo::LogChannel::Error),
              std::vector<std::string>(
                  2, "Flipbook.Explode (repeating timer): frame texture 3 is missing"));
}

}  // namespace
