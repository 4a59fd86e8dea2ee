#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "CameraDataFolders.h"
#include "cameras/HandyCamRecorder.h"
#include "cameras/ListOfData.h"
#include "cameras/RuntimeDataGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

// Frames of 0.02 s against the recorder's 1/30 s: the first sample when R goes down, then one at
// the end of every second frame. Without a built-in "ListOfCameraData" the recorder records into a
// new asset.
class HandyCamRecorderTest : public ::testing::Test {
protected:
    HandyCamRecorderTest() {
        recorder.explicitCamera = &camera.GetTransform();
        world.RunFrames(1);  // start-up
    }
    ~HandyCamRecorderTest() override { lumo::Input::Reset(); }

    // One frame in which the camera has moved one unit along x; R goes down when asked (after
    // going up, so that a press in the frame after a press is a new one).
    void Frame(bool pressR = false) {
        lumo::Input::BeginFrame();
        lumo::Input::SetKey(lumo::KeyCode::R, false);
        if (pressR) lumo::Input::SetKey(lumo::KeyCode::R, true);
        camera.GetTransform().Translate({1, 0, 0});
        world.RunFrames(1);
    }
    std::vector<float> RecordedXs(const ListOfData& list) const {
        std::vector<float> xs;
        for (const PieceOfData& piece : *list.DataPoints) xs.push_back(piece.position.x);
        return xs;
    }

    lumo::test::TestEngine world;
    lumo::test::CameraDataFolders folders;  // after the engine, which resets the folders
    lumo::GameObject& camera = world.ActiveScene().CreateObject("Handheld");
    HandyCamRecorder& recorder =
        world.ActiveScene().CreateObject("Recorder").AddComponent<HandyCamRecorder>();
};

TEST_F(HandyCamRecorderTest, RecordsAtItsRateUntilRAgainAndSavesTheRecording) {
    const glm::quat turn = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    camera.GetTransform().SetRotation(turn);
    lumo::test::LogCapture log;
    Frame(true);  // x = 1
    EXPECT_TRUE(recorder.isRecording);
    for (int i = 0; i < 6; ++i) Frame();  // x = 2 .. 7
    Frame(true);                          // x = 8: stops at this frame's end
    EXPECT_FALSE(recorder.isRecording);
    Frame();
    const std::vector<float> expected{1, 2, 4, 6};
    EXPECT_EQ(RecordedXs(*recorder.lod), expected);
    EXPECT_NEAR(std::abs(glm::dot(recorder.lod->DataPoints->back().rotation, turn)), 1.0f, 1e-6f);
    EXPECT_EQ(log.Texts(lumo::LogChannel::Info),
              (std::vector<std::string>{"Starting Recording", "Recording Finished"}));

    const std::shared_ptr<ListOfData> saved = ListOfData::Load(HandyCamRecorder::ASSET_NAME);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(RecordedXs(*saved), expected);

    // A new recording starts from an empty list.
    Frame(true);
    Frame(true);
    EXPECT_EQ(RecordedXs(*recorder.lod), std::vector<float>{10});
}

// R down in two frames inside one interval: one sample, and that is what is saved.
TEST_F(HandyCamRecorderTest, RTwiceWithinOneIntervalKeepsOneSample) {
    Frame(true);
    Frame(true);
    EXPECT_EQ(recorder.RunningTaskCount(), 0);
    EXPECT_EQ(RecordedXs(*recorder.lod), std::vector<float>{1});
    EXPECT_EQ(RecordedXs(*ListOfData::Load(HandyCamRecorder::ASSET_NAME)), std::vector<float>{1});
}

// A fresh asset has no list: the first click gives it one. Without the asset clicks do nothing.
TEST(RuntimeDataGenerator, AppendsClickPositionsToAListItMakesWhenThereIsNone) {
    for (const bool assetThere : {true, false}) {
        SCOPED_TRACE(assetThere);
        lumo::test::TestEngine world;
        lumo::test::CameraDataFolders folders;
        if (assetThere)
            folders.WriteBuiltIn(RuntimeDataGenerator::ASSET_NAME, R"({"DataPoints": null})");
        auto& generator =
            world.ActiveScene().CreateObject("Clicks").AddComponent<RuntimeDataGenerator>();
        world.RunFrames(1);
        for (const bool down : {true, false, true}) {
            lumo::Input::BeginFrame();
            lumo::Input::SetMousePosition({12.0f + down, 34.0f});
            lumo::Input::SetMouseButton(0, down);
            world.RunFrames(1);
        }
        lumo::Input::Reset();
        if (!assetThere) {
            EXPECT_EQ(generator.lod, nullptr);
            continue;
        }
        ASSERT_TRUE(generator.lod->DataPoints.has_value());
        ASSERT_EQ(generator.lod->DataPoints->size(), 2u);
        for (const PieceOfData& click : *generator.lod->DataPoints) {
            EXPECT_EQ(click.position, glm::vec3(13, 34, 0));
            EXPECT_EQ(click.rotation, glm::quat(0, 0, 0, 0));
        }
        // Each click is kept on disk as it comes.
        std::ifstream saved(ListOfData::SavedPath(RuntimeDataGenerator::ASSET_NAME));
        EXPECT_EQ(nlohmann::json::parse(saved).at("DataPoints").size(), 2u);
    }
}

}  // namespace
