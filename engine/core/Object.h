#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace lumo {

// Base of everything a scene holds. Destroying is deferred to the end of the frame, and the
// memory is freed once no engine list points to it; a kept Ref then tests false.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    uint64_t InstanceId() const { return instanceId; }
    bool IsDestroyed() const { return destroyed; }
    bool IsDestroyPending() const { return destroyPending || destroyed; }

    // Deferred: the object is removed at the end of the current frame.
    static void Destroy(Object* object);

protected:
    friend class Engine;
    explicit Object(std::string objectName);
    virtual void RequestDestroy() = 0;

    bool destroyPending = false;
    bool destroyed = false;

private:
    std::string name;
    uint64_t instanceId;
};

// True when the pointer names a live object.
inline bool Alive(const Object* object) { return object && !object->IsDestroyed(); }

}  // namespace lumo
