#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace lumo {

class Scene;

// A named object of a scene: a transform, further components, a tag and an active flag.
class GameObject final : public Object {
public:
    // A new object in the scene being built, or else in the active scene.
    static GameObject& Create(std::string name);
    // The first active object of the active scene with that name (or '/'-separated path).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    Transform& GetTransform() const { return *transform; }
    // Null once the object is destroyed.
    Scene* GetScene() const { return scene; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    // 0..LAYER_COUNT-1, default 0: a camera draws the object's renderers when the layer's bit is
    // in its culling mask.
    static constexpr int LAYER_COUNT = 32;
    int Layer() const { return layer; }
    void SetLayer(int value);
    // Grows with every layer change of any object, so caches of layers know when to look again.
    static std::uint32_t LayerChanges() { return layerChanges; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    // Calls the named operation on every behaviour of this object that has it with this
    // argument's kind. A message that no behaviour receives is logged as an error and answers
    // false.
    bool SendMessage(std::string_view operation) { return Dispatch(operation, {}); }
    bool SendMessage(std::string_view operation, float value) { return Dispatch(operation, value); }
    bool SendMessage(std::string_view operation, int value) { return Dispatch(operation, value); }
    bool SendMessage(std::string_view operation, bool value) { return Dispatch(operation, value); }
    bool SendMessage(std::string_view operation, std::string_view value) {
        return Dispatch(operation, value);
    }
    // Not the bool overload a pointer would otherwise pick.
    bool SendMessage(std::string_view operation, const char* value) {
        return Dispatch(operation, std::string_view(value));
    }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class Transform;
    GameObject(std::string name, Scene& owner);
    void RequestDestroy() override;
    void Attach(std::shared_ptr<Component> component);
    void Detach(Component& component);
    void RefreshActiveInHierarchy(bool parentActive);
    bool Dispatch(std::string_view operation, const Argument& value);

    Scene* scene;
    Transform* transform = nullptr;
    std::vector<std::shared_ptr<Component>> components;
    // Components destroyed alone stay here, so a Ref to one never dangles.
    std::vector<std::shared_ptr<Component>> destroyedComponents;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;

    static inline std::uint32_t layerChanges = 0;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components attach to objects");
    static_assert(!std::is_same_v<T, Transform>, "every object has exactly one transform");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& added = *component;
    if constexpr (std::is_base_of_v<Behaviour, T>)
        static_cast<Behaviour&>(added).type = &BehaviourType::Of<T>();
    Attach(std::move(component));
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get()); match && !match->IsDestroyed())
            return match;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get()); match && !match->IsDestroyed())
            out.push_back(match);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform->Children())
        if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    GetComponents(out);
    for (Transform* child : transform->Children())
        child->GetGameObject().GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* at = transform; at; at = at->Parent())
        if (T* found = at->GetGameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

}  // namespace lumo
