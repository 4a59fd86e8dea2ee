/*
 * Checks when a UI button raises its click event: by pointer, by script, and not while it or its
 * canvas group is not interactable. The fixture's listener counts clicks, and the tests compare
 * that count after feeding in mouse state and running frames. Input is set through static calls,
 * so it is reset before and after each test. The last test instead replaces the scene and checks
 * that the button's object is freed.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "support/EngineFixture.h"

namespace {

constexpr glm::vec2 OVER{32, 32};
// The centred button covers 22 to 42 on both axes, so x = 5 misses it on the left while y = 32
// would hit.
constexpr glm::vec2 BESIDE{5, 32};

// A 20x20 button in the middle of a 64x64 screen, under a canvas group.
class ButtonClick : public lumo::test::EngineFixture {
protected:
    void SetUp() override {
        lumo::Screen::SetCurrentSize(64, 64);
        lumo::Input::Reset();
        lumo::GameObject& root = ActiveScene().CreateObject("Canvas");
        root.AddComponent<lumo::ui::Canvas>();
        group = &root.AddComponent<lumo::ui::CanvasGroup>();
        lumo::GameObject& object = ActiveScene().CreateObject("ButtonStart");
        object.GetTransform().SetParent(&root.GetTransform(), false);
        object.AddComponent<lumo::ui::UIRect>().size = {20, 20};
        button = &object.AddComponent<lumo::ui::Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    void TearDown() override { lumo::Input::Reset(); }

    // One frame of the player with the pointer at a place and the primary button up or down.
    void MouseFrame(glm::vec2 at, bool down) {
        lumo::Input::BeginFrame();
        lumo::Input::SetMousePosition(at);
        lumo::Input::SetMouseButton(0, down);
        RunFrames(1);
    }

    lumo::ui::CanvasGroup* group = nullptr;
    lumo::ui::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonClick, PressAndReleaseOverAnInteractableButtonClicksOnce) {
    struct Case {
        const char* name;
        glm::vec2 press;
        glm::vec2 release;
        bool interactable;
        bool groupInteractable;
        int clicks;
    };
    for (const Case& c : {Case{"over", OVER, OVER, true, true, 1},
                          Case{"not interactable", OVER, OVER, false, true, 0},
                          Case{"group blocks", OVER, OVER, true, false, 0},
                          Case{"pressed beside", BESIDE, OVER, true, true, 0},
                          Case{"released beside", OVER, BESIDE, true, true, 0}}) {
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        // One fixture serves all the cases, so the count must start again for each.
        clicks = 0;
        MouseFrame(c.press, true);
        // A second frame with the button held shows that holding does not click either.
        MouseFrame(c.press, true);
        EXPECT_EQ(clicks, 0) << c.name << ": clicked before the release";
        MouseFrame(c.release, false);
        // Another frame with the button up would expose a click raised twice.
        MouseFrame(c.release, false);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(ButtonClick, ScriptedClickRespectsInteractable) {
    button->Click();
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    button->Click();
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    group->interactable = false;
    button->Click();
    EXPECT_EQ(clicks, 1);
    // Both flags are true again, so only the removed listener can keep the count at 1.
    group->interactable = true;
    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, AButtonPointingIntoItsOwnSceneDiesWithTheScene) {
    // The graphic it tints and the listener's target are in the same scene: neither may keep it.
    lumo::GameObject& object = button->GetGameObject();
    button->targetGraphic = &object.AddComponent<lumo::ui::Image>();
    button->onClick.AddListener(
        [target = lumo::Ref<lumo::GameObject>(&object)] { target->SendMessage("Nothing"); });
    // Watches the object without owning it, so the test itself does not keep it alive.
    const std::weak_ptr<lumo::Object> memory = object.weak_from_this();
    RunFrames(1);

    engine->Scenes().Register("Next", [](lumo::SceneContent&) {});
    engine->Scenes().LoadSceneAsync("Next");
    RunFrames(1);
    // Expires only when no owning pointer is left; button must not be used from here on.
    EXPECT_TRUE(memory.expired());
}

}  // namespace
