#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviours/ParticleSystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace {

class ParticleSystemManagerGLTest : public lumo::test::GLFixture {
protected:
    // `count` systems in a row along x from the origin, `spacing` apart, emission off; the
    // manager on their parent.
    ParticleSystemManager& Systems(int count, float spacing = 0.0f) {
        lumo::GameObject& parent = world.ActiveScene().CreateObject("Particles");
        for (int i = 0; i < count; ++i) {
            lumo::GameObject& child =
                world.ActiveScene().CreateObject("System " + std::to_string(i));
            child.GetTransform().SetParent(&parent.GetTransform());
            child.GetTransform().SetPosition({spacing * i, 0, 0});
            systems.push_back(&child.AddComponent<lumo::ParticleSystem>());
            systems.back()->enableEmission = false;
        }
        return parent.AddComponent<ParticleSystemManager>();
    }
    void MainCamera() {
        lumo::GameObject& eye = world.ActiveScene().CreateObject("Eye");
        eye.SetTag(lumo::Camera::MAIN_CAMERA_TAG);
        eye.AddComponent<lumo::Camera>().cullingMask = 0;
    }
    // The systems a frame switched on, all switched off again after.
    std::vector<int> SwitchedOnByAFrame() {
        world.RunFrames(1);
        std::vector<int> on;
        for (std::size_t i = 0; i < systems.size(); ++i)
            if (systems[i]->enableEmission) on.push_back(static_cast<int>(i));
        for (lumo::ParticleSystem* system : systems) system->enableEmission = false;
        return on;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> range;
        for (int i = from; i < to; ++i) range.push_back(i);
        return range;
    }

    lumo::test::TestEngine world;
    std::vector<lumo::ParticleSystem*> systems;
};

// At most 30 systems a frame, each once a cycle; an exact multiple of 30 leaves an empty frame.
TEST_F(ParticleSystemManagerGLTest, ItExaminesThirtySystemsAFrameOverItsCycle) {
    struct Case {
        int count;
        std::vector<std::vector<int>> frames;  // switched on by each frame, from the first
    };
    const std::vector<Case> cases = {
        {30, {Range(0, 30), Range(0, 30)}},
        {31, {Range(0, 30), {30}, Range(0, 30)}},
        {45, {Range(0, 30), Range(30, 45), Range(0, 30)}},
        {60, {Range(0, 30), Range(30, 60), {}, Range(0, 30)}},
    };
    MainCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ParticleSystemManager& manager = Systems(c.count);
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame)
            EXPECT_EQ(SwitchedOnByAFrame(), c.frames[frame]) << "frame " << frame;
        lumo::Object::Destroy(&manager.GetGameObject());
        world.RunFrames(1);
        systems.clear();
    }
}

// Emission on closer than 10 units (d² < 100), off from 10 on.
TEST_F(ParticleSystemManagerGLTest, EmissionSwitchesAtTheSquaredDistance) {
    MainCamera();      // at the origin
    Systems(3, 5.0f);  // at 0, 5 and 10
    systems[2]->enableEmission = true;
    world.RunFrames(1);
    EXPECT_TRUE(systems[0]->enableEmission);
    EXPECT_TRUE(systems[1]->enableEmission);
    EXPECT_FALSE(systems[2]->enableEmission);  // d² = 100
    systems[2]->GetTransform().SetPosition({9.99f, 0, 0});
    world.RunFrames(1);
    EXPECT_TRUE(systems[2]->enableEmission);
}

// The off-screen phase switches the main camera off: the manager examines nothing meanwhile.
TEST_F(ParticleSystemManagerGLTest, WithoutAMainCameraAFrameExaminesNothing) {
    Systems(45);
    EXPECT_EQ(SwitchedOnByAFrame(), std::vector<int>{});
    EXPECT_EQ(SwitchedOnByAFrame(), std::vector<int>{});
    MainCamera();
    EXPECT_EQ(SwitchedOnByAFrame(), Range(0, 30));  // the cycle goes on where it stood
}

TEST_F(ParticleSystemManagerGLTest, WithoutParticleSystemsItSwitchesItselfOff) {
    ParticleSystemManager& manager = Systems(0);
    world.RunFrames(1);
    EXPECT_FALSE(manager.Enabled());
}

}  // namespace
