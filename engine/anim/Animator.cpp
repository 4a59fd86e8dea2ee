/*
 * Runs the layered state machines of a controller on bool parameters and samples the clips of the
 * states they are in. SetController flattens the nested description into vectors of states,
 * transitions and conditions linked by index, and the later steps walk ranges of these. Evaluate
 * advances each layer and then samples its current state, with the next one over it during a fade.
 * States and transitions point into the controller's descriptions, so its lists must not change
 * while it is set.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"

namespace lumo {

void Animator::SetController(std::shared_ptr<const AnimatorController> given) {
    const std::string owner = "animator on '" + GetGameObject().Name() + "'";
    // These entries point into the old controller, so they go before the assignment below may free
    // it. With a null controller no layers remain and Evaluate does nothing.
    states.clear();
    transitions.clear();
    conditions.clear();
    layers.clear();
    parameterValues.clear();
    // Has to be set before the loops below, as ParameterIndex searches it.
    controller = std::move(given);
    if (!controller) return;
    for (const AnimatorParameter& parameter : controller->parameters)
        parameterValues.push_back(parameter.defaultValue ? 1 : 0);

    for (const AnimatorLayerDesc& layerDesc : controller->layers) {
        LUMO_CHECK(!layerDesc.states.empty(),
                   owner + ": layer '" + layerDesc.name + "' has no state");
        // State indices run across all layers: after a first layer with 3 states, the second state
        // of the next layer has index 4.
        const int first = static_cast<int>(states.size());
        auto indexOf = [&](const std::string& stateName) {
            for (std::size_t i = 0; i < layerDesc.states.size(); ++i)
                if (layerDesc.states[i].name == stateName) return first + static_cast<int>(i);
            Fail(owner + ": layer '" + layerDesc.name + "' has no state '" + stateName + "'");
        };
        for (const AnimatorStateDesc& stateDesc : layerDesc.states) {
            State& state = states.emplace_back();
            state.desc = &stateDesc;
            state.fullPathHash = StringToHash(layerDesc.name + "." + stateDesc.name);
            state.shortNameHash = StringToHash(stateDesc.name);
        }
        for (std::size_t i = 0; i < layerDesc.states.size(); ++i) {
            State& state = states[first + i];
            // The transitions of one state lie in a row, so a start and a count describe them.
            // Conditions are stored per transition in the same way.
            state.firstTransition = static_cast<int>(transitions.size());
            for (const AnimatorTransition& transitionDesc : layerDesc.states[i].transitions) {
                Transition& transition = transitions.emplace_back();
                transition.desc = &transitionDesc;
                // Names become indices here, so a wrong one fails at setup and playing needs no
                // string search.
                transition.destination = indexOf(transitionDesc.destination);
                transition.firstCondition = static_cast<int>(conditions.size());
                for (const AnimatorCondition& condition : transitionDesc.conditions)
                    conditions.push_back({ParameterIndex(condition.parameter), condition.value});
                transition.conditionCount =
                    static_cast<int>(conditions.size()) - transition.firstCondition;
            }
            state.transitionCount = static_cast<int>(transitions.size()) - state.firstTransition;
        }
        Layer& layer = layers.emplace_back();
        layer.weight = layerDesc.weight;
        layer.current = layerDesc.defaultState.empty() ? first : indexOf(layerDesc.defaultState);
    }
}

// A linear search. An unknown name, or any name without a controller, ends in Fail, which is why
// SetBool and GetBool use the index unchecked.
int Animator::ParameterIndex(std::string_view name) const {
    if (controller)
        for (std::size_t i = 0; i < controller->parameters.size(); ++i)
            if (controller->parameters[i].name == name) return static_cast<int>(i);
    Fail("animator on '" + GetGameObject().Name() + "' has no parameter '" + std::string(name) +
         "'");
}

void Animator::SetBool(std::string_view name, bool value) {
    parameterValues[ParameterIndex(name)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    return parameterValues[ParameterIndex(name)] != 0;
}

float Animator::StateLength(const State& state) const {
    return state.desc->clip ? state.desc->clip->Length() : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    LUMO_CHECK(layer >= 0 && layer < LayerCount(), "animator on '" + GetGameObject().Name() +
                                                       "' has no layer " + std::to_string(layer));
    const Layer& at = layers[layer];
    const State& state = states[at.current];
    const float length = StateLength(state);
    // The normalized time is not wrapped, so it passes 1 after the first pass. During a fade this
    // still describes the state being left.
    return {state.fullPathHash, state.shortNameHash, length > 0.0f ? at.time / length : 0.0f,
            length, state.desc->speed * speed};
}

bool Animator::IsInTransition(int layer) const {
    LUMO_CHECK(layer >= 0 && layer < LayerCount(), "animator on '" + GetGameObject().Name() +
                                                       "' has no layer " + std::to_string(layer));
    return layers[layer].next >= 0;
}

bool Animator::Passes(const Transition& transition, const Layer& layer) const {
    // All conditions must hold; a transition without conditions passes this loop.
    for (int i = 0; i < transition.conditionCount; ++i) {
        const Condition& condition = conditions[transition.firstCondition + i];
        if ((parameterValues[condition.parameter] != 0) != condition.value) return false;
    }
    if (!transition.desc->hasExitTime) return true;
    const float length = StateLength(states[layer.current]);
    // With an exit time of 0.75 and a clip of 2 s this holds from 1.5 s on, in later loops too, as
    // the time is not wrapped. A state without a clip counts as past its exit time.
    return length <= 0.0f || layer.time / length >= transition.desc->exitTime;
}

void Animator::Advance(Layer& layer, float deltaTime) {
    layer.time += deltaTime * states[layer.current].desc->speed;
    if (layer.next >= 0) {
        layer.nextTime += deltaTime * states[layer.next].desc->speed;
        // The fade runs without the speed of either state, so only the animator's own speed
        // stretches it.
        layer.fade += deltaTime;
        // No transition is looked at until the fade is over, so a running fade cannot be
        // interrupted.
        if (layer.fade < layer.fadeDuration) return;
        layer.current = layer.next;
        // The new state keeps the time it gathered while fading in, so its motion does not jump.
        // Its transitions are then checked in the same call.
        layer.time = layer.nextTime;
        layer.next = -1;
    }
    const State& state = states[layer.current];
    for (int i = 0; i < state.transitionCount; ++i) {
        const Transition& transition = transitions[state.firstTransition + i];
        // The first transition that passes wins, so their order in the description is their
        // priority. At most one starts per call.
        if (!Passes(transition, layer)) continue;
        if (transition.desc->duration > 0.0f) {
            layer.next = transition.destination;
            layer.nextTime = 0.0f;
            layer.fade = 0.0f;
            layer.fadeDuration = transition.desc->duration;
        } else {
            // A zero duration switches at once and never sets `next`, which keeps Evaluate from
            // dividing by a zero fadeDuration.
            layer.current = transition.destination;
            layer.time = 0.0f;
        }
        return;
    }
}

void Animator::SampleState(State& state, float time, float weight) {
    const AnimationClip* clip = state.desc->clip.get();
    // Also skips the next state in the call that starts its fade, when its weight is still 0.
    if (!clip || weight <= 0.0f) return;
    clip->Sample(GetGameObject(), state.binding, WrapTime(clip->wrapMode, time, clip->Length()),
                 weight);
}

void Animator::Evaluate(float deltaTime) {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Layer& layer = layers[i];
        Advance(layer, deltaTime * speed);
        // The first layer has full weight whatever its description says; later layers blend over
        // the pose so far.
        const float weight = i == 0 ? 1.0f : layer.weight;
        SampleState(states[layer.current], layer.time, weight);
        // The order makes the crossfade: in a layer of weight 1, a fade 0.1 s into 0.4 s puts the
        // next state at 0.25 over the current one, which keeps 0.75. With layer weight 0.5 the
        // next state gets 0.125.
        if (layer.next >= 0)
            SampleState(states[layer.next], layer.nextTime,
                        weight * layer.fade / layer.fadeDuration);
    }
}

}  // namespace lumo
