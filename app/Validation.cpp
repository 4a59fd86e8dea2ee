/*
 * Captures chosen tiles of two scenes during a benchmark run and holds them against golden PNG
 * files. The constructor changes global run settings and registers the object as observer, so it
 * has to live through the run. PhaseStarted then notes the scene, and TileRender reads back,
 * shrinks and stores its tiles under a name built from both. Finish looks the frames up by that
 * name to compare or write them.
 */
#include "app/Validation.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "app/FrameComparison.h"
#include "engine/core/Error.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/DeterministicRun.h"

namespace lumo::player {
namespace {

using Kestrum::Benchmark::DeterministicRun;
using Kestrum::Benchmark::SceneSettings;

// The name links a captured frame to its golden file: tile 5 of "Brinefall" gives
// "Brinefall-tile05".
std::string FrameName(std::string_view scene, int32_t tile) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", tile);
    return std::string(scene) + "-tile" + number;
}

}  // namespace

// The old load type is read in the initialiser list, before the body overwrites it.
ValidationPass::ValidationPass(std::string goldenDirectory, bool write)
    : directory(std::move(goldenDirectory)),
      write(write),
      previousLoadType(SceneSettings::LoadType) {
    DeterministicRun::tiles = TILES;
    SceneSettings::LoadType = SceneSettings::LOADTYPE_BRINEFALL | SceneSettings::LOADTYPE_SALTMERE;
    Kestrum::Benchmark::RunObserver::Set(this);
}

// The observer is unhooked so that the run cannot call a destroyed object. The tile count goes to
// 0, not to an earlier value.
ValidationPass::~ValidationPass() {
    Kestrum::Benchmark::RunObserver::Set(nullptr);
    DeterministicRun::tiles = 0;
    SceneSettings::LoadType = previousLoadType;
}

void ValidationPass::PhaseStarted(std::string_view test, Phase phase) {
    // TileRender is given an index but no scene, so the name has to be noted before the tiles
    // come.
    if (phase == Phase::OffScreen) scene = std::string(test);
}

void ValidationPass::TileRender(int32_t tileIndex, const lumo::gfx::RenderTarget& target) {
    if (std::find(CAPTURED_TILES.begin(), CAPTURED_TILES.end(), tileIndex) == CAPTURED_TILES.end())
        return;
    // Both sides must be the same multiple: 1920x1080 gives 1080 / 270 = 4 and 480 * 4 = 1920.
    LUMO_CHECK(target.Width() == FRAME_WIDTH * (target.Height() / FRAME_HEIGHT) &&
                   target.Height() % FRAME_HEIGHT == 0,
               "validation: " + target.Name() + " is " + std::to_string(target.Width()) + "x" +
                   std::to_string(target.Height()) + ", no whole multiple of 480x270");
    // Four bytes per pixel. The buffer is a member, so its memory serves the next tile too.
    render.resize(std::size_t(target.Width()) * target.Height() * 4);
    gfx::ReadPixels(target, render);
    frames.push_back({FrameName(scene, tileIndex), Shrink(render, target.Width(), target.Height(),
                                                          target.Height() / FRAME_HEIGHT)});
}

// The pointer leads into frames and holds until another frame is added.
const ValidationPass::Frame* ValidationPass::Captured(const std::string& name) const {
    const auto frame =
        std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.name == name; });
    return frame == frames.end() ? nullptr : &*frame;
}

ValidatedFrame ValidationPass::Compare(const std::string& name) const {
    const Frame* frame = Captured(name);
    if (!frame) return {name, 0.0, "not rendered"};
    const std::filesystem::path golden = std::filesystem::path(directory) / (name + ".png");
    gfx::PngImage image;
    // An unreadable golden frame becomes this frame's problem, so the remaining frames are still
    // compared.
    try {
        image = gfx::ReadPng(golden);
    } catch (const std::exception& error) {
        return {name, 0.0, std::string("no golden frame (") + error.what() + ")"};
    }
    if (image.width != FRAME_WIDTH || image.height != FRAME_HEIGHT)
        return {name, 0.0,
                "golden frame " + golden.string() + " is " + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + ", not 480x270"};
    return {name, Psnr(frame->rgba, image.rgba), {}};
}

ValidationResult ValidationPass::Finish(std::FILE* out) const {
    ValidationResult result{directory, write, {}};
    if (write) std::filesystem::create_directories(directory);
    // Walks the expected names instead of the captured frames, so a tile that never came is
    // reported.
    for (std::string_view sceneName : SCENES) {
        ValidatedScene& validated = result.scenes.emplace_back();
        validated.scene = std::string(sceneName);
        validated.valid = true;
        for (int32_t tile : CAPTURED_TILES) {
            const std::string name = FrameName(sceneName, tile);
            ValidatedFrame frame{name, 0.0, {}};
            if (!write) {
                frame = Compare(name);
            } else if (const Frame* captured = Captured(name)) {
                gfx::WritePng(std::filesystem::path(directory) / (name + ".png"), captured->rgba,
                              FRAME_WIDTH, FRAME_HEIGHT);
            } else {
                frame.problem = "not rendered";
            }
            // One failing frame makes the scene invalid for good: 41.0, 29.9 and 35.0 dB fail at
            // the second. When writing, psnr stays 0.0 and is not looked at.
            validated.valid =
                validated.valid && frame.problem.empty() && (write || frame.psnr >= PASSING_PSNR);
            validated.frames.push_back(std::move(frame));
        }
    }
    for (const std::string& line : VerdictLines(result))
        std::fprintf(out, "lumo3d: validation: %s\n", line.c_str());
    std::fflush(out);
    return result;
}

}  // namespace lumo::player
