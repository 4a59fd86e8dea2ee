#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace lumo {

// The objects of one loaded (or loading) scene. A scene owns its objects; they die with it.
class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name; }
    // False while the scene is still being built by an asynchronous load.
    bool IsLoaded() const { return loaded; }

    GameObject& CreateObject(std::string objectName);
    const std::vector<std::shared_ptr<GameObject>>& Objects() const { return objects; }
    // The first active object with that name; "A/B" walks from a root object named A.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;

    // Runs when the scene unloads, after its objects are destroyed, the last added first: how
    // something that changed a process-wide setting for this scene hands it back.
    void OnUnload(std::function<void()> action) { unloadActions.push_back(std::move(action)); }

    // Every instance of T on this scene's objects, those on inactive objects only when asked.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& object : objects)
            if (!object->IsDestroyed() && (includeInactive || object->ActiveInHierarchy()))
                object->GetComponents(out);
    }

private:
    friend class Engine;
    friend class SceneManager;
    // Moves the destroyed objects out to `graveyard`, whose owner frees them once nothing
    // refers to them any more.
    void ForgetDestroyed(std::vector<std::shared_ptr<GameObject>>& graveyard);

    std::string name;
    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<std::function<void()>> unloadActions;
    bool loaded = false;
};

}  // namespace lumo
