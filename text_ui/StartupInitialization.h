#pragma once
#include "engine/core/Behaviour.h"

class AutoHideUI;
class TimeOfDay;
namespace lumo::ui {
class Canvas;
class Image;
}  // namespace lumo::ui

// The demo scene's splash: shown while the scene starts, its bar rising from 90 % to 100 % over
// startDelay seconds, the time of day held back and the controls kept visible as long. Then the
// splash and this controller go, and the fixed step runs every 10 s until the scene unloads.
class StartupInitialization : public lumo::Behaviour {
    LUMO_BEHAVIOUR(StartupInitialization)
public:
    static constexpr float SPLASH_FIXED_DELTA_TIME = 10.0f;  // seconds

    float startDelay = 5.0f;  // seconds of scaled time
    TimeOfDay* timeOfDay = nullptr;
    lumo::ui::Canvas* splashScreen = nullptr;
    AutoHideUI* uiVisibilityControls = nullptr;
    lumo::ui::Image* progressBar = nullptr;  // its fill fraction is the bar

private:
    void Start();
    void Update();
    lumo::Task DelayedSleep();

    float startTime = 0.0f;  // the frame time when the splash started
};
