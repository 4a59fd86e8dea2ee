/*
 * Checks that a binding finds a behaviour's operation by name, compares argument types when it is
 * constructed, and runs the operation on Call. DayClock's operations append a line to the shared
 * calls vector, which the tests compare with what should have run. The fixture empties that vector
 * and puts a new target on an object named Controller, the name the expected errors quote.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationBinding.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using lumo::Argument;
using lumo::ArgumentKind;
using lumo::OperationBinding;

std::vector<std::string> calls;

// Operations as the scene behaviours have them; SetMode is hidden, as scene events may call.
class DayClock : public lumo::Behaviour {
    LUMO_BEHAVIOUR(DayClock)
public:
    // Being a member, this can take the address of the private SetMode. The string is the name a
    // binding looks up and an error prints.
    static void Describe(lumo::BehaviourType& type) {
        type.Message<&DayClock::Lock>("Lock")
            .Message<&DayClock::UpdateFromSlider>("UpdateFromSlider")
            .Message<&DayClock::SetMode>("SetMode")
            .Message<&DayClock::Say>("Say")
            .Message<&DayClock::Fail>("Fail");
    }
    void Lock() { calls.push_back("Lock()"); }
    // std::to_string gives a float six decimals, so 0.25 is recorded as 0.250000.
    void UpdateFromSlider(float value) {
        calls.push_back("UpdateFromSlider " + std::to_string(value));
    }
    void Say(std::string_view text) { calls.push_back("Say " + std::string(text)); }
    // Throws before recording anything, so calls stays empty when this runs.
    void Fail(bool) { throw std::runtime_error("no sky target"); }

private:
    void SetMode(int mode) { calls.push_back("SetMode " + std::to_string(mode)); }
};

class Binding : public lumo::test::EngineFixture {
protected:
    void SetUp() override {
        calls.clear();
        target = &ActiveScene().CreateObject("Controller").AddComponent<DayClock>();
    }
    DayClock* target = nullptr;
};

TEST_F(Binding, PassesTheEventValueOrAFixedArgumentOrNothing) {
    OperationBinding(*target, "UpdateFromSlider", ArgumentKind::Float,
                     "Slider 'Time'.onValueChanged")
        .Call(0.25f);
    OperationBinding(*target, "SetMode", ArgumentKind::Int, "ModeSelector 'Mode'.onValueChanged")
        .Call(2);
    // Lock takes no argument, so the event's bool is dropped and is not a mismatch.
    OperationBinding(*target, "Lock", ArgumentKind::Bool, "Toggle 'Lock'.onValueChanged")
        .Call(true);
    std::string text = "sunset";
    const OperationBinding fixed(*target, "Say", Argument(std::string_view(text)),
                                 "Button 'Go'.onClick");
    text = "changed";  // the binding keeps its own copy
    // The empty argument passed here does not replace the fixed one.
    fixed.Call(Argument());
    EXPECT_EQ(calls, (std::vector<std::string>{"UpdateFromSlider 0.250000", "SetMode 2", "Lock()",
                                               "Say sunset"}));
}

TEST_F(Binding, AMismatchOrAMissingOperationFailsAtBindTimeNamingBoth) {
    struct Case {
        const char* operation;
        ArgumentKind passes;
        const char* message;
    };
    // A float is not converted to int, and an event without a value cannot feed a float parameter.
    // An unknown operation is named without a parameter list.
    const Case cases[] = {
        {"SetMode", ArgumentKind::Float,
         "Slider 'Time'.onValueChanged(float) cannot call DayClock.SetMode(int) on "
         "'Controller': the argument types differ"},
        {"UpdateFromSlider", ArgumentKind::None,
         "Slider 'Time'.onValueChanged() cannot call DayClock.UpdateFromSlider(float) on "
         "'Controller': the argument types differ"},
        {"Unlock", ArgumentKind::Float,
         "Slider 'Time'.onValueChanged(float) cannot call DayClock.Unlock on 'Controller': the "
         "type has no such operation"},
    };
    for (const Case& c : cases) {
        try {
            // The constructor itself must throw, with no Call made. ADD_FAILURE does not return,
            // so the remaining cases still run.
            OperationBinding(*target, c.operation, c.passes, "Slider 'Time'.onValueChanged");
            ADD_FAILURE() << c.operation << " bound";
        } catch (const lumo::Error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    try {
        OperationBinding(*target, "SetMode", Argument(true), "Button 'Go'.onClick");
        ADD_FAILURE() << "a fixed bool bound to SetMode(int)";
    } catch (const lumo::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Button 'Go'.onClick with a fixed argument (bool) cannot call "
                  "DayClock.SetMode(int) on 'Controller': the argument types differ");
    }
}

TEST_F(Binding, AThrowingOperationIsReportedAndAGoneTargetIsSkipped) {
    const OperationBinding failing(*target, "Fail", ArgumentKind::Bool,
                                   "Toggle 'Lock'.onValueChanged");
    const OperationBinding locking(*target, "Lock", ArgumentKind::None, "Button 'Go'.onClick");
    lumo::test::LogCapture log;
    failing.Call(true);
    EXPECT_EQ(log.Texts(lumo::LogChannel::Error),
              std::vector<std::string>{"DayClock.Fail: no sky target"});
    lumo::Object::Destroy(&target->GetGameObject());
    RunFrames(1);
    // The binding outlives its target, and calling it must do nothing. Neither operation has
    // recorded a line by the end, so an empty vector proves that Lock did not run.
    locking.Call(Argument());
    EXPECT_TRUE(calls.empty());
}

}  // namespace
