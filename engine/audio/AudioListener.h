#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace lumo {

// The ear of the scene, at its object's position and facing its forward (+z) direction. One
// listener hears: the one enabled last; enabling a second one says so in a warning. With none
// enabled, nothing is heard.
class AudioListener : public Behaviour {
    LUMO_ENGINE_COMPONENT(AudioListener)
public:
    // The listener that hears, or null.
    static AudioListener* Hearing();

    // The audio stage: the hearing listener's pose goes to OpenAL; with none, the gain is 0.
    static void Sync();

private:
    void OnEnable();
    void OnDisable();
};

}  // namespace lumo
