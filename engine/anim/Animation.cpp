/*
 * Keeps a player's clip states and turns their clocks into poses. Play and Stop only change a
 * state's enabled flag and time; the pose follows when Advance moves the enabled states on, or
 * when Sample is called by hand. Both loops apply states in list order, one over the other,
 * through the one-state Sample, which wraps the time and lets the clip keep its binding in the
 * state.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"

namespace lumo {

AnimationState& Animation::AddClip(std::shared_ptr<const AnimationClip> added, std::string name) {
    LUMO_CHECK(added,
               "Animation on '" + GetGameObject().Name() + "': no clip for state '" + name + "'");
    LUMO_CHECK(!GetState(name), "Animation on '" + GetGameObject().Name() +
                                    "' has a state named '" + name + "' already");
    // A clip assigned beforehand stays the default. `added` is copied here and moved from only at
    // the end, because its wrapMode is still to be read.
    if (!clip) clip = added;
    AnimationState& state = states.emplace_back();
    state.name = std::move(name);
    state.wrapMode = added->wrapMode;
    state.clip = std::move(added);
    return state;
}

AnimationState* Animation::GetState(std::string_view name) {
    for (AnimationState& state : states)
        if (state.name == name) return &state;
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    const auto found = std::find_if(states.begin(), states.end(),
                                    [&](const AnimationState& s) { return s.clip == clip; });
    if (found != states.end()) return Play(found->name);
    // The clip has no state yet, so it gets one under its own name; AddClip fails if another
    // clip's state already holds that name.
    return Play(AddClip(clip, clip->Name()).name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* chosen = GetState(name);
    if (!chosen) return false;
    for (AnimationState& state : states) {
        if (&state == chosen) continue;
        state.enabled = false;
        state.time = 0.0f;
    }
    // A state that is still enabled keeps its time, so calling Play every frame does not restart
    // it.
    if (!chosen->enabled) {
        chosen->enabled = true;
        chosen->time = 0.0f;
    }
    return true;
}

void Animation::Stop() {
    for (AnimationState& state : states) {
        state.enabled = false;
        state.time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) {
        state->enabled = false;
        state->time = 0.0f;
    }
}

bool Animation::IsPlaying() const {
    return std::any_of(states.begin(), states.end(),
                       [](const AnimationState& state) { return state.enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(states.begin(), states.end(), [&](const AnimationState& state) {
        return state.enabled && state.name == name;
    });
}

void Animation::Sample(AnimationState& state, float time, float weight) {
    state.clip->Sample(GetGameObject(), state.binding,
                       WrapTime(state.wrapMode, time, state.Length()), weight);
}

// Each enabled state moves the pose by its share of the weights so far, which leaves the
// weighted mean of all of them.
void Animation::Sample() {
    float weights = 0.0f;
    for (AnimationState& state : states) {
        if (!state.enabled) continue;
        weights += state.weight;
        // Weights 1, 1 and 2 give shares 1, 1/2 and 1/2, which leaves 1/4, 1/4 and 1/2 of the
        // three poses. The test avoids 0/0 while the weights add up to 0.
        Sample(state, state.time, weights > 0.0f ? state.weight / weights : 0.0f);
    }
}

bool Animation::IsVisible(const AnimationState& state, std::span<const gfx::Frustum> views) const {
    gfx::Bounds bounds = state.clip->localBounds;
    // Only the center moves; the object's rotation and scale do not change the box. Without views
    // nothing counts as visible.
    bounds.center += GetTransform().Position();
    return std::any_of(views.begin(), views.end(),
                       [&](const gfx::Frustum& view) { return view.Intersects(bounds); });
}

void Animation::Advance(float deltaTime, std::span<const gfx::Frustum> views) {
    float weights = 0.0f;
    for (AnimationState& state : states) {
        if (!state.enabled) continue;
        // A culled state also stays out of the weight sum, so the states that do run share the
        // whole blend.
        if (cullingType != AnimationCullingType::AlwaysAnimate && !IsVisible(state, views))
            continue;
        state.time += deltaTime * state.speed;
        weights += state.weight;
        Sample(state, state.time, weights > 0.0f ? state.weight / weights : 0.0f);
        // Tested after sampling, so the frame that passes the end still shows the end pose.
        // ClampForever states stay enabled instead.
        if (state.wrapMode == WrapMode::Once && state.time >= state.Length()) {
            state.enabled = false;  // the last pose stays
            state.time = 0.0f;
        }
    }
}

void Animation::Start() {
    if (playAutomatically) Play();
}

}  // namespace lumo
