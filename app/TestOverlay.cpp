/*
 * Draws a band with the running 3D test's name and a status line over the screen. The constructor
 * builds the elements once in a private scene; Update then reads the recorder, refreshes the texts
 * and decides whether the band is shown, and Draw renders it only if the last Update said so.
 * Update must therefore come before Draw in a frame. The time left comes from the camera flight on
 * screen and from the summed tile times off screen.
 */
#include "app/TestOverlay.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "app/RunRecorder.h"
#include "engine/anim/CameraPath.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/GameController.h"
#include "scenes/UiBuilder.h"
#include "text_ui/Localization.h"

namespace lumo::player {
namespace {

using Kestrum::Benchmark::GameController;
using Kestrum::Benchmark::Localization;
using Kestrum::Benchmark::RunObserver;
using Kestrum::Benchmark::SceneSettings;
using Kestrum::Benchmark::TestingItem;

// Wide enough for the longest status line, and no wider: every pixel of it is drawn inside the
// span of a tile that shows the mosaic.
constexpr glm::vec2 BAND_SIZE{780.0f, 64.0f};
constexpr glm::vec4 BAND_COLOR{0.04f, 0.05f, 0.07f, 0.75f};
constexpr glm::vec4 TITLE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 STATUS_COLOR{0.7f, 0.82f, 1.0f, 1.0f};
// The live frame rate is the mean of this many of the latest averaged frames.
constexpr std::size_t RATE_FRAMES = 10;

std::string DisplayName(const std::string& test) {
    const std::string name = test == SceneSettings::SCENE_BRINEFALL
                                 ? Localization::GetString(TestingItem::TESTING_BRINEFALL)
                             : test == SceneSettings::SCENE_SALTMERE
                                 ? Localization::GetString(TestingItem::TESTING_SALTMERE)
                                 : std::string();
    return name.empty() ? test : name;
}

// The 0.0 makes the sum a double; starting from an int 0 would cut off the fraction at each step.
double SumMilliseconds(const std::vector<float>& times) {
    return std::accumulate(times.begin(), times.end(), 0.0);
}

}  // namespace

void WriteOverlayStatus(const TestRecord& test, double secondsLeft, std::string& status) {
    char line[160];
    // Rounds to the nearest second and stops at zero: 12.4 gives 12, 12.5 gives 13, and -3 gives
    // 0.
    const long left = static_cast<long>(std::max(secondsLeft, 0.0) + 0.5);
    if (test.phase == RunObserver::Phase::OffScreen) {
        const double measured = SumMilliseconds(test.tiles);
        // The rate counts time spent in tiles, not wall time: 40 tiles that took 2000 ms together
        // give 20.0 tiles/s. Before the first tile it is 0, which avoids a division by zero.
        const double perSecond = measured > 0.0 ? test.tiles.size() * 1000.0 / measured : 0.0;
        std::snprintf(line, sizeof line,
                      "off-screen: %dx%d tiles filling the mosaic | %zu measured | %.1f tiles/s | "
                      "%ld s left",
                      GameController::OFF_SCREEN_WIDTH, GameController::OFF_SCREEN_HEIGHT,
                      test.tiles.size(), perSecond, left);
    } else {
        // Limited to the frames there are, so that `end() - count` stays inside the vector. Ten
        // frames of 160 ms in total show as 62.5 fps; without any frame the rate is left out.
        const std::size_t count = std::min(test.onScreenFrames.size(), RATE_FRAMES);
        const double recent =
            std::accumulate(test.onScreenFrames.end() - count, test.onScreenFrames.end(), 0.0);
        if (count == 0 || recent <= 0.0)
            std::snprintf(line, sizeof line, "on-screen flight | %ld s left", left);
        else
            std::snprintf(line, sizeof line, "on-screen flight | %.1f fps | %ld s left",
                          count * 1000.0 / recent, left);
    }
    status.assign(line);
}

TestOverlay::TestOverlay() {
    root = &scene.CreateObject("Overlay");
    GameObject& band = scenes::AddElement(scene, "Band", *root,
                                          {.anchor = {0.0f, 1.0f},
                                           .pivot = {0.0f, 1.0f},
                                           .position = {0.0f, 0.0f},
                                           .size = BAND_SIZE});
    band.AddComponent<ui::Image>().color = BAND_COLOR;
    // Title and status stack inside the 64-high band: the title takes 4 to 36 from the top, the
    // status 36 to 60.
    title = &scenes::AddLabel(scene, "Title", band,
                              {.anchor = {0.0f, 1.0f},
                               .pivot = {0.0f, 1.0f},
                               .position = {16.0f, -4.0f},
                               .size = {BAND_SIZE.x - 16.0f, 32.0f}},
                              "", 24, ui::TextAnchor::MiddleLeft);
    title->color = TITLE_COLOR;
    status = &scenes::AddLabel(scene, "Status", band,
                               {.anchor = {0.0f, 1.0f},
                                .pivot = {0.0f, 1.0f},
                                .position = {16.0f, -36.0f},
                                .size = {BAND_SIZE.x - 16.0f, 24.0f}},
                               "", 18, ui::TextAnchor::MiddleLeft);
    status->color = STATUS_COLOR;
}

TestOverlay::~TestOverlay() = default;

void TestOverlay::Update(const RunRecorder& recorder) {
    const TestRecord* running = recorder.Running();
    shown = running && !running->imageTest;
    if (!shown) return;
    // The title is looked up only when the name changes. The flight belongs to the earlier test,
    // so it is dropped and searched for again.
    if (running->name != test) {
        test = running->name;
        title->text = DisplayName(test);
        flight = nullptr;
    }
    // Searches on each update of the on-screen phase until a camera path turns up, then keeps the
    // first one found.
    if (!flight && running->phase == RunObserver::Phase::OnScreen) {
        found.clear();
        Engine::FindObjectsOfType(found, false);
        if (!found.empty()) flight = found.front();
    }
    WriteOverlayStatus(*running, SecondsLeft(recorder, *running), status->text);
}

// Off screen, only measured tile time uses up the duration, so the countdown stands still between
// tiles. On screen it is what remains of the flight, or 0 while no flight is known. Saltmere takes
// the smaller of that and the fixed on-screen duration less the test's running time: with 20 s of
// flight but 5 s of duration left, it shows 5.
double TestOverlay::SecondsLeft(const RunRecorder& recorder, const TestRecord& running) const {
    if (running.phase == RunObserver::Phase::OffScreen)
        return GameController::OFF_SCREEN_RENDERING_DURATION / 1000.0 -
               SumMilliseconds(running.tiles) / 1000.0;
    double left = flight ? flight->duration - flight->ElapsedTime() : 0.0;
    // Saltmere's flight is cut short.
    if (running.name == SceneSettings::SCENE_SALTMERE)
        left = std::min(left, GameController::ON_SCREEN_RENDERING_DURATION / 1000.0 -
                                  recorder.RunningSeconds());
    return left;
}

void TestOverlay::Draw() {
    if (shown) renderer.RenderRoot(*root);
}

}  // namespace lumo::player
