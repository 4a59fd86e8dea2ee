#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "behaviours/Antenna.h"
#include "behaviours/LockInPlace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using glm::vec3;

class AntennaLockInPlaceTest : public lumo::test::EngineFixture {
protected:
    ~AntennaLockInPlaceTest() override { lumo::Time::SetTimeScale(1.0f); }
};

// One turn a second of scaled time about the object's own up axis, wherever that points.
TEST_F(AntennaLockInPlaceTest, TheAntennaTurnsOnceASecondAboutItsOwnUp) {
    lumo::GameObject& mast = ActiveScene().CreateObject("Mast");
    mast.GetTransform().SetEulerAngles({0, 0, 30});  // leaning
    mast.AddComponent<Antenna>();
    lumo::Time::SetTimeScale(0.5f);
    RunFrames(1);
    const vec3 up = mast.GetTransform().Up(), right = mast.GetTransform().Right();
    RunFrames(25);  // 0.25 s of scaled time: a quarter turn, forward to where right was
    EXPECT_NEAR(glm::distance(mast.GetTransform().Up(), up), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(mast.GetTransform().Forward(), right), 0.0f, 1e-4f);
}

// Pinned to a moving anchor's world position, its own orientation kept; without an anchor,
// or once the anchor is gone, it stays put.
TEST_F(AntennaLockInPlaceTest, LockInPlaceFollowsItsAnchorsPositionOnly) {
    lumo::GameObject& boat = ActiveScene().CreateObject("Boat");
    lumo::GameObject& anchor = ActiveScene().CreateObject("Anchor");
    anchor.GetTransform().SetParent(&boat.GetTransform(), false);
    anchor.GetTransform().SetLocalPosition({0, 0, 2});
    lumo::GameObject& buoy = ActiveScene().CreateObject("Buoy");
    buoy.GetTransform().SetEulerAngles({0, 45, 0});
    auto& lock = buoy.AddComponent<LockInPlace>();
    lumo::GameObject& loose = ActiveScene().CreateObject("Loose");
    loose.GetTransform().SetPosition({5, 1, 5});
    loose.AddComponent<LockInPlace>();
    lock.anchorPoint = &anchor.GetTransform();

    boat.GetTransform().SetPosition({10, 0, 0});
    boat.GetTransform().SetEulerAngles({0, 90, 0});
    RunFrames(1);
    EXPECT_NEAR(glm::distance(buoy.GetTransform().Position(), vec3(12, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(buoy.GetTransform().EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(loose.GetTransform().Position(), vec3(5, 1, 5));

    lumo::Object::Destroy(&anchor);
    RunFrames(1);
    boat.GetTransform().SetPosition({0, 0, 0});
    RunFrames(1);
    EXPECT_NEAR(glm::distance(buoy.GetTransform().Position(), vec3(12, 0, 0)), 0.0f, 1e-4f);
}

}  // namespace
