#pragma once
#include <cstdint>

namespace lumo {

// The keys and mouse buttons the engine knows, shared by the window that translates its
// platform's codes and the input state that answers for them. Letters and digits are
// consecutive, so a platform's ranges translate by offset.
enum class KeyCode : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    // clang-format on
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    // The primary (left), secondary (right) and middle mouse buttons.
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};

}  // namespace lumo
