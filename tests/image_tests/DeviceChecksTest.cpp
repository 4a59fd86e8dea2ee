/*
 * Checks the rules that pick a rendering path from what the device reports about itself. Each
 * parameterised test fills a fresh DeviceInfo from its table row, installs it as the override and
 * asks OnTestPhysX for its verdicts. The override outlives the test body, so both fixtures clear
 * it when they are destroyed. ApiLevel is plain string parsing and needs no device.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/DeviceInfo.h"
#include "image_tests/DeviceChecks.h"
#include "image_tests/OnTestPhysX.h"

namespace {

using Kestrum::Benchmark::OnTestPhysX;

struct Gpu {
    const char* name;
    bool compute;  // the device has compute shaders
    // Expected from IsSpecificDevice.
    bool specific;
    // Expected from IsRunComputeShaders.
    bool computePath;
};

class PathByGpu : public ::testing::TestWithParam<Gpu> {
protected:
    // Clearing it in the destructor works even when a check has failed, so no later test sees the
    // made-up GPU.
    ~PathByGpu() override { lumo::gfx::SetDeviceOverride(std::nullopt); }
};

TEST_P(PathByGpu, FamiliesAndModelsChooseComputeOrFragment) {
    lumo::gfx::DeviceInfo device;
    device.graphicsDeviceName = GetParam().name;
    device.supportsComputeShaders = GetParam().compute;
    lumo::gfx::SetDeviceOverride(device);
    EXPECT_EQ(OnTestPhysX::IsSpecificDevice(), GetParam().specific);
    EXPECT_EQ(OnTestPhysX::IsRunComputeShaders(), GetParam().computePath);
}

// The first three rows have compute shaders but are singled out by model and go to the fragment
// path. Mali-G76 appears twice with only the compute flag changed, which flips the path. The last
// three are not singled out and have compute, yet still take the fragment path because of their
// GPU family.
INSTANTIATE_TEST_SUITE_P(
    Gpus, PathByGpu,
    ::testing::Values(Gpu{"Adreno (TM) 506", true, true, false},
                      Gpu{"Adreno (TM) 330", true, true, false},
                      Gpu{"Mali-T720", true, true, false},
                      Gpu{"Adreno (TM) 640", true, false, true}, Gpu{"Mali-G76", true, false, true},
                      Gpu{"Xclipse 920", true, false, true}, Gpu{"Mali-G76", false, false, false},
                      Gpu{"PowerVR Rogue GE8320", true, false, false},
                      Gpu{"NVIDIA Tegra X1", true, false, false},
                      Gpu{"llvmpipe (LLVM 15.0.6, 256 bits)", true, false, false}));

struct Phone {
    const char* gpu;
    const char* model;
    const char* name;
    const char* os;
    int memory;
    bool replaced;      // IsAppointDevice(false)
    bool fragmentBlur;  // IsAppointDevice(true)
};

class AppointDevice : public ::testing::TestWithParam<Phone> {
protected:
    ~AppointDevice() override { lumo::gfx::SetDeviceOverride(std::nullopt); }
};

TEST_P(AppointDevice, OnlyTheNamedModelsAreSingledOut) {
    const Phone& phone = GetParam();
    lumo::gfx::DeviceInfo device;
    device.graphicsDeviceName = phone.gpu;
    device.deviceModel = phone.model;
    device.deviceName = phone.name;
    device.operatingSystem = phone.os;
    device.systemMemorySize = phone.memory;
    lumo::gfx::SetDeviceOverride(device);
    EXPECT_EQ(OnTestPhysX::IsAppointDevice(false), phone.replaced);
    EXPECT_EQ(OnTestPhysX::IsAppointDevice(true), phone.fragmentBlur);
}

// Neighbouring rows isolate one condition. The first two phones differ only in Android version,
// API 22 against 23; the next two only in memory, 2800 against 3900; the last has the smaller
// memory again but another GPU.
INSTANTIATE_TEST_SUITE_P(
    Phones, AppointDevice,
    ::testing::Values(Phone{"Mali-T860", "OPPO R9m", "OPPO R9m", "Android OS 5.1 / API-22 (LMY47I)",
                            3000, true, false},
                      Phone{"Mali-T860", "OPPO R9m", "OPPO R9m", "Android OS 6.0 / API-23 (MRA58K)",
                            3000, false, false},
                      Phone{"Mali-G72 MP3", "OPPO CPH2001", "A12", "Android OS 10 / API-29 (QP1A)",
                            2800, false, true},
                      Phone{"Mali-G72 MP3", "OPPO CPH2001", "A12", "Android OS 10 / API-29 (QP1A)",
                            3900, false, false},
                      Phone{"Adreno (TM) 610", "OPPO CPH2001", "A12", "Android OS 10 / API-29",
                            2800, false, false}));

// Zero stands for every string without a usable level. Later dashes do not matter: "API-30
// (RP1A-200720)" still gives 30.
TEST(ApiLevel, TheTwoCharactersAfterTheFirstDash) {
    EXPECT_EQ(Kestrum::Benchmark::ApiLevel("Android OS 5.1 / API-22 (LMY47I)"), 22);
    EXPECT_EQ(Kestrum::Benchmark::ApiLevel("Android OS 11 / API-30 (RP1A-200720)"), 30);
    EXPECT_EQ(Kestrum::Benchmark::ApiLevel("Debian GNU/Linux 12 (bookworm)"), 0);  // no dash
    EXPECT_EQ(Kestrum::Benchmark::ApiLevel("API-2"), 0);                           // too short
    EXPECT_EQ(Kestrum::Benchmark::ApiLevel("API-x9"), 0);                          // not a number
    EXPECT_EQ(Kestrum::Benchmark::ApiLevel("API--22"), 0);  // the second piece is empty
}

}  // namespace
