/*
 * Writes a report from two made-up records, opens it in headless Chromium and checks what the
 * browser could show. A second page loads the report in a frame and puts its counts into the
 * title, which the test finds in the dumped DOM. The report's wording is then checked in the HTML
 * file itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/HtmlReport.h"
#include "engine/gfx/DeviceInfo.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using lumo::player::TestRecord;

// Fills every byte with 200, alpha included. The picture must hold width * height * 4 bytes; the
// cast comes first so that the whole product is computed as size_t.
TestRecord WithPicture(const char* name, bool imageTest, int width, int height) {
    TestRecord test;
    test.name = name;
    test.imageTest = imageTest;
    test.finished = true;
    test.score = 1234;
    test.pictureWidth = width;
    test.pictureHeight = height;
    test.picture.assign(static_cast<std::size_t>(width) * height * 4, 200);
    return test;
}

// A page beside the report that loads it and puts what it shows into its title: the images
// that decoded, of all, and the plots.
constexpr const char* CHECK_PAGE = R"(<!DOCTYPE html><html><head><title>pending</title></head>
<body><iframe id="report" src="index.html"></iframe><script>
const report = document.getElementById('report');
report.onload = () => {
  const page = report.contentDocument;
  const images = [...page.images];
  const shown = images.filter(i => i.complete && i.naturalWidth > 0).length;
  document.title = 'images ' + shown + '/' + images.length + ', plots ' +
                   page.querySelectorAll('svg polyline').length;
};
</script></body></html>)";

TEST(HtmlReport, OpensInAHeadlessBrowserWithEveryPictureAndPlot) {
    if (std::system("command -v chromium > /dev/null") != 0) GTEST_SKIP() << "no chromium";
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("lumo-report-" + std::to_string(getpid()));
    fs::remove_all(folder);
    TestRecord scene = WithPicture("Brinefall", false, 64, 36);
    // This series, the tiles and the blur's batch cycles are the three sample lists behind the
    // three plots expected below.
    scene.onScreenFrames = {16.0f, 17.5f, 16.2f, 30.0f};
    scene.tiles = {40.0f, 42.0f, 41.0f};
    scene.factors = {{"no bloom", 0.8f}, {"forward rendering path", 0.75f}};
    TestRecord blur = WithPicture("blurScore", true, 32, 18);
    blur.batchCycles = {12.0f, 16.0f};
    const std::vector<TestRecord> tests = {scene, blur};
    lumo::player::WriteHtmlReport(folder.string(), {"1.0", {}, false, "killed <early>", {}},
                                  {lumo::gfx::GetDeviceInfo(), std::nullopt}, tests);
    // The page must lie beside index.html, as its frame names the report by a relative path.
    std::ofstream(folder / "check.html") << CHECK_PAGE;

    // Without the file access flag the page could not read the framed report, since Chromium
    // treats file URLs as separate origins. Stderr is merged in so that the search for net::ERR_
    // sees the browser's log.
    const lumo::test::CommandResult browser = lumo::test::RunCommand(
        "chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files "
        "--enable-logging=stderr --user-data-dir=" +
        (folder / "profile").string() + " --virtual-time-budget=10000 --dump-dom file://" +
        (folder / "check.html").string() + " 2>&1");
    EXPECT_EQ(browser.exitCode, 0) << browser.output;
    // The title stays "pending" if the frame's load handler never ran.
    EXPECT_NE(browser.output.find("<title>images 2/2, plots 3</title>"), std::string::npos)
        << browser.output;
    EXPECT_EQ(browser.output.find("net::ERR_"), std::string::npos) << browser.output;
    const std::string html =
        lumo::test::RunCommand("cat " + (folder / "index.html").string()).output;
    EXPECT_NE(html.find("no bloom x0.80, forward rendering path x0.75"), std::string::npos);
    EXPECT_NE(html.find("incomplete: killed &lt;early&gt;"), std::string::npos);
    // The checks above are EXPECTs, which carry on after a failure, so the folder is still
    // removed.
    fs::remove_all(folder);
}

}  // namespace
