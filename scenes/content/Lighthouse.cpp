/*
 * Builds a lighthouse from fixed measurements as separate meshes for stone, painted surfaces,
 * ironwork and glazing. The round parts are profiles of radius and height turned about the y axis
 * by MakeLathe, and boxes and tubes add the fittings. Shared constants stack the heights from the
 * footing to the lamp room, and TowerRadius gives the colour bands and the windows the same taper,
 * so a change to it moves both.
 */
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>

#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Props.h"
#include "scenes/content/Shapes.h"

namespace scenes::content {
namespace {

using glm::vec3;
using glm::vec4;

constexpr float PI = glm::pi<float>();
constexpr vec4 WHITE{0.95f, 0.94f, 0.90f, 1}, RED{0.74f, 0.13f, 0.11f, 1};
constexpr vec4 IRON{0.12f, 0.14f, 0.13f, 1}, GLASS{0.05f, 0.07f, 0.09f, 1};
constexpr float FOOTING = 2.5f, TOWER_TOP = 14.2f;
constexpr float BOTTOM_RADIUS = 2.1f, TOP_RADIUS = 1.55f;
constexpr float GALLERY = 14.8f, GALLERY_RADIUS = 2.45f;
constexpr float GLAZING_BOTTOM = 15.6f, GLAZING_TOP = 17.5f, LAMP_ROOM_RADIUS = 1.25f;

// A straight taper: halfway up it gives 1.825. The mix isn't clamped, so a height outside the
// tower runs on along the same line.
float TowerRadius(float y) {
    return glm::mix(BOTTOM_RADIUS, TOP_RADIUS, (y - FOOTING) / (TOWER_TOP - FOOTING));
}

// Round the gallery at `radius`, `count` points at height y, closed.
std::vector<vec3> Ring(float radius, float y, int count) {
    std::vector<vec3> ring;
    // The points start on +z and turn towards +x, and the first isn't repeated at the end: 20
    // points stand 18 degrees apart.
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / count;
        ring.push_back({radius * std::sin(a), y, radius * std::cos(a)});
    }
    return ring;
}

}  // namespace

LighthouseMeshes MakeLighthouse() {
    const ProfilePoint footing[] = {{0.0f, 0.0f},    {3.4f, 0.0f},    {3.4f, 0.0f},
                                    {3.3f, FOOTING}, {3.3f, FOOTING}, {0.0f, FOOTING + 0.02f}};

    // Bands of red and white up the tower, a corbel flaring out under the gallery.
    std::vector<ProfilePoint> tower{{BOTTOM_RADIUS + 0.15f, FOOTING, WHITE},
                                    {BOTTOM_RADIUS + 0.15f, FOOTING + 0.5f, WHITE},
                                    {BOTTOM_RADIUS + 0.15f, FOOTING + 0.5f, WHITE},
                                    {BOTTOM_RADIUS, FOOTING + 0.6f, WHITE}};
    // Keep this even: the last band then starts red, matching the red point at the tower's top.
    // With an odd count it would start white and blend into red.
    constexpr int BANDS = 4;
    for (int band = 1; band < BANDS; ++band) {
        const float y = glm::mix(FOOTING + 0.6f, TOWER_TOP, static_cast<float>(band) / BANDS);
        // Two points at one height, the first ending the band below in its colour and the second
        // starting the next, so the colour changes at a line instead of blending. Band 1, at y =
        // 5.875, ends white and starts red.
        tower.push_back({TowerRadius(y), y, band % 2 ? WHITE : RED});
        tower.push_back({TowerRadius(y), y, band % 2 ? RED : WHITE});
    }
    for (const ProfilePoint& p :
         {ProfilePoint{TOP_RADIUS, TOWER_TOP, RED}, ProfilePoint{TOP_RADIUS, TOWER_TOP, WHITE},
          ProfilePoint{GALLERY_RADIUS - 0.2f, GALLERY - 0.15f, WHITE},
          ProfilePoint{GALLERY_RADIUS, GALLERY, WHITE},
          ProfilePoint{GALLERY_RADIUS, GALLERY, WHITE},
          ProfilePoint{LAMP_ROOM_RADIUS + 0.05f, GALLERY, WHITE},
          ProfilePoint{LAMP_ROOM_RADIUS + 0.05f, GALLERY, WHITE},
          ProfilePoint{LAMP_ROOM_RADIUS + 0.05f, GLAZING_BOTTOM, WHITE},
          ProfilePoint{LAMP_ROOM_RADIUS + 0.05f, GLAZING_BOTTOM, WHITE},
          ProfilePoint{0.0f, GLAZING_BOTTOM, WHITE}})
        tower.push_back(p);
    MeshBuilder painted;
    painted.Add(MakeLathe(tower, 24));
    // The door at the foot, facing -z, and windows up the stair, turning round the tower.
    const float doorFoot = FOOTING + 0.5f;
    // Centred 0.02 inside the wall's radius, the 0.2 deep door stands 0.08 proud of it. The colour
    // weights add up to 1, which keeps alpha at 1.
    painted.Add(MakeBox({1.0f, 2.1f, 0.2f}),
                Placement({0, doorFoot + 1.05f, -BOTTOM_RADIUS + 0.02f}), IRON * 0.8f + RED * 0.2f);
    painted.Add(MakeBox({1.2f, 0.15f, 0.26f}),
                Placement({0, doorFoot + 2.15f, -BOTTOM_RADIUS + 0.02f}), WHITE);
    for (int i = 0; i < 3; ++i) {
        const float y = FOOTING + 3.8f + 3.1f * static_cast<float>(i);
        const float turn = 110.0f * static_cast<float>(i + 1);
        // The wall's radius at this height, so that each window sits at the surface in spite of
        // the taper. The glass is set 0.02 further out than its white surround and shows in front
        // of it.
        const float r = TowerRadius(y);
        painted.Add(MakeBox({0.7f, 1.1f, 0.2f}),
                    Placement({}, {0, turn, 0}) * Placement({0, y, -r + 0.04f}), WHITE);
        painted.Add(MakeBox({0.5f, 0.85f, 0.2f}),
                    Placement({}, {0, turn, 0}) * Placement({0, y, -r + 0.02f}), GLASS);
    }

    MeshBuilder iron;
    // The railing round the gallery: posts and two rails.
    for (const vec3& foot : Ring(GALLERY_RADIUS - 0.08f, GALLERY, 20))
        iron.Add(MakeBox({0.05f, 1.0f, 0.05f}), Placement(foot + vec3(0, 0.5f, 0)), IRON);
    // The same radius and count as the posts, so the rails bend where the posts stand; the upper
    // one runs along their tops.
    for (const float y : {GALLERY + 0.5f, GALLERY + 1.0f}) {
        const std::vector<vec3> rail = Ring(GALLERY_RADIUS - 0.08f, y, 20);
        iron.Add(MakeTube(rail, 0.03f, 4, true), glm::mat4(1.0f), IRON);
    }
    // Glazing bars, the cornice and the domed roof with its vent and rod.
    for (const vec3& foot : Ring(LAMP_ROOM_RADIUS + 0.02f, GLAZING_BOTTOM, 8))
        iron.Add(MakeBox({0.07f, GLAZING_TOP - GLAZING_BOTTOM, 0.07f}),
                 Placement(foot + vec3(0, 0.5f * (GLAZING_TOP - GLAZING_BOTTOM), 0)), IRON);
    std::vector<ProfilePoint> roof{{0.0f, GLAZING_TOP},
                                   {LAMP_ROOM_RADIUS + 0.25f, GLAZING_TOP},
                                   {LAMP_ROOM_RADIUS + 0.25f, GLAZING_TOP},
                                   {LAMP_ROOM_RADIUS + 0.25f, GLAZING_TOP + 0.15f},
                                   {LAMP_ROOM_RADIUS + 0.25f, GLAZING_TOP + 0.15f}};
    // A quarter ellipse, 1.45 wide and 1 high, starting at i = 1 because the cornice's edge is
    // already there. At i = 6 the cosine is about zero, which closes the dome on the axis.
    for (int i = 1; i <= 6; ++i) {
        const float a = 0.5f * PI * static_cast<float>(i) / 6.0f;
        roof.push_back(
            {(LAMP_ROOM_RADIUS + 0.2f) * std::cos(a), GLAZING_TOP + 0.15f + 1.0f * std::sin(a)});
    }
    iron.Add(MakeLathe(roof, 20), glm::mat4(1.0f), RED);
    // The dome's top: 0.15 of cornice plus 1 of dome. The vent starts a little below it, and the
    // rod below the vent's top, so no gaps show.
    const float crown = GLAZING_TOP + 1.15f;
    const ProfilePoint vent[] = {{0.0f, crown - 0.05f},
                                 {0.18f, crown + 0.1f},
                                 {0.22f, crown + 0.3f},
                                 {0.16f, crown + 0.45f},
                                 {0.0f, crown + 0.5f}};
    iron.Add(MakeLathe(vent, 10), glm::mat4(1.0f), IRON);
    const vec3 rod[] = {{0, crown + 0.4f, 0}, {0, crown + 1.6f, 0}};
    iron.Add(MakeTube(rod, 0.025f, 4), glm::mat4(1.0f), IRON);

    const ProfilePoint glazing[] = {{LAMP_ROOM_RADIUS, GLAZING_BOTTOM},
                                    {LAMP_ROOM_RADIUS, GLAZING_TOP}};
    // Steps from the footing up to the door.
    MeshBuilder stone;
    stone.Add(MakeLathe(footing, 24));
    for (int i = 0; i < 2; ++i) {
        // The tops are at 2.75 and 3.0, the second level with the door's foot. Each box reaches
        // 0.1 down into the footing, and both end at z = -2.2, inside the tower's base.
        const float top = FOOTING + 0.25f * static_cast<float>(i + 1);
        stone.Add(MakeBox({1.4f, top - FOOTING + 0.1f, 0.7f - 0.3f * static_cast<float>(i)}),
                  Placement({0, 0.5f * (top + FOOTING - 0.1f),
                             -BOTTOM_RADIUS - 0.45f + 0.15f * static_cast<float>(i)}));
    }
    return {std::move(stone).Build(), std::move(painted).Build(), std::move(iron).Build(),
            std::move(MeshBuilder().Add(MakeLathe(glazing, 16))).Build()};
}

}  // namespace scenes::content
