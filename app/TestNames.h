#pragma once
#include <string>
#include <string_view>

namespace lumo::player {

// How the outputs name what ran for a person. An image test goes by its display name from the
// string tables with its score name beside it, "Fish-Eye Lens (fishEyeScore)"; a 3D scene by
// its own name.
std::string TestLabel(std::string_view test);
// The display name alone: the image test's from the string tables, else the test's name.
std::string DisplayName(std::string_view test);
// The image-test scene is "image tests"; every other scene goes by its name.
std::string_view SceneLabel(std::string_view scene);

}  // namespace lumo::player
