#include <gtest/gtest.h>

#include <string>

#include "app/DeviceProfile.h"

namespace {

using lumo::gfx::DeviceInfo;
using lumo::player::ApplyDeviceProfile;
using lumo::player::DeviceProfileError;

DeviceInfo Real() {
    DeviceInfo device;
    device.graphicsDeviceName = "llvmpipe (LLVM 15.0.6, 256 bits)";
    device.graphicsDeviceVendor = "Mesa/X.org";
    device.graphicsShaderLevel = 50;
    device.supportsComputeShaders = true;
    device.supportsShadows = true;
    device.systemMemorySize = 24000;
    return device;
}

TEST(DeviceProfile, GivenMembersReplaceTheRealOnesAndTheRestStay) {
    const DeviceInfo posed = ApplyDeviceProfile(
        R"({"graphicsDeviceName": "Mali-G76", "graphicsDeviceVendor": "ARM",
            "graphicsShaderLevel": 45, "supportsComputeShaders": false,
            "supportsShadows": false, "systemMemorySize": 2900, "deviceModel": "OPPO CPH2001", "systemLanguage": "zh"})",
        Real());
    EXPECT_EQ(posed.graphicsDeviceName, "Mali-G76");
    EXPECT_EQ(posed.graphicsDeviceVendor, "ARM");
    EXPECT_EQ(posed.graphicsShaderLevel, 45);
    EXPECT_FALSE(posed.supportsComputeShaders);
    EXPECT_FALSE(posed.supportsShadows);
    EXPECT_EQ(posed.systemMemorySize, 2900);
    EXPECT_EQ(posed.deviceModel, "OPPO CPH2001");
    EXPECT_EQ(posed.systemLanguage, "zh");
    EXPECT_EQ(posed.graphicsDeviceVersion, Real().graphicsDeviceVersion);
    EXPECT_EQ(ApplyDeviceProfile("{}", Real()).graphicsDeviceName, Real().graphicsDeviceName);
}

TEST(DeviceProfile, AnythingElseIsAnErrorThatSaysWhat) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"graphicsDeviceName": "Mali)", "not valid JSON"},
        {R"(["Mali-G76"])", "not a JSON object"},
        {R"({"gpu": "Mali-G76"})", "\"gpu\" is no member of the device information"},
        {R"({"graphicsShaderLevel": "50"})",
         "\"graphicsShaderLevel\" takes an integer, not \"50\""},
        {R"({"graphicsShaderLevel": 4.5})", "\"graphicsShaderLevel\" takes an integer, not 4.5"},
        {R"({"supportsComputeShaders": 1})",
         "\"supportsComputeShaders\" takes true or false, not 1"},
        {R"({"deviceName": null})", "\"deviceName\" takes a text, not null"},
        {R"({"systemMemorySize": 99999999999})",
         "\"systemMemorySize\" is out of range: 99999999999"},
    };
    for (const Case& c : cases) {
        try {
            ApplyDeviceProfile(c.json, Real());
            ADD_FAILURE() << c.json << " was taken";
        } catch (const DeviceProfileError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.json;
        }
    }
}

}  // namespace
