/*
 * Starts the sparks and then the light when a collider enters the trigger, looking both up anew on
 * each entry.
 */
#include "behaviours/WeldEvent.h"

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"

void WeldEvent::OnTriggerEnter(lumo::Collider& /*other*/) {
    playingWeldSound = true;
    const std::string& name = GetGameObject().Name();
    auto* sparks = GetComponent<lumo::ParticleSystem>();
    LUMO_CHECK(sparks, "WeldEvent on '" + name + "' needs a ParticleSystem on its object");
    sparks->Play();
    lumo::Transform* lightObject = GetTransform().Find("weldLight");
    // A missing child becomes a null light, so one check covers both no child and no Light.
    auto* light = lightObject ? lightObject->GetGameObject().GetComponent<lumo::Light>() : nullptr;
    LUMO_CHECK(light, "WeldEvent on '" + name + "' needs a child 'weldLight' with a Light");
    light->SetEnabled(true);
}
