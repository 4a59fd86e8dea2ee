#pragma once
#include <string>
#include <string_view>

namespace lumo {
class Scene;
}

namespace lumo::player {

// --save-cubemap records the view around this scene's harbour probe.
inline constexpr std::string_view CUBEMAP_SCENE = "Saltmere";
inline constexpr std::string_view CUBEMAP_PROBE = "Harbour Probe";

// Renders the view from the probe's position, as the probe sees it (clip planes, clear, sky, its
// resolution), and saves it as a horizontal-cross PNG at path. Throws naming what failed: no
// probe in the scene, or the file.
void SaveProbeCubemap(Scene& scene, const std::string& path);

}  // namespace lumo::player
