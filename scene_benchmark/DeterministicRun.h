#pragma once
#include <cstdint>

namespace Kestrum::Benchmark {

// A run whose pictures come out the same every time, so that they can be checked against known
// ones. The host steps the engine's frame clock by FRAME_SECONDS; each 3D scene seeds the shared
// random generator as it wakes, leaves the screen at once, renders one tile per engine frame and
// stops after `tiles` of them. Nothing is scored, saved or registered; the next scene follows.
class DeterministicRun {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    static constexpr int32_t RANDOM_SEED = 60;

    // Tiles per scene; 0 is a measured run.
    static inline int32_t tiles = 0;

    static bool IsOn() { return tiles > 0; }
};

}  // namespace Kestrum::Benchmark
