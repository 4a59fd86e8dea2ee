#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/GpuTimer.h"
#include "engine/render/RenderPassObserver.h"

namespace lumo::player {

// The GPU times of one pass of the main camera's render, one a tile it ran in.
struct PassTimes {
    std::string name;  // PassName, an effect's type name, or MOSAIC_PASS
    std::vector<float> milliseconds;
};

// The tile's render drawn into the mosaic.
inline constexpr std::string_view MOSAIC_PASS = "mosaic";

// Times each tile as back-to-back GL_TIME_ELAPSED spans (such spans cannot nest): one for each
// pass of the main camera's render and for the mosaic draw, and unnamed ones between them, so
// the spans add up to the whole tile. A pass nested in another of the main camera's takes its
// own span out of the outer one, which goes on after it. Spans are read some tiles later, when the
// GPU is past them, so that no tile waits for the GPU. Its timers are made once, with it.
class PassTimer final : public RenderPassObserver {
public:
    // Room is kept for `reserved` tiles a phase.
    explicit PassTimer(std::size_t reserved) : reserved(reserved) {}
    ~PassTimer() override;
    PassTimer(const PassTimer&) = delete;
    PassTimer& operator=(const PassTimer&) = delete;

    bool Available() const { return frames.front().timers.front().Available(); }

    // An off-screen phase starts: its pass records and the tiles' whole times go here, which
    // must stay put until the phase's last Collect.
    void Start(std::vector<PassTimes>& passes, std::vector<float>& tiles);
    // Around each tile; `main` is the camera whose passes are timed.
    void TileStarting(const Camera& main);
    void MosaicDrawing();
    void MosaicDrawn();
    void TileEnded();
    // The times the GPU is past, oldest first; with `wait`, all of them.
    void Collect(bool wait);

    void BeforePass(const Camera& camera, RenderPass pass, std::string_view name) override;
    void AfterPass(const Camera& camera, RenderPass pass) override;

private:
    // More spans than this in a tile (a camera with very many effects): the tile goes untimed.
    static constexpr int SPANS = 24;
    static constexpr int TILES_IN_FLIGHT = 6;
    static constexpr int NESTING = 4;
    struct Tile {
        std::array<gfx::GpuTimer, SPANS> timers;
        std::array<std::string_view, SPANS> names;  // empty: between passes
        int spans = 0;
        bool overflowed = false;
    };

    // Ends the open span and begins the next, named `name`.
    void NextSpan(std::string_view name);
    void Read(const Tile& tile);
    PassTimes& Pass(std::string_view name);

    std::vector<PassTimes>* passes = nullptr;
    std::vector<float>* tiles = nullptr;
    std::size_t reserved;
    std::array<Tile, TILES_IN_FLIGHT> frames;
    const Camera* main = nullptr;
    Tile* open = nullptr;                             // the tile being timed, if any
    std::array<std::string_view, NESTING> enclosing;  // the passes open now, outermost first
    int depth = 0;
    int64_t tilesBegun = 0;
    int64_t tilesCollected = 0;
};

}  // namespace lumo::player
