/*
 * Derives a width from the screen's current aspect and requests it with the configured height.
 */
#include "text_ui/Resolution.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Error.h"

void Resolution::Awake() {
    // Comes before the division, which needs a nonzero height.
    LUMO_CHECK(lumo::Screen::Height() > 0, "the screen has no height (" +
                                               std::to_string(lumo::Screen::Width()) +
                                               " x 0), so it has no aspect to keep");
    aspect = static_cast<float>(lumo::Screen::Width()) / static_cast<float>(lumo::Screen::Height());
    // The cast drops the fraction: 1366 x 768 at height 1080 gives 1920.9, so 1920.
    lumo::Screen::SetResolution(static_cast<int>(aspect * static_cast<float>(height)), height, true,
                                PREFERRED_REFRESH_RATE);
}
