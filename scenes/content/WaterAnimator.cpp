/*
 * Hands the level clock to a material in each late update, and fails with the object's name when
 * there is no renderer or material to take it.
 */
#include "scenes/content/WaterAnimator.h"

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/render/MeshRenderer.h"
#include "scene_benchmark/NTime.h"

void WaterAnimator::LateUpdate() {
    // Looked up on the first call and kept for later frames.
    static const int WAVE_TIME = lumo::gfx::Shader::PropertyToId("_WaveTime");
    const auto* renderer = GetGameObject().GetComponent<lumo::MeshRenderer>();
    LUMO_CHECK(
        renderer && renderer->SharedMaterial(),
        "WaterAnimator on '" + GetGameObject().Name() + "' finds no renderer with a material");
    renderer->SharedMaterial()->SetFloat(WAVE_TIME, NTime::timeSinceLevelLoad());
}
