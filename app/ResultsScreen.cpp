/*
 * Lays out the scene that shows a run's results: a title, the table with one label per cell, the
 * overall score, the device and a hint on how to leave. RegisterResultsScreen stores the data with
 * the scene's builder, and Build runs as a content step when the scene is made. Build works
 * downwards with a single offset from the top edge, which every block lowers for the next.
 */
#include "app/ResultsScreen.h"

#include <array>
#include <string>
#include <utility>

#include "app/FinalTable.h"
#include "app/OverallScore.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "scenes/UiBuilder.h"

namespace lumo::player {

namespace {

constexpr glm::vec4 BACKGROUND{0.06f, 0.07f, 0.09f, 1.0f};
constexpr glm::vec4 HEADING{0.6f, 0.75f, 1.0f, 1.0f};
constexpr glm::vec4 CELL{0.95f, 0.96f, 1.0f, 1.0f};
constexpr float ROW_HEIGHT = 40.0f;
// One width per cell, in the order of the heading texts in Build; a new column needs a change in
// both places and in AddRow's array size and sum.
constexpr std::array<float, 6> COLUMN_WIDTHS{330, 110, 170, 150, 110, 390};

void AddRow(Scene& scene, GameObject& canvas, float top, const std::array<std::string, 6>& cells,
            const glm::vec4& color) {
    // Centres the table on the canvas. The widths add up to 1260, so the columns start at -630,
    // -300, -190, -20, 130 and 240, and the last one ends at 630.
    float left = -0.5f * (COLUMN_WIDTHS[0] + COLUMN_WIDTHS[1] + COLUMN_WIDTHS[2] +
                          COLUMN_WIDTHS[3] + COLUMN_WIDTHS[4] + COLUMN_WIDTHS[5]);
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const float width = COLUMN_WIDTHS[column];
        scenes::AddLabel(scene, "Cell", canvas,
                         {.anchor = {0.5f, 1.0f},
                          .pivot = {0.0f, 1.0f},
                          .position = {left, top},
                          .size = {width, ROW_HEIGHT}},
                         cells[column], 22, ui::TextAnchor::MiddleLeft)
            .color = color;
        left += width;
    }
}

void Build(Scene& scene, const std::vector<TestRecord>& tests, const RunDevice& device) {
    scenes::AddCamera(scene, BACKGROUND);
    GameObject& canvas = scenes::AddCanvas(scene);
    scenes::AddLabel(
        scene, "Title", canvas,
        {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0, -40}, .size = {1000, 60}},
        "lumo3d results", 40, ui::TextAnchor::UpperCenter)
        .color = CELL;
    // Offsets are measured from the top edge and grow more negative further down. With two tests
    // the heading is at -140, the rows at -180 and -220, the overall line at -280 and the device
    // at -340.
    float top = -140.0f;
    AddRow(scene, canvas, top, {"test", "score", "rate", "frames", "duration", "lowered by"},
           HEADING);
    for (const TableRow& row : TableRows(tests)) {
        top -= ROW_HEIGHT;
        AddRow(scene, canvas, top,
               {row.test, row.score, row.rate, row.frames, row.duration, row.lowered}, CELL);
    }
    top -= 1.5f * ROW_HEIGHT;
    scenes::AddLabel(scene, "Overall", canvas,
                     {.anchor = {0.5f, 1.0f},
                      .pivot = {0.5f, 1.0f},
                      .position = {0, top},
                      .size = {1180, ROW_HEIGHT}},
                     OverallLine(Overall(tests)), 24, ui::TextAnchor::MiddleCenter)
        .color = CELL;
    top -= 1.5f * ROW_HEIGHT;
    for (const auto& [name, text] : {std::pair{"Device", GpuText(device.measuredOn)},
                                     std::pair{"PosedAs", PosedText(device)}}) {
        // Without a device profile the posed text is empty; skipping it before the offset moves
        // leaves no blank row.
        if (text.empty()) continue;
        scenes::AddLabel(scene, name, canvas,
                         {.anchor = {0.5f, 1.0f},
                          .pivot = {0.5f, 1.0f},
                          .position = {0, top},
                          .size = {1180, ROW_HEIGHT}},
                         text, 20, ui::TextAnchor::MiddleCenter)
            .color = HEADING;
        top -= ROW_HEIGHT;
    }
    // Anchored to the bottom edge, unlike the rest, so its place does not depend on how many rows
    // the table has.
    scenes::AddLabel(scene, "Hint", canvas,
                     {.anchor = {0.5f, 0.0f},
                      .pivot = {0.5f, 0.0f},
                      .position = {0, 32},
                      .size = {1000, ROW_HEIGHT}},
                     "Escape or close the window to leave", 20, ui::TextAnchor::MiddleCenter)
        .color = HEADING;
}

}  // namespace

// Takes its data by value, so the screen shows the results as they stood at registration.
void RegisterResultsScreen(SceneManager& scenes, std::vector<TestRecord> tests, RunDevice device) {
    scenes.Register(RESULTS_SCREEN, [tests = std::move(tests),
                                     device = std::move(device)](SceneContent& content) {
        // The step refers to the copies held by the registered builder, so that builder must stay
        // alive and in place until the step has run.
        content.Step([&tests, &device](Scene& scene) { Build(scene, tests, device); });
    });
}

}  // namespace lumo::player
