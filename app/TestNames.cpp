/*
 * Turns test and scene names into the labels people read, falling back to the given name where no
 * display name is found.
 */
#include "app/TestNames.h"

#include "image_tests/OnTestPhysX.h"
#include "run/SceneSettings.h"
#include "text_ui/Localization.h"

namespace lumo::player {

std::string DisplayName(std::string_view test) {
    using Kestrum::Benchmark::OnTestPhysX;
    const auto item = OnTestPhysX::ImageTestItem(test);
    std::string name = item ? Kestrum::Benchmark::Localization::GetString(*item) : std::string();
    return name.empty() ? std::string(test) : name;
}

std::string TestLabel(std::string_view test) {
    std::string name = DisplayName(test);
    return name == test ? name : name + " (" + std::string(test) + ")";
}

// The result may point into `scene`, so it must not outlive the caller's string.
std::string_view SceneLabel(std::string_view scene) {
    return scene == Kestrum::Benchmark::SceneSettings::SCENE_PHYSX ? "image tests" : scene;
}

}  // namespace lumo::player
