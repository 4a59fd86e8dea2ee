/*
 * Checks the report that closes a run: its texts for both scenes and the device, and the calls
 * that pass it to the Android host. The fixture empties the static record registry, fixes the
 * device and scripts an answer to both host methods. Tests add records, then build the texts
 * directly or send them and inspect the recorded calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/gfx/DeviceInfo.h"
#include "scene_benchmark/BenchmarkProfiler.h"
#include "run/AndroidActivity.h"
#include "scene_benchmark/FinalReport.h"
#include "support/DeviceOverride.h"
#include "support/ScriptedHost.h"

namespace {

using Kestrum::Benchmark::BenchmarkProfiler;
using lumo::host::HostArgument;

class FinalReport : public ::testing::Test {
protected:
    FinalReport() {
        BenchmarkProfiler::Items().clear();
        host.Answer("lumoFinish");
        host.Answer("lumoResult", int32_t{1});
    }
    ~FinalReport() override {
        BenchmarkProfiler::Items().clear();
        // The platform override is process-wide and would otherwise reach the tests that follow.
        lumo::Application::SetPlatformOverride(std::nullopt);
    }
    lumo::test::DeviceOverride phone{"ARM", "Mali-G710", "OpenGL ES 3.2", 50, 3072};
    lumo::test::ScriptedHost host;
};

TEST_F(FinalReport, CoversBothScenesWithTheirRatesAndTheGpu) {
    BenchmarkProfiler::ProfilerItem saltmere;
    saltmere.onScreenFPS = 59.92f;
    saltmere.offScreenFPS = 60.0f;
    BenchmarkProfiler::Items()["Saltmere"] = saltmere;
    const Kestrum::Benchmark::FinalReportTexts report = Kestrum::Benchmark::BuildFinalReport();
    // The on-screen rate has two fixed decimals, but the off-screen rate drops trailing zeros:
    // 60.0 becomes 60, while 4.16 stays 4.16 in the next test.
    EXPECT_EQ(report.saltmere, "scene Saltmere:\n\tonscreen fps=59.92, offscreen=60\n");
    EXPECT_EQ(report.brinefall, "");
    EXPECT_EQ(report.device,
              "\nshaderlevel=50\nvram=3072\ndevicevendor=ARM\ndevicename=Mali-G710\n"
              "deviceversion=OpenGL ES 3.2");
}

// A run of Brinefall alone: 0 for the missing Saltmere score.
TEST_F(FinalReport, OnAndroidTellsTheHostBothScoresThenTheTexts) {
    lumo::Application::SetPlatformOverride(lumo::RuntimePlatform::Android);
    BenchmarkProfiler::ProfilerItem brinefall;
    brinefall.score = 3120;
    brinefall.offScreenFPS = 4.16f;
    BenchmarkProfiler::Items()["Brinefall"] = brinefall;
    Kestrum::Benchmark::AndroidActivity activity;
    Kestrum::Benchmark::SendFinalReport(activity, true);
    // An ASSERT, because the lines below index into the calls.
    ASSERT_EQ(host.Calls().size(), 2u);
    EXPECT_EQ(host.Calls()[0].method, "lumoFinish");
    // HostArgument is a variant, and variants are equal only if they hold the same type, so the
    // integer score 3120 must arrive as a float.
    EXPECT_EQ(host.Calls()[0].arguments, (std::vector<HostArgument>{0.0f, 3120.0f, 0.0f}));
    EXPECT_EQ(host.Calls()[1].method, "lumoResult");
    const auto& texts = host.Calls()[1].arguments;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(std::get<std::string>(texts[0]), "");
    EXPECT_EQ(std::get<std::string>(texts[1]),
              "scene Brinefall:\n\tonscreen fps=0.00, offscreen=4.16\n");
}

TEST_F(FinalReport, WithoutFinishOnlyTheTextsGo) {
    lumo::Application::SetPlatformOverride(lumo::RuntimePlatform::Android);
    Kestrum::Benchmark::AndroidActivity activity;
    // With false the score call is left out, but the texts are sent even though no scene has a
    // record.
    Kestrum::Benchmark::SendFinalReport(activity, false);
    ASSERT_EQ(host.Calls().size(), 1u);
    EXPECT_EQ(host.Calls()[0].method, "lumoResult");
}

}  // namespace
