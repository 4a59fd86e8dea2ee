#include "app/PassTimer.h"

#include <algorithm>

namespace lumo::player {

PassTimer::~PassTimer() {
    if (RenderPassObserver::Current() == this) RenderPassObserver::Set(nullptr);
}

void PassTimer::Start(std::vector<PassTimes>& phasePasses, std::vector<float>& phaseTiles) {
    passes = &phasePasses;
    tiles = &phaseTiles;
    tiles->reserve(reserved);
    tilesBegun = tilesCollected = 0;
    open = nullptr;
}

void PassTimer::TileStarting(const Camera& mainCamera) {
    main = &mainCamera;
    if (!Available() || tilesBegun - tilesCollected == TILES_IN_FLIGHT) return;  // far behind
    open = &frames[tilesBegun % TILES_IN_FLIGHT];
    open->spans = 0;
    open->overflowed = false;
    depth = 0;
    NextSpan({});
}

void PassTimer::NextSpan(std::string_view name) {
    if (!open || open->overflowed) return;
    if (open->spans > 0) open->timers[open->spans - 1].End();
    if (open->spans == SPANS) {
        open->overflowed = true;
        return;
    }
    open->names[open->spans] = name;
    open->timers[open->spans++].Begin();
}

void PassTimer::BeforePass(const Camera& camera, RenderPass, std::string_view name) {
    if (&camera != main) return;
    // Deeper than this, a pass counts in the one it is nested in.
    if (depth < NESTING) {
        enclosing[depth] = name;
        NextSpan(name);
    }
    ++depth;
}

void PassTimer::AfterPass(const Camera& camera, RenderPass) {
    if (&camera != main || depth == 0) return;
    if (--depth < NESTING) NextSpan(depth > 0 ? enclosing[depth - 1] : std::string_view{});
}

void PassTimer::MosaicDrawing() { NextSpan(MOSAIC_PASS); }

void PassTimer::MosaicDrawn() { NextSpan({}); }

void PassTimer::TileEnded() {
    if (!open) return;
    if (!open->overflowed) open->timers[open->spans - 1].End();
    open = nullptr;
    ++tilesBegun;
}

void PassTimer::Collect(bool wait) {
    while (tilesCollected < tilesBegun) {
        const Tile& tile = frames[tilesCollected % TILES_IN_FLIGHT];
        if (!wait && !tile.overflowed && !tile.timers[tile.spans - 1].ResultReady()) return;
        Read(tile);
        ++tilesCollected;
    }
}

void PassTimer::Read(const Tile& tile) {
    // Every span is read, so that a reused timer starts afresh; a spoilt one spoils the tile.
    std::array<float, SPANS> milliseconds{};
    bool spoilt = tile.overflowed;
    float whole = 0.0f;
    for (int i = 0; i < tile.spans; ++i) {
        const double seconds = tile.timers[i].Seconds();
        spoilt = spoilt || seconds < 0.0;
        milliseconds[i] = static_cast<float>(seconds * 1000.0);
        whole += milliseconds[i];
    }
    if (spoilt || tiles->size() >= reserved) return;
    tiles->push_back(whole);
    // A pass that runs twice in a tile (two effects of one type) counts once, with both times.
    for (int i = 0; i < tile.spans; ++i) {
        if (tile.names[i].empty()) continue;
        const auto earlier = std::find(tile.names.begin(), tile.names.begin() + i, tile.names[i]);
        if (earlier != tile.names.begin() + i) continue;
        float sum = 0.0f;
        for (int j = i; j < tile.spans; ++j)
            if (tile.names[j] == tile.names[i]) sum += milliseconds[j];
        Pass(tile.names[i]).milliseconds.push_back(sum);
    }
}

PassTimes& PassTimer::Pass(std::string_view name) {
    const auto found = std::find_if(passes->begin(), passes->end(),
                                    [name](const PassTimes& pass) { return pass.name == name; });
    if (found != passes->end()) return *found;
    // A new pass is met at most once a run for each name: its room is made then.
    PassTimes& pass = passes->emplace_back();
    pass.name = std::string(name);
    pass.milliseconds.reserve(reserved);
    return pass;
}

}  // namespace lumo::player
