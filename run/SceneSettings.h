#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrum::Benchmark {

// The run's fixed scene chain and its process-wide load type. Only GetNextSceneName knows the
// order of the scenes.
class SceneSettings {
public:
    static constexpr std::string_view SCENE_WELCOME = "Welcome";
    static constexpr std::string_view SCENE_LOADINGSALTMERE = "LoadingSaltmere";
    static constexpr std::string_view SCENE_SALTMERE = "Saltmere";
    static constexpr std::string_view SCENE_LOADINGBRINEFALL = "LoadingBrinefall";
    static constexpr std::string_view SCENE_BRINEFALL = "Brinefall";
    static constexpr std::string_view SCENE_PHYSX = "PhysX";
    static constexpr std::string_view QUALITY_BRINEFALL = "Brinefall";
    static constexpr std::string_view QUALITY_SALTMERE = "Saltmere";

    static constexpr int32_t LOADTYPE_SALTMERE = 1;
    static constexpr int32_t LOADTYPE_BRINEFALL = 2;
    static constexpr int32_t LOADTYPE_FISHEYE = 4;
    static constexpr int32_t LOADTYPE_BLUR = 8;
    static constexpr int32_t LOADTYPE_3DPHYSX = 16;
    static constexpr int32_t LOADTYPE_RESET_SCORE = 128;
    static constexpr int32_t LOADTYPE_DEBUG = 256;
    static constexpr int32_t LOADTYPE_AUTORUN = 512;
    static constexpr int32_t LOADTYPE_ALL = 127;

    // The host replaces it when the welcome scene starts on Android.
    static inline int32_t LoadType = LOADTYPE_ALL;

    // The scene that follows the active one under LoadType; none ends the chain.
    static std::optional<std::string_view> GetNextSceneName();
    // Selects the first quality level of that name; an unknown name changes nothing.
    static void ChangeQuality(std::string_view qualityName);
};

}  // namespace Kestrum::Benchmark
