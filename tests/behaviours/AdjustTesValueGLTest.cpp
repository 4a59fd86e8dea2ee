/*
 * Checks how one beauty value becomes the _Tess, _Displacement and _Mip floats of a list of
 * materials. The fixture builds two materials on one shader and hands them to the component under
 * test; most cases then call SetBeauty directly and read the floats back from a material. Only the
 * start case runs a frame, so elsewhere the values come from the call alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "behaviours/AdjustTesValue.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace {

using lumo::gfx::Material;
using lumo::gfx::Shader;

struct Settings {
    float tess, displacement, mip;
};

class AdjustTesValueGLTest : public lumo::test::GLFixture {
protected:
    // The empty slot sits between the two materials, so a loop that stopped at it would leave
    // cobbles untouched.
    AdjustTesValueGLTest() { adjust.materialsToUpdate = {quay, nullptr, cobbles}; }
    static Settings Of(const Material& material) {
        return {material.GetFloat(Shader::PropertyToId("_Tess")),
                material.GetFloat(Shader::PropertyToId("_Displacement")),
                material.GetFloat(Shader::PropertyToId("_Mip"))};
    }
    // Reads cobbles, the material behind the empty slot.
    Settings At(float beauty) {
        adjust.SetBeauty(beauty);
        return Of(*cobbles);
    }

    std::shared_ptr<Shader> shader = Shader::Find("StandardTessellated");
    std::shared_ptr<Material> quay = std::make_shared<Material>(shader);
    std::shared_ptr<Material> cobbles = std::make_shared<Material>(shader);
    // Members initialise in declaration order: world must stay above adjust, which is created in
    // its scene.
    lumo::test::TestEngine world;
    AdjustTesValue& adjust =
        world.ActiveScene().CreateObject("Seastar").AddComponent<AdjustTesValue>();
};

// The start applies the stored beauty to every material, past an empty slot.
TEST_F(AdjustTesValueGLTest, StartAppliesTheStoredBeautyToEveryMaterial) {
    // Set before the first frame, since the start reads it then.
    adjust.currentBeauty = 0.5f;
    world.RunFrames(1);
    for (const Material* material : {quay.get(), cobbles.get()}) {
        const Settings s = Of(*material);
        EXPECT_EQ(s.tess, 32.0f);  // 32.5 to the even neighbour
        EXPECT_FLOAT_EQ(s.displacement, 0.003f);
        EXPECT_FLOAT_EQ(s.mip, 2.5f);
    }
}

TEST_F(AdjustTesValueGLTest, EndsOfTheRangeAndBeyondThem) {
    struct Case {
        float beauty;
        Settings expected;
    };
    // Beauty outside 0 to 1 gives the same settings as the nearer end; mip falls from 5 to 0 as
    // the others rise.
    for (const Case& c : {Case{0.0f, {1, 0, 5}}, Case{-3.0f, {1, 0, 5}},
                          Case{1.0f, {64, 0.006f, 0}}, Case{7.0f, {64, 0.006f, 0}}}) {
        SCOPED_TRACE(c.beauty);
        const Settings s = At(c.beauty);
        EXPECT_EQ(s.tess, c.expected.tess);
        EXPECT_FLOAT_EQ(s.displacement, c.expected.displacement);
        EXPECT_FLOAT_EQ(s.mip, c.expected.mip);
        EXPECT_EQ(adjust.currentBeauty, c.beauty);  // kept unclamped
    }
}

TEST_F(AdjustTesValueGLTest, TessellationRoundsHalvesToEven) {
    struct Case {
        float tesMax, tess;  // from 0, at beauty 0.5
    };
    // With the minimum at 0, beauty 0.5 gives half of tesMax before rounding.
    adjust.tesMin = 0.0f;
    // 2.5 goes down to 2 but 3.5 up to 4, which neither truncation nor rounding halves up would
    // give; 3.1 is no half and goes to 3.
    for (const Case& c : {Case{5, 2}, Case{7, 4}, Case{6.2f, 3}, Case{67, 34}}) {
        SCOPED_TRACE(c.tesMax);
        adjust.tesMax = c.tesMax;
        EXPECT_EQ(At(0.5f).tess, c.tess);
    }
}

TEST_F(AdjustTesValueGLTest, WithoutMaterialsOnlyStoresTheValue) {
    adjust.materialsToUpdate.clear();
    const float before = Of(*cobbles).tess;  // the shader's default
    adjust.SetBeauty(0.75f);
    EXPECT_EQ(adjust.currentBeauty, 0.75f);
    EXPECT_EQ(Of(*cobbles).tess, before);
}

TEST_F(AdjustTesValueGLTest, ScenesCallItByName) {
    adjust.GetGameObject().SendMessage("SetBeauty", 1.0f);
    EXPECT_EQ(Of(*quay).tess, 64.0f);
}

}  // namespace
