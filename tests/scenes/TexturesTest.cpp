#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/gfx/Png.h"
#include "scenes/content/Textures.h"
#include "support/TestPictures.h"

namespace scenes::content {
namespace {

// The mean difference of the colours of two columns (or rows, transposed).
double ColumnDifference(const Image& image, int a, int b, bool rows) {
    double sum = 0.0;
    for (int i = 0; i < image.width; ++i) {
        const glm::u8vec4 p = rows ? image.At(i, a) : image.At(a, i);
        const glm::u8vec4 q = rows ? image.At(i, b) : image.At(b, i);
        for (int c = 0; c < 3; ++c) sum += std::abs(int(p[c]) - int(q[c]));
    }
    return sum / (3.0 * image.width);
}

// Each picture tiles: across its seam (last column to first, last row to first) the colours
// change no more than between neighbouring columns inside it, and far less than between distant
// ones (a third of the way across, off the beat of a pattern's repeats). The same seed paints the
// same picture; another seed another.
TEST(TexturesTest, PicturesTileAndFollowTheirSeed) {
    struct Case {
        const char* name;
        std::function<Image(std::uint32_t)> make;
    };
    const Case cases[] = {
        {"rock", [](std::uint32_t seed) { return MakeRockImage(seed, 128); }},
        {"sand", [](std::uint32_t seed) { return MakeSandImage(seed, 128); }},
        {"grass", [](std::uint32_t seed) { return MakeGrassImage(seed, 128); }},
        {"planks", [](std::uint32_t seed) { return MakeWoodPlanksImage(seed, 128); }},
        {"rock normals", [](std::uint32_t seed) { return MakeRockNormalImage(seed, 128); }},
        {"bark", [](std::uint32_t seed) { return MakeBarkImage(seed, 128); }},
        {"foam", [](std::uint32_t seed) { return MakeFoamImage(seed, 128); }},
        {"water normals", [](std::uint32_t seed) { return MakeWaterNormalImage(seed, 128); }},
        {"ashlar", [](std::uint32_t seed) { return MakeAshlarImages(seed, 128).albedo; }},
        {"ashlar normals", [](std::uint32_t seed) { return MakeAshlarImages(seed, 128).normal; }},
        {"flagstones", [](std::uint32_t seed) { return MakeFlagstoneImages(seed, 128).albedo; }},
        {"flagstone normals",
         [](std::uint32_t seed) { return MakeFlagstoneImages(seed, 128).normal; }},
        {"roof tiles", [](std::uint32_t seed) { return MakeRoofTileImages(seed, 128).albedo; }},
        {"roof tile normals",
         [](std::uint32_t seed) { return MakeRoofTileImages(seed, 128).normal; }},
        {"stone blocks",
         [](std::uint32_t seed) { return MakeStoneBlockImages(seed, 4, 128).albedo; }},
        {"stone block normals",
         [](std::uint32_t seed) { return MakeStoneBlockImages(seed, 4, 128).normal; }},
        {"granite", [](std::uint32_t seed) { return MakeGraniteImages(seed, 128).albedo; }},
        {"hull planks", [](std::uint32_t seed) { return MakeHullPlankImages(seed, 128).albedo; }},
        {"hull plank normals",
         [](std::uint32_t seed) { return MakeHullPlankImages(seed, 128).normal; }},
        {"weathered wood",
         [](std::uint32_t seed) { return MakeWeatheredWoodImages(seed, 128).albedo; }},
        {"net", [](std::uint32_t seed) { return MakeNetImages(seed, 128).albedo; }},
        {"paint", [](std::uint32_t seed) { return MakeWeatheredPaintImages(seed, 128).albedo; }},
        {"plaster", [](std::uint32_t seed) { return MakePlasterImage(seed, 128); }},
        {"plaster normals", [](std::uint32_t seed) { return MakePlasterNormalImage(seed, 128); }},
        {"roof tiles", [](std::uint32_t seed) { return MakeRoofTilesImage(seed, 128); }},
        {"roof tile normals",
         [](std::uint32_t seed) { return MakeRoofTilesNormalImage(seed, 128); }},
        {"painted boards", [](std::uint32_t seed) { return MakePaintedBoardsImage(seed, 128); }},
        {"painted board normals",
         [](std::uint32_t seed) { return MakePaintedBoardsNormalImage(seed, 128); }},
    };
    for (const Case& c : cases) {
        const Image image = c.make(1);
        lumo::gfx::WritePng(lumo::test::TestPicture(std::string("content_") + c.name + ".png"),
                            image.rgba, image.width, image.height);
        const int last = image.width - 1;
        for (const bool rows : {false, true}) {
            const std::string what = std::string(c.name) + (rows ? " rows" : " columns");
            double inside = 0.0;
            for (int i = 1; i < last; i += 9) inside += ColumnDifference(image, i, i + 1, rows);
            inside /= (last - 1 + 8) / 9;
            const double seam = ColumnDifference(image, last, 0, rows);
            EXPECT_LE(seam, 1.6 * inside + 1.0) << what;
            // A third of the way across: off the period of tiles and boards.
            EXPECT_GT(ColumnDifference(image, 0, image.width / 3, rows), seam) << what;
        }
        EXPECT_EQ(c.make(1).rgba, image.rgba) << c.name;
        EXPECT_NE(c.make(2).rgba, image.rgba) << c.name;
    }
}

// Card pictures are cut out: clear along every edge (a card shows no frame), solid over a good
// share of the rest, and clear pixels keep the shape's colour rather than black, so filtering
// and mipmaps put no dark rim round the leaves.
TEST(TexturesTest, CardPicturesAreCutOutWithoutDarkRims) {
    struct Case {
        const char* name;
        Image image;
    };
    const Case cases[] = {{"leaf card", MakeLeafCardImage(1, 128)},
                          {"grass card", MakeGrassCardImage(1, 128)}};
    for (const Case& c : cases) {
        lumo::gfx::WritePng(lumo::test::TestPicture(std::string("content_") + c.name + ".png"),
                            c.image.rgba, c.image.width, c.image.height);
        const int last = c.image.width - 1;
        int edge = 0, solid = 0, darkClear = 0;
        for (int y = 0; y <= last; ++y)
            for (int x = 0; x <= last; ++x) {
                const glm::u8vec4 p = c.image.At(x, y);
                const bool onEdge = x == 0 || y == last || x == last;
                edge += onEdge && p.a > 0;
                solid += p.a == 255;
                darkClear += p.a == 0 && p.r + p.g + p.b < 60;
            }
        const double share = solid / double(c.image.width * c.image.height);
        EXPECT_EQ(edge, 0) << c.name;
        EXPECT_GT(share, 0.2) << c.name;
        EXPECT_LT(share, 0.8) << c.name;
        EXPECT_EQ(darkClear, 0) << c.name;
    }
}

}  // namespace
}  // namespace scenes::content
