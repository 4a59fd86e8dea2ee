#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace lumo {
class ReflectionProbe;
}

// Keeps the reflection probe on its object live: renders it, waits for the render to finish,
// then renders it again five seconds of scaled time later, for the object's lifetime.
class RealtimeReflectionProbe : public lumo::Behaviour {
    LUMO_BEHAVIOUR(RealtimeReflectionProbe)

private:
    void Start();
    lumo::Task RenderForever();

    int32_t renderId = -1;  // the ticket of the render in progress
    lumo::ReflectionProbe* probe = nullptr;
};
