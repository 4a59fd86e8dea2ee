// A house's roof: tiled slopes on a thin slab, so that the eaves show an edge and a plastered
// underside, with ridge tiles along every ridge and hip and chimneys standing in it.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "scenes/content/HouseParts.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"

namespace scenes::content {
namespace {

using glm::vec3;

constexpr float EAVES = 0.5f;  // past the walls, down the slope
constexpr float VERGE = 0.3f;  // past the gables
constexpr float THICKNESS = 0.14f;
constexpr float RIDGE_TILE = 0.24f;
constexpr glm::vec4 EDGE{0.6f, 0.6f, 0.6f, 1.0f};    // tile ends, seen edge on
constexpr glm::vec4 SOFFIT{0.8f, 0.8f, 0.8f, 1.0f};  // under the eaves
constexpr glm::vec4 POT{0.85f, 0.7f, 0.6f, 1.0f};

// One slope on its underside's corners, counter-clockwise seen from above: its top tiled, its
// underside plastered, its edges tiled.
void AddSlope(HouseBuilders& house, const glm::mat4& frame, std::span<const vec3> underside) {
    const vec3 up = THICKNESS * glm::normalize(glm::cross(underside[1] - underside[0],
                                                          underside[2] - underside[0]));
    std::vector<vec3> top(underside.begin(), underside.end());
    for (vec3& corner : top) corner += up;
    house.roof.Add(MakePanel(top), frame);
    const std::vector<vec3> below(underside.rbegin(), underside.rend());
    house.walls.Add(MakePanel(below), frame, SOFFIT);
    for (std::size_t i = 0; i < underside.size(); ++i) {
        const vec3 a = underside[i], b = underside[(i + 1) % underside.size()];
        const vec3 edge[] = {a, b, b + up, a + up};
        house.roof.Add(MakePanel(edge), frame, EDGE);
    }
}

// A square bar of ridge tiles from `from` to `to`, standing on its edge.
void AddRidge(MeshBuilder& roof, const glm::mat4& frame, vec3 from, vec3 to) {
    const vec3 z = glm::normalize(to - from);
    const vec3 x = glm::normalize(glm::cross(vec3(0, 1, 0), z));
    const glm::mat4 along(glm::vec4(x, 0), glm::vec4(glm::cross(z, x), 0), glm::vec4(z, 0),
                          glm::vec4(0.5f * (from + to), 1));
    AddBox(roof, frame * along * Placement({}, {0, 0, 45}), vec3(0),
           {RIDGE_TILE, RIDGE_TILE, glm::length(to - from)});
}

}  // namespace

void AddRoof(HouseBuilders& house, std::uint32_t seed, float halfWidth, float halfDepth,
             float wallTop) {
    // A hip runs its ridge along the longer side; a gable either way.
    const bool hip = Hash(seed, 1) % 3 == 0;
    const bool alongZ = hip ? halfDepth > halfWidth : Hash(seed, 2) % 2 == 0;
    const glm::mat4 frame = alongZ ? Placement({}, {0, 90, 0}) : glm::mat4(1.0f);
    const float a = alongZ ? halfDepth : halfWidth;  // along the ridge
    const float b = alongZ ? halfWidth : halfDepth;  // across it
    const float rise = std::tan(glm::radians(RandomRange(seed, 3, 22.0f, 30.0f)));
    const float lift = THICKNESS * std::sqrt(1.0f + rise * rise);  // of the tiles over the slab
    const float eaveY = wallTop - EAVES * rise, ridgeY = wallTop + b * rise;
    const float ridgeEnd = hip ? std::max(a - b, 0.0f) : a + VERGE;
    const float eaveEnd = hip ? a + EAVES : a + VERGE;
    const float eaveOut = b + EAVES;

    // Each half is the first turned round.
    for (const glm::mat4& half : {frame, frame * Placement({}, {0, 180, 0})}) {
        std::vector<vec3> slope = {{eaveEnd, eaveY, -eaveOut}, {-eaveEnd, eaveY, -eaveOut}};
        slope.push_back({-ridgeEnd, ridgeY, 0});
        if (ridgeEnd > 0.0f) slope.push_back({ridgeEnd, ridgeY, 0});
        AddSlope(house, half, slope);
        if (hip) {
            const vec3 end[] = {
                {eaveEnd, eaveY, eaveOut}, {eaveEnd, eaveY, -eaveOut}, {ridgeEnd, ridgeY, 0}};
            AddSlope(house, half, end);
            for (const float side : {-1.0f, 1.0f})
                AddRidge(house.roof, half, {ridgeEnd, ridgeY + lift, 0},
                         {eaveEnd, eaveY + lift, side * eaveOut});
        } else {
            const vec3 gable[] = {{a, wallTop, b}, {a, wallTop, -b}, {a, ridgeY, 0}};
            house.walls.Add(MakePanel(gable), half);
        }
    }
    if (ridgeEnd > 0.0f)
        AddRidge(house.roof, frame, {-ridgeEnd, ridgeY + lift, 0}, {ridgeEnd, ridgeY + lift, 0});

    // Stacks from inside the walls to above the ridge, with a cap and a clay pot.
    const int stacks = 1 + static_cast<int>(Hash(seed, 4) % 2);
    for (int i = 0; i < stacks; ++i) {
        const float side = (i + static_cast<int>(Hash(seed, 5) % 2)) % 2 == 0 ? -1.0f : 1.0f;
        const vec3 foot(side * RandomRange(seed, 6 + i, 0.25f, 0.6f) * (a - 0.6f), wallTop - 0.5f,
                        RandomRange(seed, 8 + i, -0.45f, 0.45f) * b);
        const float top = ridgeY + 0.9f;
        AddBox(house.walls, frame, {foot.x, 0.5f * (foot.y + top), foot.z},
               {0.7f, top - foot.y, 0.55f});
        AddBox(house.trim, frame, {foot.x, top + 0.05f, foot.z}, {0.86f, 0.1f, 0.7f});
        AddBox(house.roof, frame, {foot.x, top + 0.25f, foot.z}, {0.22f, 0.3f, 0.22f}, POT);
    }
}

}  // namespace scenes::content
