/*
 * Checks how a profiler record becomes key=value lines, followed by the lines of the graphics
 * device, and how rendering paths are put into words. The fixture overrides the device, so the
 * tail of the text is the same on any machine, and the tests compare the complete string, order
 * included.
 */
#include <gtest/gtest.h>

#include "engine/gfx/DeviceInfo.h"
#include "scene_benchmark/BenchmarkProfiler.h"
#include "support/DeviceOverride.h"

namespace {

using Kestrum::Benchmark::BenchmarkProfiler;

// The last line has no line break, so the serialized text ends without one.
constexpr const char* PHONE_LINES =
    "shaderlevel=50\nvram=2048\ndevicevendor=Qualcomm\ndevicename=Adreno (TM) 740\n"
    "deviceversion=OpenGL ES 3.2 V@0676.0";

class Serialize : public ::testing::Test {
protected:
    lumo::test::DeviceOverride phone{"Qualcomm", "Adreno (TM) 740", "OpenGL ES 3.2 V@0676.0", 50,
                                     2048};
};

TEST_F(Serialize, AFreshRecordHasTheDefaultsThenTheDevice) {
    // The empty braces make a default record: counts and rates are 0, each feature is 1 and the
    // size is 1920x1080.
    EXPECT_EQ(BenchmarkProfiler::Serialize({}),
              std::string("onscreenfps=0.00\nonscreenframes=0\nonscreenduration=0\n"
                          "offscreenfps=0.00\noffscreenframes=0\noffscreenduration=0\n"
                          "renderingPath=Forward\nshadow=1\nfog=1\ndof=1\ntess=1\nssao=1\n"
                          "bloom=1\naa=1\nsunshafts=1\nresolution=1920x1080\n") +
                  PHONE_LINES);
}

TEST_F(Serialize, WritesEveryFieldButTheScore) {
    BenchmarkProfiler::ProfilerItem item;
    // A value that would be easy to spot: the exact comparison fails if the score is written.
    item.score = 4321;
    // Rates are rounded to two decimals, not cut: 59.996 becomes 60.00, and 12.345, held as a
    // float slightly above that, becomes 12.35.
    item.onScreenFPS = 59.996f;
    item.offScreenFPS = 12.345f;
    item.onScreenFrames = 1200;
    item.offScreenFrames = 185;
    item.onScreenDuration = 20013;
    item.offScreenDuration = 15010;
    item.renderingPath = lumo::RenderingPath::DeferredShading;
    item.offScreenWidth = 1280;
    item.offScreenHeight = 720;
    item.supportsShadows = 0;
    item.supportsTess = 0;
    item.supportsSunShafts = 0;
    EXPECT_EQ(BenchmarkProfiler::Serialize(item),
              std::string("onscreenfps=60.00\nonscreenframes=1200\nonscreenduration=20013\n"
                          "offscreenfps=12.35\noffscreenframes=185\noffscreenduration=15010\n"
                          "renderingPath=DeferredShading\nshadow=0\nfog=1\ndof=1\ntess=0\n"
                          "ssao=1\nbloom=1\naa=1\nsunshafts=0\nresolution=1280x720\n") +
                  PHONE_LINES);
}

TEST(RenderingPathText, NamesEveryPathAndNumbersOthers) {
    using lumo::RenderingPath;
    EXPECT_EQ(Kestrum::Benchmark::RenderingPathText(RenderingPath::UsePlayerSettings),
              "UsePlayerSettings");
    EXPECT_EQ(Kestrum::Benchmark::RenderingPathText(RenderingPath::VertexLit), "VertexLit");
    EXPECT_EQ(Kestrum::Benchmark::RenderingPathText(RenderingPath::DeferredLighting),
              "DeferredLighting");
    // A value without a name is written as its number. Forward and DeferredShading are covered by
    // the serialization tests above.
    EXPECT_EQ(Kestrum::Benchmark::RenderingPathText(static_cast<RenderingPath>(7)), "7");
}

}  // namespace
