/*
 * Runs coroutine tasks on a behaviour and checks the frame, and the point within the frame, at
 * which each one resumes. Waiter offers one task per kind of wait and notes its progress in two
 * public lists, which the tests compare after running a set number of frames. Expected values are
 * computed from the frame count read beforehand, at 0.02 s per frame. Other tests cover how tasks
 * end: by finishing, by an exception, with their destroyed behaviour, or with a replaced scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using lumo::Task;

class Waiter : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Waiter)
public:
    std::vector<uint64_t> resumedFrames;
    std::vector<std::string> events;

    Task WaitSeconds(double seconds) {
        co_await lumo::WaitForSeconds{seconds};
        resumedFrames.push_back(lumo::Time::FrameCount());
    }
    // Never finishes by itself, so it goes on counting as a running task until its behaviour is
    // destroyed.
    Task EveryFrame() {
        for (;;) {
            co_await lumo::NextFrame{};
            resumedFrames.push_back(lumo::Time::FrameCount());
        }
    }
    // The tag is taken by value because the coroutine keeps its own copy across suspensions; a
    // reference to a temporary would dangle after the first wait.
    Task Tagged(std::string tag) {
        events.push_back(tag + " started");
        co_await lumo::EndOfFrame{};
        events.push_back(tag + " end of frame " + std::to_string(lumo::Time::FrameCount()));
        co_await lumo::NextFrame{};
        events.push_back(tag + " next frame " + std::to_string(lumo::Time::FrameCount()));
    }
    // The load replaces this behaviour's scene, so the task is destroyed while it waits.
    Task LoadNext() {
        co_await lumo::WaitFor{lumo::Engine::Current().Scenes().LoadSceneAsync("Next")};
        events.push_back("resumed after its scene was replaced");
    }
    // Waits a frame first, so the exception comes from a resumed task and not from the StartTask
    // call.
    Task Throws() {
        co_await lumo::NextFrame{};
        throw std::runtime_error("kernel 'CSMissing' not found");
    }

private:
    // Marks the late update of each frame, the reference point for the order of the other events.
    void LateUpdate() { events.push_back("late " + std::to_string(lumo::Time::FrameCount())); }
};

class FrameTasks : public lumo::test::EngineFixture {
protected:
    // Created while the fixture is being constructed, so the base fixture must have an active
    // scene by the end of its own constructor.
    Waiter& waiter = ActiveScene().CreateObject("Waiter").AddComponent<Waiter>();
};

TEST_F(FrameTasks, WaitForSecondsResumesOnTheFrameTheScaledTimeIsReached) {
    const uint64_t startFrame = lumo::Time::FrameCount();
    // Ten frames are run though five suffice, which also shows that the task resumes once and not
    // again.
    waiter.StartTask(waiter.WaitSeconds(0.1));  // 5 frames of 0.02 s
    RunFrames(10);
    EXPECT_EQ(waiter.resumedFrames, (std::vector<uint64_t>{startFrame + 5}));

    // Each frame now adds 0.01 s of scaled time, so 0.1 s takes 10 frames; the 12 run leave two to
    // spare.
    lumo::Time::SetTimeScale(0.5f);  // scaled time now runs at half speed: 10 frames
    waiter.resumedFrames.clear();
    const uint64_t slowStart = lumo::Time::FrameCount();
    waiter.StartTask(waiter.WaitSeconds(0.1));
    RunFrames(12);
    EXPECT_EQ(waiter.resumedFrames, (std::vector<uint64_t>{slowStart + 10}));
}

TEST_F(FrameTasks, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
    waiter.events.clear();
    waiter.StartTask(waiter.Tagged("a"));
    // Read before the frames run: the first of them will count one higher, the second two higher.
    const std::string next = std::to_string(lumo::Time::FrameCount() + 1);
    const std::string after = std::to_string(lumo::Time::FrameCount() + 2);
    RunFrames(2);
    EXPECT_EQ(waiter.events,
              (std::vector<std::string>{"a started", "late " + next, "a end of frame " + next,
                                        "a next frame " + after, "late " + after}));
}

// Records each stage it runs at into the waiter's event list.
struct StageRecorder : lumo::FrameSystem {
    std::vector<std::string>& events;
    explicit StageRecorder(std::vector<std::string>& into) : events(into) {}
    void RunFrameStage(lumo::FrameStage stage) override {
        // Indexed by the numeric value of the stage, so the names must stay in the order of the
        // FrameStage enumerators.
        static constexpr const char* NAMES[] = {"animation", "particles", "audio", "skinning"};
        events.push_back(NAMES[static_cast<int>(stage)]);
    }
};

TEST_F(FrameTasks, FrameStagesRunAfterNextFrameTasksAroundTheLateUpdate) {
    StageRecorder recorder(waiter.events);
    // Registered out of running order on purpose, so the result below shows that the stage decides
    // the order and not the registration.
    for (lumo::FrameStage stage : {lumo::FrameStage::Skinning, lumo::FrameStage::Animation,
                                   lumo::FrameStage::Audio, lumo::FrameStage::Particles})
        engine->AddFrameSystem(stage, recorder);
    RunFrames(1);
    waiter.events.clear();
    waiter.StartTask(waiter.Tagged("a"));
    const std::string next = std::to_string(lumo::Time::FrameCount() + 1);
    const std::string after = std::to_string(lumo::Time::FrameCount() + 2);
    RunFrames(2);
    // In the first frame the task waits for the end of frame and so comes after skinning. In the
    // second it resumes from NextFrame, ahead of animation and the late update.
    EXPECT_EQ(waiter.events, (std::vector<std::string>{
                                 "a started", "animation", "late " + next, "particles", "audio",
                                 "skinning", "a end of frame " + next, "a next frame " + after,
                                 "animation", "late " + after, "particles", "audio", "skinning"}));

    // Removal is per stage: the same recorder stays registered for the other three.
    engine->RemoveFrameSystem(lumo::FrameStage::Particles, recorder);
    waiter.events.clear();
    RunFrames(1);
    // Read after the frame has run, so the count is already that of the frame and needs no 1
    // added.
    const std::string last = std::to_string(lumo::Time::FrameCount());
    EXPECT_EQ(waiter.events,
              (std::vector<std::string>{"animation", "late " + last, "audio", "skinning"}));
    // The engine belongs to the fixture and outlives the local recorder, so the remaining
    // registrations have to go before the test returns.
    for (lumo::FrameStage stage :
         {lumo::FrameStage::Skinning, lumo::FrameStage::Animation, lumo::FrameStage::Audio})
        engine->RemoveFrameSystem(stage, recorder);
}

TEST_F(FrameTasks, SeveralTasksRunAtOnceAndADestroyedBehavioursTasksNeverResume) {
    waiter.StartTask(waiter.EveryFrame());
    waiter.StartTask(waiter.WaitSeconds(0.04));
    EXPECT_EQ(waiter.RunningTaskCount(), 2);
    RunFrames(3);
    EXPECT_EQ(waiter.resumedFrames.size(), 4u);  // three frames + one wait
    // The 0.04 s wait ended after two frames; the endless task is the one still running.
    EXPECT_EQ(waiter.RunningTaskCount(), 1);

    lumo::Ref<Waiter> kept(&waiter);
    // Due after a single frame, so the five frames below would resume both this task and the
    // endless one if destruction did not end them.
    waiter.StartTask(waiter.WaitSeconds(0.02));
    lumo::Object::Destroy(&waiter);
    const std::size_t before = waiter.resumedFrames.size();
    RunFrames(5);
    // A Ref to a destroyed object tests false, yet its arrow still reaches the object, which is
    // how the flag, the list and the task count can be read here.
    EXPECT_FALSE(kept);
    EXPECT_TRUE(kept->IsDestroyed());
    EXPECT_EQ(kept->resumedFrames.size(), before);
    EXPECT_EQ(kept->RunningTaskCount(), 0);
}

TEST_F(FrameTasks, AnEscapingExceptionIsLoggedWithTheTypeAndTheFrameGoesOn) {
    lumo::test::LogCapture log;
    waiter.StartTask(waiter.Throws());
    // A second task on the same behaviour: it resumes in both frames and remains the one running,
    // so an exception ends just the task that threw it.
    waiter.StartTask(waiter.EveryFrame());
    RunFrames(2);
    EXPECT_TRUE(log.Contains(lumo::LogChannel::Error, "Waiter: frame task started in"));
    EXPECT_TRUE(log.Contains(lumo::LogChannel::Error, "kernel 'CSMissing' not found"));
    EXPECT_EQ(waiter.resumedFrames.size(), 2u);
    EXPECT_EQ(waiter.RunningTaskCount(), 1);
}

TEST_F(FrameTasks, ATaskAwaitingTheLoadThatReplacesItsSceneIsDestroyedCleanly) {
    // The scene is built in two steps, and four frames are enough for the load to finish and the
    // new scene to become active.
    engine->Scenes().Register("Next", [](lumo::SceneContent& content) {
        content.Step([](lumo::Scene& scene) { scene.CreateObject("A"); });
        content.Step([](lumo::Scene& scene) { scene.CreateObject("B"); });
    });
    waiter.events.clear();
    // Unlike the waiter reference, which is not to be used once the scene is replaced, the Ref can
    // be asked whether its object still exists.
    lumo::Ref<Waiter> kept(&waiter);
    waiter.StartTask(waiter.LoadNext());
    RunFrames(4);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Next");
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.Get(), nullptr);

    // A finished operation stays done, and waiting for it does not suspend.
    const lumo::AsyncOperation done = engine->Scenes().LoadSceneAsync("Test");
    RunFrames(1);
    EXPECT_TRUE(done.IsDone());
    EXPECT_EQ(done.Progress(), 1.0f);
    EXPECT_TRUE(lumo::WaitFor{done}.await_ready());
}

}  // namespace
