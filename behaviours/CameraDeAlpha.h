#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace lumo::gfx {
class Material;
}

// After its camera renders, draws one quad over the whole view with every pass of
// "Hidden/Alpha": the picture's alpha made opaque, its colour left as it is.
class CameraDeAlpha : public lumo::Behaviour {
    LUMO_BEHAVIOUR(CameraDeAlpha)
public:
    CameraDeAlpha();
    ~CameraDeAlpha() override;

private:
    void OnPostRender();

    std::unique_ptr<lumo::gfx::Material> mat;  // made on first use
};
