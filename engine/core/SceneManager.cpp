/*
 * Builds scenes step by step from registered builders and answers the AsyncOperation handles given
 * out for them. A load waits in the pending queue until Advance has run its steps and hands its
 * scene over; CompleteActivation then marks it done. Ids rise by one per load and the queue is
 * first in, first out, so the single number lastDone tells finished loads from the rest.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Error.h"

namespace lumo {

void SceneManager::Register(std::string sceneName, SceneBuilder builder) {
    LUMO_CHECK(builder, "scene '" + sceneName + "' needs a builder");
    builders[std::move(sceneName)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view sceneName) const {
    return builders.find(sceneName) != builders.end();
}

std::string_view SceneManager::ActiveSceneName() const {
    return active ? std::string_view(active->Name()) : std::string_view();
}

std::string_view SceneManager::LoadingSceneName() const {
    return pending.empty() ? std::string_view() : std::string_view(pending.front().scene->Name());
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view sceneName) {
    auto builder = builders.find(sceneName);
    LUMO_CHECK(builder != builders.end(),
               "cannot load scene '" + std::string(sceneName) + "': no such scene is registered");
    PendingLoad load;
    load.scene = std::make_unique<Scene>(std::string(sceneName));
    SceneContent content;
    // Runs at once but only collects steps. If it throws, nothing has been queued and no id used.
    builder->second(content);
    load.steps = std::move(content.steps);
    load.operationId = ++lastOperationId;
    pending.push_back(std::move(load));
    return AsyncOperation(this, lastOperationId);
}

std::unique_ptr<Scene> SceneManager::Advance() {
    if (pending.empty()) return nullptr;
    // Appending to a deque keeps references to its elements valid, so a step may request another
    // load meanwhile.
    PendingLoad& load = pending.front();
    if (load.nextStep < load.steps.size()) {
        building = load.scene.get();
        // Clears building even when the step throws.
        struct Reset {
            Scene*& building;
            ~Reset() { building = nullptr; }
        } reset{building};
        load.steps[load.nextStep++](*load.scene);
        load.progress = static_cast<float>(load.nextStep) / static_cast<float>(load.steps.size());
    }
    // A scene without steps gets here on its first call and is complete at once.
    if (load.nextStep < load.steps.size()) return nullptr;
    // The queue entry goes away below, so the id is kept here: Progress reports 1 while IsDone is
    // still false.
    activating = load.operationId;
    std::unique_ptr<Scene> ready = std::move(load.scene);
    pending.pop_front();
    return ready;
}

std::unique_ptr<Scene> SceneManager::ReplaceActive(std::unique_ptr<Scene> scene) {
    std::swap(active, scene);
    return scene;
}

void SceneManager::CompleteActivation() {
    // Ids start at 1, so 0 means that nothing is being activated.
    if (activating) lastDone = activating;
    activating = 0;
}

bool AsyncOperation::IsDone() const { return !owner || id <= owner->lastDone; }

float AsyncOperation::Progress() const {
    if (!owner || id <= owner->lastDone || id == owner->activating) return 1.0f;
    for (const SceneManager::PendingLoad& load : owner->pending)
        if (load.operationId == id) return load.progress;
    return 0.0f;  // dropped unfinished with its engine
}

}  // namespace lumo
