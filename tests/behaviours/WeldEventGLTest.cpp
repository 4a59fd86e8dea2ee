/*
 * Drops a small body into a trigger box and checks when the particle system and the light there
 * come on. The scene is built with both off, then run in three stretches: the body held above, the
 * body in mid-air, the body arrived. The first stretch also covers the static box, which overlaps
 * the trigger from the start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "behaviours/WeldEvent.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace {

class WeldEventGLTest : public lumo::test::GLFixture {
protected:
    lumo::test::TestEngine world;
    // Built on the engine above, so it has to be declared after it; it is also destroyed first.
    lumo::PhysicsWorld physics{*world.engine};
};

// The sparks and the light wait for the first body that falls into the spot's trigger; a
// static box already standing in it starts nothing.
TEST_F(WeldEventGLTest, ABodyEnteringTheTriggerStartsTheSparksAndTheLight) {
    lumo::Scene& scene = world.ActiveScene();
    lumo::GameObject& spot = scene.CreateObject("Welding Spot");
    auto& volume = spot.AddComponent<lumo::BoxCollider>();
    volume.SetSize({0.5f, 0.5f, 0.5f});
    volume.SetTrigger(true);
    auto& sparks = spot.AddComponent<lumo::ParticleSystem>();
    sparks.playOnAwake = false;
    lumo::GameObject& glow = scene.CreateObject("weldLight");
    glow.GetTransform().SetParent(&spot.GetTransform(), false);
    auto& light = glow.AddComponent<lumo::Light>();
    light.SetEnabled(false);
    spot.AddComponent<WeldEvent>();
    scene.CreateObject("Hull").AddComponent<lumo::BoxCollider>().SetSize({2, 0.4f, 2});

    lumo::GameObject& shackle = scene.CreateObject("Shackle");
    shackle.GetTransform().SetPosition({0, 1.5f, 0});
    auto& body = shackle.AddComponent<lumo::Rigidbody>();
    // Kinematic, it hangs at 1.5 while the static box gets its 25 frames to set something off.
    body.SetKinematic(true);
    shackle.AddComponent<lumo::BoxCollider>().SetSize(glm::vec3(0.08f));
    world.RunFrames(25);
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_FALSE(light.Enabled());

    // From the shackle's underside at 1.46 to the trigger's top at 0.25 is 1.21, about 25 frames
    // of 0.02 s: 20 frames are too few, 40 enough.
    body.SetKinematic(false);  // dropped: about 0.5 s to the spot
    world.RunFrames(20);
    EXPECT_FALSE(sparks.IsPlaying()) << "still falling";
    world.RunFrames(20);
    EXPECT_TRUE(sparks.IsPlaying());
    EXPECT_TRUE(light.Enabled());
}

}  // namespace
