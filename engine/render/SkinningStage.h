#pragma once
#include "engine/core/Engine.h"

namespace lumo {

// The frame's skinning step (FrameStage::Skinning): every enabled skinned mesh renderer on an
// active object takes its bones' current pose, just before the cameras draw.
class SkinningStage final : public FrameSystem {
public:
    void RunFrameStage(FrameStage stage) override;
};

}  // namespace lumo
