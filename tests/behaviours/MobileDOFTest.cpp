/*
 * Checks how a focus distance in world units becomes the fog's focusPoint, a fraction of the
 * camera's near-to-far range. The behaviour, camera and fog sit on one object, and a first frame
 * must run so that the start has applied its own focus before a test sets another.
 */
#include <gtest/gtest.h>

#include "behaviours/MobileDOF.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/GlobalFog.h"
#include "support/EngineFixture.h"

namespace {

class MobileDOFTest : public lumo::test::EngineFixture {
protected:
    MobileDOFTest() {
        camera.nearClipPlane = 1.0f;
        camera.farClipPlane = 101.0f;
        dof.mainCamera = &camera;
        dof.fogController = &fog;
    }
    // These references initialise in declaration order, before the constructor body wires them, so
    // object must stay first.
    lumo::GameObject& object = ActiveScene().CreateObject("Main Camera");
    lumo::Camera& camera = object.AddComponent<lumo::Camera>();
    lumo::GlobalFog& fog = object.AddComponent<lumo::GlobalFog>();
    MobileDOF& dof = object.AddComponent<MobileDOF>();
};

TEST_F(MobileDOFTest, FocusDistanceBecomesTheFractionOfTheDepthRange) {
    RunFrames(1);  // the start applies focusPoint 20
    EXPECT_FLOAT_EQ(fog.focusPoint, 0.19f);
    dof.UpdateFocusPoint(51.0f);
    EXPECT_FLOAT_EQ(fog.focusPoint, 0.5f);
}

TEST_F(MobileDOFTest, SmoothingMovesPartOfTheWayPerSecond) {
    RunFrames(1);
    dof.focalLengthInterpSpeed = 10.0f;
    // That gives 0.19 + 0.2 x 0.81 = 0.352.
    dof.UpdateFocusPoint(101.0f);  // target 1 from 0.19, 0.02 s x 10 of the way
    EXPECT_NEAR(fog.focusPoint, 0.19f + 0.2f * (1.0f - 0.19f), 1e-6f);
}

TEST_F(MobileDOFTest, SwitchesItselfOffWhenTheFogIsOff) {
    fog.SetEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(dof.Enabled());
}

}  // namespace
