/*
 * Numbers the score groups from 100 to 114, clear of the test items' 1 to 31, so that no number
 * stands for both a group and an item.
 */
#pragma once
#include <cstdint>

namespace Kestrum::Benchmark {

// The suite's score groups.
enum class ScoreItem : int32_t {
    SCORE_RAM = 100,
    SCORE_CPU_MATH = 101,
    SCORE_CPU_APP = 102,
    SCORE_CPU_MULTI = 103,
    SCORE_UX_SECURE = 104,
    SCORE_UX_DATA = 105,
    SCORE_UX_GAME = 106,
    SCORE_UX_IMG = 107,
    SCORE_UX_IO = 108,
    SCORE_UX_UI = 109,
    SCORE_3D_FERNHOLLOW = 110,
    SCORE_3D_BRINEFALL = 111,
    SCORE_3D_SALTMERE = 112,
    SCORE_3D_CINDERMILL = 113,
    SCORE_TOTAL = 114,
};

}  // namespace Kestrum::Benchmark
