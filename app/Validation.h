#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/ValidationResult.h"
#include "scene_benchmark/RunObserver.h"

namespace lumo::player {

// The validation pass: both 3D scenes, each through its loading scene so that its quality level
// applies, in a deterministic run of TILES tiles. It observes the run in place of the measuring
// recorder and keeps CAPTURED_TILES of each scene, shrunk to 480x270, then compares them with
// the golden frames "<scene>-tile<NN>.png" of a folder, or writes them there.
class ValidationPass final : public Kestrum::Benchmark::RunObserver {
public:
    static constexpr int32_t TILES = 12;
    static constexpr std::array<int32_t, 3> CAPTURED_TILES{0, 5, 11};
    static constexpr std::array<std::string_view, 2> SCENES{"Brinefall", "Saltmere"};
    static constexpr std::string_view FIRST_SCENE = "LoadingBrinefall";
    static constexpr int FRAME_WIDTH = 480;
    static constexpr int FRAME_HEIGHT = 270;

    // Sets up the deterministic run of both scenes and observes it until destroyed, when the
    // load type is put back.
    // `write`: write the frames into goldenDirectory instead of comparing.
    ValidationPass(std::string goldenDirectory, bool write);
    ~ValidationPass() override;
    ValidationPass(const ValidationPass&) = delete;
    ValidationPass& operator=(const ValidationPass&) = delete;

    // Every frame of both scenes is captured.
    bool Complete() const { return frames.size() == SCENES.size() * CAPTURED_TILES.size(); }
    // Compares or writes what was captured (a frame never rendered fails) and prints each
    // scene's verdict. Throws naming the file when a frame cannot be written.
    ValidationResult Finish(std::FILE* out) const;

    void PhaseStarted(std::string_view test, Phase phase) override;
    void TileRender(int32_t tileIndex, const lumo::gfx::RenderTarget& render) override;

private:
    struct Frame {
        std::string name;
        std::vector<std::uint8_t> rgba;  // FRAME_WIDTH x FRAME_HEIGHT, rows bottom-up
    };
    const Frame* Captured(const std::string& name) const;
    ValidatedFrame Compare(const std::string& name) const;

    std::string directory;
    bool write;
    int32_t previousLoadType;
    std::string scene;  // the scene whose tiles are coming
    std::vector<Frame> frames;
    std::vector<std::uint8_t> render;  // a whole tile, read back
};

}  // namespace lumo::player
