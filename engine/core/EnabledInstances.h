#pragma once
#include <algorithm>
#include <vector>

namespace lumo {

// The enabled instances of one behaviour type, in the order they were enabled. The type keeps
// it from its OnEnable and OnDisable, so per-frame walks need no scene search.
template <class T>
class EnabledInstances {
public:
    static const std::vector<T*>& All() { return List(); }
    static void Add(T* instance) { List().push_back(instance); }
    static void Remove(T* instance) { std::erase(List(), instance); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> instances;
        return instances;
    }
};

}  // namespace lumo
