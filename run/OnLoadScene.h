#pragma once
#include <cstdint>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"

namespace lumo::ui {
class Image;
}

// The controller of a loading scene: selects the coming test's quality level, loads the test
// scene and shows the progress on the fill of "Progress Bar". Pausing the application here
// ends it.
class OnLoadScene : public lumo::Behaviour {
    LUMO_BEHAVIOUR(OnLoadScene)
public:
    // The scale of the shown progress; the fill is still that progress / 100.
    int32_t progressMaxValue = 100;

private:
    static void Describe(lumo::BehaviourType& type);
    void Awake();
    void Start();
    void OnApplicationPause(bool paused);
    lumo::Task LoadScene();

    lumo::ui::Image* progressBar = nullptr;
    lumo::AsyncOperation operation;
    int32_t displayProgress = 0;
};
