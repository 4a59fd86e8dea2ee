/*
 * Checks where a UIRect lands on a 200 by 100 screen, first for a lone element placed against the
 * screen, then for a child whose direct parent has no rect. The tests make their rects through
 * Add, set the layout fields and compare the computed rectangle exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/UIRect.h"
#include "support/EngineFixture.h"

namespace {

using lumo::ui::Rect;

class UIRectLayout : public lumo::test::EngineFixture {
protected:
    // Width and height differ so that swapping the axes would change the results.
    void SetUp() override { lumo::Screen::SetCurrentSize(200, 100); }

    lumo::ui::UIRect& Add(lumo::GameObject* parent = nullptr) {
        lumo::GameObject& object = ActiveScene().CreateObject("Element");
        if (parent) object.GetTransform().SetParent(&parent->GetTransform(), false);
        return object.AddComponent<lumo::ui::UIRect>();
    }
};

TEST_F(UIRectLayout, AnchorPivotAndOffsetPlaceTheRectInTheScreen) {
    struct Case {
        glm::vec2 anchor;
        glm::vec2 pivot;
        glm::vec2 offset;
        Rect expected;
    };
    lumo::ui::UIRect& rect = Add();
    rect.size = {40, 20};
    // The origin is anchor times screen size, plus offset, minus pivot times size. In the third
    // case x is 200 - 5 - 40 = 155 and y is 100 - 6 - 20 = 74.
    for (const Case& c : {Case{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 40, 40, 20}},
                          Case{{0, 0}, {0, 0}, {5, 6}, {5, 6, 40, 20}},
                          Case{{1, 1}, {1, 1}, {-5, -6}, {155, 74, 40, 20}},
                          Case{{0.5f, 0}, {0.5f, 0}, {0, 10}, {80, 10, 40, 20}}}) {
        rect.anchor = c.anchor;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.offset;
        const Rect got = rect.ScreenRect();
        EXPECT_EQ(got, c.expected)
            << got.x << ", " << got.y << ", " << got.width << " x " << got.height;
    }
}

TEST_F(UIRectLayout, ParentIsTheNearestAncestorWithARect) {
    lumo::ui::UIRect& panel = Add();
    panel.anchor = panel.pivot = {0, 0};
    panel.anchoredPosition = {10, 20};
    panel.size = {100, 50};
    lumo::GameObject& plain = ActiveScene().CreateObject("Plain");  // no rect: passes it through
    plain.GetTransform().SetParent(&panel.GetTransform(), false);
    lumo::ui::UIRect& child = Add(&plain);
    child.anchor = {1, 1};
    child.pivot = {1, 1};
    child.size = {30, 10};
    // The child's pivot sits on the panel's far corner, (10 + 100, 20 + 50) = (110, 70), and its
    // size of 30 by 10 is taken off that.
    EXPECT_EQ(child.ScreenRect(), (Rect{80, 60, 30, 10}));
    EXPECT_EQ(lumo::ui::UIRect::RectOf(plain), panel.ScreenRect());
}

}  // namespace
