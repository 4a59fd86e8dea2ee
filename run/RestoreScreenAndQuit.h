#pragma once

namespace Kestrum::Benchmark {

// The one way the module ends the application: the platform's frame rate and sleep time-out
// come back, the resolution stored under "scree_width" x "scree_height" (0 when missing) is
// requested full screen, then the application quits.
void RestoreScreenAndQuit();
// Requests the resolution stored under "scree_width" x "scree_height" (0 when missing), full
// screen.
void RequestStoredResolution();

}  // namespace Kestrum::Benchmark
