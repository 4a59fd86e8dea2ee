/*
 * Creates and looks up scene objects, and keeps their components, active state and messages in
 * step with the engine. Components enter through Attach and leave the live list through Detach,
 * which parks them instead of freeing them. Active state flows down the tree: SetActive changes
 * the object's own flag, then RefreshActiveInHierarchy works out the combined one and tells the
 * behaviours of a loaded scene. Destruction walks the same tree, but only marks objects and queues
 * them with the engine.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace lumo {

GameObject::GameObject(std::string name, Scene& owner) : Object(std::move(name)), scene(&owner) {}

GameObject& GameObject::Create(std::string name) {
    SceneManager& scenes = Engine::Current().Scenes();
    // A scene being built wins over the active one, so objects made during a load land in the
    // scene that is loading.
    Scene* target = scenes.SceneBeingBuilt() ? scenes.SceneBeingBuilt() : scenes.ActiveScene();
    LUMO_CHECK(target, "cannot create object '" + name + "': no scene is active or being built");
    return target->CreateObject(std::move(name));
}

GameObject* GameObject::Find(std::string_view name) {
    Scene* scene = Engine::Current().Scenes().ActiveScene();
    return scene ? scene->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Scene* scene = Engine::Current().Scenes().ActiveScene();
    return scene ? scene->FindWithTag(tag) : nullptr;
}

void GameObject::SetLayer(int value) {
    LUMO_CHECK(value >= 0 && value < LAYER_COUNT,
               "object '" + Name() + "': layer " + std::to_string(value) + " is not 0..31");
    // Setting the same layer again leaves the counter alone, so caches of layers are not refreshed
    // for nothing.
    if (value == layer) return;
    layer = value;
    ++layerChanges;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    LUMO_CHECK(!IsDestroyPending(), "cannot add a component to destroyed object '" + Name() + "'");
    component->gameObject = this;
    Component& added = *component;
    components.push_back(std::move(component));
    auto* behaviour = dynamic_cast<Behaviour*>(&added);
    // The back pointer and list entry are in place by now, since activation may run code that
    // looks up the object or its components.
    if (behaviour && scene->IsLoaded() && activeInHierarchy) Engine::Current().Activate(*behaviour);
}

void GameObject::Detach(Component& component) {
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& held) { return held.get() == &component; });
    if (it == components.end()) return;
    // A Ref to a component shares ownership of the whole object, not of the component, so freeing
    // it here would leave such a Ref pointing at dead memory.
    destroyedComponents.push_back(std::move(*it));
    components.erase(it);
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    Transform* parent = transform->Parent();
    RefreshActiveInHierarchy(!parent || parent->GetGameObject().ActiveInHierarchy());
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf;
    // An unchanged result ends the walk, as nothing below can change either: switching on a child
    // under an inactive parent gives false again.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    if (scene && scene->IsLoaded()) {
        Engine& engine = Engine::Current();
        // By index, because a behaviour's callback may add or remove components and so invalidate
        // iterators.
        for (std::size_t i = 0; i < components.size(); ++i)
            if (auto* behaviour = dynamic_cast<Behaviour*>(components[i].get()))
                now ? engine.Activate(*behaviour) : engine.Deactivate(*behaviour);
    }
    for (Transform* child : transform->Children())
        child->GetGameObject().RefreshActiveInHierarchy(now);
}

void GameObject::RequestDestroy() {
    destroyPending = true;
    for (const auto& component : components) component->destroyPending = true;
    for (Transform* child : transform->Children())
        if (!child->GetGameObject().IsDestroyPending()) child->GetGameObject().RequestDestroy();
    // Children have queued themselves by now, so they stand before their parent in the requests.
    Engine::Current().QueueDestroy(shared_from_this());
}

bool GameObject::Dispatch(std::string_view operation, const Argument& value) {
    int receivers = 0;
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (!behaviour || behaviour->IsDestroyed()) continue;
        const Operation* found = behaviour->Type().FindOperation(operation, Visibility::Any);
        if (!found || found->argument != KindOf(value)) continue;
        // Counted before the call, so an operation that throws still counts as a receiver.
        ++receivers;
        try {
            found->Invoke(*behaviour, value);
        } catch (...) {
            Engine::Current().ReportError(*behaviour, "." + std::string(operation),
                                          std::current_exception());
        }
    }
    if (receivers == 0)
        Log::Error("SendMessage " + std::string(operation) +
                   std::string(SignatureOf(KindOf(value))) + " has no receiver on object '" +
                   Name() + "'");
    return receivers > 0;
}

}  // namespace lumo
