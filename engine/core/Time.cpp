/*
 * Checks and stores the time scale and the fixed step: a scale of 0 is accepted, a step of 0 is
 * not, and NaN fails both conditions.
 */
#include "engine/core/Time.h"

#include <string>

#include "engine/core/Error.h"

namespace lumo {

void Time::SetTimeScale(float scale) {
    LUMO_CHECK(scale >= 0.0f,
               "time scale must not be negative (got " + std::to_string(scale) + ")");
    state.timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    LUMO_CHECK(seconds > 0.0f,
               "fixed-step interval must be positive (got " + std::to_string(seconds) + ")");
    state.fixedDeltaTime = seconds;
}

}  // namespace lumo
