#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace lumo {
class GameObject;
namespace ui {
class CanvasGroup;
}
}  // namespace lumo

// Fades the demo controls out when nobody has touched the screen or clicked for a while, and
// brings them back at the next touch or click.
class AutoHideUI : public lumo::Behaviour {
    LUMO_BEHAVIOUR(AutoHideUI)
public:
    lumo::ui::CanvasGroup* toFade = nullptr;
    float holdTime = 5.0f;  // seconds fully visible after the last touch
    float fadeTime = 1.0f;  // seconds of the fade-out
    // Deactivated once the controls have faded out; they are never activated again here.
    std::vector<lumo::GameObject*> onHideDisable;

    // While locked, the controls stay as they are; locking shows them and restarts the count.
    void LockUpdates(bool newLocked);
    // Keeps the controls visible for timeToHold seconds more than the hold time, from now.
    void HoldVisibility(float timeToHold);

protected:
    float currentTime = 0.0f;  // seconds since the last touch
    bool locked = false;

private:
    void Update();
    void Show();
};
