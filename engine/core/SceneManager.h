#pragma once
#include <deque>
#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace lumo {

// What a scene builder fills: steps that build the scene, run one per frame while it loads,
// so the load shows real progress and the frames keep coming.
class SceneContent {
public:
    using BuildStep = std::function<void(Scene&)>;
    void Step(BuildStep step) { steps.push_back(std::move(step)); }

private:
    friend class SceneManager;
    std::vector<BuildStep> steps;
};

using SceneBuilder = std::function<void(SceneContent&)>;

class SceneManager {
public:
    void Register(std::string sceneName, SceneBuilder builder);
    bool IsRegistered(std::string_view sceneName) const;

    // Starts building the scene; when it is complete it replaces the active scene at the start
    // of a frame. Loads requested while one is under way follow in order.
    AsyncOperation LoadSceneAsync(std::string_view sceneName);

    Scene* ActiveScene() const { return active.get(); }
    // Empty before the first scene is active.
    std::string_view ActiveSceneName() const;
    // The scene a build step is filling right now, if any.
    Scene* SceneBeingBuilt() const { return building; }
    // The scene the oldest load under way builds; empty when none is.
    std::string_view LoadingSceneName() const;

private:
    friend class Engine;
    friend class AsyncOperation;
    struct PendingLoad {
        std::unique_ptr<Scene> scene;
        std::vector<SceneContent::BuildStep> steps;
        std::size_t nextStep = 0;
        uint64_t operationId = 0;
        float progress = 0.0f;
    };
    // Runs one build step of the oldest load; returns it once it is complete.
    std::unique_ptr<Scene> Advance();
    void CompleteActivation();
    std::unique_ptr<Scene> ReplaceActive(std::unique_ptr<Scene> scene);

    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::deque<PendingLoad> pending;
    // Loads finish in the order they were asked for: operations up to lastDone are done, and
    // the one being activated has all its steps run.
    uint64_t lastOperationId = 0;
    uint64_t lastDone = 0;
    uint64_t activating = 0;
    std::unique_ptr<Scene> active;
    Scene* building = nullptr;
};

}  // namespace lumo
