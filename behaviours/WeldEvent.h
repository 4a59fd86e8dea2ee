#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace lumo {
class AudioClip;
class Collider;
}  // namespace lumo

// A welding spot: whatever body enters its trigger sets the sparks of its particle system
// going and switches on the light of its child "weldLight". Nothing switches them off.
class WeldEvent : public lumo::Behaviour {
    LUMO_BEHAVIOUR(WeldEvent)
public:
    std::vector<std::shared_ptr<const lumo::AudioClip>> weldSound;

private:
    void OnTriggerEnter(lumo::Collider& other);

    bool playingWeldSound = false;
};
