/*
 * Feeds argument lists to ParseCommandLine and checks the options it returns or the message it
 * leaves. A successful parse gives a filled optional; a failed one gives an empty optional and
 * puts the reason in the error string passed by reference. Some options set others as well: the
 * golden options turn validation on and a cubemap recording picks its scene. The last test
 * therefore also covers combinations that are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using lumo::player::DisplayMode;
using lumo::player::ParseCommandLine;

// Options that take a value use the argument after them, while --window, --pass-times and --mute
// stand alone, so the two kinds can be mixed in any order.
TEST(CommandLine, ParsesEveryOption) {
    std::string error;
    auto options = ParseCommandLine(
        {"--window", "--screen", "1920x1080", "--data-dir", "/tmp/d", "--load-type", "640",
         "--screenshot", "out.png", "--timeout", "90.5", "--scene", "Saltmere", "--device-profile",
         "mali.json", "--repeat", "1", "--pass-times", "--mute"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->display, DisplayMode::Window);
    EXPECT_EQ(options->screenWidth, 1920);
    EXPECT_EQ(options->screenHeight, 1080);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->loadType, 640);
    EXPECT_EQ(options->screenshotPath, "out.png");
    // 90.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(options->timeoutSeconds, 90.5);
    EXPECT_EQ(options->scene, "Saltmere");
    EXPECT_EQ(options->deviceProfile, "mali.json");
    // A single round is accepted together with --scene; the last test shows that 2 rounds with a
    // scene are refused.
    EXPECT_EQ(options->repeat, 1);
    EXPECT_TRUE(options->passTimes);
    EXPECT_TRUE(options->mute);
    EXPECT_EQ(ParseCommandLine({"--repeat", "5"}, error)->repeat, 5);
    // A recording loads the scene it records from on its own.
    auto recording = ParseCommandLine({"--save-cubemap", "harbour.png"}, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->saveCubemapPath, "harbour.png");
    // Nobody passed --scene here: the recording filled it in.
    EXPECT_EQ(recording->scene, "Saltmere");

    // No arguments at all is a valid command line and leaves the defaults.
    auto defaults = ParseCommandLine({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->display, DisplayMode::Auto);
    EXPECT_FALSE(defaults->loadType);
    EXPECT_FALSE(defaults->validate);
    EXPECT_FALSE(defaults->passTimes);
    EXPECT_FALSE(defaults->mute);
}

// The directory is kept for both golden options, and writeGolden alone tells whether frames are to
// be compared with it or written to it.
TEST(CommandLine, EachGoldenOptionRunsTheValidationPass) {
    struct Case {
        // Views into string literals, which live as long as the program, so storing them in the
        // table is fine.
        std::vector<std::string_view> args;
        std::string goldenDir;
        bool writeGolden;
    };
    const Case cases[] = {
        {{"--validate"}, "", false},
        {{"--golden", "frames"}, "frames", false},
        {{"--write-golden", "assets/golden"}, "assets/golden", true},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = ParseCommandLine(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_TRUE(options->validate);
        EXPECT_EQ(options->goldenDir, c.goldenDir);
        EXPECT_EQ(options->writeGolden, c.writeGolden);
    }
}

TEST(CommandLine, RejectsWhatItCannotUnderstandWithAMessageNamingIt) {
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    };
    // A missing value, a malformed one and one out of range are told apart. Numbers must use up
    // the whole text, so "12a" and "3x" fail, and "0x10" is read as a width of 0, not as
    // hexadecimal. "-2" is taken as a value and fails on its range, whereas "--quiet" is
    // recognised as an option and not used as a file name. The clashes with --validate are found
    // in either order of the arguments, and when --validate meets --save-cubemap the message is
    // the recording's.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--screen"}, "--screen needs a value"},
        {{"--screen", "1920"},
         "--screen takes WIDTHxHEIGHT in pixels, e.g. 1920x1080 (got '1920')"},
        {{"--screen", "0x10"},
         "--screen takes WIDTHxHEIGHT in pixels, e.g. 1920x1080 (got '0x10')"},
        {{"--load-type", "12a"}, "--load-type takes an integer bit mask (got '12a')"},
        {{"--data-dir", ""}, "--data-dir needs a directory"},
        {{"--timeout", "0"}, "--timeout takes a positive number of seconds (got '0')"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--device-profile"}, "--device-profile needs a value"},
        {{"--write-golden", ""}, "--write-golden needs a directory"},
        {{"--validate", "--scene", "Saltmere"},
         "--validate runs both 3D scenes once of its own: no --scene, --load-type, --repeat or "
         "--pass-times with it"},
        {{"--repeat", "2", "--validate"},
         "--validate runs both 3D scenes once of its own: no --scene, --load-type, --repeat or "
         "--pass-times with it"},
        {{"--validate", "--pass-times"},
         "--validate runs both 3D scenes once of its own: no --scene, --load-type, --repeat or "
         "--pass-times with it"},
        {{"--repeat", "0"}, "--repeat takes a number of rounds, 1 or more (got '0')"},
        {{"--repeat", "-2"}, "--repeat takes a number of rounds, 1 or more (got '-2')"},
        {{"--repeat", "3x"}, "--repeat takes a number of rounds, 1 or more (got '3x')"},
        {{"--repeat"}, "--repeat needs a value"},
        {{"--save-cubemap", "--quiet"}, "--save-cubemap needs a value, not the option '--quiet'"},
        {{"--save-cubemap", "c.png", "--scene", "Brinefall"},
         "--save-cubemap records from Saltmere of its own: no --scene, --validate or --repeat "
         "with it"},
        {{"--validate", "--save-cubemap", "c.png"},
         "--save-cubemap records from Saltmere of its own: no --scene, --validate or --repeat "
         "with it"},
        {{"--repeat", "2", "--scene", "PhysX"},
         "--repeat runs the chain from the welcome scene again, not a --scene of its own"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by the case before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, error));
        // The whole text is compared; rewording a message in the parser means changing this table
        // too.
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
