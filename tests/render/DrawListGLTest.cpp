/*
 * Checks what a camera draws, and in how many runs, by rendering cubes into a 64 by 64 target and
 * reading the pixels back. Tests build small unlit shaders with Flat, wrap them in materials,
 * place cubes with AddCube and compare pixels through Render and At; one also fills a DrawList of
 * its own to count its items and runs. The tests about change first render the same scene twice,
 * so that whatever the view keeps between still frames is in place, then alter one thing and
 * expect the next picture to show it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderableSet.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace {

using glm::vec3;
using glm::vec4;

// Unlit: by default the material's colour times the renderer's; its first pass has the given
// RenderType tag.
// `state` adds lines to that pass (its queue, blending).
std::shared_ptr<lumo::gfx::Shader> Flat(const char* name, const char* renderType,
                                        const char* output = "_Color * v_Color",
                                        const char* state = "") {
    // The source is glued from pieces: renderType ends the tag line, state adds whole lines before
    // #vertex, and output lands between "fragColor = " and ";", so it may hold more than one
    // statement as long as the last lacks its semicolon. The shadow pass ignores _Color and writes
    // plain yellow, which tells it apart from the flat pass in a picture.
    return lumo::gfx::Shader::FromSource(name, std::string(R"(
#include "include/Lumo.glsl"
#pass Flat
#tag RenderType )") + renderType + "\n" + state + R"(
#vertex
#include "include/VertexInputs.glsl"
out vec4 v_Color;
void main() {
    v_Color = lumo_ObjectColor;
    gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0));
}
#fragment
uniform vec4 _Color;
in vec4 v_Color;
out vec4 fragColor;
void main() { fragColor = )" + output + R"(; }
#pass Shadow
#tag LightMode ShadowCaster
#vertex
#include "include/VertexInputs.glsl"
void main() { gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 1.0, 0.0, 1.0); }
)");
}

class DrawListGLTest : public lumo::test::GLFixture {
protected:
    static constexpr int SIZE = 64;

    DrawListGLTest() {
        lumo::GameObject& eye = world.ActiveScene().CreateObject("Camera");
        // From 30 units away with a 45 degree field, the plane z = 0 shows 30 * tan(22.5) = 12.4
        // units each way, about 2.6 pixels a unit. A cube at x = -6 therefore lands near 32 - 15 =
        // 17 and one at x = 6 near 47, which is why the tests read columns 16 and 48. Moving the
        // eye or changing the field moves those columns.
        eye.GetTransform().SetPosition({0, 0, -30});
        camera = &eye.AddComponent<lumo::Camera>();
        camera->targetTexture = &target;
        camera->backgroundColor = {0, 0, 0, 1};
        camera->fieldOfView = 45.0f;
        world.RunFrames(1);
    }

    // Every cube made here shares one mesh, so whether two of them can join in a run is up to
    // their materials. Tests that read single pixels enlarge the cube afterwards through the
    // returned renderer.
    lumo::MeshRenderer& AddCube(vec3 position, std::shared_ptr<lumo::gfx::Material> material) {
        lumo::GameObject& object = world.ActiveScene().CreateObject("Cube");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(vec3(0.8f));
        auto& renderer = object.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = cube;
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Draws the camera's normal view and returns it as four bytes a pixel, bottom row first. It
    // renders again on each call, so a test that drew with a replacement shader or another pass
    // must read the target itself.
    std::vector<std::uint8_t> Render() {
        camera->Render();
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        lumo::gfx::ReadPixels(target, pixels);
        return pixels;
    }
    // The pointer reaches into the given vector: it may be used on a temporary within one
    // expression, but not after the vector is gone or assigned anew. x and y are not checked.
    static const std::uint8_t* At(const std::vector<std::uint8_t>& pixels, int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4];
    }

    lumo::test::TestEngine world;
    lumo::gfx::RenderTarget target{
        {.width = SIZE, .height = SIZE, .depthBits = 24, .name = "draw list"}};
    std::shared_ptr<lumo::gfx::Mesh> cube =
        std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "cube");
    lumo::Camera* camera = nullptr;
};

// The three base 8 digits of i, each over 7, so all i below 512 get different colours. For i = 83
// the digits are 3, 2 and 1, giving (3/7, 2/7, 1/7); a cube drawn with another's colour would
// change the picture.
vec4 CubeColor(int i) {
    return {static_cast<float>(i % 8) / 7.0f, static_cast<float>(i / 8 % 8) / 7.0f,
            static_cast<float>(i / 64) / 7.0f, 1.0f};
}

// A grid of 25 columns and 20 rows, with depths 0, 1 and 2 in turn: i = 83 stands in column 8, row
// 3, at (-4, -7, 2). x runs from -12 to 12 and y from -10 to 9, just inside the 12.4 units in
// view, so culling must keep all 500.
vec3 CubePlace(int i) {
    return {static_cast<float>(i % 25) - 12.0f, static_cast<float>(i / 25) - 10.0f,
            static_cast<float>(i % 3)};
}

// 500 cubes sharing a mesh and a material draw in a handful of instanced runs, and give the same
// pixels as 500 cubes with a material each, drawn one by one.
TEST_F(DrawListGLTest, InstancedRunsGiveTheSamePixelsAsSingleDraws) {
    auto shared = std::make_shared<lumo::gfx::Material>(Flat("Shared", "Opaque"));
    // White here, with the cube's colour on its renderer; the second half of the test swaps the
    // two. The shader multiplies them, so both ways give exactly the same product and the pictures
    // can be compared byte for byte.
    shared->SetVector("_Color", vec4(1.0f));
    std::vector<lumo::MeshRenderer*> renderers;
    for (int i = 0; i < 500; ++i) {
        renderers.push_back(&AddCube(CubePlace(i), shared));
        renderers.back()->color = CubeColor(i);
    }
    world.RunFrames(1);
    const auto instanced = Render();
    lumo::DrawList list;
    // The eye and frustum are the camera's own, so this list holds what the camera's view would.
    // Cull comes first, since Select picks from the culled set.
    list.Cull(lumo::RenderableSet::Instance(), camera->CalculateFrustum(), vec3(0, 0, -30));
    list.Select(lumo::RenderableSet::Instance(), {});
    EXPECT_EQ(list.ItemCount(), 500u);
    EXPECT_EQ(list.RunCount(), 1u);  // one mesh and material: one draw, however many objects

    auto shader = Flat("Own", "Opaque");
    for (int i = 0; i < 500; ++i) {
        auto own = std::make_shared<lumo::gfx::Material>(shader);
        own->SetVector("_Color", CubeColor(i));
        renderers[i]->SetSharedMaterial(own);
        renderers[i]->color = vec4(1.0f);
    }
    // No second Cull is needed: only materials and colours changed, not places. The materials
    // share a shader, yet each is an object of its own, so no two cubes may join in a run.
    list.Select(lumo::RenderableSet::Instance(), {});
    EXPECT_EQ(list.RunCount(), 500u);
    EXPECT_EQ(Render(), instanced);
    // Guards against two equal but empty pictures. It counts pixels with some green, so cubes
    // whose middle digit is 0, such as i = 3, add nothing; 1024 of the 4096 pixels must still be
    // passed.
    int lit = 0;
    for (std::size_t i = 0; i < instanced.size(); i += 4) lit += instanced[i + 1] > 0;
    EXPECT_GT(lit, SIZE * SIZE / 4) << "the cubes should cover much of the picture";
}

TEST_F(DrawListGLTest, AReplacementShaderWithATagDrawsOnlyTheRenderersOfThatTag) {
    // Both materials draw green and differ only in their RenderType tag, so the red of the
    // replacement shows which cube it reached.
    auto opaque = std::make_shared<lumo::gfx::Material>(Flat("Opaque", "Opaque"));
    auto cutout = std::make_shared<lumo::gfx::Material>(Flat("Cutout", "Cutout"));
    opaque->SetVector("_Color", vec4(0, 1, 0, 1));
    cutout->SetVector("_Color", vec4(0, 1, 0, 1));
    AddCube({-6, 0, 0}, opaque).GetTransform().SetLocalScale(vec3(3.0f));
    AddCube({6, 0, 0}, cutout).GetTransform().SetLocalScale(vec3(3.0f));
    world.RunFrames(1);
    const auto normal = Render();
    EXPECT_EQ(At(normal, 16, 32)[1], 255);
    EXPECT_EQ(At(normal, 48, 32)[1], 255);

    camera->RenderWithShader(Flat("Replacement", "Opaque", "vec4(1.0, 0.0, 0.0, 1.0)"),
                             "RenderType");
    // Read directly, because Render would draw the normal view over the replaced one.
    std::vector<std::uint8_t> replaced(SIZE * SIZE * 4);
    lumo::gfx::ReadPixels(target, replaced);
    EXPECT_EQ(At(replaced, 16, 32)[0], 255) << "the opaque cube drawn by the replacement";
    EXPECT_EQ(At(replaced, 48, 32)[1], 0) << "the cutout cube left out";

    // The same culled set, another pass: every material's shadow caster.
    lumo::PassSelection casters;
    casters.lightMode = "ShadowCaster";
    camera->RenderPasses(casters);
    std::vector<std::uint8_t> shadows(SIZE * SIZE * 4);
    lumo::gfx::ReadPixels(target, shadows);
    EXPECT_EQ(At(shadows, 16, 32)[2], 0);
    // This cube was left black by the replacement, so red and green both at 255 can only come from
    // its yellow shadow pass.
    EXPECT_EQ(At(shadows, 48, 32)[0], 255);
    EXPECT_EQ(At(shadows, 48, 32)[1], 255);
}

// Also after still frames that saw nothing: out of view it was culled.
TEST_F(DrawListGLTest, AMovedRendererIsDrawnWhereItIsNow) {
    auto material = std::make_shared<lumo::gfx::Material>(Flat("Moving", "Opaque"));
    material->SetVector("_Color", vec4(1.0f));
    // x = 60 is far outside the 12.4 units in view, so the two frames below find nothing to draw.
    lumo::MeshRenderer& renderer = AddCube({60, 0, 0}, material);
    renderer.GetTransform().SetLocalScale(vec3(4.0f));
    world.RunFrames(1);
    for (int frame = 0; frame < 2; ++frame) ASSERT_EQ(At(Render(), 16, 32)[0], 0);
    // No engine frame runs between a move and its render: the camera's own Render has to notice
    // the new place, bounds included.
    renderer.GetTransform().SetPosition({-6, 0, 0});
    const auto before = Render();
    renderer.GetTransform().SetPosition({6, 0, 0});
    const auto after = Render();
    EXPECT_EQ(At(before, 16, 32)[0], 255);
    EXPECT_EQ(At(before, 48, 32)[0], 0);
    EXPECT_EQ(At(after, 16, 32)[0], 0);
    EXPECT_EQ(At(after, 48, 32)[0], 255);
}

TEST_F(DrawListGLTest, EachSubmeshDrawsWithItsMaterialAndOwnCopiesLeaveTheSharedOneAlone) {
    auto shader = Flat("Shared", "Opaque");
    auto shared = std::make_shared<lumo::gfx::Material>(shader);
    shared->SetVector("_Color", vec4(0, 0, 1, 1));
    lumo::MeshRenderer& left = AddCube({-6, 0, 0}, shared);
    lumo::MeshRenderer& right = AddCube({6, 0, 0}, shared);
    left.GetTransform().SetLocalScale(vec3(3.0f));
    right.GetTransform().SetLocalScale(vec3(3.0f));
    // GetMaterial gives this renderer a material of its own before the colour is set, so the right
    // cube, still on the shared one, stays blue.
    left.GetMaterial().SetVector("_Color", vec4(1, 0, 0, 1));
    world.RunFrames(1);
    auto pixels = Render();
    EXPECT_EQ(At(pixels, 16, 32)[0], 255) << "the left renderer's own copy";
    EXPECT_EQ(At(pixels, 48, 32)[2], 255) << "the shared material, unchanged";
    shared->SetVector("_Color", vec4(0, 1, 0, 1));
    pixels = Render();
    EXPECT_EQ(At(pixels, 16, 32)[0], 255) << "the copy does not follow the shared one";
    EXPECT_EQ(At(pixels, 48, 32)[1], 255) << "a change to the shared one reaches its users";

    // The cube's first three faces (+x, -x, +y) as one submesh and the rest as another; seen
    // from -z, the front face (-z) belongs to the second.
    lumo::gfx::MeshData split = lumo::gfx::MakeCube();
    // Each pair is a first index and a count. A cube has 6 faces of 6 indices, so 18 indices are
    // three faces.
    split.submeshes = {{0, 18}, {18, 18}};
    right.mesh = std::make_shared<lumo::gfx::Mesh>(split, "split cube");
    auto yellow = std::make_shared<lumo::gfx::Material>(shader);
    yellow->SetVector("_Color", vec4(1, 1, 0, 1));
    // Materials match submeshes by position: the front face, in the second submesh, takes yellow
    // here and the shared green once the two are swapped. Red is the channel that tells them
    // apart.
    right.sharedMaterials = {shared, yellow};
    pixels = Render();
    EXPECT_EQ(At(pixels, 48, 32)[0], 255);
    EXPECT_EQ(At(pixels, 48, 32)[1], 255);
    right.sharedMaterials = {yellow, shared};
    pixels = Render();
    EXPECT_EQ(At(pixels, 48, 32)[0], 0);
    EXPECT_EQ(At(pixels, 48, 32)[1], 255);
}

// A view that draws the same scene again keeps its last selection; each of these changes, made
// after such frames, must show in the next one.
struct ChangeCase {
    // Becomes the test's name as it is, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer: the lambdas given for it cannot capture, and get all they need
    // from the two arguments.
    void (*change)(lumo::MeshRenderer& renderer, lumo::test::TestEngine& world);
    glm::u8vec4 centre;     // afterwards
    bool replaced = false;  // the last frame draws with a replacement shader
};

constexpr int HIDDEN_LAYER = 3;
constexpr glm::u8vec4 RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLACK(0, 0, 0, 255);

// Only scales bytes to 0..1, with no gamma curve, so a colour set through it reads back from the
// target as the same bytes.
vec4 Linear(glm::u8vec4 color) { return vec4(color) / 255.0f; }

class DrawListChangeGLTest : public DrawListGLTest,
                             public ::testing::WithParamInterface<ChangeCase> {};

// One cube over the centre, drawn red: its materials are red and green, its mesh one submesh.
TEST_P(DrawListChangeGLTest, AChangeAfterStillFramesShows) {
    camera->cullingMask = ~(1u << HIDDEN_LAYER);
    // The output closes its first statement itself and adds a second one under the keyword. The
    // semicolon that Flat appends ends that second statement, or stands alone as an empty one when
    // GREEN is off; #endif needs its own line for this to compile.
    auto shader = Flat("Changing", "Opaque",
                       "_Color;\n#ifdef GREEN\nfragColor = vec4(0.0, 1.0, 0.0, 1.0)\n#endif\n");
    auto red = std::make_shared<lumo::gfx::Material>(shader);
    red->SetVector("_Color", Linear(RED));
    auto green = std::make_shared<lumo::gfx::Material>(shader);
    green->SetVector("_Color", Linear(GREEN));
    lumo::MeshRenderer& renderer = AddCube({0, 0, 0}, red);
    // A second material with no submesh to go with it yet: the cube stays red until a case swaps
    // the materials or splits the mesh.
    renderer.sharedMaterials.push_back(green);
    // The cube gets its own mesh, so that a case can update it in place without touching the
    // fixture's.
    renderer.mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "own cube");
    renderer.GetTransform().SetLocalScale(vec3(4.0f));
    world.RunFrames(1);
    for (int frame = 0; frame < 2; ++frame)
        ASSERT_EQ(glm::u8vec4(glm::make_vec4(At(Render(), SIZE / 2, SIZE / 2))), RED);

    GetParam().change(renderer, world);
    world.RunFrames(1);
    if (GetParam().replaced)
        camera->RenderWithShader(Flat("Replacing", "Opaque", "vec4(0.0, 1.0, 0.0, 1.0)"), "");
    else
        camera->Render();
    // Read directly, since Render would replace the picture of the replacement shader with a
    // normal one.
    std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
    lumo::gfx::ReadPixels(target, pixels);
    EXPECT_EQ(glm::u8vec4(glm::make_vec4(At(pixels, SIZE / 2, SIZE / 2))), GetParam().centre);
}

// The cube's first three faces (+x, -x, +y) as one submesh and the rest as another; seen from
// -z, the front face (-z) belongs to the second.
lumo::gfx::MeshData SplitCube() {
    lumo::gfx::MeshData split = lumo::gfx::MakeCube();
    split.submeshes = {{0, 18}, {18, 18}};
    return split;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DrawListChangeGLTest,
    ::testing::Values(ChangeCase{"materialSwapped",
                                 [](lumo::MeshRenderer& renderer, lumo::test::TestEngine&) {
                                     // The renderer and its mesh stay the same; only the material
                                     // pointer in the first slot differs.
                                     renderer.sharedMaterials[0] = renderer.sharedMaterials[1];
                                 },
                                 GREEN},
                      ChangeCase{"materialCopiedFromAnotherShader",
                                 [](lumo::MeshRenderer& renderer, lumo::test::TestEngine&) {
                                     // Its only pass casts shadows: the forward view has nothing to
                                     // draw.
                                     *renderer.sharedMaterials[0] = lumo::gfx::Material(
                                         lumo::gfx::Shader::FromSource("CasterOnly", R"(
#include "include/Lumo.glsl"
#pass Shadow
#tag LightMode ShadowCaster
#vertex
#include "include/VertexInputs.glsl"
void main() { gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)"));
                                 },
                                 BLACK},
                      ChangeCase{"keywordEnabled",
                                 [](lumo::MeshRenderer& renderer, lumo::test::TestEngine&) {
                                     // The material stays the same object with the same colour;
                                     // only the shader variant it asks for changes.
                                     renderer.sharedMaterials[0]->EnableKeyword("GREEN");
                                 },
                                 GREEN},
                      ChangeCase{"meshReplaced",
                                 [](lumo::MeshRenderer& renderer, lumo::test::TestEngine&) {
                                     lumo::gfx::MeshData aside = lumo::gfx::MakeCube();
                                     // The offset is in mesh space and the object is scaled by 4,
                                     // so the cube moves 12 units aside and leaves the centre
                                     // black.
                                     for (vec3& position : aside.positions) position.x += 3.0f;
                                     renderer.mesh =
                                         std::make_shared<lumo::gfx::Mesh>(aside, "cube aside");
                                 },
                                 BLACK},
                      ChangeCase{"meshSplitInPlace",
                                 [](lumo::MeshRenderer& renderer, lumo::test::TestEngine&) {
                                     // The mesh pointer does not change, only its contents. The
                                     // front face moves to the second submesh and so takes the
                                     // second material, green.
                                     renderer.mesh->Update(SplitCube());
                                 },
                                 GREEN},
                      ChangeCase{"rendererDisabled",
                                 [](lumo::MeshRenderer& renderer, lumo::test::TestEngine&) {
                                     renderer.SetEnabled(false);
                                 },
                                 BLACK},
                      ChangeCase{"anotherRendererInItsPlace",
                                 [](lumo::MeshRenderer& renderer, lumo::test::TestEngine& world) {
                                     // One renderer goes as another comes, so the number of
                                     // enabled renderers is the same as before and cannot by
                                     // itself reveal the change.
                                     renderer.SetEnabled(false);
                                     lumo::GameObject& object =
                                         world.ActiveScene().CreateObject("Other");
                                     object.GetTransform().SetLocalScale(vec3(4.0f));
                                     auto& other = object.AddComponent<lumo::MeshRenderer>();
                                     other.mesh = renderer.mesh;
                                     other.SetSharedMaterial(renderer.sharedMaterials[1]);
                                 },
                                 GREEN},
                      ChangeCase{"layerCulledOut",
                                 [](lumo::MeshRenderer& renderer, lumo::test::TestEngine&) {
                                     // The one layer missing from the camera's culling mask.
                                     renderer.GetGameObject().SetLayer(HIDDEN_LAYER);
                                 },
                                 BLACK},
                      ChangeCase{"replacementShader",
                                 [](lumo::MeshRenderer&, lumo::test::TestEngine&) {}, GREEN, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two half-transparent cubes, one behind the other: after still frames the eye goes round to the
// other side, and the one now nearer blends over the other.
TEST_F(DrawListGLTest, TransparentDrawsFollowTheEyeAfterStillFrames) {
    // With depth writes off, the order of drawing alone decides the colour, and with culling off
    // both the front and back face of a cube blend. Green first and then red, each twice at one
    // half, gives red 0.75 and green 0.19, about 191 against 48; the wrong order would turn these
    // round.
    auto shader = Flat("Glass", "Transparent", "_Color",
                       "#tag Queue Transparent\n#blend alpha\n#zwrite off\n#cull off");
    auto red = std::make_shared<lumo::gfx::Material>(shader);
    red->SetVector("_Color", vec4(1, 0, 0, 0.5f));
    auto green = std::make_shared<lumo::gfx::Material>(shader);
    green->SetVector("_Color", vec4(0, 1, 0, 0.5f));
    // Seen from z = -30, red is 27 units away and green 33, so green must be drawn first. From z =
    // 30 the distances swap, and so must the order.
    AddCube({0, 0, -3}, red).GetTransform().SetLocalScale(vec3(4.0f));
    AddCube({0, 0, 3}, green).GetTransform().SetLocalScale(vec3(4.0f));
    world.RunFrames(1);
    std::vector<std::uint8_t> pixels;
    for (int frame = 0; frame < 2; ++frame) pixels = Render();
    const std::uint8_t* front = At(pixels, SIZE / 2, SIZE / 2);
    EXPECT_GT(front[0], front[1] + 40) << "red, nearer, over green";

    lumo::Transform& eye = camera->GetTransform();
    eye.SetPosition({0, 0, 30});
    // Without the half turn the eye would look along +z, away from both cubes. The turn also
    // mirrors x, which does not matter at the centre.
    eye.SetRotation(lumo::Transform::FromEulerDegrees({0, 180, 0}));
    // This replaces the buffer that front points into, so front must not be read from here on.
    pixels = Render();
    const std::uint8_t* back = At(pixels, SIZE / 2, SIZE / 2);
    EXPECT_GT(back[1], back[0] + 40) << "green, nearer now, over red";
}

}  // namespace
