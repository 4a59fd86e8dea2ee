/*
 * Runs the placer for one frame at two screen sizes, each in a fresh engine, and compares the
 * anchored position it leaves on the logo's rect.
 */
#include <gtest/gtest.h>

#include "behaviours/UpdateLogoPosition.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace {

// 60 pixels in from the right and up from the bottom, from a centred anchor, in whole pixels.
TEST(UpdateLogoPositionGLTest, ThePivotSitsSixtyPixelsInFromTheBottomRight) {
    lumo::test::GLFixture::Context();
    struct Case {
        int width, height;
        glm::vec2 position;
    };
    // 1920 / 2 - 60 gives 900 and 60 - 1080 / 2 gives -480; at the odd height the exact -479.5 has
    // to come out as -479.
    for (const Case& c : {Case{1920, 1080, {900, -480}}, Case{1920, 1079, {900, -479}}}) {
        SCOPED_TRACE(c.height);
        lumo::test::TestEngine world;
        lumo::Screen::SetCurrentSize(c.width, c.height);
        auto& logo =
            world.ActiveScene().CreateObject("KestrumLogo").AddComponent<lumo::ui::UIRect>();
        world.ActiveScene().CreateObject("Logo Placer").AddComponent<UpdateLogoPosition>();
        world.RunFrames(1);
        EXPECT_EQ(logo.anchoredPosition, c.position);
    }
}

}  // namespace
