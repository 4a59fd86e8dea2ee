#pragma once
#include "engine/core/Engine.h"

namespace lumo {

// The frame's particle step (FrameStage::Particles): every enabled, playing particle system on
// an active object advances by the frame's scaled time and rewrites what it draws.
class ParticleStage final : public FrameSystem {
public:
    void RunFrameStage(FrameStage stage) override;
};

}  // namespace lumo
