#pragma once
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "scenes/content/MeshBuilder.h"

namespace scenes::content {

// A house's surfaces while its makers add to them.
struct HouseBuilders {
    MeshBuilder walls, roof, wood, trim, glass;
};

// A flat rectangle about `centre` spanned by the half extents `alongU` and `alongV`, turned to
// face `facing`, moved by `frame`.
void AddRect(MeshBuilder& surface, const glm::mat4& frame, glm::vec3 centre, glm::vec3 alongU,
             glm::vec3 alongV, glm::vec3 facing, const glm::vec4& color = glm::vec4(1.0f));
// A box of `size` about `centre`, moved by `frame`.
void AddBox(MeshBuilder& surface, const glm::mat4& frame, glm::vec3 centre, glm::vec3 size,
            const glm::vec4& color = glm::vec4(1.0f));

// The roof over walls of `halfWidth` x `halfDepth` about the origin whose tops are at `wallTop`:
// tiled slopes (gabled or hipped, by the seed) with eaves, plastered gables and undersides,
// ridge tiles and chimneys standing in the roof.
void AddRoof(HouseBuilders& house, std::uint32_t seed, float halfWidth, float halfDepth,
             float wallTop);

}  // namespace scenes::content
