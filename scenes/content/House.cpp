#include <cmath>
#include <string>
#include <utility>

#include <glm/common.hpp>

#include "engine/core/Error.h"
#include "scenes/content/HouseParts.h"
#include "scenes/content/MeshGeometry.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"

namespace scenes::content {
namespace {

using glm::vec3;
using glm::vec4;

constexpr float FOOTING = 1.0f;  // below y = 0, so the house can stand on sloping ground
constexpr float GROUND_FLOOR = 0.4f;
constexpr float STOREY = 3.0f;
constexpr float COLUMN = 2.4f;  // the narrowest bay: a window, its frame and open shutters
constexpr glm::vec2 WINDOW{0.95f, 1.45f};
constexpr float SILL_HEIGHT = 0.85f;  // above its floor
constexpr float FRAME = 0.14f;        // the surround's width
constexpr float FRAME_DEPTH = 0.12f;  // how far it stands out: the window's recess
constexpr vec4 STONE{0.66f, 0.63f, 0.58f, 1.0f};
constexpr vec4 IRON{0.3f, 0.3f, 0.3f, 1.0f};
constexpr vec4 DOOR{0.8f, 0.8f, 0.8f, 1.0f};
constexpr vec4 PANEL{0.64f, 0.64f, 0.64f, 1.0f};
constexpr vec4 CANVAS_STRIPE{0.5f, 0.5f, 0.5f, 1.0f};

enum class Shutters { None, Open, Closed };

// Where a facade's parts go: each side faces out along its frame's -z, the wall's face at z = 0.
struct Facade {
    HouseBuilders& house;
    glm::mat4 frame;
    std::uint32_t seed;
    int& pane;  // counts the windows of the whole house, for their reflections

    // A stone surround standing out of the wall round an opening, its reveal the recess; no
    // lower band where the opening reaches its floor.
    void Surround(float x, float bottom, float top, float width, bool lowerBand) const {
        const float half = 0.5f * width, outer = half + FRAME, below = lowerBand ? FRAME : 0.0f;
        const float middle = 0.5f * (bottom + top);
        const vec3 out(0, 0, -1);
        const float zFront = -FRAME_DEPTH, zMid = -0.5f * FRAME_DEPTH;
        MeshBuilder& trim = house.trim;
        const vec3 depth(0, 0, 0.5f * FRAME_DEPTH);
        // The bands' fronts.
        AddRect(trim, frame, {x, top + 0.5f * FRAME, zFront}, {outer, 0, 0}, {0, 0.5f * FRAME, 0},
                out);
        if (lowerBand)
            AddRect(trim, frame, {x, bottom - 0.5f * FRAME, zFront}, {outer, 0, 0},
                    {0, 0.5f * FRAME, 0}, out);
        for (const float side : {-1.0f, 1.0f})
            AddRect(trim, frame, {x + side * (half + 0.5f * FRAME), middle, zFront},
                    {0.5f * FRAME, 0, 0}, {0, 0.5f * (top - bottom), 0}, out);
        // The reveal inside and the sides outside.
        AddRect(trim, frame, {x, top, zMid}, {half, 0, 0}, depth, {0, -1, 0});
        AddRect(trim, frame, {x, top + FRAME, zMid}, {outer, 0, 0}, depth, {0, 1, 0});
        if (lowerBand) {
            AddRect(trim, frame, {x, bottom, zMid}, {half, 0, 0}, depth, {0, 1, 0});
            AddRect(trim, frame, {x, bottom - FRAME, zMid}, {outer, 0, 0}, depth, {0, -1, 0});
        }
        for (const float side : {-1.0f, 1.0f}) {
            AddRect(trim, frame, {x + side * half, middle, zMid}, {0, 0.5f * (top - bottom), 0},
                    depth, {-side, 0, 0});
            AddRect(trim, frame, {x + side * outer, middle + 0.5f * (FRAME - below), zMid},
                    {0, 0.5f * (top - bottom + FRAME + below), 0}, depth, {side, 0, 0});
        }
    }

    // Panes parted by a mullion and a transom; the reveal frames them.
    void Glass(float x, float bottom, float top, float width) const {
        const float middle = 0.5f * (bottom + top), half = 0.5f * width,
                    tall = 0.5f * (top - bottom);
        const vec3 out(0, 0, -1);
        AddRect(house.glass, frame, {x, middle, -0.01f}, {half, 0, 0}, {0, tall, 0}, out,
                vec4(vec3(RandomRange(seed, 300 + pane++, 0.6f, 2.2f)), 1.0f));
        constexpr float BAR = 0.05f;
        AddRect(house.trim, frame, {x, bottom + 0.7f * (top - bottom), -0.02f}, {half, 0, 0},
                {0, BAR, 0}, out);
        AddRect(house.trim, frame, {x, middle, -0.02f}, {BAR, 0, 0}, {0, tall, 0}, out);
    }

    // Two leaves of louvred boards, folded back against the wall or closed in the recess.
    void ShutterLeaves(float x, float bottom, float top, float width, Shutters state) const {
        if (state == Shutters::None) return;
        const float leaf = 0.5f * width, middle = 0.5f * (bottom + top), tall = top - bottom;
        for (const float side : {-1.0f, 1.0f}) {
            if (state == Shutters::Open)
                AddBox(house.wood, frame,
                       {x + side * (0.5f * width + FRAME + 0.5f * leaf + 0.02f), middle, -0.03f},
                       {leaf, tall, 0.04f});
            else
                AddBox(house.wood, frame, {x + side * 0.5f * leaf, middle, -0.05f},
                       {leaf - 0.01f, tall, 0.04f});
        }
    }

    void Window(float x, float floorY, Shutters shutters) const {
        const float bottom = floorY + SILL_HEIGHT, top = bottom + WINDOW.y;
        Surround(x, bottom, top, WINDOW.x, true);
        Glass(x, bottom, top, WINDOW.x);
        AddBox(house.trim, frame, {x, bottom - FRAME - 0.04f, -0.13f},
               {WINDOW.x + 2 * FRAME + 0.12f, 0.08f, 0.26f});
        ShutterLeaves(x, bottom, top, WINDOW.x, shutters);
    }

    // A striped canvas awning sloping out from above a ground-floor window, with a flap along
    // its front.
    void Awning(float x, float floorY) const {
        constexpr int STRIPES = 6;
        const float width = WINDOW.x + 2 * FRAME + 0.2f, reach = 0.9f, flap = 0.22f;
        const float high = floorY + SILL_HEIGHT + WINDOW.y + FRAME + 0.4f, low = high - 0.5f;
        const float left = x - 0.5f * width, right = x + 0.5f * width, wall = -0.01f;
        for (int i = 0; i < STRIPES; ++i) {
            const float x0 = left + width * i / STRIPES, x1 = left + width * (i + 1) / STRIPES;
            const vec4 colour = i % 2 == 0 ? vec4(1.0f) : CANVAS_STRIPE;
            const vec3 slope[] = {
                {x0, high, wall}, {x1, high, wall}, {x1, low, -reach}, {x0, low, -reach}};
            house.wood.Add(MakePanel(slope), frame, colour);
            const vec3 front[] = {{x0, low, -reach},
                                  {x1, low, -reach},
                                  {x1, low - flap, -reach},
                                  {x0, low - flap, -reach}};
            house.wood.Add(MakePanel(front), frame, colour);
        }
        const vec3 under[] = {
            {left, low, -reach}, {right, low, -reach}, {right, high, wall}, {left, high, wall}};
        house.wood.Add(MakePanel(under), frame, CANVAS_STRIPE);
        const vec3 leftSide[] = {{left, high, wall}, {left, low, -reach}, {left, low, wall}};
        const vec3 rightSide[] = {{right, high, wall}, {right, low, wall}, {right, low, -reach}};
        house.wood.Add(MakePanel(leftSide), frame, CANVAS_STRIPE);
        house.wood.Add(MakePanel(rightSide), frame, CANVAS_STRIPE);
    }

    // An iron bar of a railing, seen only from the street: its front and sides.
    void Baluster(vec3 centre, float height) const {
        constexpr float HALF = 0.0125f;
        const vec3 up(0, 0.5f * height, 0);
        AddRect(house.wood, frame, centre - vec3(0, 0, HALF), {HALF, 0, 0}, up, {0, 0, -1}, IRON);
        for (const float side : {-1.0f, 1.0f})
            AddRect(house.wood, frame, centre + vec3(side * HALF, 0, 0), {0, 0, HALF}, up,
                    {side, 0, 0}, IRON);
    }

    // A door to a balcony: a stone slab on brackets and an iron railing round it.
    void Balcony(float x, float floorY, Shutters shutters) const {
        const float top = floorY + SILL_HEIGHT + WINDOW.y, bottom = floorY + 0.05f;
        Surround(x, bottom, top, WINDOW.x, false);
        Glass(x, bottom, top, WINDOW.x);
        ShutterLeaves(x, bottom, top, WINDOW.x, shutters);
        const float width = WINDOW.x + 1.0f, reach = 0.8f, rail = 0.95f;
        AddBox(house.trim, frame, {x, floorY - 0.07f, -0.5f * reach}, {width, 0.14f, reach});
        for (const float side : {-1.0f, 1.0f})
            AddBox(house.trim, frame, {x + side * 0.4f * width, floorY - 0.3f, -0.2f},
                   {0.12f, 0.32f, 0.4f}, STONE);
        const float railY = floorY + rail;
        AddBox(house.wood, frame, {x, railY, -reach + 0.03f}, {width, 0.05f, 0.05f}, IRON);
        for (const float side : {-1.0f, 1.0f})
            AddBox(house.wood, frame, {x + side * (0.5f * width - 0.03f), railY, -0.5f * reach},
                   {0.05f, 0.05f, reach}, IRON);
        const int across = static_cast<int>(width / 0.18f);
        for (int i = 0; i <= across; ++i)
            Baluster({x - 0.5f * width + 0.03f + (width - 0.06f) * i / across, floorY + 0.5f * rail,
                      -reach + 0.03f},
                     rail);
        for (const float side : {-1.0f, 1.0f})
            for (int i = 1; i < 4; ++i)
                Baluster({x + side * (0.5f * width - 0.03f), floorY + 0.5f * rail,
                          -reach + 0.03f + (reach - 0.06f) * i / 4.0f},
                         rail);
    }

    // The front door in a deep surround under a fanlight, its leaf of four panels, with a
    // stone step down to the ground.
    void Door(float x) const {
        const float width = 1.15f, bottom = GROUND_FLOOR, top = bottom + 2.3f, leaf = top - 0.4f;
        Surround(x, bottom, top, width, false);
        AddBox(house.wood, frame, {x, 0.5f * (bottom + leaf), -0.04f},
               {width, leaf - bottom, 0.06f}, DOOR);
        for (const float side : {-0.25f, 0.25f})
            for (const float up : {0.28f, 0.72f})
                AddBox(house.wood, frame, {x + side * width, bottom + up * (leaf - bottom), -0.08f},
                       {0.36f * width, 0.36f * (leaf - bottom), 0.02f}, PANEL);
        AddBox(house.trim, frame, {x, leaf + 0.03f, -0.05f}, {width, 0.06f, 0.08f});
        AddRect(house.glass, frame, {x, 0.5f * (leaf + top), -0.02f}, {0.5f * width, 0, 0},
                {0, 0.5f * (top - leaf), 0}, {0, 0, -1});
        AddBox(house.trim, frame, {x, 0.5f * (bottom - FOOTING), -0.25f},
               {width + 0.5f, bottom + FOOTING, 0.5f}, STONE);
    }
};

lumo::gfx::MeshData Finish(MeshBuilder&& surface) {
    lumo::gfx::MeshData mesh = std::move(surface).Build();
    ProjectUvs(mesh);
    ComputeTangents(mesh);
    return mesh;
}

}  // namespace

HouseMeshes MakeHouse(std::uint32_t seed, int floors, float width, float depth) {
    LUMO_CHECK(floors >= 1 && width >= COLUMN && depth >= COLUMN,
               "a house needs a floor and " + std::to_string(COLUMN) + " m a side, got " +
                   std::to_string(floors) + " floors of " + std::to_string(width) + " x " +
                   std::to_string(depth));
    HouseBuilders house;
    const float wallTop = GROUND_FLOOR + floors * STOREY + 0.3f;
    const float halfW = 0.5f * width, halfD = 0.5f * depth;
    // The walls in two parts, so the lower one can darken towards the ground.
    constexpr float GRIME = 2.2f;
    AddBox(house.walls, glm::mat4(1.0f), {0, 0.5f * (GRIME - FOOTING), 0},
           {width, GRIME + FOOTING, depth});
    AddBox(house.walls, glm::mat4(1.0f), {0, 0.5f * (GRIME + wallTop), 0},
           {width, wallTop - GRIME, depth});
    const float plinthTop = GROUND_FLOOR + 0.5f;
    AddBox(house.trim, glm::mat4(1.0f), {0, 0.5f * (plinthTop - FOOTING), 0},
           {width + 0.1f, plinthTop + FOOTING, depth + 0.1f}, STONE);
    AddBox(house.trim, glm::mat4(1.0f), {0, GROUND_FLOOR + STOREY - 0.1f, 0},
           {width + 0.08f, 0.14f, depth + 0.08f});
    AddBox(house.trim, glm::mat4(1.0f), {0, wallTop - 0.11f, 0},
           {width + 0.2f, 0.22f, depth + 0.2f});

    struct Side {
        glm::mat4 frame;
        float span;
        bool front, back;
    };
    const Side sides[] = {{Placement({0, 0, -halfD}), width, true, false},
                          {Placement({0, 0, halfD}, {0, 180, 0}), width, false, true},
                          {Placement({-halfW, 0, 0}, {0, 90, 0}), depth, false, false},
                          {Placement({halfW, 0, 0}, {0, -90, 0}), depth, false, false}};
    // Balconies in front of some upper windows; shops under awnings on some ground floors.
    const auto balcony = [&](int floor, int at) {
        return floor >= 1 && floor < floors && Hash(seed, 200 + at) % 3 == 0;
    };
    const bool awnings = Hash(seed, 7) % 2 == 0;
    int bay = 0, pane = 0;
    for (const Side& side : sides) {
        const Facade facade{house, side.frame, seed, pane};
        // The ends have fewer windows than the front and back.
        const int columns =
            std::max(1, static_cast<int>(side.span / COLUMN) - (side.front || side.back ? 0 : 1));
        const float step = side.span / columns;
        for (int floor = 0; floor < floors; ++floor) {
            for (int c = 0; c < columns; ++c, ++bay) {
                const float x = -0.5f * side.span + (c + 0.5f) * step;
                const float floorY = GROUND_FLOOR + floor * STOREY;
                if (side.front && floor == 0 && c == columns / 2) {
                    facade.Door(x);
                    continue;
                }
                const float draw = UnitFloat(Hash(seed, 100 + bay));
                const Shutters shutters = side.back     ? Shutters::None
                                          : draw < 0.6f ? Shutters::Open
                                                        : Shutters::Closed;
                if (side.front && balcony(floor, bay))
                    facade.Balcony(x, floorY, shutters);
                else
                    facade.Window(x, floorY, shutters);
                // Not under a balcony: the awning would rise into its brackets.
                if (side.front && floor == 0 && awnings && !balcony(1, bay + columns))
                    facade.Awning(x, floorY);
            }
        }
    }
    AddRoof(house, seed, halfW, halfD, wallTop);

    HouseMeshes meshes{Finish(std::move(house.walls)), Finish(std::move(house.roof)),
                       Finish(std::move(house.wood)), Finish(std::move(house.trim)),
                       Finish(std::move(house.glass))};
    // Rain and soil darken the plaster towards the ground.
    for (std::size_t i = 0; i < meshes.walls.positions.size(); ++i)
        meshes.walls.colors[i] *= vec4(
            vec3(glm::mix(0.55f, 1.0f, glm::smoothstep(-0.6f, GRIME, meshes.walls.positions[i].y))),
            1.0f);
    return meshes;
}

}  // namespace scenes::content
