/*
 * Sets two texture offsets every frame from the engine's time, on the material that Start fetches
 * once.
 */
#include "behaviours/WaveScroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/render/MeshRenderer.h"

void WaveScroller::Start() { materialRef = &GetComponent<lumo::MeshRenderer>()->GetMaterial(); }

void WaveScroller::Update() {
    // Absolute offsets: a long run adds no rounding drift.
    const auto t = static_cast<float>(lumo::Time::TimeSinceStart());
    // With a speed of 0.1, 30 s gives an offset of 3.
    materialRef->SetTextureOffset("_MainTex", t * scrollSpeed1);
    materialRef->SetTextureOffset("_DetailAlbedoMap", t * scrollSpeed2);
}
