/*
 * Switches every active audio source on or off together and ends the application, either at once
 * or through a flag that the frame update polls. Describe registers the handlers by name so that
 * events can reach them, while other code goes through Instance and can read the last switch state
 * from m_AudioOn.
 */
#include "behaviours/BrinefallMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace {
// Held as a Ref: a destroyed instance reads as none and is looked up again.
lumo::Ref<BrinefallMain> instance;
}  // namespace

void BrinefallMain::Describe(lumo::BehaviourType& type) {
    type.Message<&BrinefallMain::AudioControl>("AudioControl")
        .Message<&BrinefallMain::RequestExit>("RequestExit")
        .Message<&BrinefallMain::Quit>("Quit");
}

BrinefallMain* BrinefallMain::Instance() {
    if (!instance)
        if (const lumo::GameObject* main = lumo::GameObject::Find("Brinefall Main"))
            instance = main->GetComponent<BrinefallMain>();
    return instance ? instance.Get() : nullptr;
}

void BrinefallMain::AudioControl(bool bAudio) {
    // Gathered anew on each call, so that no pointer from an earlier call, whose source may be
    // gone by now, is used again.
    m_AllAudioSources.clear();
    lumo::AudioSource::FindAllActive(m_AllAudioSources);
    m_AudioOn = bAudio;
    for (lumo::AudioSource* source : m_AllAudioSources) {
        if (bAudio)
            source->Play();
        else
            source->Stop();
    }
}

void BrinefallMain::RequestExit() { m_RequestExit = true; }

void BrinefallMain::Quit() { lumo::Application::Quit(); }

void BrinefallMain::Awake() { m_RequestExit = false; }

void BrinefallMain::Update() {
    if (m_RequestExit) lumo::Application::Quit();
}
