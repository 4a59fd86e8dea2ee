#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/KeyCode.h"

namespace lumo {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};  // pixels from the bottom-left corner of the screen
    TouchPhase phase = TouchPhase::Began;
};

// Input state of the current frame. The player feeds it from its window before each frame;
// headless nothing feeds it and it stays idle. "Down" and "up" edges last for exactly one frame,
// and a press and release within one frame give both.
class Input {
public:
    // A press counts as held for its frame even when released before it: a tap is not lost.
    static bool GetKey(KeyCode key) { return Key(key).held || Key(key).pressed; }
    static bool GetKeyDown(KeyCode key) { return Key(key).pressed; }
    static bool GetKeyUp(KeyCode key) { return Key(key).released; }

    // Button 0 is the primary (left), 1 the secondary (right), 2 the middle button.
    static bool GetMouseButton(int button) { return GetKey(ButtonKey(button)); }
    static bool GetMouseButtonDown(int button) { return Key(ButtonKey(button)).pressed; }
    static bool GetMouseButtonUp(int button) { return Key(ButtonKey(button)).released; }
    // Pixels from the bottom-left corner of the screen.
    static glm::vec2 MousePosition() { return TheState().mouse; }

    // "Mouse X" and "Mouse Y": the pointer's movement since the last frame, in pixels, up and
    // right positive. Any other name is an error that names it.
    static float GetAxisRaw(std::string_view axis);

    // The fingers on the screen, and those lifted during this frame (phase Ended).
    static int TouchCount() { return TheState().touchCount; }
    static const Touch& GetTouch(int index);

    // The gyroscope turns the attitude only while enabled; without one it stays identity.
    static bool GyroAvailable() { return TheState().gyroAvailable; }
    static bool GyroEnabled() { return TheState().gyroEnabled; }
    static void SetGyroEnabled(bool enabled) { TheState().gyroEnabled = enabled; }
    // The device's orientation in its own right-handed frame, as the sensor reports it.
    static glm::quat GyroAttitude() { return TheState().gyroAttitude; }

    // Fed by the player, or scripted by tests.
    static void BeginFrame();
    static void SetKey(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down) { SetKey(ButtonKey(button), down); }
    static void SetMousePosition(glm::vec2 pixels) { TheState().mouse = pixels; }
    static void AddMouseMotion(glm::vec2 pixels) { TheState().mouseMotion += pixels; }
    // A finger touching down or moving to a place; then lifted.
    static void SetTouch(std::int64_t fingerId, glm::vec2 pixels);
    static void EndTouch(std::int64_t fingerId);
    static void SetGyroAvailable(bool available) { TheState().gyroAvailable = available; }
    // The sensor's turn since the last frame, in the device's frame.
    static void TurnGyro(glm::quat turn);
    static void SetGyroAttitude(glm::quat attitude) { TheState().gyroAttitude = attitude; }
    static void Reset();

    static constexpr int MOUSE_BUTTONS = 3;
    static constexpr int MAX_TOUCHES = 10;

private:
    struct Switch {
        bool held = false;
        bool pressed = false;
        bool released = false;
        void Set(bool down);
    };
    struct State {
        std::array<Switch, static_cast<int>(KeyCode::Count)> keys{};
        glm::vec2 mouse{0.0f};
        glm::vec2 mouseMotion{0.0f};
        std::array<Touch, MAX_TOUCHES> touches{};
        int touchCount = 0;
        bool gyroAvailable = false;
        bool gyroEnabled = false;
        glm::quat gyroAttitude{1.0f, 0.0f, 0.0f, 0.0f};
    };
    static State& TheState();
    static Switch& Key(KeyCode key) { return TheState().keys[static_cast<int>(key)]; }
    static KeyCode ButtonKey(int button);
    static Touch* FindTouch(std::int64_t fingerId);
};

}  // namespace lumo
