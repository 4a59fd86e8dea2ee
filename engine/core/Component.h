#pragma once
#include "engine/core/Object.h"

namespace lumo {

class GameObject;
class Transform;

// Something attached to a scene object. Its lifetime is the object's unless destroyed alone.
class Component : public Object {
public:
    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    template <class T>
    T* GetComponent() const;

protected:
    Component() : Object({}) {}
    void RequestDestroy() override;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject = nullptr;
};

}  // namespace lumo
