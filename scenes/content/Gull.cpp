/*
 * Builds a standing gull as one skinned mesh over seven bones, with a resting clip and three idle
 * variants to play on it. GullAssets makes the mesh and controller once; AddStandingGull then
 * creates the bone objects for each bird and binds the shared mesh to them. The order of the bone
 * table ties it all together: the mesh's joint numbers, the renderer's bone list and the bind
 * poses are all indexed by it, while the clips reach the same bones by path.
 */
#include "scenes/content/Gull.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Primitives.h"

namespace scenes::content {

namespace {

using glm::vec3;
using glm::vec4;

// The bones, parents first, with where each stands in its parent at rest.
struct Bone {
    const char* path;  // from the gull's object; empty for the object itself
    int parent;
    vec3 at;
};
// Each parent stands before its children, so a bone's parent object already exists when
// AddStandingGull comes to it. The last name in a path becomes the object's name, and the clips
// below use the same paths.
constexpr std::array<Bone, 7> BONES{{
    {"", -1, {0, 0, 0}},
    {"Spine", 0, {0, 0.27f, 0}},
    {"Spine/Neck", 1, {0, 0.05f, 0.09f}},
    {"Spine/Neck/Head", 2, {0, 0.09f, 0.04f}},
    {"Spine/LeftWing", 1, {-0.065f, 0.035f, 0.07f}},
    {"Spine/RightWing", 1, {0.065f, 0.035f, 0.07f}},
    {"Spine/Tail", 1, {0, 0.01f, -0.15f}},
}};
// Row numbers of BONES, stored in the mesh as joint numbers; a bone added or moved in one has to
// be added or moved in the other.
enum BoneIndex { LEGS, SPINE, NECK, HEAD, LEFT_WING, RIGHT_WING, TAIL };

// Walks up the parents and sums their offsets, which is enough because no bone is turned at rest.
// For HEAD, y is 0.09 + 0.05 + 0.27 = 0.41 and z is 0.04 + 0.09 = 0.13, giving (0, 0.41, 0.13).
vec3 RestPosition(int bone) {
    vec3 at(0.0f);
    for (int b = bone; b >= 0; b = BONES[b].parent) at += BONES[b].at;
    return at;
}

constexpr vec4 WHITE{0.95f, 0.95f, 0.93f, 1.0f};
constexpr vec4 GREY{0.55f, 0.58f, 0.63f, 1.0f};
constexpr vec4 DARK{0.18f, 0.18f, 0.2f, 1.0f};
constexpr vec4 YELLOW{0.95f, 0.75f, 0.2f, 1.0f};
constexpr vec4 PINK{0.85f, 0.6f, 0.5f, 1.0f};

// Adds the part, placed in the gull's space at rest, moving with one bone.
void AddRigid(lumo::gfx::MeshData& into, const lumo::gfx::MeshData& shape, const vec3& position,
              const vec3& euler, const vec3& scale, const vec4& color, int bone) {
    MeshBuilder builder;
    builder.Add(shape, Placement(position, euler, scale), color);
    const lumo::gfx::MeshData part = std::move(builder).Build();
    // Counted before the new vertices go in: the part's indices start from 0 and have to be
    // shifted past the vertices already there. After 100 vertices, the part's index 0 becomes 100.
    const auto first = static_cast<std::uint32_t>(into.positions.size());
    into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
    into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
    into.colors.insert(into.colors.end(), part.colors.begin(), part.colors.end());
    for (std::uint32_t index : part.indices) into.indices.push_back(first + index);
    // Growing the list fills only the new entries, so earlier parts keep their own bone. This
    // needs joints and weights to be as long as positions before each call.
    into.joints.resize(into.positions.size(), glm::u16vec4(bone, 0, 0, 0));
    into.weights.resize(into.positions.size(), vec4(1, 0, 0, 0));
}

lumo::gfx::MeshData GullMesh() {
    const lumo::gfx::MeshData ball = lumo::gfx::MakeSphere(14, 10);
    const lumo::gfx::MeshData stick = MakeCylinder(6);
    const lumo::gfx::MeshData cone = MakeCylinder(8, 0.15f);
    const lumo::gfx::MeshData box = lumo::gfx::MakeCube();
    lumo::gfx::MeshData gull;
    for (const float side : {-1.0f, 1.0f}) {
        // Legs and feet go with the gull's own object, which no clip moves, so they stand still
        // while the spine breathes above them.
        AddRigid(gull, stick, {side * 0.03f, 0.11f, 0}, vec3(0), {0.014f, 0.22f, 0.014f}, PINK,
                 LEGS);
        AddRigid(gull, box, {side * 0.03f, 0.005f, 0.025f}, vec3(0), {0.04f, 0.01f, 0.06f}, PINK,
                 LEGS);
    }
    AddRigid(gull, ball, {0, 0.29f, -0.01f}, {-8, 0, 0}, {0.15f, 0.14f, 0.32f}, WHITE, SPINE);
    AddRigid(gull, ball, {0, 0.345f, 0.1f}, {-35, 0, 0}, {0.075f, 0.12f, 0.08f}, WHITE, NECK);
    AddRigid(gull, ball, {0, 0.415f, 0.135f}, vec3(0), {0.085f, 0.085f, 0.11f}, WHITE, HEAD);
    // The beak points along +z: the cone's axis is y, tipped forward.
    AddRigid(gull, cone, {0, 0.405f, 0.215f}, {90, 0, 0}, {0.025f, 0.07f, 0.02f}, YELLOW, HEAD);
    // The side factor mirrors both the offset and the yaw, so one set of numbers shapes the two
    // wings, each tied to its own bone.
    for (const auto& [side, bone] : {std::pair{-1.0f, LEFT_WING}, {1.0f, RIGHT_WING}}) {
        // Folded along the back, from the shoulder to past the tail, dark at the tips.
        AddRigid(gull, ball, {side * 0.07f, 0.305f, -0.05f}, {-6, side * 4, 0},
                 {0.045f, 0.075f, 0.3f}, GREY, bone);
        AddRigid(gull, ball, {side * 0.06f, 0.3f, -0.2f}, {-6, side * 4, 0}, {0.03f, 0.04f, 0.12f},
                 DARK, bone);
    }
    AddRigid(gull, box, {0, 0.29f, -0.2f}, {-10, 0, 0}, {0.07f, 0.015f, 0.1f}, WHITE, TAIL);
    return gull;
}

struct Motion {
    const char* path;
    int axis;  // of the local Euler angles
    lumo::AnimationCurve curve;
};

std::shared_ptr<lumo::AnimationClip> Clip(const char* name, std::vector<Motion> motions) {
    auto clip = std::make_shared<lumo::AnimationClip>(name);
    for (Motion& motion : motions)
        clip->SetCurve(motion.path, lumo::AnimatedProperty::LocalEulerAngles, motion.axis,
                       std::move(motion.curve));
    clip->wrapMode = lumo::WrapMode::Loop;
    // Shared by all four clips, so it has to hold the widest pose, the wings swung out in the
    // stretch.
    clip->localBounds = {.center = vec3(0, 0.3f, 0), .extents = vec3(0.6f)};
    return clip;
}

// Every curve starts and ends at 0, the rest pose, so clips loop cleanly and a finished variant
// hands back an unturned bird. In the preening, a neck yaw of -115 degrees takes forward from +z
// to about (-0.91, 0, -0.42), back over the left wing at negative x.
std::shared_ptr<const lumo::AnimatorController> GullController() {
    // Breathing and a slow bob of the head.
    auto idle = Clip(
        "gull idle",
        {{"Spine", 0, lumo::AnimationCurve::Through({{0, 0}, {1.25f, -2}, {2.5f, 0}})},
         {"Spine/Neck/Head", 0,
          lumo::AnimationCurve::Through({{0, 0}, {0.7f, 6}, {1.4f, 0}, {2.0f, -3}, {2.5f, 0}})}});
    // Neck round to the left wing, nibbling at it, the wing lifted a little.
    auto preen =
        Clip("gull preen",
             {{"Spine/Neck", 1,
               lumo::AnimationCurve::Through({{0, 0}, {0.6f, -115}, {1.9f, -115}, {2.4f, 0}})},
              {"Spine/Neck", 0,
               lumo::AnimationCurve::Through({{0, 0}, {0.6f, 40}, {1.9f, 40}, {2.4f, 0}})},
              {"Spine/Neck/Head", 0,
               lumo::AnimationCurve::Through(
                   {{0, 0}, {0.8f, 25}, {1.1f, -5}, {1.4f, 25}, {1.7f, -5}, {2.4f, 0}})},
              {"Spine/LeftWing", 2,
               lumo::AnimationCurve::Through({{0, 0}, {0.7f, -14}, {1.8f, -14}, {2.4f, 0}})}});
    // The head turned one way, then the other.
    auto lookRound =
        Clip("gull look round",
             {{"Spine/Neck/Head", 1,
               lumo::AnimationCurve::Through(
                   {{0, 0}, {0.4f, -70}, {1.2f, -70}, {1.7f, 70}, {2.5f, 70}, {3.0f, 0}})},
              {"Spine/Neck", 0,
               lumo::AnimationCurve::Through({{0, 0}, {0.5f, -10}, {2.5f, -10}, {3.0f, 0}})}});
    // Both wings swung out and raised, the neck stretched up.
    auto stretch =
        Clip("gull stretch",
             {{"Spine/LeftWing", 1,
               lumo::AnimationCurve::Through({{0, 0}, {0.5f, -75}, {1.4f, -75}, {2.0f, 0}})},
              {"Spine/RightWing", 1,
               lumo::AnimationCurve::Through({{0, 0}, {0.5f, 75}, {1.4f, 75}, {2.0f, 0}})},
              {"Spine/LeftWing", 0,
               lumo::AnimationCurve::Through({{0, 0}, {0.5f, 35}, {1.4f, 35}, {2.0f, 0}})},
              {"Spine/RightWing", 0,
               lumo::AnimationCurve::Through({{0, 0}, {0.5f, 35}, {1.4f, 35}, {2.0f, 0}})},
              {"Spine/Neck", 0,
               lumo::AnimationCurve::Through({{0, 0}, {0.5f, -20}, {1.4f, -20}, {2.0f, 0}})},
              {"Spine/Tail", 0,
               lumo::AnimationCurve::Through({{0, 0}, {0.5f, -15}, {1.4f, -15}, {2.0f, 0}})}});

    auto controller = std::make_shared<lumo::AnimatorController>();
    // Each name is at once a flag, a state and the destination of a transition. Another variant
    // needs its name here and in both loops below.
    controller->parameters = {{"idle2"}, {"idle3"}, {"idle4"}};
    lumo::AnimatorLayerDesc& layer = controller->layers.emplace_back();
    lumo::AnimatorStateDesc& rest = layer.states.emplace_back();
    rest.name = "idle";
    rest.clip = idle;
    // A variant starts only when its own flag holds and the exit time has come. These transitions
    // are added before any further state, because growing the list of states could leave the
    // reference to the resting state dangling.
    for (const char* variant : {"idle2", "idle3", "idle4"})
        rest.transitions.push_back({.destination = variant,
                                    .conditions = {{variant, true}},
                                    .hasExitTime = true,
                                    .exitTime = 3.0f,
                                    .duration = 0.3f});
    // The way back has no condition, only the end of the clip, so a variant returns to rest
    // whatever its flag says by then.
    for (const auto& [variant, clip] :
         {std::pair{"idle2", preen}, {"idle3", lookRound}, {"idle4", stretch}})
        layer.states.push_back(
            {.name = variant,
             .clip = clip,
             .transitions = {{.destination = "idle", .hasExitTime = true, .duration = 0.3f}}});
    return controller;
}

}  // namespace

GullAssets::GullAssets()
    : mesh(std::make_shared<lumo::gfx::Mesh>(GullMesh(), "Gull")), controller(GullController()) {}

lumo::GameObject& AddStandingGull(lumo::Scene& scene, const GullAssets& assets,
                                  std::shared_ptr<lumo::gfx::Material> material, glm::vec3 at,
                                  float yaw) {
    lumo::GameObject& gull = scene.CreateObject("Standing Gull");
    // The undersides of the feet are at y = 0 in the mesh, so this is the point on the ground
    // between the legs.
    gull.GetTransform().SetPosition(at);
    gull.GetTransform().SetEulerAngles({0, yaw, 0});
    // Bone 0 is the gull's own object, the row with the empty path, so the loop starts at 1 and
    // each new bone lands at its row number.
    std::vector<lumo::Transform*> bones{&gull.GetTransform()};
    for (std::size_t b = 1; b < BONES.size(); ++b) {
        const std::string path = BONES[b].path;
        // Keeps what follows the last slash: "Spine/Neck/Head" gives "Head". "Spine" has no slash,
        // and the not-found value plus one wraps to 0, which keeps the whole name.
        lumo::GameObject& bone = scene.CreateObject(path.substr(path.rfind('/') + 1));
        bone.GetTransform().SetParent(bones[BONES[b].parent], false);
        bone.GetTransform().SetLocalPosition(BONES[b].at);
        bones.push_back(&bone.GetTransform());
    }
    auto& skin = gull.AddComponent<lumo::SkinnedMeshRenderer>();
    skin.mesh = assets.mesh;
    skin.SetSharedMaterial(std::move(material));
    // Same order as the joint numbers in the mesh and the bind poses below. A bind pose takes a
    // vertex into its bone's space: the centre of the head ball, (0, 0.415, 0.135), less the
    // head's rest position is (0, 0.005, 0.005), so the ball turns almost about its own centre.
    skin.bones = bones;
    // The mesh is made at rest in the gull's space, where every bone is unturned.
    for (std::size_t b = 0; b < BONES.size(); ++b)
        skin.bindposes.push_back(
            glm::translate(glm::mat4(1.0f), -RestPosition(static_cast<int>(b))));
    // The Animator sits on the gull's object because the clip paths start at its child "Spine".
    gull.AddComponent<lumo::Animator>().SetController(assets.controller);
    return gull;
}

}  // namespace scenes::content
