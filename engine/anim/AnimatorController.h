#pragma once
#include <memory>
#include <string>
#include <vector>

namespace lumo {

class AnimationClip;

// What an animator plays: layers of states, each state a clip, joined by transitions on bool
// parameters. Plain descriptions, checked and resolved when given to an Animator; fields left
// as they are take the defaults.

// Holds while the parameter has this value.
struct AnimatorCondition {
    std::string parameter{};
    bool value = true;
};

// Leaves its state when every condition holds and, with an exit time, once the state's
// normalised time has reached it; then cross-fades to the destination over `duration` seconds.
struct AnimatorTransition {
    std::string destination{};
    std::vector<AnimatorCondition> conditions{};
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
};

struct AnimatorStateDesc {
    std::string name{};
    std::shared_ptr<const AnimationClip> clip{};  // null: the state animates nothing
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions{};  // tried in order
};

// A layer's states are known by "<layer name>.<state name>" (the full path) and by their name.
struct AnimatorLayerDesc {
    std::string name = "Base Layer";
    std::vector<AnimatorStateDesc> states{};
    std::string defaultState{};  // empty: the first state
    float weight = 1.0f;         // layers after the first blend over the ones before by this
};

struct AnimatorParameter {
    std::string name{};
    bool defaultValue = false;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorLayerDesc> layers{};
};

}  // namespace lumo
