/*
 * Checks the text that sums up a run: a block for each recorded scene, the fish-eye and blur
 * scores, then the device. Records and scores live in static storage of BenchmarkProfiler, so the
 * fixture clears them before and after each test, while a device override fixes the last part.
 * Tests fill the registry and compare the whole text.
 */
#include <gtest/gtest.h>

#include "engine/gfx/DeviceInfo.h"
#include "run/WelcomeResultText.h"
#include "scene_benchmark/BenchmarkProfiler.h"
#include "support/DeviceOverride.h"

namespace {

using Kestrum::Benchmark::BenchmarkProfiler;
using Kestrum::Benchmark::WelcomeResultText;

// The leading line break yields the empty line when nothing comes before it.
constexpr const char* DEVICE =
    "\nshaderlevel=45\nvram=512\ndevicevendor=ARM\ndevicename=Mali-G78\n"
    "deviceversion=OpenGL ES 3.1";

class WelcomeResult : public ::testing::Test {
protected:
    WelcomeResult() { Clear(); }
    ~WelcomeResult() override { Clear(); }
    lumo::test::DeviceOverride phone{"ARM", "Mali-G78", "OpenGL ES 3.1", 45, 512};
    static void Clear() {
        BenchmarkProfiler::Items().clear();
        BenchmarkProfiler::fishEyeScore = 0;
        BenchmarkProfiler::blurScore = 0;
    }
    // SSAO alone is set to 0, so its line shows the record's value while the other features print
    // their default 1.
    static BenchmarkProfiler::ProfilerItem Record(int32_t score) {
        BenchmarkProfiler::ProfilerItem item;
        item.score = score;
        item.onScreenFPS = 48.5f;
        item.onScreenFrames = 970;
        item.onScreenDuration = 20000;
        item.offScreenFPS = 7.25f;
        item.offScreenFrames = 109;
        item.offScreenDuration = 15034;
        item.supportsSSAO = 0;
        return item;
    }
};

TEST_F(WelcomeResult, AnEmptyRegistryGivesOnlyTheDeviceAfterAnEmptyLine) {
    EXPECT_EQ(WelcomeResultText(), DEVICE);
}

TEST_F(WelcomeResult, EachSceneHasItsOwnFeatureLinesAndZeroScoresAreLeftOut) {
    BenchmarkProfiler::Items()["Brinefall"] = Record(725);
    BenchmarkProfiler::blurScore = 88;
    // Ends at the shadow line, after which the two scenes list different features: bloom and
    // sunshafts here, fog, dof and tess for Saltmere.
    const std::string brinefall =
        "scene Brinefall:\n\tscore=725\n\tonscreen fps=48.50, frames=970, duration=20000\n"
        "\toffscreen fps=7.25, frames=109, duration=15034\n\trenderingPath=Forward\n"
        "\tresolution=1920x1080\n\tshadow=1\n";
    EXPECT_EQ(WelcomeResultText(), brinefall +
                                       "\tssao=0\n\tbloom=1\n\taa=1\n\tsunshafts=1\n"
                                       "blur=88\n" +
                                       DEVICE);

    BenchmarkProfiler::Items()["Saltmere"] = Record(512);
    BenchmarkProfiler::fishEyeScore = 301;
    const std::string text = WelcomeResultText();
    const std::string saltmere =
        "scene Saltmere:\n\tscore=512\n\tonscreen fps=48.50, frames=970, duration=20000\n"
        "\toffscreen fps=7.25, frames=109, duration=15034\n\trenderingPath=Forward\n"
        "\tresolution=1920x1080\n\tshadow=1\n\tfog=1\n\tdof=1\n\ttess=1\n\tssao=0\n\taa=1\n";
    // An empty line comes before fishEye; in the first comparison its score was 0, so the line
    // break was missing too and blur followed the scene directly.
    EXPECT_EQ(text, brinefall + "\tssao=0\n\tbloom=1\n\taa=1\n\tsunshafts=1\n" + saltmere +
                        "\nfishEye=301\nblur=88\n" + DEVICE);
}

}  // namespace
