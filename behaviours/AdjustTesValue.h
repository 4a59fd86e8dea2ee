#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace lumo::gfx {
class Material;
}

// Turns one beauty value in [0, 1] into the tessellation factor, displacement strength and mip
// setting of the scene's tessellated, displacement-mapped materials.
class AdjustTesValue : public lumo::Behaviour {
    LUMO_BEHAVIOUR(AdjustTesValue)
public:
    // Shared materials: a setting changes every object that uses them. Empty slots are skipped.
    std::vector<std::shared_ptr<lumo::gfx::Material>> materialsToUpdate;
    float tesMin = 1.0f;
    float tesMax = 64.0f;
    float minDisplacement = 0.0f;
    float maxDiplacement = 0.006f;
    float minMip = 5.0f;
    float maxMip = 0.0f;
    float currentBeauty = 0.0f;  // the last value given, unclamped

    void SetBeauty(float beauty);

private:
    static void Describe(lumo::BehaviourType& type);
    void Start();
};
