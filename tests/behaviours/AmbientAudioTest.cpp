#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "behaviours/AudioController.h"
#include "behaviours/AudioSourceRotator.h"
#include "behaviours/BrinefallMain.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthesizedClips.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "support/EngineFixture.h"

namespace {

using lumo::AudioSource;

// A loopback device and a listener at the origin.
class AmbientAudioTest : public lumo::test::EngineFixture {
protected:
    AmbientAudioTest() : audio(*engine, lumo::AudioOutput::Loopback) {
        ActiveScene().CreateObject("Ear").AddComponent<lumo::AudioListener>();
    }
    AudioSource& Source(const std::string& name, float clipSeconds = 1.0f) {
        auto& source = ActiveScene().CreateObject(name).AddComponent<AudioSource>();
        source.clip = lumo::synth::Surf(name, clipSeconds, 3);
        return source;
    }

    lumo::AudioSystem audio;
};

// The sound toggle, bound as the scene binds it: off stops every active source, the ambient
// loops too; on starts them all again. A source on an inactive object is left alone.
TEST_F(AmbientAudioTest, TheSoundToggleStopsAndStartsEveryActiveSource) {
    auto& main = ActiveScene().CreateObject("Brinefall Main").AddComponent<BrinefallMain>();
    AudioSource& waves = Source("DistantWavesRight");
    AudioSource& owl = Source("Owl");
    AudioSource& away = Source("Put Away");
    ActiveScene().CreateObject("Ambient Sound").AddComponent<AudioController>();
    Source("DistantWavesLeft");
    away.GetGameObject().SetActive(false);
    auto& toggle = ActiveScene().CreateObject("Sound Toggle").AddComponent<lumo::ui::Toggle>();
    toggle.SetIsOn(true);
    toggle.onValueChanged.Bind(main, "AudioControl");
    RunFrames(1);
    ASSERT_TRUE(waves.IsPlaying());
    ASSERT_FALSE(owl.IsPlaying());

    toggle.SetIsOn(false);
    EXPECT_FALSE(main.m_AudioOn);
    EXPECT_FALSE(waves.IsPlaying());
    EXPECT_FALSE(owl.IsPlaying());
    toggle.SetIsOn(true);
    EXPECT_TRUE(main.m_AudioOn);
    EXPECT_TRUE(waves.IsPlaying());
    EXPECT_TRUE(owl.IsPlaying());
    EXPECT_FALSE(away.IsPlaying());
}

// The left surf loops from 1.25 s in, the right from its start, a gull's call from its
// rotator's offset; an offset past the clip's end wraps into it (1 s clips of surf here).
TEST_F(AmbientAudioTest, LoopsStartAtTheirOffsetWrappedIntoTheClip) {
    AudioSource& right = Source("DistantWavesRight", 1.0f);
    AudioSource& left = Source("DistantWavesLeft", 1.0f);
    AudioSource& gull = Source("Gull Call", 2.0f);
    ActiveScene().CreateObject("Ambient Sound").AddComponent<AudioController>();
    auto& rotator = gull.GetGameObject().AddComponent<AudioSourceRotator>();
    rotator.rotationCenter = &ActiveScene().CreateObject("Cove Centre").GetTransform();
    rotator.audioPlaybackOffset = 4.5f;
    RunFrames(1);  // starts, then mixes one frame
    const float mixed = static_cast<float>(FRAME_STEP);
    for (const auto& [source, offset] : {std::pair{&right, 0.0f}, {&left, 0.25f}, {&gull, 0.5f}}) {
        SCOPED_TRACE(source->GetGameObject().Name());
        EXPECT_TRUE(source->loop);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_NEAR(source->GetTime(), offset + mixed, 0.005f);
    }
}

// A rotator carries its object round the vertical through the centre, turning it as it goes:
// 10 degrees a second, from the centre's +z side towards +x.
TEST_F(AmbientAudioTest, ARotatorCirclesItsCentre) {
    AudioSource& gull = Source("Gull Call", 2.0f);
    gull.GetTransform().SetPosition({5, 3, 15});
    lumo::GameObject& centre = ActiveScene().CreateObject("Cove Centre");
    centre.GetTransform().SetPosition({5, 20, 5});
    auto& rotator = gull.GetGameObject().AddComponent<AudioSourceRotator>();
    rotator.rotationCenter = &centre.GetTransform();
    RunFrames(static_cast<int>(1.0 / FRAME_STEP));
    const float turned = glm::radians(10.0f);
    const glm::vec3 expected{5 + 10 * std::sin(turned), 3, 5 + 10 * std::cos(turned)};
    EXPECT_LT(glm::distance(gull.GetTransform().Position(), expected), 1e-3f);
    EXPECT_NEAR(gull.GetTransform().EulerAngles().y, 10.0f, 1e-3f);
}

// "Brinefall Main" is looked up until it exists, and again once it is gone.
TEST_F(AmbientAudioTest, TheMainInstanceIsLookedUpUntilFound) {
    EXPECT_EQ(BrinefallMain::Instance(), nullptr);
    lumo::GameObject& object = ActiveScene().CreateObject("Brinefall Main");
    auto& main = object.AddComponent<BrinefallMain>();
    EXPECT_EQ(BrinefallMain::Instance(), &main);
    lumo::Object::Destroy(&object);
    RunFrames(1);
    EXPECT_EQ(BrinefallMain::Instance(), nullptr);
}

// An exit request ends the application at the next frame update; Quit at once.
TEST_F(AmbientAudioTest, RequestExitQuitsAtTheNextFrame) {
    auto& main = ActiveScene().CreateObject("Brinefall Main").AddComponent<BrinefallMain>();
    RunFrames(1);
    EXPECT_FALSE(main.m_RequestExit);
    main.RequestExit();
    EXPECT_FALSE(lumo::Application::IsQuitRequested());
    RunFrames(1);
    EXPECT_TRUE(lumo::Application::IsQuitRequested());
}

}  // namespace
