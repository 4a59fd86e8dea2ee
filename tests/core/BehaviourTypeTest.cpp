/*
 * Tests how behaviour types expose their hooks and named operations, and how the engine and
 * SendMessage then call them. The first tests query BehaviourType directly, with no scene; those
 * on the BehaviourHooks fixture put components on objects, run frames or send messages, and
 * compare what was called. The small behaviours here append a line to one shared list, so its
 * order is the order of the calls. That list outlives a single test and is cleared before each
 * recording.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using lumo::BehaviourType;
using lumo::Hook;
using lumo::Visibility;

// Shared by the behaviours in this file and not reset by the fixture, so a test that reads it must
// clear it first.
std::vector<std::string> calls;

// Its hooks are private, which does not stop the engine from calling them but hides them from a
// public-only query.
class HiddenUpdate : public lumo::Behaviour {
    LUMO_BEHAVIOUR(HiddenUpdate)
    void Update() { calls.push_back("hidden.Update"); }
    void LateUpdate() { calls.push_back("hidden.LateUpdate"); }
};

// Mixes a public Update with a private FixedUpdate, so visibility has to be judged per hook and
// not per type.
class PublicUpdate : public lumo::Behaviour {
    LUMO_BEHAVIOUR(PublicUpdate)
public:
    void Update() { calls.push_back("public.Update"); }
    void Ping(float value) { calls.push_back("public.Ping " + std::to_string(int(value))); }
    // Ping is not an engine hook, so it is registered here under the name that SendMessage looks
    // up.
    static void Describe(BehaviourType& type) { type.Message<&PublicUpdate::Ping>("Ping"); }

private:
    void FixedUpdate() { calls.push_back("public.FixedUpdate"); }
};

// A static Update counts as a hook too, and as a public one.
class StaticUpdate : public lumo::Behaviour {
    LUMO_BEHAVIOUR(StaticUpdate)
public:
    static void Update() { calls.push_back("static.Update"); }
};

class NoHooks : public lumo::Behaviour {
    LUMO_BEHAVIOUR(NoHooks)
};

// The private Update always throws, with a fixed text that the logging test looks for.
class ThrowingUpdate : public lumo::Behaviour {
    LUMO_BEHAVIOUR(ThrowingUpdate)
    void Update() { throw std::runtime_error("shader 'Water' failed"); }
};

// Each row is queried at both visibilities. HiddenUpdate.Update, for example, is found with Any
// and is null with PublicOnly, while a hook the type lacks is null both ways.
TEST(BehaviourType, PublicOnlyQueryMissesHiddenHooksThatAnyVisibilityFinds) {
    struct Case {
        const BehaviourType& type;
        Hook hook;
        bool anyFound;
        bool publicFound;
    };
    const Case cases[] = {
        {BehaviourType::Of<HiddenUpdate>(), Hook::Update, true, false},
        {BehaviourType::Of<HiddenUpdate>(), Hook::LateUpdate, true, false},
        {BehaviourType::Of<HiddenUpdate>(), Hook::FixedUpdate, false, false},
        {BehaviourType::Of<PublicUpdate>(), Hook::Update, true, true},
        {BehaviourType::Of<PublicUpdate>(), Hook::FixedUpdate, true, false},
        {BehaviourType::Of<StaticUpdate>(), Hook::Update, true, true},
        {BehaviourType::Of<NoHooks>(), Hook::Update, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type.Name()) + "." + std::string(lumo::HookName(c.hook)));
        EXPECT_EQ(c.type.FindHook(c.hook, Visibility::Any) != nullptr, c.anyFound);
        EXPECT_EQ(c.type.FindHook(c.hook, Visibility::PublicOnly) != nullptr, c.publicFound);
        // Has takes no visibility and agrees with the Any query, so a private hook counts as
        // present.
        EXPECT_EQ(c.type.Has(c.hook), c.anyFound);
    }
}

// Declared with the engine macro in place of the script one; that sets the built-in mark and
// leaves hook detection as it is.
class EngineProvided : public lumo::Behaviour {
    LUMO_ENGINE_COMPONENT(EngineProvided)
    void LateUpdate() {}
};

TEST(BehaviourType, EngineComponentsAreMarkedBuiltInAndScriptsAreNot) {
    EXPECT_TRUE(lumo::BehaviourType::Of<EngineProvided>().IsBuiltIn());
    EXPECT_TRUE(lumo::BehaviourType::Of<EngineProvided>().Has(lumo::Hook::LateUpdate));
    EXPECT_FALSE(lumo::BehaviourType::Of<HiddenUpdate>().IsBuiltIn());
}

TEST(BehaviourType, OperationsByNameAreCachedHitsAndMisses) {
    const BehaviourType& type = BehaviourType::Of<HiddenUpdate>();
    // Update is found by name although the type has no Describe, so hooks are reachable as
    // operations as well.
    const lumo::Operation* update = type.FindOperation("Update", Visibility::Any);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(type.FindOperation("Update", Visibility::Any), update);
    // The same name was just found with Any, so a remembered result must not be handed out for a
    // different visibility.
    EXPECT_EQ(type.FindOperation("Update", Visibility::PublicOnly), nullptr);
    // Asked twice so that the second lookup meets whatever the first one remembered; a remembered
    // miss must still come back as null.
    EXPECT_EQ(type.FindOperation("Missing", Visibility::Any), nullptr);
    EXPECT_EQ(type.FindOperation("Missing", Visibility::Any), nullptr);
    EXPECT_EQ(BehaviourType::Find("HiddenUpdate"), &type);
}

class BehaviourHooks : public lumo::test::EngineFixture {};

TEST_F(BehaviourHooks, EngineCallsHiddenFrameUpdateEveryFrameAndOnlyTypesWithTheHook) {
    lumo::GameObject& object = ActiveScene().CreateObject("Thing");
    object.AddComponent<HiddenUpdate>();
    object.AddComponent<NoHooks>();
    // Cleared after the components are added, so the list holds calls from the three frames alone:
    // two per frame, six in all, and none from NoHooks.
    calls.clear();
    RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden.Update", "hidden.LateUpdate",
                                               "hidden.Update", "hidden.LateUpdate",
                                               "hidden.Update", "hidden.LateUpdate"}));
}

TEST_F(BehaviourHooks, MessagesReachEveryReceiverAndAMissIsAnError) {
    lumo::GameObject& object = ActiveScene().CreateObject("Target");
    object.AddComponent<PublicUpdate>();
    // Two components of the same type on one object: a single message reaches both, and 7.0f is
    // logged twice as 7.
    object.AddComponent<PublicUpdate>();
    calls.clear();
    lumo::test::LogCapture log;
    EXPECT_TRUE(object.SendMessage("Ping", 7.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"public.Ping 7", "public.Ping 7"}));
    // A message without a receiver returns false and logs an error naming the message and the
    // object; it does not throw.
    EXPECT_FALSE(object.SendMessage("OnCameraEndPath"));
    EXPECT_TRUE(log.Contains(lumo::LogChannel::Error,
                             "SendMessage OnCameraEndPath() has no receiver on object 'Target'"));
}

// One operation of each argument kind.
class TypedOperations : public lumo::Behaviour {
    LUMO_BEHAVIOUR(TypedOperations)
public:
    static void Describe(BehaviourType& type) {
        // The registrations chain, and each kind has a name of its own, so a recorded line shows
        // both which operation ran and what type its value arrived as.
        type.Message<&TypedOperations::Plain>("Set")
            .Message<&TypedOperations::WithFloat>("SetFloat")
            .Message<&TypedOperations::WithInt>("SetInt")
            .Message<&TypedOperations::WithBool>("SetBool")
            .Message<&TypedOperations::WithText>("SetText");
    }
    void Plain() { calls.push_back("()"); }
    void WithFloat(float value) { calls.push_back("(float) " + std::to_string(value)); }
    void WithInt(int value) { calls.push_back("(int) " + std::to_string(value)); }
    void WithBool(bool value) { calls.push_back(value ? "(bool) true" : "(bool) false"); }
    void WithText(std::string_view value) { calls.push_back("(string) " + std::string(value)); }
};

TEST_F(BehaviourHooks, MessagesCarryEachArgumentKindToTheOperationOfThatKind) {
    lumo::GameObject& object = ActiveScene().CreateObject("Target");
    object.AddComponent<TypedOperations>();
    struct Case {
        // Wrapped in a function so that the message is sent inside the loop, after the list is
        // cleared and the log capture has begun.
        std::function<bool()> send;
        const char* reaches;  // null: no receiver, with this error
        const char* error;
    };
    // The last three rows send the wrong kind or no argument. C++ would turn a bool into a float
    // by itself, but SetFloat with true finds no receiver, and the error gives the kind that was
    // sent, as in SetFloat(bool).
    const Case cases[] = {
        {[&] { return object.SendMessage("Set"); }, "()", nullptr},
        {[&] { return object.SendMessage("SetFloat", 0.5f); }, "(float) 0.500000", nullptr},
        {[&] { return object.SendMessage("SetInt", 3); }, "(int) 3", nullptr},
        {[&] { return object.SendMessage("SetBool", true); }, "(bool) true", nullptr},
        {[&] { return object.SendMessage("SetText", "Brinefall"); }, "(string) Brinefall", nullptr},
        {[&] { return object.SendMessage("SetFloat", true); }, nullptr,
         "SendMessage SetFloat(bool) has no receiver on object 'Target'"},
        {[&] { return object.SendMessage("SetText", 2); }, nullptr,
         "SendMessage SetText(int) has no receiver on object 'Target'"},
        {[&] { return object.SendMessage("SetBool"); }, nullptr,
         "SendMessage SetBool() has no receiver on object 'Target'"},
    };
    for (const Case& c : cases) {
        calls.clear();
        lumo::test::LogCapture log;
        // The return value has to agree with the row: true when an operation is reached, false
        // when an error is expected.
        EXPECT_EQ(c.send(), c.reaches != nullptr);
        if (c.reaches) {
            EXPECT_EQ(calls, std::vector<std::string>{c.reaches});
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(log.Contains(lumo::LogChannel::Error, c.error)) << c.error;
        }
    }
}

TEST_F(BehaviourHooks, AnExceptionFromAHookIsLoggedWithTypeAndHookAndTheFrameGoesOn) {
    lumo::GameObject& object = ActiveScene().CreateObject("Thing");
    // Added before the other behaviour, so that the exception comes up while HiddenUpdate still
    // has work to do in the frame.
    object.AddComponent<ThrowingUpdate>();
    object.AddComponent<HiddenUpdate>();
    calls.clear();
    lumo::test::LogCapture log;
    RunFrames(2);
    // Two frames give two identical messages: a behaviour that throws is neither removed nor
    // silenced, and is called again in the next frame.
    EXPECT_EQ(log.Texts(lumo::LogChannel::Error),
              (std::vector<std::string>{"ThrowingUpdate.Update: shader 'Water' failed",
                                        "ThrowingUpdate.Update: shader 'Water' failed"}));
    EXPECT_EQ(calls.size(), 4u);  // the other behaviour updated and late-updated both frames
}

}  // namespace
