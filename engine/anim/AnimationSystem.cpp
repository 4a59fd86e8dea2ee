/*
 * Steps the enabled clip players and then the animators by one shared delta whenever the engine
 * runs the stage registered for. The destructor undoes that registration through the stored
 * reference, so the engine must outlive this object. Camera frustums are gathered first because
 * the players take them along with the delta.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace lumo {

AnimationSystem::AnimationSystem(Engine& owner) : engine(owner) {
    engine.AddFrameSystem(FrameStage::Animation, *this);
}

AnimationSystem::~AnimationSystem() { engine.RemoveFrameSystem(FrameStage::Animation, *this); }

void AnimationSystem::RunFrameStage(FrameStage) {
    const float deltaTime = Time::DeltaTime();
    views.clear();
    for (const Camera* camera : Camera::AllEnabled()) views.push_back(camera->CalculateFrustum());
    // By index: sampling an active flag may enable or disable players while this walks.
    const std::vector<Animation*>& players = Animation::AllEnabled();
    // The size is read again on every pass and each slot is tested for null, so the list may
    // change length during the walk.
    for (std::size_t i = 0; i < players.size(); ++i)
        if (Animation* player = players[i]; player && !player->steppedByHand)
            player->Advance(deltaTime, views);
    const std::vector<Animator*>& animators = Animator::AllEnabled();
    for (std::size_t i = 0; i < animators.size(); ++i)
        if (Animator* animator = animators[i]) animator->Evaluate(deltaTime);
}

}  // namespace lumo
