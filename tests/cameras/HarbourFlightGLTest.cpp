#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../run/RunFixture.h"
#include "behaviours/AdjustTesValue.h"
#include "cameras/HandyCamPlayer.h"
#include "cameras/ListOfData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Quality.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "run/SceneSettings.h"
#include "scenes/SaltmereParts.h"
#include "support/GLFixture.h"
#include "support/SceneLoad.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace {

constexpr int WIDTH = 480, HEIGHT = 270;

// The built-in flight played over the harbour it was made for, by a plain camera with the
// player: pictures along the loop and in the close-up (test-pictures/handy-flight-*.png).
class HarbourFlightGLTest : public lumo::test::GLFixture {
protected:
    HarbourFlightGLTest() {
        lumo::Application::SetPersistentDataPath(noRecording.path.string());
        lumo::test::LoadChainScene(world, Kestrum::Benchmark::SceneSettings::SCENE_SALTMERE,
                                   Kestrum::Benchmark::SceneSettings::QUALITY_SALTMERE);
        std::vector<HandyCamPlayer*> players;
        world.ActiveScene().FindObjectsOfType(players, true);
        EXPECT_TRUE(players.empty()) << "a wall-clock camera in a measured scene";
        lumo::GameObject& eye = world.ActiveScene().CreateObject("Handheld View");
        view = &eye.AddComponent<lumo::Camera>();
        view->clearFlags = lumo::CameraClearFlags::SolidColor;
        view->backgroundColor = scenes::saltmere::HORIZON;
        view->farClipPlane = 900.0f;
        view->fieldOfView = 55.0f;
        view->SetEnabled(false);  // drawn here only
        player = &eye.AddComponent<HandyCamPlayer>();
        player->initialLod = ListOfData::Load("ListOfCameraData");
        player->starfishVisualMaster =
            lumo::GameObject::Find("Quay Tessellation")->GetComponent<AdjustTesValue>();
        world.RunFrames(1);
    }
    ~HarbourFlightGLTest() override {
        lumo::QualitySettings::ResetForTests();
        lumo::RenderSettings::ambientLight = glm::vec3(0.2f);
        lumo::Application::SetPersistentDataPath("");
    }

    // One pre-render call of the player (a frame's 20 ms on), then the picture.
    std::vector<std::uint8_t> Shoot(const std::string& name) {
        world.engine->InvokeCameraHooks(view->GetGameObject(), lumo::Hook::OnPreRender);
        view->targetTexture = &picture;
        view->Render();
        view->targetTexture = nullptr;
        std::vector<std::uint8_t> pixels(WIDTH * HEIGHT * 4);
        lumo::gfx::ReadPixels(picture, pixels);
        lumo::gfx::WritePng(lumo::test::TestPicture("handy-flight-" + name + ".png"), pixels, WIDTH,
                            HEIGHT);
        return pixels;
    }
    // Pixels of the middle 40 x 40 that are not the background.
    int SceneInTheMiddle(const std::vector<std::uint8_t>& pixels) const {
        const glm::vec4 sky = scenes::saltmere::HORIZON * 255.0f;
        int count = 0;
        for (int y = HEIGHT / 2 - 20; y < HEIGHT / 2 + 20; ++y)
            for (int x = WIDTH / 2 - 20; x < WIDTH / 2 + 20; ++x) {
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * WIDTH + x) * 4];
                count +=
                    std::abs(p[0] - sky.r) + std::abs(p[1] - sky.g) + std::abs(p[2] - sky.b) > 12;
            }
        return count;
    }

    lumo::test::TemporaryDirectory noRecording;
    lumo::test::TestEngine world;
    lumo::Camera* view = nullptr;
    HandyCamPlayer* player = nullptr;
    lumo::gfx::RenderTarget picture{
        {.width = WIDTH, .height = HEIGHT, .depthBits = 24, .name = "hand-held view"}};
};

// Along the loop the view holds the harbour; in the close-up's hold the quay's deck fills the
// middle, a couple of metres below the eye.
TEST_F(HarbourFlightGLTest, TheFlightLooksAtTheHarbourAndCloseUpAtTheQuay) {
    ASSERT_NE(player->lod, nullptr);
    // Before the close-up, then after it (the state it leaves until the path loops).
    using State = HandyCamPlayer::ZoomState;
    for (const float seconds : {0.0f, 10.0f, 20.0f, 27.0f, 40.0f, 50.0f}) {
        SCOPED_TRACE(seconds);
        player->zoomState = seconds < 30.0f ? State::beforeZoom : State::afterZoom;
        player->currentTime = seconds;
        const std::vector<std::uint8_t> pixels = Shoot(std::to_string(int(seconds)) + "s");
        EXPECT_GT(SceneInTheMiddle(pixels), 1200);
    }
    player->zoomState = State::beforeZoom;
    player->currentTime = 29.99f;
    Shoot("30s");
    ASSERT_EQ(player->zoomState, State::beforeZoom);
    Shoot("30s-start");
    ASSERT_EQ(player->zoomState, State::zooming);
    player->starfishTime = 5.0f;  // holding, the quality at its lowest
    const std::vector<std::uint8_t> close = Shoot("30s-close-up");
    EXPECT_EQ(SceneInTheMiddle(close), 1600);
    EXPECT_LT(glm::distance(view->GetTransform().Position(), player->zoomEndPosition), 1e-4f);
    EXPECT_FLOAT_EQ(player->starfishVisualMaster->currentBeauty, 0.0f);
}

}  // namespace
