#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

// The controller of the entry scene: prepares a run (screen, score file, load type, debug
// switch) and loads the first scene of the chain.
class OnLoadWelcome : public lumo::Behaviour {
    LUMO_BEHAVIOUR(OnLoadWelcome)
public:
    static constexpr int FIXED_SCREEN_WIDTH = 1920;
    static constexpr int FIXED_SCREEN_HEIGHT = 1080;

    // What the welcome frame task loads; none keeps the welcome scene.
    std::optional<std::string> nextSceneName;

    // The welcome frame task.
    lumo::Task LoadScene();
    // Handlers of "ButtonStart" and "ButtonExit".
    void OnClickStart();
    void OnClickExit();
    void Quit();
    // Writes the results gathered so far and the GPU into the label "Debug Text".
    void ShowResult();

private:
    static void Describe(lumo::BehaviourType& type);
    void Awake();
    void Start();
};
