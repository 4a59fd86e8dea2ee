#pragma once
#include <cstdint>

#include "engine/gfx/MeshData.h"
#include "scenes/content/Textures.h"

namespace scenes::content {

// Heaps of cumulus: white tops, greyer undersides, alpha their cover; tiles.
Image MakeCloudImage(std::uint32_t seed, int size = 256);

// A flat dome round the origin, `radius` across the ground and `height` at its crown, its uvs
// the world's x and z; its vertex alpha fades the clouds out towards the horizon.
lumo::gfx::MeshData MakeCloudLayer(float radius, float height);

}  // namespace scenes::content
