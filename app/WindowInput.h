#pragma once
#include "engine/gfx/WindowEvents.h"

namespace lumo::player {

// Hands the window's events of one poll to Input: keys and buttons in the order they came, the
// pointer and its motion, touches and the gyroscope. Call after Input::BeginFrame.
void FeedInput(const gfx::WindowEvents& events);

}  // namespace lumo::player
