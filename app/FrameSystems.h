#pragma once
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/particles/ParticleStage.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkinningStage.h"

namespace lumo::player {

// What the player's engine runs besides the behaviours, set up on it as the player does: the
// scene renderer, animation, physics, particles, skinning and sound. Outlived by the engine.
struct FrameSystems {
    FrameSystems(Engine& engine, AudioOutput output);

    SceneRenderer renderer;
    AnimationSystem animation;
    PhysicsWorld physics;
    ParticleStage particles;
    SkinningStage skinning;
    AudioSystem audio;
};

}  // namespace lumo::player
