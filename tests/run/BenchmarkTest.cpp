/*
 * Exercises the shared Benchmark instance and the BenchmarkLib calls beneath it, using files in a
 * temporary directory. Scores are kept in the library's table under the item's number and reach
 * disk as "number=score" lines. On top of that Benchmark remembers the file last loaded, hands the
 * finished files over, keeps a low shadow decision and scales failures. The final test takes the
 * library away and expects the same calls to fall back quietly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "RunFixture.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/host/NativeLibrary.h"
#include "run/Benchmark.h"
#include "run/BenchmarkLib.h"
#include "run/DebugLog.h"
#include "run/TestingItem.h"
#include "support/LogCapture.h"

namespace lumo::test {
namespace {

using Kestrum::Benchmark::Benchmark;
using Kestrum::Benchmark::BenchmarkLib;
using Kestrum::Benchmark::DebugLog;
using Kestrum::Benchmark::TestArgument;
using Kestrum::Benchmark::TestingItem;

// Members are built in the order they are declared, so the run state is in place before the
// directory is made and before the instance is fetched.
class BenchmarkTest : public ::testing::Test {
protected:
    // Only vendor and name are set; the other fields keep the defaults of DeviceInfo, not those of
    // the real GPU.
    static void PoseAs(const std::string& vendor, const std::string& name) {
        gfx::DeviceInfo device;
        device.graphicsDeviceVendor = vendor;
        device.graphicsDeviceName = name;
        gfx::SetDeviceOverride(device);
    }

    RunState run;
    TemporaryDirectory files;
    Benchmark& benchmark = Benchmark::Instance();
};

TEST_F(BenchmarkTest, ThreadsAskingAtOnceGetOneInstance) {
    std::vector<Benchmark*> seen(8, nullptr);
    std::vector<std::thread> threads;
    // The vector already has its full size, so the references stay valid, and each thread writes
    // only its own slot, which needs no lock. The joins come before the slots are read.
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = &Benchmark::Instance(); });
    for (auto& thread : threads) thread.join();
    for (Benchmark* instance : seen) EXPECT_EQ(instance, &benchmark);
}

TEST_F(BenchmarkTest, ScoresReachTheFileTheyAreGivenFor) {
    const std::string scores = files.File("lumo.data");
    benchmark.UpdateScore(TestingItem::TESTING_SALTMERE, scores, 5120);
    benchmark.UpdateScore(TestingItem::TESTING_BRINEFALL, scores, 7);
    benchmark.UpdateScore(TestingItem::TESTING_BRINEFALL, scores, 4096);
    // The later 4096 replaces 7 instead of adding a line, and 24 comes before 30 although 30 was
    // given first.
    EXPECT_EQ(BenchmarkLib::GetData(scores), "24=4096\n30=5120\n");
    // A path handed to UpdateScore does not become the remembered file.
    EXPECT_FALSE(benchmark.scoreFile.has_value());

    benchmark.ResetScoreFile(scores);
    EXPECT_EQ(BenchmarkLib::GetData(scores), "");
}

TEST_F(BenchmarkTest, WriteScoreWritesOnlyToTheFileLastLoaded) {
    // With no file remembered yet, this must not create one.
    benchmark.WriteScore();
    EXPECT_TRUE(files.IsEmpty());

    const std::string scores = files.File("lumo.data");
    // Nothing has been saved there, so the load answers 0, yet the path is remembered all the
    // same. Once the file holds a line, the same load answers 1.
    EXPECT_EQ(benchmark.LoadScore(scores), 0);
    EXPECT_EQ(benchmark.scoreFile, scores);
    BenchmarkLib::SaveScore(static_cast<int32_t>(TestingItem::TESTING_IMG_BLUR), 33);
    benchmark.WriteScore();
    EXPECT_EQ(BenchmarkLib::GetData(scores), "22=33\n");
    EXPECT_EQ(benchmark.LoadScore(scores), 1);
}

TEST_F(BenchmarkTest, FinishHandsOverTheScoreFileThenBothDataFilesInOrder) {
    const std::string scores = files.File("lumo.data");
    benchmark.LoadScore(scores);
    BenchmarkLib::SaveScore(static_cast<int32_t>(TestingItem::TESTING_SALTMERE), 900);
    // Only the "1" file is written. The "2" file stays absent, and its manifest line then carries
    // "- -" before the path.
    ASSERT_EQ(BenchmarkLib::SaveData(scores + "1", "fps=30\n"), 0);

    benchmark.Finish(scores);
    // The table was written to the remembered file before the hand-over.
    EXPECT_EQ(BenchmarkLib::GetData(scores), "30=900\n");
    const std::string manifest = ReadText(scores + ".done");
    // The newline belongs to the search: the score file's path is a prefix of the other two, so
    // without it a line for "1" or "2" would match as well.
    const std::size_t first = manifest.find(" " + scores + "\n");
    const std::size_t second = manifest.find(" " + scores + "1\n");
    const std::size_t third = manifest.find("- - " + scores + "2\n");
    ASSERT_NE(first, std::string::npos) << manifest;
    ASSERT_NE(second, std::string::npos) << manifest;
    ASSERT_NE(third, std::string::npos) << manifest;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST_F(BenchmarkTest, TextsGoToTheLibraryAndComeBackAsCopies) {
    const std::string data = files.File("data2");
    // The escapes \xC3\xAE are one letter in UTF-8, and the text must come back byte for byte. The
    // second escape ends at the n, which is no hex digit.
    EXPECT_EQ(BenchmarkLib::SaveData(data, "fps=59.5\nname=Br\xC3\xAEnefall\n"), 0);
    EXPECT_EQ(BenchmarkLib::LoadData(data), "fps=59.5\nname=Br\xC3\xAEnefall\n");
    EXPECT_EQ(BenchmarkLib::SaveData(std::nullopt, "x"), -1);
    EXPECT_EQ(BenchmarkLib::LoadData(files.File("missing")), std::nullopt);
}

TEST_F(BenchmarkTest, LowShadowOnLowMemoryDevicesByGpuFamilyAndModel) {
    struct Case {
        const char* vendor;
        const char* name;
        bool low;
    };
    // The Adreno 4xx rows rule out a plain threshold: 404 and 431 are low, while 405, 418, 420 and
    // 430 between them are not. Other rows show that letter case and a trailing space do not
    // matter, that "(TM)" does, and that a core count after the Mali model changes nothing.
    const std::vector<Case> cases = {
        {"Qualcomm", "Adreno (TM) 640", true},
        {"Qualcomm", "Adreno (TM) 506", true},
        {"Qualcomm", "Adreno (TM) 404", true},
        {"Qualcomm", "Adreno (TM) 431", true},
        {"Qualcomm", "Adreno (TM) 405", false},
        {"Qualcomm", "Adreno (TM) 418", false},
        {"Qualcomm", "Adreno (TM) 420", false},
        {"Qualcomm", "Adreno (TM) 430", false},
        {"Qualcomm", "Adreno (TM) 330", false},
        {"QUALCOMM", "ADRENO (TM) 540 ", true},
        {"Qualcomm", "Adreno 640", false},
        {"ARM", "Mali-T880", true},
        {"ARM", "Mali-T720", false},
        {"ARM", "Mali-T760", false},
        {"ARM", "Mali-T628", false},
        {"ARM", "Mali-G71", false},
        {"ARM", "Mali-T880 MP12", true},
        {"ARM", "Mali-T760 MP8", false},
        {"ARM", "Mali-T830 MP", false},
        {"Imagination Technologies", "PowerVR Rogue GE8320", true},
        {"Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
    };
    RunState::SetLowMemory(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vendor) + " " + c.name);
        // -1 means undecided. Without this reset the first yes would be kept and answer for the
        // GPUs after it. A no leaves -1 in place.
        benchmark.lowShadow = -1;
        PoseAs(c.vendor, c.name);
        EXPECT_EQ(benchmark.IsLowShadow(), c.low);
        EXPECT_EQ(benchmark.lowShadow, c.low ? 1 : -1);
    }
}

TEST_F(BenchmarkTest, OnlyADecisionForLowShadowIsKept) {
    PoseAs("Imagination Technologies", "PowerVR Rogue GE8320");
    RunState::SetLowMemory(false);
    EXPECT_FALSE(benchmark.IsLowShadow());
    EXPECT_EQ(benchmark.lowShadow, -1);
    RunState::SetLowMemory(true);
    EXPECT_TRUE(benchmark.IsLowShadow());
    // Memory is no longer low, but the kept 1 still decides, whereas the earlier no was asked
    // afresh.
    RunState::SetLowMemory(false);
    EXPECT_TRUE(benchmark.IsLowShadow());
}

// The library's own tests answer -1 here: failures come back scaled by 1000.
TEST_F(BenchmarkTest, TestRunsAnItemByNumberAndScalesFailures) {
    Benchmark& benchmark = Benchmark::Instance();
    const std::string scores = files.File("lumo.data");
    const TestArgument path[] = {scores};
    EXPECT_EQ(benchmark.Test(TestingItem::TESTING_RAM_SPEED, path), -999);
    EXPECT_EQ(benchmark.Test(TestingItem::TESTING_SEQUENCE_IO, {}), -999);  // no path: none
    EXPECT_EQ(benchmark.Test(TestingItem::TESTING_FERNHOLLOW, path), 0);
    // The cast lets a bare number through, and 99 answers 0 instead of a scaled failure.
    EXPECT_EQ(benchmark.Test(static_cast<TestingItem>(99), path), 0);
}

TEST_F(BenchmarkTest, WithoutTheLibraryEveryOperationIsASilentNoOp) {
    TemporaryDirectory noLibrary;
    // The directory is switched before the reset, so that the next lookup happens in the empty
    // one.
    host::NativeLibrary::SetLibraryDirectory(noLibrary.path.string());
    BenchmarkLib::ResetForTests();
    // Memory and GPU are both set up for low shadow, yet the answer below is no, because without
    // the library IsLowMemory gives 0.
    RunState::SetLowMemory(true);
    PoseAs("Imagination Technologies", "PowerVR Rogue GE8320");
    // Logging is switched on so that the empty log at the end means silence and not a muted
    // channel.
    DebugLog::enable(true);
    LogCapture log;
    const std::string scores = files.File("lumo.data");

    EXPECT_EQ(BenchmarkLib::Benchmark(21, scores), 0);
    EXPECT_EQ(BenchmarkLib::LoadScore(scores), 0);
    BenchmarkLib::WriteScore(scores);
    BenchmarkLib::SaveScore(24, 1);
    BenchmarkLib::ResetScore();
    BenchmarkLib::FinishScore();
    EXPECT_EQ(BenchmarkLib::GetScore(24), 0);
    EXPECT_EQ(BenchmarkLib::GetData(scores), std::nullopt);
    EXPECT_EQ(BenchmarkLib::LoadData(scores), std::nullopt);
    EXPECT_EQ(BenchmarkLib::SaveData(scores + "1", "fps=1\n"), -1);
    EXPECT_EQ(BenchmarkLib::IsLowMemory(), 0);
    BenchmarkLib::FinishCallBack(scores, scores + "1", scores + "2");
    BenchmarkLib().StartCallBack("note");

    EXPECT_EQ(benchmark.LoadScore(scores), 0);
    benchmark.UpdateScore(TestingItem::TESTING_BRINEFALL, scores, 1);
    benchmark.ResetScoreFile(scores);
    benchmark.WriteScore();
    benchmark.Finish(scores);
    EXPECT_FALSE(benchmark.IsLowShadow());
    EXPECT_EQ(benchmark.lowShadow, -1);

    EXPECT_TRUE(files.IsEmpty());
    EXPECT_TRUE(log.Lines().empty());

    // A missing library is looked for again on the next call.
    host::NativeLibrary::SetLibraryDirectory("");
    // The same call answered -1 above and now succeeds, with no reset in between.
    EXPECT_EQ(BenchmarkLib::SaveData(scores + "1", "fps=1\n"), 0);
}

}  // namespace
}  // namespace lumo::test
