/*
 * Simulates a pen of bodies stirred by a paddle beside a hanging starfish rig, checks where they
 * end up and writes a picture of the scene. Show hangs a drawable child on each collider's object,
 * so the picture follows the same transforms that the checks read. The looks are attached before
 * the simulation runs, and the camera is made and renders once after it. Only the positions decide
 * whether the test passes; the pixels are written out without being checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/GLFixture.h"
#include "support/PhysicsPile.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;

class PhysicsPictureGLTest : public lumo::test::GLFixture {
protected:
    // A unit mesh drawn at the collider's size, on a child so the collider keeps its own scale.
    void Show(lumo::GameObject& object, glm::vec4 colour) {
        // Each call makes its own material, because the colour is stored in it; the two meshes are
        // shared by all looks.
        auto material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Unlit"));
        material->SetColor("_Color", colour);
        glm::vec3 size(1.0f);
        std::shared_ptr<lumo::gfx::Mesh> mesh = cube;
        if (auto* box = object.GetComponent<lumo::BoxCollider>()) size = box->Size();
        if (auto* ball = object.GetComponent<lumo::SphereCollider>()) {
            size = glm::vec3(2.0f * ball->Radius());
            mesh = sphere;
        }
        if (auto* capsule = object.GetComponent<lumo::CapsuleCollider>()) {
            // A capsule is drawn as a stretched sphere, so it has the right height and width but
            // tapers more towards its ends. Radius 0.1 and height 1 give a scale of (0.2, 1, 0.2).
            size = {2.0f * capsule->Radius(), capsule->Height(), 2.0f * capsule->Radius()};
            mesh = sphere;
        }
        lumo::GameObject& look = world.ActiveScene().CreateObject(object.Name() + "Look");
        look.GetTransform().SetParent(&object.GetTransform(), false);
        look.GetTransform().SetLocalScale(size);
        auto& renderer = look.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterial(material);
    }

    // Must stay declared before physics, which is built from its engine; members are destroyed in
    // reverse, so physics also goes first.
    lumo::test::TestEngine world;
    lumo::PhysicsWorld physics{*world.engine};
    std::shared_ptr<lumo::gfx::Mesh> cube =
        std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "cube");
    std::shared_ptr<lumo::gfx::Mesh> sphere =
        std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(), "sphere");
};

// The benchmark's pen stirred for three seconds and the starfish rig hanging beside it, drawn
// from their transforms: every body is still inside the pen, above its floor, and the rig's
// arms hang below its hub.
TEST_F(PhysicsPictureGLTest, TheStirredPenAndTheHangingRig) {
    lumo::Scene& scene = world.ActiveScene();
    const lumo::test::Pen pen = lumo::test::BuildPen(scene, 200);
    const lumo::test::Starfish rig = lumo::test::BuildStarfish(scene, {9, 6, 0});
    const glm::vec4 colours[3] = {
        {0.9f, 0.3f, 0.2f, 1}, {0.3f, 0.8f, 0.3f, 1}, {0.3f, 0.4f, 0.9f, 1}};
    for (std::size_t i = 0; i < pen.bodies.size(); ++i)
        Show(pen.bodies[i]->GetGameObject(), colours[i % 3]);
    Show(*lumo::GameObject::Find("Floor"), {0.5f, 0.5f, 0.5f, 1});
    Show(pen.paddle->GetGameObject(), {0.2f, 0.2f, 0.2f, 1});
    Show(rig.hub->GetGameObject(), {1, 0.9f, 0.2f, 1});
    for (const auto& arm : rig.bones)
        for (lumo::Transform* bone : arm) Show(bone->GetGameObject(), {1, 0.8f, 0.1f, 1});

    // 150 frames in three seconds are 0.02 s each. The paddle is turned before each frame, so that
    // frame's step already meets its new pose.
    for (int frame = 0; frame < 150; ++frame) {
        pen.paddle->Rotate({0, 2.0f, 0});
        world.RunFrames(1);
    }

    for (const lumo::Rigidbody* body : pen.bodies) {
        const glm::vec3 at = body->GetTransform().Position();
        // The larger of the two distances gives a square bound, not a round one: a body at (4.9,
        // 4.9) passes although it is about 6.9 from the centre.
        EXPECT_LT(glm::max(std::abs(at.x), std::abs(at.z)), 5.0f) << body->Name();
        EXPECT_GT(at.y, 0.0f) << body->Name();
    }
    // The rig was built at y = 6, so the second bone of each arm must have its centre below 5.
    for (const auto& arm : rig.bones)
        EXPECT_LT(arm[1]->Position().y, 6.0f - 1.0f) << arm[1]->Name();

    lumo::gfx::RenderTarget target(
        {.width = WIDTH, .height = HEIGHT, .depthBits = 24, .name = "physics picture"});
    lumo::GameObject& eye = scene.CreateObject("Eye");
    auto& camera = eye.AddComponent<lumo::Camera>();
    // The camera is handed only the target's address, so the target has to be alive whenever this
    // camera renders.
    camera.targetTexture = &target;
    camera.backgroundColor = {0.05f, 0.05f, 0.08f, 1};
    eye.GetTransform().SetPosition({2, 9, -16});
    // Aimed between the pen around x = 0 and the rig at x = 9, and called after SetPosition
    // because the direction depends on where the eye stands.
    eye.GetTransform().LookAt({2.5f, 2, 0});
    camera.Render();
    std::vector<std::uint8_t> pixels(WIDTH * HEIGHT * 4);
    lumo::gfx::ReadPixels(target, pixels);
    lumo::gfx::WritePng(lumo::test::TestPicture("physics_pen_and_rig.png"), pixels, WIDTH, HEIGHT);
}

}  // namespace
