/*
 * Renders labels in black on white and judges them by their dark pixels: how many there are and
 * where their centre lies. Comparing counts between frames shows whether a changed text was laid
 * out anew, and whether two characters draw different glyphs, without storing reference pictures.
 * Rows count upward from the bottom of the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "ui/UIFixture.h"

namespace {

using lumo::ui::TextAnchor;

constexpr glm::vec4 WHITE{1, 1, 1, 1};

class TextDraw : public lumo::test::UIFixture {
protected:
    lumo::ui::Text& AddLabel(glm::vec2 size, const char* text, int fontSize, TextAnchor anchor) {
        auto& label = AddElement("Label", size).AddComponent<lumo::ui::Text>();
        label.text = text;
        label.fontSize = fontSize;
        label.alignment = anchor;
        label.color = {0, 0, 0, 1};
        return label;
    }

    struct Coverage {
        int dark = 0;         // pixels with red below half
        glm::vec2 centre{0};  // their mean position
    };
    static Coverage DarkPixels(const lumo::test::ScreenPixels& pixels) {
        Coverage coverage;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                if (pixels.At(x, y)[0] < 128) {
                    ++coverage.dark;
                    coverage.centre += glm::vec2(x, y);
                }
        // Without dark pixels the centre stays at 0, 0, so callers that use it must check dark
        // first.
        if (coverage.dark > 0) coverage.centre /= static_cast<float>(coverage.dark);
        return coverage;
    }
};

TEST_F(TextDraw, GlyphsAreDarkInsideTheRectAndNothingIsDrawnOutside) {
    AddLabel({56, 24}, "Hi", 16, TextAnchor::MiddleCenter);  // x 4..60, y 20..44
    const lumo::test::ScreenPixels pixels = RenderFrame(WHITE);
    int dark = 0;
    int darkest = 255;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const std::uint8_t* p = pixels.At(x, y);
            const bool inside = x >= 4 && x < 60 && y >= 20 && y < 44;
            if (!inside) {
                // Outside the rect each pixel must be pure white; even a faint glyph edge fails.
                ASSERT_EQ(p[0] + p[1] + p[2], 3 * 255) << "drawn outside at " << x << ", " << y;
                continue;
            }
            dark += p[0] < 128;
            darkest = std::min<int>(darkest, p[0]);
        }
    EXPECT_GE(dark, 25);     // the stems of H and i at 16 px
    EXPECT_LE(darkest, 10);  // stems cover whole pixels
}

TEST_F(TextDraw, ChangedTextIsLaidOutAgainAndLongerTextCoversMore) {
    lumo::ui::Text& label = AddLabel({64, 64}, "", 12, TextAnchor::MiddleCenter);
    int previous = 0;
    // Each string adds ink to the one before: an accent, a second letter, a second line. A layout
    // kept from the old text would give the same count and fail. The é is written in bytes; a
    // plain e right after \xA9 would be taken into the escape, as e is a hex digit.
    for (const char* text : {"e", "\xC3\xA9", "\xC3\xA9 \xC3\xA9", "\xC3\xA9 \xC3\xA9\ne e e"}) {
        label.text = text;
        const int dark = DarkPixels(RenderFrame(WHITE)).dark;
        EXPECT_GT(dark, previous) << '"' << text << '"';
        previous = dark;
    }
}

// Chinese comes from the fallback face, added to the atlas when a text needs it: each character
// draws its own strokes rather than the missing-glyph box, and Latin text drawn before and
// after the atlas grew stays the same.
TEST_F(TextDraw, ChineseCaptionsDrawTheirOwnGlyphsThroughTheFallbackFace) {
    lumo::ui::Text& latin = AddLabel({64, 20}, "Blur", 14, TextAnchor::UpperLeft);
    const int latinBefore = DarkPixels(RenderFrame(WHITE)).dark;
    lumo::ui::Text& chinese = AddLabel({64, 20}, "\xE5\x9B\xBE", 14, TextAnchor::LowerLeft);  // 图
    // Emptied so that the counts below are of the Chinese label alone.
    latin.text = "";
    const int tu = DarkPixels(RenderFrame(WHITE)).dark;
    chinese.text = "\xE6\xA8\xA1";  // 模
    const int mo = DarkPixels(RenderFrame(WHITE)).dark;
    // Gives the count of the missing-glyph box, which a character found in the fallback face must
    // differ from.
    chinese.text = "\xEE\x80\x80";  // U+E000: no face has it
    const int box = DarkPixels(RenderFrame(WHITE)).dark;
    EXPECT_GT(tu, 0);
    EXPECT_NE(tu, mo);
    EXPECT_NE(tu, box);
    chinese.text = "";
    latin.text = "Blur";
    EXPECT_EQ(DarkPixels(RenderFrame(WHITE)).dark, latinBefore);
}

TEST_F(TextDraw, AlignmentPlacesTheBlockInItsRect) {
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 bottom, 1 middle, 2 top
    };
    lumo::ui::Text& label = AddLabel({64, 64}, "ab", 12, TextAnchor::UpperLeft);
    for (const Case& c :
         {Case{TextAnchor::UpperLeft, 0, 2}, Case{TextAnchor::MiddleCenter, 1, 1},
          Case{TextAnchor::LowerRight, 2, 0}, Case{TextAnchor::MiddleRight, 2, 1}}) {
        label.alignment = c.anchor;
        const Coverage coverage = DarkPixels(RenderFrame(WHITE));
        // A blank frame would leave the centre at 0, 0 and pass for lower left, so it stops here.
        ASSERT_GT(coverage.dark, 0);
        // The screen is split in thirds: at width 64 one is 21.3 pixels, so a centre at x 31 gives
        // 1.45, cut to column 1.
        const float third = WIDTH / 3.0f;
        EXPECT_EQ(static_cast<int>(coverage.centre.x / third), c.column)
            << "anchor " << static_cast<int>(c.anchor) << " x " << coverage.centre.x;
        EXPECT_EQ(static_cast<int>(coverage.centre.y / third), c.row)
            << "anchor " << static_cast<int>(c.anchor) << " y " << coverage.centre.y;
    }
}

}  // namespace
