/*
 * Constructs animation, physics and audio on the engine, then sets its renderer and adds the
 * particle and skinning stages.
 */
#include "app/FrameSystems.h"

#include "engine/core/Engine.h"

namespace lumo::player {

FrameSystems::FrameSystems(Engine& engine, AudioOutput output)
    : animation(engine), physics(engine), audio(engine, output) {
    engine.SetRenderer(&renderer);
    engine.AddFrameSystem(FrameStage::Particles, particles);
    engine.AddFrameSystem(FrameStage::Skinning, skinning);
}

}  // namespace lumo::player
