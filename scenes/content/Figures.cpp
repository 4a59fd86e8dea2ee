/*
 * Builds two jointed figures from rigid, tinted meshes hung on pivot objects, together with the
 * looping clips and state machines that move those pivots. FigureAssets makes the meshes and
 * controllers once, and the two Add functions share them among the figures they place. The clips
 * find a pivot by its path of object names below the figure's own object, so the names given to
 * Pivot and the paths in the controllers have to change together.
 */
#include "scenes/content/Figures.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/content/Primitives.h"

namespace scenes::content {

namespace {

using glm::vec3;
using glm::vec4;

// One curve for one component of one property: axis 0 is x and 1 is y, on the object that path
// names below the Animator's object.
struct Motion {
    const char* path;
    lumo::AnimatedProperty property;
    int axis;
    lumo::AnimationCurve curve;
};

// Takes the motions by value so that each curve can be moved out of them into the clip.
std::shared_ptr<lumo::AnimationClip> Clip(const char* name, std::vector<Motion> motions) {
    auto clip = std::make_shared<lumo::AnimationClip>(name);
    for (Motion& motion : motions)
        clip->SetCurve(motion.path, motion.property, motion.axis, std::move(motion.curve));
    // Each curve passed in here ends on the value it starts with, so the clip repeats without a
    // jump.
    clip->wrapMode = lumo::WrapMode::Loop;
    // One box serves the clips of both figures, so it has to hold the taller one: the pilot's cap
    // sits at 0.88 + 0.66 + 0.2 = 1.74, and his arms go up when startled.
    clip->localBounds = {.center = vec3(0, 1, 0), .extents = vec3(1.2f)};
    return clip;
}

constexpr auto EULER = lumo::AnimatedProperty::LocalEulerAngles;

// From the first state to "startled" when the flag holds; with `back`, from "startled" to the
// first state once its clip is over.
std::shared_ptr<const lumo::AnimatorController> Startles(
    const char* flag, const char* first, std::shared_ptr<lumo::AnimationClip> firstClip,
    std::shared_ptr<lumo::AnimationClip> startledClip, bool back) {
    auto controller = std::make_shared<lumo::AnimatorController>();
    controller->parameters = {{flag}};
    lumo::AnimatorLayerDesc& layer = controller->layers.emplace_back();
    layer.states.push_back(
        {.name = first,
         .clip = std::move(firstClip),
         .transitions = {
             {.destination = "startled", .conditions = {{flag, true}}, .duration = 0.1f}}});
    // The reference is taken once the last state is in, since adding another state afterwards
    // could move the list's elements and leave it dangling.
    lumo::AnimatorStateDesc& startled = layer.states.emplace_back(
        lumo::AnimatorStateDesc{.name = "startled", .clip = startledClip});
    // Without this transition nothing leads out of "startled" and its clip keeps looping, which is
    // what the robot uses; the pilot asks for the way back.
    if (back)
        startled.transitions.push_back(
            {.destination = first, .hasExitTime = true, .duration = 0.3f});
    return controller;
}

std::shared_ptr<const lumo::AnimatorController> RobotController() {
    auto scan =
        Clip("robot scan", {{"Chassis/Mast/Head", EULER, 1,
                             lumo::AnimationCurve::Through({{0, -40}, {2, 40}, {4, -40}})}});
    // The head is a child of the mast, so it leans back with it and the shake is added on top. The
    // shake has two full swings in the 0.6 s that the mast and chassis take for one, which keeps
    // all three in step when the clip repeats.
    auto startled = Clip("robot startled",
                         {{"Chassis/Mast", EULER, 0,
                           lumo::AnimationCurve::Through({{0, -28}, {0.3f, -24}, {0.6f, -28}})},
                          {"Chassis/Mast/Head", EULER, 1,
                           lumo::AnimationCurve::Through(
                               {{0, -12}, {0.15f, 12}, {0.3f, -12}, {0.45f, 12}, {0.6f, -12}})},
                          {"Chassis", lumo::AnimatedProperty::LocalPosition, 1,
                           lumo::AnimationCurve::Through({{0, 0}, {0.3f, 0.02f}, {0.6f, 0}})}});
    return Startles("StartledBOT", "idle", scan, startled, false);
}

std::shared_ptr<const lumo::AnimatorController> PilotController() {
    auto calm = Clip(
        "pilot calm",
        {{"Body", EULER, 0, lumo::AnimationCurve::Through({{0, 0}, {1.5f, 3}, {3, 0}})},
         {"Body/Head", EULER, 1, lumo::AnimationCurve::Through({{0, -10}, {1.5f, 10}, {3, -10}})}});
    // An arm hangs down from its shoulder pivot, so a turn of -150 degrees about x carries its
    // direction from (0, -1, 0) to about (0, 0.87, 0.5), up and a little forward. All four curves
    // are back at 0 by 1.4 s, so he is upright with his arms down when the clip is over.
    auto startled =
        Clip("pilot startled",
             {{"Body", EULER, 0,
               lumo::AnimationCurve::Through({{0, 0}, {0.3f, -12}, {0.9f, -12}, {1.4f, 0}})},
              {"Body/Head", EULER, 0,
               lumo::AnimationCurve::Through({{0, 0}, {0.25f, -25}, {0.9f, -20}, {1.4f, 0}})},
              {"Body/LeftArm", EULER, 0,
               lumo::AnimationCurve::Through({{0, 0}, {0.3f, -150}, {0.9f, -140}, {1.4f, 0}})},
              {"Body/RightArm", EULER, 0,
               lumo::AnimationCurve::Through({{0, 0}, {0.3f, -150}, {0.9f, -140}, {1.4f, 0}})}});
    return Startles("Startled", "calm", calm, startled, true);
}

// Makes an empty joint for clips to turn. It is left unscaled, because a scale here would stretch
// every part and pivot below it; sizes belong on the parts.
lumo::Transform& Pivot(lumo::Scene& scene, lumo::Transform& parent, const char* name, vec3 at) {
    lumo::GameObject& pivot = scene.CreateObject(name);
    pivot.GetTransform().SetParent(&parent, false);
    pivot.GetTransform().SetLocalPosition(at);
    return pivot.GetTransform();
}

// Hangs one visible piece on a pivot. The pose is set after parenting, so it is read in the
// pivot's space, and the offset from the pivot decides what point the piece swings about. The tint
// sits on the renderer, so pieces of different colours can use one material.
void Part(lumo::Scene& scene, lumo::Transform& parent, const std::shared_ptr<lumo::gfx::Mesh>& mesh,
          const std::shared_ptr<lumo::gfx::Material>& material, vec3 at, vec3 euler, vec3 scale,
          vec4 color) {
    lumo::GameObject& part = scene.CreateObject(mesh->Name());
    lumo::Transform& transform = part.GetTransform();
    transform.SetParent(&parent, false);
    transform.SetLocalPosition(at);
    transform.SetLocalEulerAngles(euler);
    transform.SetLocalScale(scale);
    auto& renderer = part.AddComponent<lumo::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(material);
    renderer.color = color;
}

lumo::GameObject& Figure(lumo::Scene& scene, const char* name, vec3 at, float yaw,
                         std::shared_ptr<const lumo::AnimatorController> controller) {
    lumo::GameObject& figure = scene.CreateObject(name);
    figure.GetTransform().SetPosition(at);
    // Yaw is in degrees about y. No clip here moves the figure's own object, so the place and
    // heading given by the caller stay as set.
    figure.GetTransform().SetEulerAngles({0, yaw, 0});
    figure.AddComponent<lumo::Animator>().SetController(std::move(controller));
    return figure;
}

}  // namespace

FigureAssets::FigureAssets()
    : box(std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "Figure Box")),
      ball(std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(14, 10), "Figure Ball")),
      stick(std::make_shared<lumo::gfx::Mesh>(MakeCylinder(10), "Figure Stick")),
      robot(RobotController()),
      pilot(PilotController()) {}

lumo::GameObject& AddSurveyRobot(lumo::Scene& scene, const FigureAssets& assets,
                                 std::shared_ptr<lumo::gfx::Material> material, glm::vec3 at,
                                 float yaw) {
    const vec4 yellow{0.92f, 0.68f, 0.12f, 1}, dark{0.12f, 0.12f, 0.13f, 1},
        lens{0.2f, 0.85f, 1.0f, 1};
    lumo::GameObject& robot = Figure(scene, "Survey Robot", at, yaw, assets.robot);
    // The startled clip's height curve for the chassis starts and ends at 0, which matches this
    // pivot's rest height; raise the pivot and the curve has to be raised with it.
    lumo::Transform& chassis = Pivot(scene, robot.GetTransform(), "Chassis", vec3(0));
    // Four wheels: the quarter turn about z lays the cylinder's y axis along x, so the 0.06
    // becomes the wheel's thickness. The centre is at half the 0.2 diameter, which rests the rim
    // on the ground.
    for (const float x : {-0.28f, 0.28f})
        for (const float z : {-0.2f, 0.2f})
            Part(scene, chassis, assets.stick, material, {x, 0.1f, z}, {0, 0, 90},
                 {0.2f, 0.06f, 0.2f}, dark);
    Part(scene, chassis, assets.box, material, {0, 0.25f, 0}, vec3(0), {0.5f, 0.22f, 0.62f},
         yellow);
    // The foot of the mast is level with the top of the body box, 0.25 + 0.22 / 2 = 0.36, so the
    // mast rears back from where it is fixed.
    lumo::Transform& mast = Pivot(scene, chassis, "Mast", {0, 0.36f, 0.16f});
    Part(scene, mast, assets.stick, material, {0, 0.15f, 0}, vec3(0), {0.04f, 0.3f, 0.04f}, dark);
    lumo::Transform& head = Pivot(scene, mast, "Head", {0, 0.32f, 0});
    Part(scene, head, assets.box, material, vec3(0), vec3(0), {0.22f, 0.11f, 0.12f}, yellow);
    // Centred on the front face of the head box, 0.12 / 2 = 0.06, so half of the ball shows as a
    // lens.
    Part(scene, head, assets.ball, material, {0, 0, 0.06f}, vec3(0), vec3(0.07f), lens);
    return robot;
}

lumo::GameObject& AddBoatPilot(lumo::Scene& scene, const FigureAssets& assets,
                               std::shared_ptr<lumo::gfx::Material> material, glm::vec3 at,
                               float yaw) {
    const vec4 oilskin{0.95f, 0.72f, 0.1f, 1}, trousers{0.15f, 0.2f, 0.32f, 1},
        skin{0.86f, 0.66f, 0.52f, 1}, cap{0.5f, 0.12f, 0.1f, 1};
    lumo::GameObject& pilot = Figure(scene, "Boat Pilot", at, yaw, assets.pilot);
    // The legs hang on the figure itself and not on "Body", so they stay planted while the body
    // sways or leans back.
    for (const float x : {-0.1f, 0.1f})
        Part(scene, pilot.GetTransform(), assets.stick, material, {x, 0.45f, 0}, vec3(0),
             {0.13f, 0.9f, 0.13f}, trousers);
    // The hips, just below the leg tops at 0.9, so the trunk overlaps the legs and no gap shows at
    // rest.
    lumo::Transform& body = Pivot(scene, pilot.GetTransform(), "Body", {0, 0.88f, 0});
    Part(scene, body, assets.stick, material, {0, 0.3f, 0}, vec3(0), {0.36f, 0.62f, 0.26f},
         oilskin);
    lumo::Transform& head = Pivot(scene, body, "Head", {0, 0.66f, 0});
    Part(scene, head, assets.ball, material, {0, 0.1f, 0}, vec3(0), vec3(0.22f), skin);
    Part(scene, head, assets.stick, material, {0, 0.2f, 0}, vec3(0), {0.23f, 0.07f, 0.23f}, cap);
    // The pivot is at the shoulder and the cylinder's centre 0.27 below it, so the 0.56 long arm
    // swings from its upper end and not about its middle.
    for (const auto& [name, x] : {std::pair{"LeftArm", -0.23f}, {"RightArm", 0.23f}}) {
        lumo::Transform& arm = Pivot(scene, body, name, {x, 0.56f, 0});
        Part(scene, arm, assets.stick, material, {0, -0.27f, 0}, vec3(0), {0.1f, 0.56f, 0.1f},
             oilskin);
    }
    return pilot;
}

}  // namespace scenes::content
