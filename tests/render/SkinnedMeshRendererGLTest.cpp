/*
 * Bends a two-bone cylinder and checks the outcome twice: as vertices read back from a baked mesh,
 * and as pixels a camera draws into an offscreen target. The fixture registers the skinning stage
 * with the engine, so a frame is run after each change of pose and before the camera renders. The
 * straight, bent and baked pictures are then compared through their green channel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SkinningStage.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace {

using glm::vec3;
using glm::vec4;

constexpr float HEIGHT = 2.0f;
constexpr float RADIUS = 0.25f;
constexpr int RINGS = 9;
constexpr int SEGMENTS = 16;

// An upright cylinder from y = 0 to HEIGHT, open at the ends, weighted from bone 0 at the
// bottom to bone 1 over its upper half.
lumo::gfx::MeshData SkinnedCylinder() {
    lumo::gfx::MeshData data;
    for (int ring = 0; ring < RINGS; ++ring) {
        const float y = HEIGHT * static_cast<float>(ring) / (RINGS - 1);
        // Zero up to half height, then a linear rise to one. Rings lie 0.25 apart, so ring 4 at y
        // = 1 gives 0, ring 6 at y = 1.5 gives 0.5 and ring 8 gives 1. The two weights sum to 1.
        const float upper = std::clamp((y - 0.5f * HEIGHT) / (0.5f * HEIGHT), 0.0f, 1.0f);
        for (int s = 0; s < SEGMENTS; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / SEGMENTS;
            const vec3 out(std::cos(a), 0.0f, std::sin(a));
            data.positions.push_back(out * RADIUS + vec3(0, y, 0));
            data.normals.push_back(out);
            data.joints.emplace_back(0, 1, 0, 0);
            data.weights.emplace_back(1.0f - upper, upper, 0.0f, 0.0f);
        }
    }
    // Stops one ring short because c and d lie in the ring above; the last ring would index past
    // the vertices.
    for (int ring = 0; ring + 1 < RINGS; ++ring)
        for (int s = 0; s < SEGMENTS; ++s) {
            const auto a = static_cast<std::uint32_t>(ring * SEGMENTS + s);
            // The modulo closes the tube: in ring 0 with s = 15, a is 15 and b wraps to 0, so c is
            // 31 and d is 16.
            const auto b = static_cast<std::uint32_t>(ring * SEGMENTS + (s + 1) % SEGMENTS);
            const std::uint32_t c = a + SEGMENTS, d = b + SEGMENTS;
            // Clockwise seen from outside.
            data.indices.insert(data.indices.end(), {a, c, b, b, c, d});
        }
    return data;
}

class SkinnedMeshRendererGLTest : public lumo::test::GLFixture {
protected:
    static constexpr int SIZE = 96;

    SkinnedMeshRendererGLTest() {
        world.engine->AddFrameSystem(lumo::FrameStage::Skinning, stage);
        lumo::GameObject& eye = world.ActiveScene().CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 1.2f, -5});
        camera = &eye.AddComponent<lumo::Camera>();
        camera->targetTexture = &target;
        camera->backgroundColor = {0, 0, 0, 1};
        material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Standard"));
        // Over a black base colour the emission gives the cylinder its strong green, which the
        // pixel counts tell from the black background.
        material->SetColor("_Color", vec4(0, 0, 0, 1));
        material->SetColor("_EmissionColor", vec4(0.2f, 0.9f, 0.4f, 1));
    }

    std::vector<std::uint8_t> Render() {
        camera->Render();
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        lumo::gfx::ReadPixels(target, pixels);
        return pixels;
    }

    lumo::test::TestEngine world;
    lumo::SkinningStage stage;
    lumo::gfx::RenderTarget target{
        {.width = SIZE, .height = SIZE, .depthBits = 24, .name = "skinning"}};
    lumo::Camera* camera = nullptr;
    std::shared_ptr<lumo::gfx::Material> material;
};

// One bone at the bottom, one halfway up; turning the upper one bends the top of the cylinder
// to the side while the bottom stays. The mesh baked from that pose, drawn as a plain mesh,
// covers the same pixels as the skinned one.
TEST_F(SkinnedMeshRendererGLTest, ABentCylinderMovesItsTopAndBakesToTheSamePicture) {
    lumo::GameObject& body = world.ActiveScene().CreateObject("Body");
    body.GetTransform().SetPosition({0.5f, 0, 0});
    lumo::GameObject& root = world.ActiveScene().CreateObject("Root");
    root.GetTransform().SetParent(&body.GetTransform(), false);
    lumo::GameObject& joint = world.ActiveScene().CreateObject("Joint");
    joint.GetTransform().SetParent(&root.GetTransform(), false);
    joint.GetTransform().SetLocalPosition({0, 0.5f * HEIGHT, 0});

    auto& skinned = body.AddComponent<lumo::SkinnedMeshRenderer>();
    skinned.mesh = std::make_shared<lumo::gfx::Mesh>(SkinnedCylinder(), "cylinder",
                                                     lumo::gfx::MeshOptions{.keepData = true});
    skinned.SetSharedMaterial(material);
    skinned.bones = {&root.GetTransform(), &joint.GetTransform()};
    const glm::mat4 bodyToWorld = body.GetTransform().LocalToWorldMatrix();
    // A bindpose takes a vertex from mesh space to the bone's space at rest, so it must be taken
    // before the joint turns. For the joint, one unit up, it moves (0.25, 2, 0) to (0.25, 1, 0);
    // the body's own offset of 0.5 cancels out.
    for (lumo::Transform* bone : skinned.bones)
        skinned.bindposes.push_back(glm::inverse(bone->LocalToWorldMatrix()) * bodyToWorld);
    world.RunFrames(1);
    const std::vector<std::uint8_t> straight = Render();

    joint.GetTransform().SetLocalEulerAngles({0, 0, 60});  // roll: the top turns towards -x
    world.RunFrames(1);
    const std::vector<std::uint8_t> bent = Render();
    lumo::gfx::WritePng(lumo::test::TestPicture("skinned_bent.png"), bent, SIZE, SIZE);

    // The quad is only a starting shape that the bake replaces; keepData lets the vertices be read
    // back through Data() below.
    lumo::gfx::Mesh baked(lumo::gfx::MakeQuad(), "baked", {.keepData = true});
    skinned.BakeMesh(baked);
    const lumo::gfx::MeshData& pose = *baked.Data();
    const lumo::gfx::MeshData& rest = *skinned.mesh->Data();
    // The same bend worked out by hand in mesh space: shift the joint to the origin, roll, shift
    // back. The centre of the top, (0, 2, 0), goes to about (-0.87, 1.5, 0), and even the rim
    // vertex at x = 0.25 ends near -0.74.
    const glm::mat4 turn = glm::translate(glm::mat4(1.0f), vec3(0, 0.5f * HEIGHT, 0)) *
                           glm::mat4_cast(lumo::Transform::FromEulerDegrees({0, 0, 60})) *
                           glm::translate(glm::mat4(1.0f), vec3(0, -0.5f * HEIGHT, 0));
    for (int s = 0; s < SEGMENTS; ++s) {
        // The top ring, vertices 128 to 143, hangs wholly on the turned bone, so it moves rigidly
        // and one matrix predicts it; the bottom ring hangs wholly on the bone that stays.
        const int top = (RINGS - 1) * SEGMENTS + s;
        EXPECT_EQ(pose.positions[s], rest.positions[s]) << "bottom vertex " << s;
        const vec3 expected(turn * vec4(rest.positions[top], 1.0f));
        EXPECT_NEAR(glm::distance(pose.positions[top], expected), 0.0f, 1e-5f) << "top " << s;
        EXPECT_LT(pose.positions[top].x, 0.0f) << "the top leans to -x";
    }

    // Both renderers sit on the same body, so the skinned one must be off or it would draw itself
    // into the picture meant to show the baked mesh alone.
    skinned.SetEnabled(false);
    auto& plain = body.AddComponent<lumo::MeshRenderer>();
    // The mesh is a local variable, so the deleter does nothing; the default one would call delete
    // on a stack object.
    plain.mesh = std::shared_ptr<lumo::gfx::Mesh>(&baked, [](lumo::gfx::Mesh*) {});
    plain.SetSharedMaterial(material);
    world.RunFrames(1);
    const std::vector<std::uint8_t> drawnBaked = Render();
    lumo::gfx::WritePng(lumo::test::TestPicture("skinned_baked.png"), drawnBaked, SIZE, SIZE);

    int differing = 0, covered = 0, moved = 0;
    for (std::size_t i = 0; i < bent.size(); i += 4) {
        differing += std::abs(bent[i + 1] - drawnBaked[i + 1]) > 8;
        covered += bent[i + 1] > 100;
        // Counts pixels that the cylinder covers in just one of the two poses, whether gained or
        // lost.
        moved += (bent[i + 1] > 100) != (straight[i + 1] > 100);
    }
    EXPECT_GT(covered, 150) << "the cylinder is in view";
    EXPECT_GT(moved, 60) << "bending moved the top";
    EXPECT_LE(differing, 4) << "the baked mesh covers what the skinned one did";
}

}  // namespace
