// The hand-written GLES loop the engine's draw path is measured against.
#pragma once
#include <cstdint>
#include <span>

#include <benchmark/benchmark.h>
#include <glm/vec4.hpp>

#include "BenchClock.h"

namespace bench {

struct DrawResult {
    FrameCost cost;        // per frame, over the timed loop
    double covered = 0.0;  // share of the target's pixels not left at the background colour
};

// Each iteration draws state.range(0) cubes of DrawLayout into a 1920x1080 target, one program,
// plain uniforms and one glDrawElements per object, then waits for the GPU; in a GLES 3.2
// context of its own, without the engine.
DrawResult RawGLDraws(benchmark::State& state);

// Share of RGBA8 pixels that differ from the background, to show that two ways of drawing
// covered the same picture.
double CoveredShare(std::span<const std::uint8_t> rgba, const glm::vec4& background);

}  // namespace bench
