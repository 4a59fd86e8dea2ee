/*
 * Ends a run: the requests that undo its settings are issued first, and Quit comes last.
 */
#include "run/RestoreScreenAndQuit.h"

#include "engine/core/Application.h"
#include "engine/core/Settings.h"

namespace Kestrum::Benchmark {

void RestoreScreenAndQuit() {
    // 0 lifts the 20 frames a second that the welcome and loading scenes ask for.
    lumo::Application::SetTargetFrameRate(0);
    lumo::Application::SetSleepTimeout(lumo::SleepTimeout::SystemSetting);
    RequestStoredResolution();
    lumo::Application::Quit();
}

void RequestStoredResolution() {
    lumo::Screen::SetResolution(lumo::Settings::GetInt("scree_width", 0),
                                lumo::Settings::GetInt("scree_height", 0), true);
}

}  // namespace Kestrum::Benchmark
