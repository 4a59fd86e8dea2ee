#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace lumo::gfx {
class Texture;
}

// Plays a flip-book through "_EmissiveMap" of its own renderer's first material (its own copy),
// `fps` frames a second of scaled engine time.
class AnimatedEmissive : public lumo::Behaviour {
    LUMO_BEHAVIOUR(AnimatedEmissive)
public:
    float fps = 30.0f;
    std::vector<std::shared_ptr<lumo::gfx::Texture>> frames;

    // Shows the next frame; the repeating timer calls it.
    void NextFrame();

private:
    static void Describe(lumo::BehaviourType& type);
    void Start();

    int frameIndex = 0;
};
