#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/KeyCode.h"

namespace lumo::gfx {

// A key or mouse button going down or up.
struct KeyEvent {
    KeyCode key = KeyCode::Count;
    bool down = false;
};

struct TouchEvent {
    enum class Kind : std::uint8_t { Down, Move, Up };
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};  // pixels from the bottom left
    Kind kind = Kind::Down;
};

inline constexpr int MAX_KEY_EVENTS = 32;
inline constexpr int MAX_TOUCH_EVENTS = 32;

// What happened since the last PollEvents. The pointer and the gyroscope's presence keep their
// state across polls; the rest is what this poll saw, in order. Events past an array's end are
// dropped.
struct WindowEvents {
    bool quitRequested = false;
    bool focusLost = false;
    bool focusGained = false;
    bool minimised = false;
    bool restored = false;
    int keyEventCount = 0;
    std::array<KeyEvent, MAX_KEY_EVENTS> keyEvents{};
    glm::vec2 pointer{0.0f};        // pixels from the window's bottom left
    glm::vec2 pointerMotion{0.0f};  // pixels moved during this poll, up and right positive
    int touchEventCount = 0;        // a finger's moves within one poll come as one event
    std::array<TouchEvent, MAX_TOUCH_EVENTS> touchEvents{};
    bool gyroAvailable = false;
    glm::quat gyroTurn{1.0f, 0.0f, 0.0f, 0.0f};  // the device's turn during this poll

    // Clears what PollEvents reports once.
    void BeginPoll() {
        quitRequested = focusLost = focusGained = minimised = restored = false;
        keyEventCount = touchEventCount = 0;
        pointerMotion = glm::vec2(0.0f);
        gyroTurn = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
};

}  // namespace lumo::gfx
