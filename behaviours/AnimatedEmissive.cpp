/*
 * Shows the current texture on the renderer's material at each call, then moves the index on.
 */
#include "behaviours/AnimatedEmissive.h"

#include "behaviours/FlipBook.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"

void AnimatedEmissive::Describe(lumo::BehaviourType& type) {
    type.Message<&AnimatedEmissive::NextFrame>("NextFrame");
}

void AnimatedEmissive::Start() { StartFlipBook(*this); }

void AnimatedEmissive::NextFrame() {
    static const int EMISSIVE_MAP = lumo::gfx::Shader::PropertyToId("_EmissiveMap");
    GetComponent<lumo::MeshRenderer>()->GetMaterial().SetTexture(EMISSIVE_MAP, *frames[frameIndex]);
    // Wraps after the last frame: with three frames the index runs 0, 1, 2, 0.
    frameIndex = (frameIndex + 1) % static_cast<int>(frames.size());
}
