/*
 * Builds a seastar rig above a block of sand, runs physics and skinning frame by frame, and checks
 * what the behaviour leaves behind once its delay is over. The fixture owns the engine, the
 * physics world and the skinning stage, which has to be registered by hand before a frame can skin
 * the rig. One test wires the references itself and follows the arms from sagging to baked mesh.
 * The other leaves them unset, to follow the search through to success and to failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "behaviours/Seastar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SkinningStage.h"
#include "scenes/content/SeastarRig.h"
#include "support/GLFixture.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using lumo::LogChannel;

// Compared with the logged warnings, so a change of wording in the behaviour has to be made here
// too.
constexpr const char* NO_ARMS = "Prefab is missing reference to arm physics, searching manually";
constexpr const char* NO_SKIN = "Prefab is missing reference to skinned mesh, searching manually";

class SeastarGLTest : public lumo::test::GLFixture {
protected:
    // The sand box is 1 high and centred at y = -0.5, which puts its top at y = 0, the height the
    // baked mesh is measured against.
    SeastarGLTest() {
        world.engine->AddFrameSystem(lumo::FrameStage::Skinning, skinning);
        lumo::GameObject& sand = world.ActiveScene().CreateObject("Sand");
        sand.GetTransform().SetPosition({0, -0.5f, 0});
        sand.AddComponent<lumo::BoxCollider>().SetSize({4, 1, 4});
    }
    // Unregistered in the destructor's body, while engine and stage both still exist. The members
    // go afterwards in reverse order, so the stage would be destroyed before the engine that runs
    // it.
    ~SeastarGLTest() override {
        world.engine->RemoveFrameSystem(lumo::FrameStage::Skinning, skinning);
    }

    // Starts 0.3 above the sand's top, which leaves the arms room to sag before they come to rest.
    scenes::content::SeastarRig Rig() {
        return scenes::content::BuildSeastarRig(
            world.ActiveScene(),
            std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Standard")),
            {0, 0.3f, 0}, 0);
    }
    // The frames up to `seconds` of engine time from now.
    void RunFor(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient just under a
        // whole number does not lose one.
        world.RunFrames(static_cast<int>(seconds / lumo::test::TestEngine::FRAME_STEP + 0.5));
    }

    // Declared first because the physics world is constructed from its engine.
    lumo::test::TestEngine world;
    lumo::PhysicsWorld physics{*world.engine};
    lumo::SkinningStage skinning;
};

// The arms sag onto the sand while the delay runs; then the pose they reached is a static mesh,
// the skinned renderer is gone and the arms no longer move.
TEST_F(SeastarGLTest, AfterItsDelayTheSettledPoseIsBakedAndNoLongerSimulatedOrSkinned) {
    const scenes::content::SeastarRig rig = Rig();
    auto& seastar = rig.root->AddComponent<Seastar>();
    seastar.sleepDelay = 1.5f;
    seastar.physicsObjects = rig.arms;
    seastar.skinnedMesh = rig.skin;
    // A Ref can be tested after its component is destroyed, which the check after baking relies
    // on; a plain pointer would dangle.
    const lumo::Ref<lumo::SkinnedMeshRenderer> skin = rig.skin;
    lumo::GameObject& body = rig.skin->GetGameObject();
    lumo::Transform& tip = *rig.skin->bones.back();
    const float tipAtStart = tip.Position().y;

    // Stops 0.1 s short of the 1.5 s delay, and the 0.2 s run further down ends 0.1 s past it, so
    // the bake falls between the two sets of checks.
    RunFor(1.4);
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->IsActiveAndEnabled());
    EXPECT_LT(tip.Position().y, tipAtStart - 0.1f) << "the arm sags as it settles";
    // A lookup by the base type also matches the derived skinned renderer, so getting that one
    // back shows that no plain renderer was added early.
    EXPECT_EQ(body.GetComponent<lumo::MeshRenderer>(), skin.Get()) << "only the skinned one";

    RunFor(0.2);
    EXPECT_FALSE(skin) << "the skinned renderer is removed";
    const auto* plain = body.GetComponent<lumo::MeshRenderer>();
    ASSERT_NE(plain, nullptr);
    // The lookup by base type could still return a skinned renderer, so the cast has to fail to
    // prove this one is plain.
    EXPECT_EQ(dynamic_cast<const lumo::SkinnedMeshRenderer*>(plain), nullptr);
    EXPECT_TRUE(plain->IsActiveAndEnabled());
    EXPECT_FALSE(plain->SharedMaterial()->IsKeywordEnabled(lumo::SkinnedMeshRenderer::KEYWORD));
    EXPECT_FALSE(rig.arms->GetGameObject().ActiveSelf());
    EXPECT_TRUE(rig.root->ActiveSelf()) << "hideOnComplete is off";
    // Resting on the sand: the baked mesh's lowest point is at the sand's top.
    const lumo::gfx::Bounds baked = plain->WorldBounds();
    EXPECT_NEAR(baked.Min().y, 0.0f, 0.04f);

    // The bones outlive the skinned renderer, so the tip can still be read. It is compared
    // exactly, since even a tiny drift would mean physics still moves it.
    const glm::vec3 tipWhenBaked = tip.Position();
    RunFor(1.0);
    EXPECT_EQ(tip.Position(), tipWhenBaked) << "no longer simulated";
    EXPECT_EQ(plain->WorldBounds().Min(), baked.Min());
}

// References left unset are searched for on the object and its children, with a warning each;
// when the search finds nothing the seastar stops rather than bake through a null.
TEST_F(SeastarGLTest, UnsetReferencesAreSearchedForAndAFailedSearchStopsIt) {
    lumo::test::LogCapture log;
    const scenes::content::SeastarRig rig = Rig();
    auto& found = rig.root->AddComponent<Seastar>();
    found.sleepDelay = 0.1f;
    world.RunFrames(1);
    EXPECT_TRUE(log.Contains(LogChannel::Warning, NO_ARMS));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, NO_SKIN));
    // The search stores what it finds in the same public fields a prefab would fill.
    EXPECT_EQ(found.physicsObjects, rig.arms);
    EXPECT_EQ(found.skinnedMesh, rig.skin);
    RunFor(0.2);
    EXPECT_FALSE(rig.arms->GetGameObject().ActiveSelf()) << "baked";

    struct Case {
        const char* missing;
        bool withArms;
    };
    for (const Case& c : {Case{"rigid body", false}, Case{"skinned mesh renderer", true}}) {
        SCOPED_TRACE(c.missing);
        log.Clear();
        lumo::GameObject& root = world.ActiveScene().CreateObject("Lone Seastar");
        lumo::GameObject& child = world.ActiveScene().CreateObject("Part");
        child.GetTransform().SetParent(&root.GetTransform(), false);
        // The child gets just the part that is not missing, so one search succeeds and the other
        // fails.
        if (c.withArms)
            child.AddComponent<lumo::Rigidbody>().SetKinematic(true);
        else
            child.AddComponent<lumo::SkinnedMeshRenderer>();
        auto& seastar = root.AddComponent<Seastar>();
        world.RunFrames(1);
        // Both warnings are expected in both cases: they report the unset references, before it is
        // known whether a search succeeds.
        EXPECT_TRUE(log.Contains(LogChannel::Warning, NO_ARMS));
        EXPECT_TRUE(log.Contains(LogChannel::Warning, NO_SKIN));
        EXPECT_TRUE(log.Contains(LogChannel::Error,
                                 std::string("Seastar on 'Lone Seastar' found no ") + c.missing +
                                     " on its object or its children, and stops"));
        EXPECT_FALSE(seastar.Enabled());
        // A task still waiting out the delay could bake later even with the behaviour disabled.
        EXPECT_EQ(seastar.RunningTaskCount(), 0);
        RunFor(2.5);
        EXPECT_TRUE(child.ActiveSelf()) << "nothing switched off";
    }
}

}  // namespace
