#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/GameObject.h"

namespace lumo {

// A handle to a scene object or component that never dangles and never owns: the scene owns its
// objects, so a Ref held inside the scene (a button's graphic, a listener's target) makes no
// cycle. It tests false once the object is destroyed, and gives null once its memory is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(Share(object)) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr(other.Weak()) {}

    explicit operator bool() const {
        const std::shared_ptr<T> object = ptr.lock();
        return object && !object->IsDestroyed();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T* Get() const { return ptr.lock().get(); }
    const std::weak_ptr<T>& Weak() const { return ptr; }

private:
    static std::shared_ptr<T> Share(T* object) {
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return std::shared_ptr<T>(object->GetGameObject().shared_from_this(), object);
        else
            return std::static_pointer_cast<T>(object->shared_from_this());
    }

    std::weak_ptr<T> ptr;
};

}  // namespace lumo
