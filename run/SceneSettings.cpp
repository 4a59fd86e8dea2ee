/*
 * Works out the next scene from the active one and the LoadType bits, and maps a quality name to
 * its level. With LoadType 3 the chain is Welcome, LoadingBrinefall, Brinefall, LoadingSaltmere,
 * Saltmere, PhysX and back to Welcome.
 */
#include "run/SceneSettings.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Quality.h"

namespace Kestrum::Benchmark {
namespace {

// One matching bit is enough.
bool HasAny(int32_t bits) { return (SceneSettings::LoadType & bits) != 0; }

}  // namespace

std::optional<std::string_view> SceneSettings::GetNextSceneName() {
    const std::string_view active = lumo::Engine::Current().Scenes().ActiveSceneName();
    if (active == SCENE_WELCOME) {
        // The order decides: when both 3D bits are set, Brinefall goes first, and Saltmere follows
        // from the Brinefall case below.
        if (HasAny(LOADTYPE_BRINEFALL)) return SCENE_LOADINGBRINEFALL;
        if (HasAny(LOADTYPE_SALTMERE)) return SCENE_LOADINGSALTMERE;
        if (HasAny(LOADTYPE_FISHEYE | LOADTYPE_BLUR | LOADTYPE_3DPHYSX)) return SCENE_PHYSX;
        // Reached when none of the five test bits is set, as with 256 alone.
        return std::nullopt;
    }
    if (active == SCENE_LOADINGSALTMERE) return SCENE_SALTMERE;
    // Once a 3D test has run, the image-test scene follows whatever the image-test bits say.
    if (active == SCENE_SALTMERE) return SCENE_PHYSX;
    if (active == SCENE_LOADINGBRINEFALL) return SCENE_BRINEFALL;
    if (active == SCENE_BRINEFALL)
        return HasAny(LOADTYPE_SALTMERE) ? SCENE_LOADINGSALTMERE : SCENE_PHYSX;
    if (active == SCENE_PHYSX) return SCENE_WELCOME;
    return std::nullopt;
}

void SceneSettings::ChangeQuality(std::string_view qualityName) {
    const std::vector<std::string>& names = lumo::QualitySettings::Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == qualityName) {
            lumo::QualitySettings::SetQualityLevel(static_cast<int>(i), true);
            return;
        }
    }
}

}  // namespace Kestrum::Benchmark
