/*
 * Runs the results screen as a real scene in a test engine and reads its labels back by object
 * name. The records and the device go in when the scene is registered, so both must be complete
 * before that call; the load then needs frames to take effect.
 */
#include <gtest/gtest.h>

#include "app/ResultsScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "support/TestEngine.h"

namespace {

// A missing object yields a readable text, so the comparison fails with its name instead of
// dereferencing null. An object that is found must carry a Text component.
std::string LabelText(std::string_view name) {
    lumo::GameObject* object = lumo::GameObject::Find(name);
    if (!object) return "(no " + std::string(name) + ")";
    return object->GetComponent<lumo::ui::Text>()->text;
}

// The screen a windowed run ends on gives the overall score and names the GPU that did the work
// and, under a device profile, the one the module decided as.
TEST(ResultsScreen, GivesTheOverallScoreAndNamesTheMeasuredAndThePosedDevice) {
    lumo::test::TestEngine world;
    lumo::player::RunDevice device;
    device.measuredOn.graphicsDeviceName = "llvmpipe (LLVM 15.0.6, 256 bits)";
    device.measuredOn.graphicsDeviceVersion = "OpenGL ES 3.2 Mesa 22.3.6";
    device.posedAs = device.measuredOn;
    device.posedAs->graphicsDeviceName = "Mali-G76";
    device.posedAs->graphicsDeviceVendor = "ARM";
    lumo::player::TestRecord saltmere;
    saltmere.name = "Saltmere";
    saltmere.finished = true;
    // One finished score is not enough for an overall one: the label lists the three tests without
    // a record instead.
    saltmere.score = 4050;
    saltmere.roundScores = {4050};
    lumo::player::RegisterResultsScreen(world.engine->Scenes(), {saltmere}, device);
    world.engine->Scenes().LoadSceneAsync(lumo::player::RESULTS_SCREEN);
    world.RunFrames(3);
    ASSERT_EQ(world.engine->Scenes().ActiveSceneName(), lumo::player::RESULTS_SCREEN);
    EXPECT_EQ(LabelText("Device"), "llvmpipe (LLVM 15.0.6, 256 bits) | OpenGL ES 3.2 Mesa 22.3.6");
    EXPECT_EQ(LabelText("PosedAs"), "posed as Mali-G76 (ARM)");
    EXPECT_EQ(LabelText("Overall"),
              "overall score: none; not measured: Brinefall, Fish-Eye Lens "
              "(fishEyeScore), Image Blur (blurScore)");
}

}  // namespace
