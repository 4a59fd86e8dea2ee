/*
 * Forwards a component's queries to the object that holds it and queues its destruction with the
 * engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"

namespace lumo {

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

const std::string& Component::Name() const { return gameObject->Name(); }

void Component::RequestDestroy() {
    LUMO_CHECK(this != &gameObject->GetTransform(),
               "the transform of '" + Name() + "' cannot be destroyed without its object");
    destroyPending = true;
    // This pointer shares ownership of the whole object while pointing at the component, so the
    // object outlives the queue entry.
    Engine::Current().QueueDestroy(std::shared_ptr<Component>(
        std::static_pointer_cast<GameObject>(gameObject->shared_from_this()), this));
}

}  // namespace lumo
