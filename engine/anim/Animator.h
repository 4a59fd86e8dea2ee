#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StringHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnabledInstances.h"

namespace lumo {

struct ClipBinding;

// A layer's current state as its animator last evaluated it.
struct AnimatorStateInfo {
    int fullPathHash = 0;         // StringToHash("Base Layer.idle")
    int shortNameHash = 0;        // StringToHash("idle")
    float normalizedTime = 0.0f;  // loops included: 1.5 is half way through the second
    float length = 0.0f;          // the clip's, seconds
    float speed = 1.0f;           // the state's times the animator's

    // The state's name or its full path.
    bool IsName(std::string_view name) const {
        const int hash = StringToHash(name);
        return hash == fullPathHash || hash == shortNameHash;
    }
};

// The state machine player: evaluated once per frame in the Animation stage (AnimationSystem),
// after the frame tasks, so a parameter a task sets for one frame is seen.
class Animator : public Behaviour {
    LUMO_ENGINE_COMPONENT(Animator)
public:
    float speed = 1.0f;

    // Checks and resolves the controller's names; every layer starts in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller.get(); }

    // A parameter that the controller lacks is an error naming it.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    int LayerCount() const { return static_cast<int>(layers.size()); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Advances every layer by deltaTime times speed, takes the transitions due and samples the
    // current states, cross-fading into the next ones.
    void Evaluate(float deltaTime);

    static const std::vector<Animator*>& AllEnabled() { return EnabledInstances<Animator>::All(); }

private:
    struct State {
        const AnimatorStateDesc* desc = nullptr;
        int fullPathHash = 0;
        int shortNameHash = 0;
        int firstTransition = 0;
        int transitionCount = 0;
        std::shared_ptr<const ClipBinding> binding;
    };
    struct Transition {
        const AnimatorTransition* desc = nullptr;
        int destination = 0;
        int firstCondition = 0;
        int conditionCount = 0;
    };
    struct Condition {
        int parameter = 0;
        bool value = true;
    };
    struct Layer {
        float weight = 1.0f;
        int current = 0;  // index into states
        float time = 0.0f;
        int next = -1;  // the state being faded in
        float nextTime = 0.0f;
        float fade = 0.0f;
        float fadeDuration = 0.0f;
    };

    void OnEnable() { EnabledInstances<Animator>::Add(this); }
    void OnDisable() { EnabledInstances<Animator>::Remove(this); }
    int ParameterIndex(std::string_view name) const;
    bool Passes(const Transition& transition, const Layer& layer) const;
    void Advance(Layer& layer, float deltaTime);
    void SampleState(State& state, float time, float weight);
    float StateLength(const State& state) const;

    std::shared_ptr<const AnimatorController> controller;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<Condition> conditions;
    std::vector<Layer> layers;
    std::vector<char> parameterValues;  // by the controller's parameter order
};

}  // namespace lumo
