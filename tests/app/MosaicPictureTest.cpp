/*
 * Checks how much of a mosaic is shown when a run filled only part of it, and when a note says so.
 * The grid is 5 by 5, so each tile row of the 1080-pixel picture is 216 high. Numbered pixel rows
 * let the test tell which part was kept.
 */
#include <gtest/gtest.h>

#include "app/MosaicPicture.h"

namespace {

using lumo::player::TestRecord;

// A 1920x1080 mosaic whose every pixel row holds its own row number, bottom-up, mod 256.
TestRecord Mosaic(std::size_t tiles) {
    TestRecord test;
    test.name = "Brinefall";
    test.tiles.assign(tiles, 300.0f);
    test.pictureWidth = 1920;
    test.pictureHeight = 1080;
    test.picture.resize(std::size_t{1920} * 1080 * 4);
    for (std::size_t row = 0; row < 1080; ++row)
        std::fill_n(test.picture.begin() + row * 1920 * 4, 1920 * 4,
                    static_cast<std::uint8_t>(row));
    return test;
}

TEST(MosaicPicture, APartialMosaicShowsTheTopRowsThatHoldItsTilesWithANote) {
    struct Case {
        std::size_t tiles;
        int height;
        bool note;
    };
    // Started tile rows count whole: 5 tiles fill one row, 216 high, and a sixth opens the second,
    // 432. 24 tiles already reach full height but still need the note; 61, more than the grid
    // holds, do not.
    const Case cases[] = {{0, 0, true},     {1, 216, true},    {5, 216, true},   {6, 432, true},
                          {24, 1080, true}, {25, 1080, false}, {61, 1080, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiles);
        const TestRecord test = Mosaic(c.tiles);
        const lumo::player::ShownPicture shown = lumo::player::PictureToShow(test);
        EXPECT_EQ(shown.width, 1920);
        // Fatal on a mismatch, because the byte checks below rely on this height.
        ASSERT_EQ(shown.height, c.height);
        ASSERT_EQ(shown.rgba.size(), std::size_t{1920} * c.height * 4);
        // The tile rows at the picture's top are the last of its bottom-up rows.
        if (c.height > 0) {
            // For one tile row the first byte is row 864, stored as 96, and the last is row 1079,
            // stored as 55.
            EXPECT_EQ(shown.rgba.front(), static_cast<std::uint8_t>(1080 - c.height));
            EXPECT_EQ(shown.rgba.back(), static_cast<std::uint8_t>(1079));
        }
        const std::string note = lumo::player::MosaicNote(test);
        EXPECT_EQ(!note.empty(), c.note) << note;
        if (c.note) {
            EXPECT_NE(note.find("Only " + std::to_string(c.tiles) + " of the mosaic's 25 tiles"),
                      std::string::npos)
                << note;
        }
    }
}

// With no tiles a scene would show nothing, so the full height here comes from the imageTest flag
// alone.
TEST(MosaicPicture, AnImageTestsResultIsShownWhole) {
    TestRecord test = Mosaic(0);
    test.imageTest = true;
    EXPECT_EQ(lumo::player::PictureToShow(test).height, 1080);
    EXPECT_TRUE(lumo::player::MosaicNote(test).empty());
}

}  // namespace
