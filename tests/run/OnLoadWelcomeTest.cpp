/*
 * Checks the welcome scene's controller: what it asks the Android host, how the load type then
 * steers reset, debug log, buttons and next scene, and what its start, exit and result handlers
 * do. The fixture rebuilds the scene at each load, with buttons that reach the controller through
 * messages by name, and a scripted host stands in for the Android side. A test scripts the host
 * and sets the load type, calls StartWelcome, and reads the effects of the start in that same
 * frame; one more frame carries out the scene change, if there is one. The load type, score file
 * and settings are process-wide, so tests with several rows set them again for each row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/Benchmark.h"
#include "run/BenchmarkLib.h"
#include "run/DebugLog.h"
#include "run/OnLoadWelcome.h"
#include "run/SceneSettings.h"
#include "run/WelcomeResultText.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedHost.h"

namespace lumo::test {
namespace {

using Kestrum::Benchmark::Benchmark;
using Kestrum::Benchmark::BenchmarkLib;
using Kestrum::Benchmark::DebugLog;
using Kestrum::Benchmark::SceneSettings;
using Kestrum::Benchmark::TestingItem;

// What the host answers to one method.
struct Reply {
    // Fail is the default kind, and result is read for Answer alone.
    enum Kind { Answer, Fail, Throw } kind = Fail;
    host::HostResult result;
};

class OnLoadWelcomeTest : public EngineFixture {
protected:
    // The follow-up scenes are empty: the tests need no more than their names to become active.
    OnLoadWelcomeTest() {
        engine->Scenes().Register("Welcome", [this](SceneContent& content) {
            content.Step([this](Scene& scene) { Build(scene); });
        });
        for (const char* next : {"LoadingBrinefall", "LoadingSaltmere", "PhysX"})
            engine->Scenes().Register(next, [](SceneContent&) {});
    }

    // Each load of the welcome scene overwrites the fixture's pointers, so they refer to the
    // latest objects and must be read before a further frame replaces the scene.
    void Build(Scene& scene) {
        buttonStart = &scene.CreateObject("ButtonStart");
        buttonExit = &scene.CreateObject("ButtonExit");
        debugText = &scene.CreateObject("Debug Text").AddComponent<ui::Text>();
        // The listeners capture the object behind this reference, not the local name, so they stay
        // valid after Build returns, for as long as the controller lives.
        GameObject& controller = scene.CreateObject("Controller");
        controller.AddComponent<OnLoadWelcome>();
        // Bound by name, as the scene binds its buttons.
        buttonStart->AddComponent<ui::Button>().onClick.AddListener(
            [&controller] { controller.SendMessage("OnClickStart"); });
        buttonExit->AddComponent<ui::Button>().onClick.AddListener(
            [&controller] { controller.SendMessage("OnClickExit"); });
    }

    void Script(const std::string& method, const Reply& reply) {
        switch (reply.kind) {
            case Reply::Answer: host.Answer(method, reply.result); break;
            case Reply::Fail: host.Fail(method); break;
            case Reply::Throw: host.Throw(method); break;
        }
    }

    // Loads the welcome scene; its controller is created and starts in that frame.
    void StartWelcome() {
        engine->Scenes().LoadSceneAsync("Welcome");
        RunFrames(1);
        ASSERT_EQ(ActiveSceneName(), "Welcome");
    }
    std::string ActiveSceneName() { return std::string(engine->Scenes().ActiveSceneName()); }
    // RunState has made its temporary directory the persistent data path, so the default score
    // file lies there and vanishes with the test.
    std::string DefaultScoreFile() const { return run.data.File("lumo.data"); }

    LogCapture quiet;  // the start line of every welcome controller
    RunState run;
    ScriptedHost host;
    GameObject* buttonStart = nullptr;
    GameObject* buttonExit = nullptr;
    ui::Text* debugText = nullptr;
};

TEST_F(OnLoadWelcomeTest, OffAndroidStartsTheFullChainWithoutTheHost) {
    // Both methods would answer if asked, so the empty call list shows that the platform check
    // comes first, not that a call failed.
    host.Answer("getScorePath", std::string("/sdcard/kestrum"));
    host.Answer("getLoadType", int32_t{0});
    // This size differs from the 1920x1080 the controller requests, so the settings show that the
    // old size was stored and not the new one.
    Screen::SetCurrentSize(1280, 800);
    LogCapture log;

    StartWelcome();
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_FALSE(Benchmark::Instance().scoreFile.has_value());  // LoadScore not called
    EXPECT_EQ(SceneSettings::LoadType, 127);
    EXPECT_EQ(log.Texts(LogChannel::Info), std::vector<std::string>{"####-## start"});
    EXPECT_EQ(Application::TargetFrameRate(), 20);
    EXPECT_EQ(Application::GetSleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_EQ(Screen::LastResolutionRequest(), (ResolutionRequest{1920, 1080, true}));
    EXPECT_FALSE(DebugLog::isEnabled());
    // Drops the values held in memory; a size that was set but not saved would read as -1 below.
    Settings::Reload();  // what reached the disk
    EXPECT_EQ(Settings::GetInt("ScreenWidth", -1), 1280);
    EXPECT_EQ(Settings::GetInt("ScreenHeight", -1), 800);
    EXPECT_TRUE(buttonStart->ActiveSelf());

    RunFrames(1);
    EXPECT_EQ(ActiveSceneName(), "LoadingBrinefall");
}

TEST_F(OnLoadWelcomeTest, OnAndroidTheHostsScoreDirectoryCountsOnlyWhenLongerThanFiveCharacters) {
    Application::SetPlatformOverride(RuntimePlatform::Android);
    host.Answer("getLoadType", int32_t{0});
    struct Case {
        const char* name;
        Reply reply;
        std::optional<std::string> scoreFile;  // none: the default one
    };
    // The third text is 6 bytes long but 5 characters, as \xC3\xA4 encodes one, so the length is
    // counted in characters. Its literal is split because b, c and d are hex digits and would
    // otherwise be taken into the escape.
    const std::vector<Case> cases = {
        {"five characters", {Reply::Answer, std::string("/abcd")}, std::nullopt},
        {"six characters", {Reply::Answer, std::string("/abcde")}, "/abcde/lumo.data"},
        {"five characters in six bytes",
         {Reply::Answer, std::string("/\xC3\xA4"
                                     "bcd")},
         std::nullopt},
        {"an integer", {Reply::Answer, int32_t{123456}}, std::nullopt},
        {"failing", {Reply::Fail, {}}, std::nullopt},
        {"throwing", {Reply::Throw, {}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script("getScorePath", c.reply);
        // Cleared for each row, so a path left by the row before cannot pass for the default one.
        Benchmark::Instance().scoreFile.reset();
        StartWelcome();
        EXPECT_EQ(Benchmark::Instance().scoreFile, c.scoreFile.value_or(DefaultScoreFile()));
    }
    EXPECT_EQ(ActiveSceneName(), "Welcome");  // load type 0 selects no scene
}

TEST_F(OnLoadWelcomeTest, OnAndroidTheHostsLoadTypeChoosesTheChainAndTheButtons) {
    Application::SetPlatformOverride(RuntimePlatform::Android);
    host.Fail("getScorePath");
    struct Case {
        const char* name;
        Reply reply;
        int32_t before;
        int32_t after;
        bool buttons;
        std::string scene;
    };
    // The load type is a set of bits: 514 is 512 + 2, so it hides the buttons and still goes to
    // LoadingBrinefall, while 640 is 512 + 128 and names no scene. A failed call keeps the earlier
    // load type, so 1 still leads to LoadingSaltmere.
    const std::vector<Case> cases = {
        {"failing", {Reply::Fail, {}}, 127, 127, true, "LoadingBrinefall"},
        {"throwing", {Reply::Throw, {}}, 127, 127, true, "LoadingBrinefall"},
        {"failing after an earlier run", {Reply::Fail, {}}, 1, 1, true, "LoadingSaltmere"},
        // The buttons follow the value obtained, 127 on failure, not the load type kept.
        {"failing after an autorun", {Reply::Fail, {}}, 512, 512, true, "Welcome"},
        {"answering 4", {Reply::Answer, int32_t{4}}, 127, 4, true, "PhysX"},
        {"answering 512", {Reply::Answer, int32_t{512}}, 127, 512, false, "Welcome"},
        {"answering 640", {Reply::Answer, int32_t{640}}, 127, 640, false, "Welcome"},
        {"answering 514", {Reply::Answer, int32_t{514}}, 127, 514, false, "LoadingBrinefall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script("getLoadType", c.reply);
        SceneSettings::LoadType = c.before;
        StartWelcome();
        EXPECT_EQ(SceneSettings::LoadType, c.after);
        // The buttons are read before the next frame, which may replace the welcome scene they
        // belong to.
        EXPECT_EQ(buttonStart->ActiveSelf(), c.buttons);
        EXPECT_EQ(buttonExit->ActiveSelf(), c.buttons);
        RunFrames(1);
        EXPECT_EQ(ActiveSceneName(), c.scene);
    }
}

TEST_F(OnLoadWelcomeTest, ResetAndDebugFollowTheLoadTypeOnEveryPlatform) {
    host.Fail("getScorePath");
    struct Case {
        RuntimePlatform platform;
        int32_t loadType;  // from the host on Android, else left from before
        bool reset;
        bool debug;
    };
    // None of these load types holds a scene bit, so the welcome scene stays active. The row after
    // 384 finds the debug log switched on, so its false shows that the start also switches it off.
    const std::vector<Case> cases = {
        {RuntimePlatform::LinuxPlayer, 128, true, false},
        {RuntimePlatform::LinuxPlayer, 256, false, true},
        {RuntimePlatform::LinuxPlayer, 384, true, true},
        {RuntimePlatform::Android, 128, true, false},
        {RuntimePlatform::Android, 256, false, true},
        {RuntimePlatform::Android, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RuntimePlatformName(c.platform)) + " " +
                     std::to_string(c.loadType));
        // Stored again for each row, as an earlier row may have emptied the file. The entry reads
        // 24=77, and a repeated update leaves one line, not two.
        Benchmark::Instance().UpdateScore(TestingItem::TESTING_BRINEFALL, DefaultScoreFile(), 77);
        Application::SetPlatformOverride(c.platform);
        host.Answer("getLoadType", c.loadType);
        // On Android the load type starts at 127, so the expected effects can come only from the
        // host's answer; elsewhere the value must be in place before the start.
        SceneSettings::LoadType = c.platform == RuntimePlatform::Android ? 127 : c.loadType;
        StartWelcome();
        EXPECT_EQ(BenchmarkLib::GetData(DefaultScoreFile()), c.reset ? "" : "24=77\n");
        EXPECT_EQ(DebugLog::isEnabled(), c.debug);
        EXPECT_EQ(ActiveSceneName(), "Welcome");
    }
}

TEST_F(OnLoadWelcomeTest, StartButtonRunsTheFullChainOnce) {
    // With load type 0 the scene does not move on by itself, so the change seen after the click is
    // the button's doing.
    SceneSettings::LoadType = 0;
    StartWelcome();
    RunFrames(1);
    ASSERT_EQ(ActiveSceneName(), "Welcome");
    auto& button = *buttonStart->GetComponent<ui::Button>();

    button.Click();
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(SceneSettings::LoadType, 127);
    RunFrames(1);
    EXPECT_EQ(ActiveSceneName(), "LoadingBrinefall");
}

TEST_F(OnLoadWelcomeTest, ShowResultCalledByNameFillsTheDebugText) {
    host.Answer("getLoadType", int32_t{0});
    StartWelcome();
    // No frame runs between the start and this message: the load type is still 127, and the next
    // frame would leave the welcome scene, whose debugText is read below.
    GameObject::Find("Controller")->SendMessage("ShowResult");
    EXPECT_EQ(debugText->text, Kestrum::Benchmark::WelcomeResultText());
    EXPECT_NE(debugText->text.find("\ndevicename="), std::string::npos);
}

TEST_F(OnLoadWelcomeTest, ExitButtonRestoresTheStoredResolutionAndQuits) {
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored resolution" : "no stored resolution");
        Settings::DeleteAll();
        if (stored) {
            Settings::SetInt("scree_width", 1366);
            Settings::SetInt("scree_height", 768);
        }
        SceneSettings::LoadType = 0;
        StartWelcome();
        // Moves the timeout away from the expected value, so the check below sees the exit handler
        // restore it.
        Application::SetSleepTimeout(SleepTimeout::NeverSleep);

        buttonExit->GetComponent<ui::Button>()->Click();
        EXPECT_TRUE(Application::IsQuitRequested());
        EXPECT_EQ(Application::TargetFrameRate(), 0);
        EXPECT_EQ(Application::GetSleepTimeout(), SleepTimeout::SystemSetting);
        // A missing setting reads as 0, so without a stored resolution the request is 0x0. The
        // start itself asked for 1920x1080, so either result is a new request.
        EXPECT_EQ(Screen::LastResolutionRequest(),
                  (ResolutionRequest{stored ? 1366 : 0, stored ? 768 : 0, true}));
    }
}

}  // namespace
}  // namespace lumo::test
