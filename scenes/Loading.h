#pragma once

namespace lumo {
class SceneManager;
}

namespace scenes {

// "LoadingBrinefall" and "LoadingSaltmere": a title and the "Progress Bar".
void RegisterLoadingScenes(lumo::SceneManager& scenes);

}  // namespace scenes
