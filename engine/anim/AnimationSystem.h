#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gfx/Frustum.h"

namespace lumo {

// Plays the enabled clip players and animators by the frame's scaled delta time in the
// Animation stage of each frame, for as long as it exists.
class AnimationSystem final : public FrameSystem {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void RunFrameStage(FrameStage stage) override;

private:
    Engine& engine;
    std::vector<gfx::Frustum> views;  // of the enabled cameras, this frame; kept for its storage
};

}  // namespace lumo
