/*
 * Runs a timed fade as a task: the message handler starts it, and the task raises the sprite's
 * alpha in steps, holds it, then lowers it again. The flare layer goes off before the first step
 * and comes back when the hold ends, ahead of the fade out.
 */
#include "behaviours/ChangeAlpha.h"

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Ten steps of 0.1 move alpha by 1 in about 0.3 s; with the hold, a whole run takes about 0.9 s.
constexpr int STEPS = 10;
constexpr float ALPHA_STEP = 0.1f;
constexpr double STEP_SECONDS = 0.03;
constexpr double HOLD_SECONDS = 0.3;
}  // namespace

void ChangeAlpha::Describe(lumo::BehaviourType& type) {
    type.Message<&ChangeAlpha::OnChangeAlpha>("OnChangeAlpha");
}

void ChangeAlpha::OnChangeAlpha() { StartTask(Fade()); }

lumo::Task ChangeAlpha::Fade() {
    auto* sprite = GetComponent<lumo::SpriteRenderer>();
    if (!sprite) co_return;
    lumo::GameObject* cameraObject = lumo::GameObject::Find("_Camera_forPath");
    lumo::FlareLayer* flares =
        cameraObject ? cameraObject->GetComponent<lumo::FlareLayer>() : nullptr;
    // Steps from the sprite's own alpha, unclamped: one at 0.5 goes up to 1.5.
    glm::vec4 color = sprite->color;
    if (flares) flares->SetEnabled(false);
    sprite->SetEnabled(true);
    for (int step = 0; step < STEPS; ++step) {
        color.a += ALPHA_STEP;
        sprite->color = color;
        co_await lumo::WaitForSeconds{STEP_SECONDS};
    }
    co_await lumo::WaitForSeconds{HOLD_SECONDS};
    if (flares) flares->SetEnabled(true);
    for (int step = 0; step < STEPS; ++step) {
        // Counts the same local colour back down, so the sprite ends at the alpha it started with,
        // apart from rounding.
        color.a -= ALPHA_STEP;
        sprite->color = color;
        co_await lumo::WaitForSeconds{STEP_SECONDS};
    }
    sprite->SetEnabled(false);
}
