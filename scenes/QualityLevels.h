#pragma once

namespace scenes {

// The quality levels the scenes select by name: "Default" first, then one per 3D test.
void InstallQualityLevels();

}  // namespace scenes
