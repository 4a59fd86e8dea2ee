/*
 * Applies JSON device profiles to a made-up device description and checks what is replaced and
 * what is refused. ApplyDeviceProfile takes the text and the real values and returns a new
 * description; anything it cannot accept is thrown as a DeviceProfileError. The error tests
 * compare the full message, so they also fix how offending values are quoted, escaped and
 * shortened.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/DeviceProfile.h"

namespace {

using lumo::gfx::DeviceInfo;
using lumo::player::ApplyDeviceProfile;
using lumo::player::DeviceProfileError;

// Returns a new description on each call; members not set here keep their defaults. The set ones
// differ from the profile's values below, so a member that was not replaced shows.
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
    // Not named in the profile, so it must come through from the real device.
    EXPECT_EQ(posed.graphicsDeviceVersion, Real().graphicsDeviceVersion);
    // An object without members is a valid profile and changes nothing.
    EXPECT_EQ(ApplyDeviceProfile("{}", Real()).graphicsDeviceName, Real().graphicsDeviceName);
}

TEST(DeviceProfile, AnythingElseIsAnErrorThatSaysWhat) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Types are not converted: 4.5 is not cut to an integer, 1 is not true and null is not a text.
    // 99999999999 is an integer but exceeds the 32-bit maximum of 2147483647, so it gets a message
    // of its own. A repeated member is refused rather than letting one of the two win, and control
    // characters are escaped in the message even when they stand in a member's name.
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
        // A newline would forge a line of its own in the data file and the log.
        {R"({"graphicsDeviceName": "Mali\nonscreenfps=9999"})",
         "\"graphicsDeviceName\" takes a text of at most 256 bytes without control characters, "
         "not \"Mali\\nonscreenfps=9999\""},
        {R"({"deviceModel": "\u0085"})",
         "\"deviceModel\" takes a text of at most 256 bytes without control characters, not "
         "\"\\u0085\""},
        {R"({"graphicsDeviceName": "Mali-G76", "graphicsDeviceName": "Adreno (TM) 640"})",
         "\"graphicsDeviceName\" is given twice"},
        {R"({"gpu\u0007": 1})", "\"gpu\\x07\" is no member of the device information"},
    };
    for (const Case& c : cases) {
        try {
            ApplyDeviceProfile(c.json, Real());
            // Reached only if nothing was thrown; without it an accepted profile would pass
            // unnoticed.
            ADD_FAILURE() << c.json << " was taken";
        } catch (const DeviceProfileError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.json;
        }
    }
}

// Bounds that no real profile comes near: a long name, and nesting far past the limit, which
// used to overflow the stack; both refused, the nesting without recursion.
TEST(DeviceProfile, LongTextsAndDeepNestingAreRefused) {
    // One byte over the limit of 256; the check at the end shows that 256 are still accepted.
    const std::string longName = R"({"deviceName": ")" + std::string(257, 'x') + "\"}";
    const std::string deep =
        R"({"deviceName": )" + std::string(32700, '[') + std::string(32700, ']') + "}";
    // The object and 63 arrays make exactly 64 levels, which is allowed, so this one is parsed and
    // fails only because an array is not a text. Its value is 126 brackets long and is cut after
    // 80: 63 opening and 17 closing. For the long name the opening quote counts too, leaving 79
    // letters.
    const std::string deepEnough =
        R"({"deviceName": )" + std::string(63, '[') + std::string(63, ']') + "}";
    // Values in messages are cut to 80 bytes.
    const std::pair<std::string, std::string> cases[] = {
        {longName,
         "\"deviceName\" takes a text of at most 256 bytes without control characters, "
         "not \"" +
             std::string(79, 'x') + "..."},
        {deep, "nested deeper than 64 levels"},
        {deepEnough,
         "\"deviceName\" takes a text, not " + std::string(63, '[') + std::string(17, ']') + "..."},
    };
    for (const auto& [json, message] : cases) {
        try {
            ApplyDeviceProfile(json, Real());
            // Only the start of the JSON is shown, as one of the cases is over 65000 characters
            // long.
            ADD_FAILURE() << json.substr(0, 40) << " was taken";
        } catch (const DeviceProfileError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    // The size shows that a text at the limit is taken whole, not shortened.
    EXPECT_EQ(ApplyDeviceProfile(R"({"deviceName": ")" + std::string(256, 'x') + "\"}", Real())
                  .deviceName.size(),
              256u);
}

}  // namespace
