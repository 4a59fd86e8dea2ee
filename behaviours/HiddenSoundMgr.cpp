#include "behaviours/HiddenSoundMgr.h"

#include "behaviours/BrinefallMain.h"
#include "behaviours/SoundEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void HiddenSoundMgr::Start() { StartTask(RandomSounds()); }

lumo::Task HiddenSoundMgr::RandomSounds() {
    for (;;) {
        co_await lumo::WaitForSeconds{lumo::Random::Range(randMin, randMax)};
        const int children = GetTransform().ChildCount();
        // Without children there is nothing to draw from.
        if (children == 0) continue;
        const int index = lumo::Random::Range(0, children);
        // No "Brinefall Main" in the scene: no one switched the audio on.
        const BrinefallMain* main = BrinefallMain::Instance();
        if (!main || !main->m_AudioOn) continue;
        if (auto* sound =
                GetTransform().GetChild(index)->GetGameObject().GetComponent<SoundEvent>())
            sound->MakeSoundEvent();
    }
}
