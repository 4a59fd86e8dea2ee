#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnabledInstances.h"
#include "engine/gfx/Frustum.h"

namespace lumo {

// Whether a player animates while nothing sees it.
enum class AnimationCullingType : std::uint8_t {
    AlwaysAnimate,
    // Only while a clip's local bounds, moved to the object's world position, are in the view
    // of an enabled camera; otherwise the clip stays at its last pose and its time stands.
    BasedOnClipBounds,
};

// One clip of a player with its playback.
class AnimationState {
public:
    const std::string& Name() const { return name; }
    const AnimationClip& Clip() const { return *clip; }
    float Length() const { return clip->Length(); }
    // Loops done included: 1.5 is half way through the second pass.
    float NormalizedTime() const { return Length() > 0.0f ? time / Length() : 0.0f; }

    float time = 0.0f;  // seconds played, before wrapping
    float speed = 1.0f;
    float weight = 1.0f;  // share among the enabled states
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Once;  // the clip's, when added

private:
    friend class Animation;
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    std::shared_ptr<const ClipBinding> binding;
};

// The clip player: a state per clip, played at its own pace in the Animation stage of the frame
// (AnimationSystem), or sampled by hand.
class Animation : public Behaviour {
    LUMO_ENGINE_COMPONENT(Animation)
public:
    // Played by Play() and, with playAutomatically, when the player starts.
    std::shared_ptr<const AnimationClip> clip;
    bool playAutomatically = true;
    AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;
    // Sampled by hand at a clock of the caller's (the off-screen tiles): the Animation stage
    // leaves the player alone.
    bool steppedByHand = false;

    // A state named `name` for the clip; the first clip added becomes the default one.
    AnimationState& AddClip(std::shared_ptr<const AnimationClip> added, std::string name);
    // Null when there is no state of that name.
    AnimationState* GetState(std::string_view name);
    // In the order added. Adding a clip may move them.
    std::span<AnimationState> States() { return states; }

    // Plays the default clip; false without one.
    bool Play();
    // Plays that state alone (the others stop); it goes on from where it is if it was playing.
    // False when there is no such state.
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Samples every enabled state at its current time now.
    void Sample();
    // Samples one state's clip at `time` (wrapped by the state's wrap mode).
    void Sample(AnimationState& state, float time, float weight = 1.0f);
    // The state's clip bounds at the object's world position, tested against the views.
    bool IsVisible(const AnimationState& state, std::span<const gfx::Frustum> views) const;
    // Advances the enabled states by deltaTime and samples them, skipping culled ones.
    void Advance(float deltaTime, std::span<const gfx::Frustum> views);

    // Enabled players on active objects, in the order they were enabled.
    static const std::vector<Animation*>& AllEnabled() {
        return EnabledInstances<Animation>::All();
    }

private:
    void Start();
    void OnEnable() { EnabledInstances<Animation>::Add(this); }
    void OnDisable() { EnabledInstances<Animation>::Remove(this); }

    std::vector<AnimationState> states;
};

}  // namespace lumo
