#pragma once
#include <cstdint>

#include "image_tests/effects/BlurEffect.h"

namespace lumo::gfx {
class Material;
}  // namespace lumo::gfx

namespace Kestrum::Benchmark::Image {

// The blur on the fragment path: pass 0 of the material draws the horizontal half into a
// temporary texture of the pool, pass 1 the vertical half back into the result. The material
// belongs to the caller.
class BlurEffectFragment final : public BlurEffect {
public:
    // Either may be null.
    BlurEffectFragment(lumo::gfx::Material* mat, const lumo::gfx::Texture* texture);

    RenderTexture CreateTexture(bool temporary) override;
    bool Run() override;

    int32_t Iterations() const { return iterations; }

private:
    lumo::gfx::Material* mat;
    int32_t iterations = 0;
};

}  // namespace Kestrum::Benchmark::Image
