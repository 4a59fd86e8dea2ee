/*
 * Checks the device description against the live GL context, then replaces it with an override and
 * takes it back. The tests read it through the same global getter, so an override left in place
 * would show up in later readers. Expectations on memory depend on which driver is running.
 */
#include <gtest/gtest.h>

#include "engine/gfx/DeviceInfo.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

class DeviceInfoGLTest : public test::GLFixture {};

TEST_F(DeviceInfoGLTest, RealDeviceReportsItsGLES32Context) {
    const DeviceInfo& device = GetDeviceInfo();
    EXPECT_FALSE(device.graphicsDeviceVendor.empty());
    EXPECT_FALSE(device.graphicsDeviceName.empty());
    EXPECT_TRUE(device.graphicsDeviceVersion.starts_with("OpenGL ES 3.2"))
        << device.graphicsDeviceVersion;
    EXPECT_EQ(device.graphicsShaderLevel, 50);
    EXPECT_TRUE(device.supportsComputeShaders);
    EXPECT_TRUE(device.supportsShadows);
    EXPECT_GT(device.systemMemorySize, 0);
    // Ties the test to Linux hosts.
    EXPECT_NE(device.operatingSystem.find("Linux"), std::string::npos) << device.operatingSystem;
    EXPECT_EQ(device.systemLanguage.size(), 2u) << device.systemLanguage;
    EXPECT_TRUE(SupportsRenderTargetFormat(TextureFormat::RGBA8));
    EXPECT_TRUE(SupportsRenderTargetFormat(TextureFormat::Depth24));
}

// Nothing is made up: a size comes with the query that gave it. llvmpipe answers none of the
// memory queries over EGL; it rasterises in system memory, so that is its size.
TEST_F(DeviceInfoGLTest, GraphicsMemoryIsWhatTheDriverReports) {
    const DeviceInfo& device = GetDeviceInfo();
    if (device.graphicsDeviceName.find("llvmpipe") != std::string::npos) {
        EXPECT_EQ(device.graphicsMemorySource, "software renderer");
        EXPECT_TRUE(device.unifiedMemory);
        EXPECT_EQ(device.graphicsMemorySize, device.systemMemorySize);
    } else if (device.graphicsMemorySource.empty()) {
        // An empty source means no query answered, so the size has to stay 0 rather than be a
        // guess.
        EXPECT_EQ(device.graphicsMemorySize, 0);
    } else {
        EXPECT_GT(device.graphicsMemorySize, 0) << device.graphicsMemorySource;
    }
}

TEST_F(DeviceInfoGLTest, OverridePosesAsAnotherDeviceUntilCleared) {
    // Copied as a string, so the comparison at the end does not depend on what the getter's
    // reference shows by then.
    const std::string realName = GetDeviceInfo().graphicsDeviceName;
    // Starts from the real values, so fields not changed below stay plausible.
    DeviceInfo phone = GetDeviceInfo();
    phone.graphicsDeviceVendor = "Qualcomm";
    phone.graphicsDeviceName = "Adreno (TM) 640";
    phone.systemMemorySize = 1024;
    SetDeviceOverride(phone);
    EXPECT_EQ(GetDeviceInfo().graphicsDeviceVendor, "Qualcomm");
    EXPECT_EQ(GetDeviceInfo().graphicsDeviceName, "Adreno (TM) 640");
    EXPECT_EQ(GetDeviceInfo().systemMemorySize, 1024);
    // The checks above are EXPECT, not ASSERT, so a mismatch still reaches this call and the
    // override is lifted.
    SetDeviceOverride(std::nullopt);
    EXPECT_EQ(GetDeviceInfo().graphicsDeviceName, realName);
}

}  // namespace
}  // namespace lumo::gfx
