/*
 * Maps one beauty value linearly onto three shader settings and writes them to each listed
 * material, at start and again whenever SetBeauty is called.
 */
#include "behaviours/AdjustTesValue.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"

void AdjustTesValue::Describe(lumo::BehaviourType& type) {
    type.Message<&AdjustTesValue::SetBeauty>("SetBeauty");
}

void AdjustTesValue::Start() { SetBeauty(currentBeauty); }

void AdjustTesValue::SetBeauty(float beauty) {
    currentBeauty = beauty;
    // Only the blend factor is clamped. At the default ranges a beauty of 0.5 gives a tessellation
    // of 32.5, rounded to 32, and a mip of 2.5; mip falls as beauty rises.
    const float t = std::clamp(beauty, 0.0f, 1.0f);
    // A whole factor, halves to the even neighbour (the default rounding mode).
    const float tessellation = std::nearbyint(tesMin + (tesMax - tesMin) * t);
    const float displacement = minDisplacement + (maxDiplacement - minDisplacement) * t;
    const float mip = minMip + (maxMip - minMip) * t;
    static const int TESS = lumo::gfx::Shader::PropertyToId("_Tess");
    static const int DISPLACEMENT = lumo::gfx::Shader::PropertyToId("_Displacement");
    static const int MIP = lumo::gfx::Shader::PropertyToId("_Mip");
    for (const auto& material : materialsToUpdate) {
        if (!material) continue;
        material->SetFloat(TESS, tessellation);
        material->SetFloat(DISPLACEMENT, displacement);
        material->SetFloat(MIP, mip);
    }
}
