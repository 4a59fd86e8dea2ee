/*
 * Two timers run side by side from Start: Update works out the bar from startTime, while
 * DelayedSleep waits on its own and ends the splash. Both read startDelay, but neither signals the
 * other.
 */
#include "text_ui/StartupInitialization.h"

#include <algorithm>
#include <cmath>

#include "behaviours/TimeOfDay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "text_ui/AutoHideUI.h"

namespace {
constexpr float FIRST_PERCENT = 90.0f;
constexpr float LAST_PERCENT = 100.0f;
}  // namespace

void StartupInitialization::Start() {
    splashScreen->GetGameObject().SetActive(true);
    // Set before activation, so code run by activating the object already finds this delay.
    timeOfDay->startDelay = startDelay;
    timeOfDay->GetGameObject().SetActive(true);
    uiVisibilityControls->HoldVisibility(startDelay);
    StartTask(DelayedSleep());
    startTime = static_cast<float>(lumo::Time::TimeSinceStart());
}

// With a delay of 5, 2.6 s gives trunc(5.2) + 90 = 95, a fill of 0.95.
void StartupInitialization::Update() {
    const float elapsed = static_cast<float>(lumo::Time::TimeSinceStart()) - startTime;
    // Whole percents; a delay of none fills the bar at once.
    const float percent =
        startDelay > 0.0f
            ? std::min(
                  std::trunc(elapsed * (LAST_PERCENT - FIRST_PERCENT) / startDelay) + FIRST_PERCENT,
                  LAST_PERCENT)
            : LAST_PERCENT;
    progressBar->fillAmount = percent / 100.0f;
}

lumo::Task StartupInitialization::DelayedSleep() {
    co_await lumo::WaitForSeconds{startDelay};
    // The interval is the whole process's: the scene hands the old one back as it unloads.
    const float previous = lumo::Time::FixedDeltaTime();
    lumo::Time::SetFixedDeltaTime(SPLASH_FIXED_DELTA_TIME);
    // Captures the old step by value, since this controller is destroyed before the scene unloads.
    GetGameObject().GetScene()->OnUnload([previous] { lumo::Time::SetFixedDeltaTime(previous); });
    lumo::Object::Destroy(&splashScreen->GetGameObject());
    // Comes last because the steps above still use this object's fields and scene.
    lumo::Object::Destroy(&GetGameObject());
}
