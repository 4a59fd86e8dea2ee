#pragma once
#include <array>
#include <glm/glm.hpp>

namespace lumo {

enum class KeyCode { Escape, Space, Return, Left, Right, Up, Down, Count };

// Input state of the current frame. The player feeds it from its window before each frame;
// "down" and "up" edges last for exactly one frame.
class Input {
public:
    static bool GetKey(KeyCode key) { return Key(key).held; }
    static bool GetKeyDown(KeyCode key) { return Key(key).pressed; }
    static bool GetKeyUp(KeyCode key) { return Key(key).released; }

    // Button 0 is the primary (left) button.
    static bool GetMouseButton(int button) { return Button(button).held; }
    static bool GetMouseButtonDown(int button) { return Button(button).pressed; }
    static bool GetMouseButtonUp(int button) { return Button(button).released; }
    // Pixels from the bottom-left corner of the screen.
    static glm::vec2 MousePosition() { return TheState().mouse; }

    // Fed by the player.
    static void BeginFrame();
    static void SetKey(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(glm::vec2 pixels) { TheState().mouse = pixels; }
    static void Reset();

    static constexpr int MOUSE_BUTTONS = 3;

private:
    struct Switch {
        bool held = false;
        bool pressed = false;
        bool released = false;
        void Set(bool down);
    };
    struct State {
        std::array<Switch, static_cast<int>(KeyCode::Count)> keys{};
        std::array<Switch, MOUSE_BUTTONS> buttons{};
        glm::vec2 mouse{0.0f};
    };
    static State& TheState();
    static Switch& Key(KeyCode key) { return TheState().keys[static_cast<int>(key)]; }
    static Switch& Button(int button) { return TheState().buttons.at(button); }
};

}  // namespace lumo
