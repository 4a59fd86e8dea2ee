/*
 * Runs the validation pass on plain coloured tiles instead of rendered scenes, first to write
 * reference frames and then to compare with them. Feed plays the part of a run, announcing each
 * scene's off-screen phase before handing over its tiles, and Finish collects the verdict and the
 * printed lines. The comparing passes depend on the frames the writing pass left in the golden
 * folder, so the order within the test matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <glm/vec4.hpp>

#include "app/Validation.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderTarget.h"
#include "support/GLFixture.h"
#include "support/TestPictures.h"

namespace {

namespace fs = std::filesystem;
using lumo::player::ValidationPass;
using lumo::player::ValidationResult;
using Phase = Kestrum::Benchmark::RunObserver::Phase;

class ValidationGLTest : public lumo::test::GLFixture {
protected:
    // The folder has to outlive every pass in a test, since later ones read what the first wrote;
    // it goes only when the fixture does.
    ~ValidationGLTest() override { fs::remove_all(golden); }

    // One run as the pass sees it: every tile of both scenes cleared to `color`, but one.
    static void Feed(ValidationPass& pass, std::string_view oddScene, int oddTile,
                     glm::vec4 oddColor) {
        // Full tile size, four times the 480x270 of the stored frames in each direction, so the
        // pass has to scale down what it captures.
        lumo::gfx::RenderTarget render({.width = 1920, .height = 1080, .name = "tile"});
        for (std::string_view scene : ValidationPass::SCENES) {
            pass.PhaseStarted(scene, Phase::OffScreen);
            for (int tile = 0; tile < ValidationPass::TILES; ++tile) {
                const bool odd = scene == oddScene && tile == oddTile;
                render.Clear(true, false, odd ? oddColor : glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
                pass.TileRender(tile, render);
            }
        }
    }

    // Finishes the pass; `printed` gets its lines.
    static ValidationResult Finish(const ValidationPass& pass, std::string& printed) {
        // The pass prints to a C stream, so a temporary file catches the lines. The position after
        // writing is their length; the rewind is needed before reading them back through the same
        // stream.
        std::FILE* out = std::tmpfile();
        const ValidationResult result = pass.Finish(out);
        printed.assign(static_cast<std::size_t>(std::ftell(out)), '\0');
        std::rewind(out);
        printed.resize(std::fread(printed.data(), 1, printed.size(), out));
        std::fclose(out);
        return result;
    }

    const fs::path golden = lumo::test::TestPicture("validation-gl-" + std::to_string(getpid()));
};

// Written frames are 480x270 PNGs named after scene and tile, and a later pass that renders the
// same is valid against them; a changed captured tile fails its scene, a changed other one not.
TEST_F(ValidationGLTest, WrittenFramesAreWhatALaterPassComparesWith) {
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    std::string printed;
    {
        ValidationPass writing(golden.string(), true);
        // An empty scene name matches neither scene, so every tile gets the common colour and red
        // is unused.
        Feed(writing, "", 0, red);
        ASSERT_TRUE(writing.Complete());
        EXPECT_TRUE(Finish(writing, printed).AllValid());
    }
    EXPECT_NE(printed.find("lumo3d: validation: Saltmere WRITTEN: Saltmere-tile00, "
                           "Saltmere-tile05, Saltmere-tile11 into " +
                           golden.string() + "\n"),
              std::string::npos)
        << printed;
    for (const char* name : {"Brinefall-tile00", "Brinefall-tile05", "Brinefall-tile11",
                             "Saltmere-tile00", "Saltmere-tile05", "Saltmere-tile11"}) {
        const lumo::gfx::PngImage frame = lumo::gfx::ReadPng(golden / (std::string(name) + ".png"));
        EXPECT_EQ(frame.width, 480) << name;
        EXPECT_EQ(frame.height, 270) << name;
    }

    struct Case {
        const char* scene;
        int tile;
        const char* says;
    };
    // Tiles 0, 5 and 11 are the captured ones, so a red tile 6 goes unnoticed while a red tile 5
    // fails. Identical frames are reported as 120.00 dB. The 25143 is the mean of the squared
    // channel differences 204, 102 and 153: 75429 / 3.
    const Case cases[] = {
        {"", 0,
         "Saltmere VALID: Saltmere-tile00 120.00 dB, Saltmere-tile05 120.00 dB, Saltmere-tile11 "
         "120.00 dB"},
        {"Saltmere", 6, "Saltmere VALID: "},
        // (51, 102, 153) against red: 10 log10(255^2 / 25143)
        {"Saltmere", 5, "Saltmere INVALID: Saltmere-tile00 120.00 dB, Saltmere-tile05 4.13 dB, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        ValidationPass comparing(golden.string(), false);
        Feed(comparing, c.scene, c.tile, red);
        const ValidationResult result = Finish(comparing, printed);
        // The odd tile is only ever in Saltmere, so Brinefall must stay valid throughout: one
        // scene's failure may not spread to the other.
        EXPECT_TRUE(result.scenes[0].valid);
        EXPECT_EQ(result.scenes[1].valid, c.tile != 5);
        EXPECT_NE(printed.find("lumo3d: validation: Brinefall VALID: "), std::string::npos);
        EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
    }
}

}  // namespace
