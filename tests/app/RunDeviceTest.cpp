/*
 * Checks that three outputs agree on which device did the work and which one the module decided
 * as: the JSON results, the text table and the HTML report. The same run and test record go
 * through all three for a posed and an unposed device, so only the device can account for a
 * difference between the cases.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/FinalTable.h"
#include "app/HtmlReport.h"
#include "app/ResultsFile.h"
#include "app/RunDevice.h"

namespace {

namespace fs = std::filesystem;
using lumo::player::RunDevice;
using lumo::player::TestRecord;

lumo::gfx::DeviceInfo Llvmpipe() {
    lumo::gfx::DeviceInfo device;
    device.graphicsDeviceVendor = "Mesa";
    device.graphicsDeviceName = "llvmpipe (LLVM 15.0.6, 256 bits)";
    device.graphicsDeviceVersion = "OpenGL ES 3.2 Mesa 22.3.6";
    device.operatingSystem = "Debian GNU/Linux 12";
    return device;
}

// Starts from two copies of the measured device and changes only the posed name and vendor, so the
// version and operating system stay equal on both sides. A mix-up of the two therefore shows in
// the name or the vendor.
RunDevice Posed() {
    RunDevice device{Llvmpipe(), Llvmpipe()};
    device.posedAs->graphicsDeviceName = "Mali-G76";
    device.posedAs->graphicsDeviceVendor = "ARM";
    return device;
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Under a device profile the results file, the final table and the report say what did the work
// and what the module decided as; without one, only the device itself.
TEST(RunDevice, APosedRunNamesTheMeasuredAndThePosedDeviceEverywhere) {
    struct Case {
        const char* name;
        RunDevice device;
        const char* deviceName;  // the results file's `device`: what the module decided as
        const char* line;
    };
    const Case cases[] = {
        {"posed", Posed(), "Mali-G76",
         "llvmpipe (LLVM 15.0.6, 256 bits) | OpenGL ES 3.2 Mesa 22.3.6 | Debian GNU/Linux 12 | "
         "posed as Mali-G76 (ARM)"},
        {"as it is",
         {Llvmpipe(), std::nullopt},
         "llvmpipe (LLVM 15.0.6, 256 bits)",
         "llvmpipe (LLVM 15.0.6, 256 bits) | OpenGL ES 3.2 Mesa 22.3.6 | Debian GNU/Linux 12"},
    };
    TestRecord blur;
    blur.name = "blurScore";
    blur.imageTest = true;
    blur.finished = true;
    const std::vector<TestRecord> tests = {blur};
    const lumo::player::RunDescription run{"1.0", {}, true, "", {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json results =
            nlohmann::json::parse(lumo::player::ResultsText(run, c.device, tests));
        // `device` follows the posed device when there is one, while `measuredOn` stays llvmpipe
        // in both cases.
        EXPECT_EQ(results["device"]["graphicsDeviceName"], c.deviceName);
        EXPECT_EQ(results["measuredOn"]["graphicsDeviceName"], "llvmpipe (LLVM 15.0.6, 256 bits)");
        EXPECT_EQ(results["measuredOn"]["graphicsDeviceVendor"], "Mesa");

        const std::string table = lumo::player::FinalTable(tests, c.device);
        // The newlines on both sides pin the whole line: in the unposed case a trailing "posed as"
        // part would break the match.
        EXPECT_NE(table.find(std::string("\ndevice: ") + c.line + "\n"), std::string::npos)
            << table;

        // The process id keeps test processes running at the same time out of each other's folder.
        // Both cases use the same path, so it is removed at the end of each pass.
        const fs::path folder =
            fs::temp_directory_path() / ("lumo-device-report-" + std::to_string(getpid()));
        lumo::player::WriteHtmlReport(folder.string(), run, c.device, tests);
        const std::string html = ReadText(folder / "index.html");
        // The closing tag does the work of the newline above: nothing may follow the device line
        // in its paragraph.
        EXPECT_NE(html.find(std::string("Device: ") + c.line + "</p>"), std::string::npos) << html;
        fs::remove_all(folder);
    }
}

}  // namespace
