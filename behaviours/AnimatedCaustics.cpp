/*
 * Steps a light's cookie through a list of textures, wrapping round after the last.
 */
#include "behaviours/AnimatedCaustics.h"

#include "behaviours/FlipBook.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Light.h"

void AnimatedCaustics::Describe(lumo::BehaviourType& type) {
    type.Message<&AnimatedCaustics::NextFrame>("NextFrame");
}

void AnimatedCaustics::Start() {
    causticLight = GetComponent<lumo::Light>();
    frameIndex = 0;
    // With no frames the timer is not started, as NextFrame would index an empty list and take a
    // remainder by zero.
    if (frames.empty()) return;
    StartFlipBook(*this);
}

void AnimatedCaustics::NextFrame() {
    causticLight->cookie = frames[frameIndex]->Handle();
    frameIndex = (frameIndex + 1) % static_cast<int>(frames.size());
}
