#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/GameObject.h"

namespace lumo {

// A handle to a scene object or component that never dangles: it keeps the object's memory (a
// component's through its object) and tests false once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(Share(object)) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr(other.Shared()) {}

    explicit operator bool() const { return ptr && !ptr->IsDestroyed(); }
    T* operator->() const { return ptr.get(); }
    T& operator*() const { return *ptr; }
    T* Get() const { return ptr.get(); }
    const std::shared_ptr<T>& Shared() const { return ptr; }
    bool operator==(const Ref& other) const { return ptr == other.ptr; }

private:
    static std::shared_ptr<T> Share(T* object) {
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return std::shared_ptr<T>(object->GetGameObject().shared_from_this(), object);
        else
            return std::static_pointer_cast<T>(object->shared_from_this());
    }

    std::shared_ptr<T> ptr;
};

}  // namespace lumo
