/*
 * Numbers objects from 1 upwards across the process and forwards destroy requests, ignoring null
 * and objects already pending.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace lumo {

Object::Object(std::string objectName) : name(std::move(objectName)) {
    static std::atomic<uint64_t> nextId{1};
    instanceId = nextId++;
}

void Object::Destroy(Object* object) {
    if (object && !object->IsDestroyPending()) object->RequestDestroy();
}

}  // namespace lumo
