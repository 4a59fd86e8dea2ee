/*
 * Tests the runs per second that the blur and fish-eye measurements report, with a scripted clock
 * in place of real time. Each test takes both measurements through the same table, and
 * StepTheStopwatch decides what time they see. The count of clock reads shows how far a
 * measurement got, so it must go back to zero before each one that is to start at 0 ms.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/DeviceInfo.h"
#include "image_tests/EffectPictures.h"
#include "run/Benchmark.h"
#include "run/DebugLog.h"
#include "support/GLFixture.h"
#include "support/LogCapture.h"

namespace lumo::test {
namespace {

using Kestrum::Benchmark::Benchmark;
using Kestrum::Benchmark::DebugLog;
using Kestrum::Benchmark::ImageTestArgs;

class ImageMeasurementGLTest : public GLFixture {
protected:
    struct Measurement {
        const char* name;
        const char* program;
        std::function<int32_t(const ImageTestArgs&)> measure;
    };

    // The clock source captures this fixture, so the real clock has to be back before the object
    // is destroyed.
    void TearDown() override {
        Clocks::ResetToReal();
        DebugLog::enable(false);
        GLFixture::TearDown();
    }

    // The stopwatch's clock by read: the start at 0 ms, then 4 ms a read, until the read after
    // the 1234th run says 5000 ms and the stop 5003 ms.
    void StepTheStopwatch() {
        // The source answers in nanoseconds, hence the factor of a million. Read 1233 gives 4932
        // ms, still short of five seconds, and read 1234 jumps to 5000.
        Clocks::SetMonotonicSource([this] {
            const int read = reads++;
            const int64_t ms = read < 1234 ? 4 * read : read == 1234 ? 5000 : 5003;
            return ms * 1'000'000;
        });
    }

    // The lambdas outlive the local reference they capture, which is fine because it refers to the
    // shared instance itself.
    static std::vector<Measurement> Measurements() {
        Benchmark& benchmark = Benchmark::Instance();
        return {{"blur", "ImageBlur",
                 [&benchmark](const ImageTestArgs& args) { return benchmark.TestImageBlur(args); }},
                {"fish-eye", "ImageFishEye", [&benchmark](const ImageTestArgs& args) {
                     return benchmark.TestImageFishEye(args);
                 }}};
    }

    int reads = 0;
};

// 1234 runs counted when the stopwatch first reads past 4999 ms, stopped at 5003 ms:
// 1234000 / 5003 = 246.65, truncated.
TEST_F(ImageMeasurementGLTest, RunsPerSecondUntilTheStopwatchPassesFiveSeconds) {
    const gfx::Texture source = MakeSource(16, 16, Noise);
    DebugLog::enable(true);
    LogCapture log;
    for (const Measurement& measurement : Measurements()) {
        SCOPED_TRACE(measurement.name);
        const auto shader = gfx::ComputeProgram::Find(measurement.program);
        reads = 0;
        StepTheStopwatch();
        EXPECT_EQ(measurement.measure({shader.get(), &source}), 246);
        // One read at the start, one after each of the 1234 runs and one at the stop make 1236.
        EXPECT_EQ(reads, 1236);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ImageMeasurementGLTest, WithoutComputeShadersNothingIsMeasured) {
    gfx::DeviceInfo device = gfx::GetDeviceInfo();
    device.supportsComputeShaders = false;
    gfx::SetDeviceOverride(device);
    StepTheStopwatch();
    const gfx::Texture source = MakeSource(16, 16, Noise);
    for (const Measurement& measurement : Measurements()) {
        SCOPED_TRACE(measurement.name);
        const auto shader = gfx::ComputeProgram::Find(measurement.program);
        EXPECT_EQ(measurement.measure({shader.get(), &source}), 0);
    }
    // Not even the start was read, so the measurement gives up before its stopwatch runs.
    EXPECT_EQ(reads, 0);
}

// The first run fails (its kernels read no "Source"): logged, not counted, and 0 runs in the
// 4 ms the stopwatch saw.
TEST_F(ImageMeasurementGLTest, AFailingRunIsLoggedAndEndsTheMeasurement) {
    const auto noSource = gfx::ComputeProgram::FromSource("NoSource", R"(
layout(rgba32f, binding = 0) writeonly uniform image2D Result;
void Clear() { imageStore(Result, ivec2(gl_GlobalInvocationID.xy), vec4(0.0)); }
#kernel CSHorzBlur
layout(local_size_x = 8, local_size_y = 8) in;
void main() { Clear(); }
#kernel CSVertBlur
layout(local_size_x = 8, local_size_y = 8) in;
void main() { Clear(); }
#kernel CSMainOther
layout(local_size_x = 8, local_size_y = 8) in;
void main() { Clear(); }
)");
    PoseAsGpu("llvmpipe");
    const gfx::Texture source = MakeSource(16, 16, Noise);
    DebugLog::enable(true);
    for (const Measurement& measurement : Measurements()) {
        SCOPED_TRACE(measurement.name);
        // A new capture for each measurement keeps the first one's error out of the second's exact
        // comparison.
        LogCapture log;
        reads = 0;
        StepTheStopwatch();
        EXPECT_EQ(measurement.measure({noSource.get(), &source}), 0);
        // Only the start at 0 ms and the stop at 4 ms: the failed run gets no read of its own.
        EXPECT_EQ(reads, 2);
        // The name is a plain char pointer, so one side must be a std::string for the text to be
        // compared and not the addresses.
        const std::string kernel =
            measurement.name == std::string("blur") ? "CSHorzBlur" : "CSMainOther";
        EXPECT_EQ(log.Texts(LogChannel::Error),
                  std::vector<std::string>{"kernel '" + kernel +
                                           "' of compute program 'NoSource' uses no 'Source'"});
    }
}

}  // namespace
}  // namespace lumo::test
