/*
 * Creates scene objects, looks them up by linear search in list order, and hands destroyed ones to
 * a caller's list. Each object gets its Transform at creation, so the path lookup can use it
 * without a null test.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <iterator>

namespace lumo {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName) {
    std::shared_ptr<GameObject> object(new GameObject(std::move(objectName), *this));
    std::shared_ptr<Transform> transform(new Transform());
    // A plain pointer; the components list holds the owning one.
    object->transform = transform.get();
    transform->gameObject = object.get();
    object->components.push_back(std::move(transform));
    objects.push_back(object);
    return *object;
}

// For "A/B/C" the head is "A" and the rest, "B/C", goes to the Transform's Find. If one root A
// gives no active match, the next A is tried.
GameObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& object : objects) {
        if (object->IsDestroyPending() || !object->ActiveInHierarchy() || object->Name() != head)
            continue;
        if (slash == std::string_view::npos) return object.get();
        if (object->GetTransform().Parent()) continue;  // paths start at a root
        if (Transform* found = object->GetTransform().Find(path.substr(slash + 1)))
            if (found->GetGameObject().ActiveInHierarchy()) return &found->GetGameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects)
        if (!object->IsDestroyPending() && object->ActiveInHierarchy() && object->Tag() == tag)
            return object.get();
    return nullptr;
}

void Scene::ForgetDestroyed(std::vector<std::shared_ptr<GameObject>>& graveyard) {
    // Stable, so the survivors keep the order that decides which match is first.
    const auto alive = std::stable_partition(
        objects.begin(), objects.end(), [](const auto& object) { return !object->IsDestroyed(); });
    std::move(alive, objects.end(), std::back_inserter(graveyard));
    objects.erase(alive, objects.end());
}

}  // namespace lumo
