/*
 * Checks how an asynchronous scene load replaces the active scene, and when behaviours get their
 * lifecycle calls. Tracer writes each call it receives, prefixed with its label, to the shared
 * lifecycle vector, so the tests can compare exact orders. The fixture registers a scene, Big,
 * whose content is built in four steps, and the tests advance frames by hand to move a load
 * forward. Nothing clears the vector between tests, so a test that reads it clears it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> lifecycle;

class Tracer : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Tracer)
public:
    // Set only after AddComponent returns, so a call made during AddComponent would be recorded
    // with an empty label.
    std::string label;

private:
    void Awake() { lifecycle.push_back(label + " Awake"); }
    void OnEnable() { lifecycle.push_back(label + " OnEnable"); }
    void Start() { lifecycle.push_back(label + " Start"); }
    void Update() { lifecycle.push_back(label + " Update"); }
    void OnDisable() { lifecycle.push_back(label + " OnDisable"); }
    void OnDestroy() { lifecycle.push_back(label + " OnDestroy"); }
};

class SceneLoading : public lumo::test::EngineFixture {
protected:
    SceneLoading() {
        engine->Scenes().Register("Big", [](lumo::SceneContent& content) {
            for (int i = 0; i < 4; ++i)
                content.Step([i](lumo::Scene& scene) {
                    scene.CreateObject("Part" + std::to_string(i)).AddComponent<Tracer>().label =
                        "part" + std::to_string(i);
                });
        });
    }
};

TEST_F(SceneLoading, ProgressRisesOverFramesThenTheOldSceneIsDestroyed) {
    lumo::Ref<lumo::GameObject> old(&ActiveScene().CreateObject("Old"));
    lumo::Ref<Tracer> oldTracer(&old->AddComponent<Tracer>());
    oldTracer->label = "old";
    // Lets the old object wake and start, so that after the clear only calls made during the load
    // are recorded.
    RunFrames(1);
    lifecycle.clear();

    auto load = engine->Scenes().LoadSceneAsync("Big");
    std::vector<float> progress;
    while (!load.IsDone()) {
        EXPECT_EQ(engine->Scenes().ActiveSceneName(), load.Progress() < 1.0f ? "Test" : "Big");
        RunFrames(1);
        progress.push_back(load.Progress());
        // Ends the test at the tenth frame if the load never finishes, where the loop would
        // otherwise run forever.
        ASSERT_LT(progress.size(), 10u);
    }
    // Quarters are exact in binary floating point, so comparing with equality is sound.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Big");
    // A Ref tests false once its object is destroyed, which a plain pointer could not show.
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldTracer);
    EXPECT_EQ(lumo::GameObject::Find("Old"), nullptr);
    ASSERT_NE(lumo::GameObject::Find("Part3"), nullptr);
    EXPECT_NEAR(lumo::Time::TimeSinceSceneLoad(), 0.0, 1e-9);

    // Old objects go first; new ones wake when the scene becomes active, start before updating.
    const std::vector<std::string> expectedStart = {"old Update",    "old Update",    "old Update",
                                                    "old OnDisable", "old OnDestroy", "part0 Awake",
                                                    "part0 OnEnable"};
    // Four frames ran but the old object updated only three times: in the fourth the scenes switch
    // before the updates, and the new parts already update in that same frame. The size check
    // keeps the copy of seven entries below within the vector.
    ASSERT_GE(lifecycle.size(), expectedStart.size());
    EXPECT_EQ(std::vector<std::string>(lifecycle.begin(), lifecycle.begin() + 7), expectedStart);
    EXPECT_EQ(lifecycle.back(), "part3 Update");
}

TEST_F(SceneLoading, UnloadActionsRunOnceTheSceneIsGoneTheLastAddedFirst) {
    lumo::Ref<Tracer> tracer(&ActiveScene().CreateObject("Old").AddComponent<Tracer>());
    std::vector<std::string> ran;
    // The Ref is tested when the action runs, not when it is added, so the longer text appears
    // only if the Tracer still exists by then.
    ActiveScene().OnUnload([&] { ran.push_back(tracer ? "first, before its objects" : "first"); });
    ActiveScene().OnUnload([&] { ran.push_back("second"); });
    RunFrames(1);
    EXPECT_TRUE(ran.empty());
    auto load = engine->Scenes().LoadSceneAsync("Big");
    for (int i = 0; i < 10 && !load.IsDone(); ++i) RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
}

TEST_F(SceneLoading, UnknownSceneNameIsAnErrorNamingIt) {
    try {
        // Must throw from the call itself, without a frame being run.
        engine->Scenes().LoadSceneAsync("Nowhere");
        FAIL() << "loading an unregistered scene must fail";
    } catch (const lumo::Error& error) {
        EXPECT_STREQ(error.what(), "cannot load scene 'Nowhere': no such scene is registered");
    }
}

TEST_F(SceneLoading, InactiveObjectsWakeOnlyWhenActivatedAndKeepTheirComponentsFindable) {
    lumo::GameObject& parent = ActiveScene().CreateObject("Parent");
    lumo::GameObject& child = ActiveScene().CreateObject("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    // Deactivated before the Tracer is added, so its Awake is held back and the label is set by
    // the time it wakes.
    parent.SetActive(false);
    lifecycle.clear();
    child.AddComponent<Tracer>().label = "child";
    RunFrames(2);
    EXPECT_TRUE(lifecycle.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(lumo::GameObject::Find("Parent/Child"), nullptr);

    std::vector<Tracer*> all, activeOnly;
    lumo::Engine::FindObjectsOfType(all, true);
    lumo::Engine::FindObjectsOfType(activeOnly, false);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_TRUE(activeOnly.empty());
    EXPECT_EQ(parent.GetComponentInChildren<Tracer>(true), all[0]);
    EXPECT_EQ(parent.GetComponentInChildren<Tracer>(), nullptr);

    parent.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"child Awake", "child OnEnable", "child Start",
                                                   "child Update"}));
    EXPECT_EQ(lumo::GameObject::Find("Parent/Child"), &child);
    // The search begins at the object itself, so it returns the child's own Transform and not the
    // parent's.
    EXPECT_EQ(child.GetComponentInParent<lumo::Transform>(), &child.GetTransform());
}

}  // namespace
