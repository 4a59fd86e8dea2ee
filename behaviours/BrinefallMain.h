#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace lumo {
class AudioSource;
}

// The Brinefall scene's one switch for its sounds, and its way out for the scene's controls.
class BrinefallMain : public lumo::Behaviour {
    LUMO_BEHAVIOUR(BrinefallMain)
public:
    bool m_AudioOn = false;
    bool m_RequestExit = false;

    // The behaviour on the object "Brinefall Main", looked up again while there is none; null
    // when the scene has no such object.
    static BrinefallMain* Instance();

    // Starts (true) or stops (false) every active audio source of the scene.
    void AudioControl(bool bAudio);
    // Ends the application at the next frame update.
    void RequestExit();
    void Quit();

private:
    static void Describe(lumo::BehaviourType& type);
    void Awake();
    void Update();

    std::vector<lumo::AudioSource*> m_AllAudioSources;
};
