#pragma once
#include <array>
#include <cstdint>

namespace lumo::gfx {

enum class Key : std::uint8_t { Unknown, Escape, Space, Return, Backspace, Left, Right, Up, Down };

struct KeyEvent {
    Key key = Key::Unknown;
    std::int32_t code = 0;  // the SDL keycode, for keys the enum does not name
    bool down = false;
};

inline constexpr int MAX_KEY_EVENTS = 16;

// What happened since the last PollEvents. The mouse fields keep their state across polls.
struct WindowEvents {
    bool quitRequested = false;
    bool focusLost = false;
    bool focusGained = false;
    bool minimised = false;
    bool restored = false;
    int keyEventCount = 0;  // further key events of one poll are dropped
    std::array<KeyEvent, MAX_KEY_EVENTS> keyEvents{};
    int mouseX = 0;  // pixels from the window's top-left
    int mouseY = 0;
    bool mouseLeftDown = false;
    // A press during this poll, so that a click shorter than a frame is not lost.
    bool mouseLeftPressed = false;

    // Clears what PollEvents reports once.
    void BeginPoll() {
        quitRequested = focusLost = focusGained = minimised = restored = false;
        mouseLeftPressed = false;
        keyEventCount = 0;
    }
};

}  // namespace lumo::gfx
