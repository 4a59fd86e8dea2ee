#pragma once
#include "image_tests/effects/FishEyeEffect.h"

namespace lumo::gfx {
class Material;
}  // namespace lumo::gfx

namespace Kestrum::Benchmark::Image {

// The fish-eye on the fragment path: the source drawn into the result through every pass of
// the material, which reads "Radius" and "Factor" and corrects no aspect ratio. The material
// belongs to the caller.
class FishEyeEffectFragment final : public FishEyeEffect {
public:
    // Either may be null.
    FishEyeEffectFragment(lumo::gfx::Material* mat, const lumo::gfx::Texture* texture);

    RenderTexture CreateTexture(bool temporary) override;
    bool Run() override;

private:
    lumo::gfx::Material* mat;
};

}  // namespace Kestrum::Benchmark::Image
