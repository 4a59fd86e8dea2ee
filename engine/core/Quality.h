#pragma once
#include <functional>
#include <string>
#include <vector>

namespace lumo {

enum class ShadowQuality { Disable, HardOnly, All };

// What one quality level asks of the renderer. The defaults make the level "Default".
struct QualityLevelSettings {
    ShadowQuality shadowQuality = ShadowQuality::All;
    int shadowResolution = 2048;
    float shadowDistance = 150.0f;
    // Slices of the shadow distance (view depth), 1 to 4, each with a map of that resolution.
    int shadowCascades = 4;
    // MSAA samples: 0, 2, 4 or 8.
    int antiAliasing = 0;
    bool anisotropicFiltering = true;
    float lodBias = 1.0f;
    int pixelLightCount = 4;
};

struct QualityLevel {
    std::string name;
    QualityLevelSettings settings;
};

// The quality levels the scene content defines, and the one in force. Names may repeat; the
// caller picks the first match.
class QualitySettings {
public:
    // Expensive changes are those that rebuild GPU objects, such as multisampled targets.
    using Listener = std::function<void(const QualityLevel& level, bool applyExpensiveChanges)>;

    static const std::vector<std::string>& Names();
    static const std::vector<QualityLevel>& Levels();
    static int GetQualityLevel();
    static const QualityLevelSettings& Current();

    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // Replaces the list and switches to its first level.
    static void SetLevels(std::vector<QualityLevel> levels);

    // Listeners hear every switch; the id removes one whose owner dies.
    static int AddChangeListener(Listener listener);
    static void RemoveChangeListener(int id);

    // One level named "Default", selected, and no listeners.
    static void ResetForTests();
};

}  // namespace lumo
