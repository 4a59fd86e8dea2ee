// The gear of a working quay: bollards, lamps, ladders, fenders, crates, barrels, rope, pots
// and nets.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/ext/scalar_constants.hpp>

#include "scenes/content/MeshBuilder.h"
#include "scenes/content/MeshGeometry.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"
#include "scenes/content/Shapes.h"

namespace scenes::content {
namespace {

using glm::vec3;
using glm::vec4;
using lumo::gfx::MeshData;

constexpr float PI = glm::pi<float>();
constexpr vec4 IRON{0.13f, 0.14f, 0.15f, 1}, RUST{0.36f, 0.20f, 0.12f, 1};
constexpr vec4 RUBBER{0.07f, 0.07f, 0.07f, 1}, ROPE{0.78f, 0.70f, 0.52f, 1};

}  // namespace

MeshData MakeBollard() {
    // Each point is a radius and a height, listed from the foot upwards. The first and last have
    // radius 0, so the turned shape closes on its axis at both ends.
    const ProfilePoint profile[] = {{0.0f, 0.0f},   {0.26f, 0.0f},  {0.26f, 0.0f},  {0.26f, 0.06f},
                                    {0.26f, 0.06f}, {0.17f, 0.09f}, {0.15f, 0.3f},  {0.13f, 0.48f},
                                    {0.15f, 0.58f}, {0.21f, 0.62f}, {0.21f, 0.62f}, {0.21f, 0.67f},
                                    {0.21f, 0.67f}, {0.15f, 0.71f}, {0.0f, 0.75f}};
    // Through the builder for tangents, which the paint's bumps need.
    return std::move(MeshBuilder().Add(MakeLathe(profile, 10))).Build();
}

// Builds the ironwork and the glass in separate builders, so that each comes back as a mesh of its
// own. Both are in the lamp's own space with the post's foot at the origin, so the two meshes must
// be placed with the same transform to stay together.
LampMeshes MakeQuayLamp() {
    MeshBuilder iron;
    const ProfilePoint post[] = {{0.0f, 0.0f},  {0.2f, 0.0f},   {0.2f, 0.0f},   {0.2f, 0.35f},
                                 {0.2f, 0.35f}, {0.11f, 0.45f}, {0.07f, 0.9f},  {0.1f, 0.95f},
                                 {0.06f, 1.0f}, {0.05f, 4.1f},  {0.08f, 4.15f}, {0.0f, 4.2f}};
    iron.Add(MakeLathe(post, 10));
    // The arm curls out along +z and the lantern hangs from its end.
    std::vector<vec3> arm;
    // A quarter of an ellipse: a runs from 0 to PI / 2, taking the arm from y 3.7, z 0.02 to y
    // 4.2, z 0.77. The start lies inside the post, which is about 0.05 thick there, so no gap
    // shows at the joint.
    for (int i = 0; i <= 6; ++i) {
        const float a = PI * static_cast<float>(i) / 12.0f;
        arm.push_back({0, 3.7f + 0.5f * std::sin(a), 0.75f * (1.0f - std::cos(a)) + 0.02f});
    }
    arm.push_back({0, 4.2f, 0.95f});
    iron.Add(MakeTube(arm, 0.035f, 6));
    // The lantern's centre, which cap, foot, bars and glass all share. The cap's tip comes to 3.85
    // + 0.32 = 4.17, just inside the arm's tube, whose underside is at 4.2 - 0.035 = 4.165. Move
    // the arm's last point and this one together, or the lantern comes loose.
    const vec3 head(0, 3.85f, 0.95f);
    const ProfilePoint cap[] = {{0.0f, 0.32f}, {0.2f, 0.2f}, {0.2f, 0.2f}, {0.22f, 0.16f}};
    const ProfilePoint foot[] = {{0.0f, -0.28f}, {0.1f, -0.22f}, {0.1f, -0.22f}, {0.14f, -0.2f}};
    iron.Add(MakeLathe(cap, 6), Placement(head));
    iron.Add(MakeLathe(foot, 6), Placement(head));
    // Six bars, 60 degrees apart, join foot and cap. Each spans -0.21 to 0.17 about the head, so
    // it runs a little past the foot's rim at -0.2 and the cap's rim at 0.16 and leaves no slit at
    // either end.
    for (int i = 0; i < 6; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / 6.0f;
        iron.Add(MakeBox({0.025f, 0.38f, 0.025f}),
                 Placement(head + vec3(0.145f * std::sin(a), -0.02f, 0.145f * std::cos(a))));
    }
    const ProfilePoint glass[] = {{0.0f, -0.2f},  {0.14f, -0.2f}, {0.14f, -0.2f},
                                  {0.17f, 0.16f}, {0.17f, 0.16f}, {0.0f, 0.16f}};
    return {std::move(iron).Build(),
            std::move(MeshBuilder().Add(MakeLathe(glass, 6), Placement(head))).Build()};
}

// Height 0 is the level of the quay and depth is how far the rails reach below it, as a positive
// number. Rails and rungs take their colours per part, so one mesh holds both clean and rusty
// iron.
MeshData MakeLadder(float depth) {
    MeshBuilder ladder;
    for (const float side : {-0.22f, 0.22f}) {
        std::vector<vec3> rail{{side, -depth, 0.08f}};
        // Over the edge and back down onto the quay.
        for (int i = 0; i <= 6; ++i) {
            const float a = PI * static_cast<float>(i) / 6.0f;
            rail.push_back({side, 0.15f + 0.45f * std::sin(a), 0.28f - 0.3f * std::cos(a)});
        }
        rail.push_back({side, 0.0f, 0.58f});
        ladder.Add(MakeTube(rail, 0.025f, 5), glm::mat4(1.0f), IRON);
    }
    // Rungs start 0.25 down and follow every 0.3 while they are above the rails' lower end: a
    // depth of 1 gives -0.25, -0.55 and -0.85, and a depth of 0.25 or less gives none. Each is as
    // long as the distance between the rails' centres, so its ends are buried in the tubes. The
    // sine of the height varies the rust from rung to rung without a seed.
    for (float y = -0.25f; y > -depth; y -= 0.3f)
        ladder.Add(MakeBox({0.44f, 0.03f, 0.03f}), Placement({0, y, 0.08f}),
                   glm::mix(IRON, RUST, 0.5f + 0.5f * std::sin(7.0f * y)));
    return std::move(ladder).Build();
}

MeshData MakeTyreFender() {
    MeshBuilder fender;
    // The last point repeats the first, so the section is a closed loop that never touches the
    // axis, and turning it leaves a ring with a hole. The outer radius of 0.42 matches the drop of
    // 0.42 below, which brings the tyre's top to y = 0; the half thickness of 0.11 against an
    // offset of 0.12 keeps it 0.01 off the wall.
    const ProfilePoint section[] = {{0.26f, -0.1f}, {0.4f, -0.11f}, {0.42f, 0.0f}, {0.4f, 0.11f},
                                    {0.26f, 0.1f},  {0.24f, 0.0f},  {0.26f, -0.1f}};
    // Turned about y, then stood up against the wall.
    fender.Add(MakeLathe(section, 10), Placement({0, -0.42f, 0.12f}, {90, 0, 0}), RUBBER);
    const vec3 rope[] = {{0, 0.0f, 0.02f}, {0, -0.1f, 0.08f}, {0, -0.28f, 0.06f}};
    fender.Add(MakeTube(rope, 0.02f, 4), glm::mat4(1.0f), ROPE);
    return std::move(fender).Build();
}

MeshData MakeCrateStack(std::uint32_t seed) {
    MeshBuilder stack;
    const vec3 size(0.62f, 0.3f, 0.42f);
    // One to three columns, each of two to five crates. Every draw has its own number under the
    // one seed, so changing one range leaves the other draws as they were.
    const int columns = 1 + static_cast<int>(Hash(seed, 0) % 3);
    for (int c = 0; c < columns; ++c) {
        const int high = 2 + static_cast<int>(Hash(seed, 1 + c) % 4);
        for (int k = 0; k < high; ++k) {
            // A number for each crate that no other column reuses, as long as a column stays
            // within 8 crates. It now reaches 8 * 2 + 4 = 20, so the draws below, which start at
            // 10, 50, 90 and 130, don't run into one another; from 40 on they would.
            const int n = 8 * c + k;
            const vec3 at(static_cast<float>(c) * 0.66f + RandomRange(seed, 10 + n, -0.03f, 0.03f),
                          size.y * static_cast<float>(k), RandomRange(seed, 50 + n, -0.04f, 0.04f));
            // The crate's frame has its origin in the middle of its base, so both boxes below turn
            // with it and are lifted to their own centres.
            const glm::mat4 crate = Placement(at, {0, RandomRange(seed, 90 + n, -6.0f, 6.0f), 0});
            const vec4 tint =
                Hash(seed, 130 + n) % 3 == 0 ? vec4(0.55f, 0.75f, 0.9f, 1) : vec4(1.0f);
            // The boards show in the wood's picture; the open top shows the crate's dark inside.
            stack.Add(MakeBox(size), crate * Placement({0, 0.5f * size.y, 0}), tint);
            // The panel's top ends 0.007 above the rim, so it covers the box's own top instead of
            // sharing a plane with it. A crate stacked above hides it.
            stack.Add(MakeBox({size.x - 0.05f, 0.01f, size.z - 0.05f}),
                      crate * Placement({0, size.y + 0.002f, 0}), vec4(0.22f, 0.2f, 0.18f, 1));
        }
    }
    return std::move(stack).Build();
}

MeshData MakeBarrel() {
    std::vector<ProfilePoint> profile{{0.0f, 0.0f, IRON}, {0.27f, 0.0f, IRON}, {0.27f, 0.0f}};
    const vec4 wood(1.0f);
    for (int i = 0; i <= 6; ++i) {
        const float y = 0.9f * static_cast<float>(i) / 6.0f;
        // Half a sine wave over the height: radius 0.27 at both ends and 0.33 in the middle.
        const float bulge = 0.27f + 0.06f * std::sin(PI * y / 0.9f);
        // At i = 1 this is radius 0.30 at y = 0.15, and the hoop then climbs to 0.305 at 0.2. The
        // next ring is at 0.3, so a hoop must stay lower than the 0.15 between rings or the
        // profile would double back.
        profile.push_back({bulge, y, wood});
        // Iron hoops near both ends: the colour changes at repeated points.
        if (i == 1 || i == 5)
            for (const ProfilePoint& p :
                 {ProfilePoint{bulge, y, IRON}, ProfilePoint{bulge + 0.005f, y + 0.05f, IRON},
                  ProfilePoint{bulge + 0.005f, y + 0.05f, wood}})
                profile.push_back(p);
    }
    profile.push_back({0.27f, 0.9f});
    // The lid dips 0.02 towards its centre, below the rim at 0.9.
    profile.push_back({0.0f, 0.88f});
    return std::move(MeshBuilder().Add(MakeLathe(profile, 14))).Build();
}

MeshData MakeRopeCoil(std::uint32_t seed) {
    std::vector<vec3> path;
    const float turns = 5.0f + static_cast<float>(Hash(seed, 0) % 3);
    // Eight points a turn and one to finish, so five turns take 41 points.
    for (int i = 0; i <= static_cast<int>(turns * 8); ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / 8.0f;
        // Each turn winds 0.03 further in. Seven turns, the most there can be, end at 0.3 - 0.21 =
        // 0.09, so the jitter of 0.01 can't carry the rope across the centre.
        const float r = 0.3f - 0.03f * a / (2.0f * PI) + RandomRange(seed, i, -0.01f, 0.01f);
        path.push_back(
            {r * std::cos(a), 0.025f + 0.02f * std::abs(std::sin(a * 0.5f)), r * std::sin(a)});
    }
    return std::move(MeshBuilder().Add(MakeTube(path, 0.026f, 4), glm::mat4(1.0f), ROPE)).Build();
}

MeshData MakeLobsterPot() {
    MeshBuilder pot;
    const vec4 wood(1.0f), dark(0.7f, 0.62f, 0.55f, 1);
    pot.Add(MakeBox({0.62f, 0.04f, 0.46f}), Placement({0, 0.02f, 0}), dark);
    // Hoops across, slats along over them.
    for (const float x : {-0.26f, 0.0f, 0.26f}) {
        std::vector<vec3> hoop;
        for (int i = 0; i <= 6; ++i) {
            const float a = PI * static_cast<float>(i) / 6.0f;
            // Half a circle standing on the base, whose top is at 0.04.
            hoop.push_back({x, 0.04f + 0.21f * std::sin(a), 0.21f * std::cos(a)});
        }
        pot.Add(MakeTube(hoop, 0.012f, 3), glm::mat4(1.0f), wood);
    }
    for (int i = 0; i <= 4; ++i) {
        const float a = PI * static_cast<float>(i) / 4.0f;
        // Five slats, 45 degrees apart, each tilted so that its flat side faces away from the
        // hoops' centre: at 90 degrees it lies level on top, at 0 it stands upright at the side.
        // They reach 0.04 past the outer hoops.
        pot.Add(MakeBox({0.6f, 0.012f, 0.035f}),
                Placement({0, 0.04f + 0.21f * std::sin(a), 0.21f * std::cos(a)},
                          {90.0f - glm::degrees(a), 0, 0}),
                wood);
    }
    return std::move(pot).Build();
}

MeshData MakeNetPile(std::uint32_t seed) {
    MeshData heap = MakeLumpySphere(seed, 0.35f, 20, 10);
    const Noise folds(seed + 1);
    for (vec3& p : heap.positions) {
        p *= vec3(2.0f, 0.55f, 1.6f);
        p += 0.08f * folds.Fbm(p * 4.0f, 2) * glm::normalize(p);  // outward, so it never folds over
    }
    // The upper half only, settled onto the ground.
    std::vector<std::uint32_t> upper;
    // A triangle stays if any corner is above the ground, so those that cross it survive and form
    // the rim. This must come before the heights are clamped: afterwards every vertex is at least
    // 0.02 up and nothing would be dropped. The vertices left over stay in the arrays, unused by
    // any index.
    for (std::size_t i = 0; i + 2 < heap.indices.size(); i += 3)
        if (std::max({heap.positions[heap.indices[i]].y, heap.positions[heap.indices[i + 1]].y,
                      heap.positions[heap.indices[i + 2]].y}) > 0.0f)
            upper.insert(upper.end(), heap.indices.begin() + static_cast<std::ptrdiff_t>(i),
                         heap.indices.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    heap.indices = std::move(upper);
    for (vec3& p : heap.positions) p.y = std::max(p.y, 0.0f) + 0.02f;
    // Round the heap and over it in metres, so the mesh keeps the net's size.
    for (glm::vec2& uv : heap.uvs) uv *= glm::vec2(5.6f, 2.0f);
    // Scaling, folding and flattening have all changed the slopes, so the normals are worked out
    // only once the positions are final.
    ComputeNormals(heap);
    return std::move(MeshBuilder().Add(heap)).Build();
}

MeshData MakeHangingNet(std::uint32_t seed, float width, float drop) {
    constexpr int COLUMNS = 12, ROWS = 8;
    std::vector<vec3> points;
    for (int r = 0; r <= ROWS; ++r)
        for (int c = 0; c <= COLUMNS; ++c) {
            // s runs from 0 to 1 along the net and d from 0 at the top to 1 at the hem. In the
            // middle the top edge sags by a quarter of the drop but the net below is shortened by
            // 0.3, so the hem hangs at 0.95 of the drop there against the full drop at the ends.
            const float s = static_cast<float>(c) / COLUMNS, d = static_cast<float>(r) / ROWS;
            // Hung from its ends, sagging between them, falling in folds.
            const float sag = 0.25f * drop * std::sin(PI * s);
            // Two waves across the width, shifted by one draw per row so that the folds wander on
            // their way down. They are scaled from 0.3 at the top to 1.3 at the hem, where the net
            // hangs freest.
            const float fold = 0.12f * std::sin(s * 4.0f * PI + RandomRange(seed, r, -0.5f, 0.5f));
            points.push_back({(s - 0.5f) * width,
                              -sag - d * drop * (1.0f - 0.3f * std::sin(PI * s)),
                              fold * (0.3f + d)});
        }
    // The points went in row by row, and the sheet is told a row's length: 13 points for 12
    // columns.
    return std::move(MeshBuilder().Add(MakeSheet(points, COLUMNS + 1))).Build();
}

}  // namespace scenes::content
