#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/MixLevels.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthesizedClips.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using lumo::AudioSource;
using lumo::test::Channel;
using lumo::test::ChannelRms;

constexpr float ONE_MIX_FRAME = 1.0f / lumo::AudioDevice::MIX_FREQUENCY;
// OpenAL glides from one pan or gain to the next over a mix: the frame after is settled.
constexpr int GLIDE_FRAMES = 2;

// 1.25 s of silence, then 1.25 s of a tone: where playback starts decides what is heard.
std::shared_ptr<const lumo::AudioClip> SilenceThenTone() {
    std::vector<std::int16_t> samples(120000, 0);
    for (std::size_t i = 60000; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * 440 * i / 48000.0));
    return std::make_shared<const lumo::AudioClip>("silence then tone", std::move(samples));
}

// A scene behaviour that makes a clip of no samples when it starts.
class EmptyClipMaker : public lumo::Behaviour {
    LUMO_BEHAVIOUR(EmptyClipMaker)

    void Start() { lumo::AudioClip("splash", {}); }
};

// A loopback device mixing each engine frame, a listener at the origin facing +z.
class AudioSourceTest : public lumo::test::EngineFixture {
protected:
    AudioSourceTest() : audio(*engine, lumo::AudioOutput::Loopback) {
        ActiveScene().CreateObject("Ear").AddComponent<lumo::AudioListener>();
        RunFrames(1);
    }
    AudioSource& Source(const std::string& name, std::shared_ptr<const lumo::AudioClip> clip,
                        glm::vec3 position = {0, 0, 1}) {
        lumo::GameObject& object = ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }
    float Left() { return ChannelRms(audio.Device().LastMix(), Channel::Left, true); }
    float Right() { return ChannelRms(audio.Device().LastMix(), Channel::Right, true); }

    lumo::AudioSystem audio;
};

TEST_F(AudioSourceTest, PlayMixesTheToneAndStopLeavesSilence) {
    AudioSource& source = Source("Beep", lumo::synth::Tone("a", 440.0f, 1.0f));
    source.loop = true;
    RunFrames(1);
    EXPECT_EQ(Left() + Right(), 0.0f);

    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(1);
    EXPECT_GT(Left(), 0.1f);
    EXPECT_GT(Right(), 0.1f);
    EXPECT_NEAR(lumo::test::ToneHertz(audio.Device().LastMix(), 2, 48000.0f), 440.0f, 60.0f);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
    RunFrames(1);
    EXPECT_EQ(Left() + Right(), 0.0f);
}

// Set while stopped, the time is where Play starts: 1.25 s into the clip the tone is there at
// once; from the start the first frame is silent.
TEST_F(AudioSourceTest, TheTimeSetBeforePlayIsWherePlaybackStarts) {
    struct Case {
        float time;
        bool toneHeard;
    };
    for (const Case c : {Case{1.25f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.time);
        AudioSource& source = Source("Waves", SilenceThenTone());
        source.SetTime(c.time);
        EXPECT_EQ(source.GetTime(), c.time);
        source.Play();
        EXPECT_NEAR(source.GetTime(), c.time, ONE_MIX_FRAME);
        RunFrames(1);
        EXPECT_EQ(Right() > 0.1f, c.toneHeard);
        EXPECT_NEAR(source.GetTime(), c.time + FRAME_STEP, ONE_MIX_FRAME);
        lumo::Object::Destroy(&source.GetGameObject());
        RunFrames(1);
    }
}

// Playback keeps the engine's clock, times the pitch; a paused source holds its place and
// Play goes on from there.
TEST_F(AudioSourceTest, PlaybackAdvancesWithTheEngineClockAndPitchAndHoldsWhilePaused) {
    AudioSource& normal = Source("Normal", lumo::synth::Tone("a", 440.0f, 5.0f));
    AudioSource& fast = Source("Fast", lumo::synth::Tone("b", 220.0f, 5.0f));
    fast.pitch = 2.0f;
    normal.Play();
    fast.Play();
    RunFrames(50);
    EXPECT_NEAR(normal.GetTime(), 1.0f, ONE_MIX_FRAME);
    EXPECT_NEAR(fast.GetTime(), 2.0f, 2 * ONE_MIX_FRAME);

    normal.Pause();
    EXPECT_FALSE(normal.IsPlaying());
    RunFrames(10);
    EXPECT_NEAR(normal.GetTime(), 1.0f, ONE_MIX_FRAME);
    normal.Play();
    RunFrames(10);
    EXPECT_NEAR(normal.GetTime(), 1.2f, ONE_MIX_FRAME);
}

TEST_F(AudioSourceTest, AClipThatEndsRewindsUnlessItLoops) {
    AudioSource& once = Source("Once", lumo::synth::Tone("a", 440.0f, 0.1f));
    AudioSource& looped = Source("Looped", lumo::synth::Tone("b", 440.0f, 0.1f));
    looped.loop = true;
    once.Play();
    looped.Play();
    RunFrames(8);  // 0.16 s
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.GetTime(), 0.0f);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_NEAR(looped.GetTime(), 0.06f, ONE_MIX_FRAME);
}

// A source to the listener's right is louder on the right; it follows its object, and turning
// the listener turns the sides.
TEST_F(AudioSourceTest, ASourceIsHeardWhereItsObjectIsFromTheListener) {
    AudioSource& source = Source("Buoy", lumo::synth::Tone("a", 440.0f, 1.0f), {3, 0, 0});
    source.loop = true;
    source.Play();
    RunFrames(1);
    EXPECT_GT(Right(), 3.0f * Left());

    source.GetTransform().SetPosition({-3, 0, 0});
    RunFrames(GLIDE_FRAMES);
    EXPECT_GT(Left(), 3.0f * Right());

    lumo::GameObject::Find("Ear")->GetTransform().SetLocalEulerAngles({0, 180, 0});
    RunFrames(GLIDE_FRAMES);
    EXPECT_GT(Right(), 3.0f * Left());

    // Farther away is quieter, as minDistance / distance beyond minDistance.
    const float near = Right();
    source.GetTransform().SetPosition({-12, 0, 0});
    RunFrames(GLIDE_FRAMES);
    const float far = Right();
    EXPECT_NEAR(far, near / 4.0f, 0.05f * near);
    source.minDistance = 6.0f;
    RunFrames(GLIDE_FRAMES);
    EXPECT_NEAR(Right(), 6.0f * far, 0.05f * 6.0f * far);
}

// Two enabled listeners: the last one enabled hears (here it faces the other way, so the sides
// swap), with a warning; disabling it gives the ear back; none enabled hears nothing.
TEST_F(AudioSourceTest, TheLastEnabledListenerHearsWithAWarning) {
    AudioSource& source = Source("Buoy", lumo::synth::Tone("a", 440.0f, 1.0f), {3, 0, 0});
    source.loop = true;
    source.Play();
    lumo::GameObject& turned = ActiveScene().CreateObject("Turned Ear");
    turned.GetTransform().SetLocalEulerAngles({0, 180, 0});
    lumo::test::LogCapture log;
    auto& second = turned.AddComponent<lumo::AudioListener>();
    RunFrames(GLIDE_FRAMES);
    EXPECT_EQ(log.Texts(lumo::LogChannel::Warning),
              std::vector<std::string>{"audio listener on 'Turned Ear' enabled while the one on "
                                       "'Ear' is: the one on 'Turned Ear' hears"});
    EXPECT_EQ(lumo::AudioListener::Hearing(), &second);
    EXPECT_GT(Left(), 3.0f * Right());

    second.SetEnabled(false);
    RunFrames(GLIDE_FRAMES);
    EXPECT_GT(Right(), 3.0f * Left());

    lumo::GameObject::Find("Ear")->GetComponent<lumo::AudioListener>()->SetEnabled(false);
    RunFrames(GLIDE_FRAMES);
    EXPECT_EQ(lumo::AudioListener::Hearing(), nullptr);
    EXPECT_EQ(Left() + Right(), 0.0f);
}

TEST_F(AudioSourceTest, VolumeScalesTheSourceWithinZeroToOne) {
    AudioSource& source = Source("Beep", lumo::synth::Tone("a", 440.0f, 1.0f));
    source.loop = true;
    source.Play();
    RunFrames(1);
    const float full = Right();
    struct Case {
        float volume;
        float level;  // of full volume
    };
    for (const Case c : {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{4.0f, 1.0f}}) {
        SCOPED_TRACE(c.volume);
        source.volume = c.volume;
        RunFrames(2);
        EXPECT_NEAR(Right(), c.level * full, 0.01f * full);
    }
}

TEST_F(AudioSourceTest, EveryActiveSourceOfTheSceneIsFoundInTheScenesOrder) {
    const auto clip = lumo::synth::Tone("a", 440.0f, 1.0f);
    AudioSource& first = Source("First", clip);
    Source("Disabled", clip).SetEnabled(false);
    Source("Inactive", clip).GetGameObject().SetActive(false);
    AudioSource& last = Source("Last", clip);
    std::vector<AudioSource*> found;
    AudioSource::FindAllActive(found);
    EXPECT_EQ(found, (std::vector<AudioSource*>{&first, &last}));
}

// The error names the clip and the behaviour; the frame, and the sound, go on.
TEST_F(AudioSourceTest, AClipOfNoSamplesIsAnErrorAndTheFrameGoesOn) {
    AudioSource& source = Source("Beep", lumo::synth::Tone("a", 440.0f, 5.0f));
    source.Play();
    lumo::test::LogCapture log;
    ActiveScene().CreateObject("Maker").AddComponent<EmptyClipMaker>();
    RunFrames(5);
    EXPECT_EQ(log.Texts(lumo::LogChannel::Error),
              std::vector<std::string>{"EmptyClipMaker.Start: audio clip 'splash' has no samples"});
    EXPECT_NEAR(source.GetTime(), 5 * FRAME_STEP, ONE_MIX_FRAME);
    EXPECT_GT(Right(), 0.1f);
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndPlaysNothing) {
    AudioSource& source = Source("Empty", nullptr);
    lumo::test::LogCapture log;
    source.Play();
    RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Texts(lumo::LogChannel::Warning),
              std::vector<std::string>{"audio source on 'Empty': Play without a clip"});
}

// An output that does not open: one warning, and the mix goes on in the loopback device.
TEST(AudioDeviceTest, AnOutputThatDoesNotOpenGivesOneWarningAndTheLoopback) {
    lumo::test::LogCapture log;
    lumo::AudioDevice device(lumo::AudioOutput::Speakers, "no such output");
    EXPECT_TRUE(device.IsLoopback());
    EXPECT_EQ(log.Texts(lumo::LogChannel::Warning),
              std::vector<std::string>{
                  "audio: 'no such output' did not open; mixing into a loopback device"});
    device.Mix(0.5);
    EXPECT_EQ(device.LastMix().size(), 48000u);
}

// Mixing more than LastMix holds still moves every source on by all of it, and fractions of a
// mix frame carry over.
TEST(AudioDeviceTest, LongAndFractionalMixesKeepTime) {
    lumo::test::TestEngine world;
    lumo::AudioDevice device(lumo::AudioOutput::Loopback);
    AudioSource& source = world.ActiveScene().CreateObject("Long").AddComponent<AudioSource>();
    source.clip = lumo::synth::Tone("a", 440.0f, 5.0f);
    source.Play();
    device.Mix(2.5);
    EXPECT_EQ(device.LastMix().size(), 2u * lumo::AudioDevice::MIX_CAPACITY);
    EXPECT_NEAR(source.GetTime(), 2.5f, ONE_MIX_FRAME);
    for (int i = 0; i < 30; ++i) device.Mix(1.0 / 30.0);  // 1600 frames each
    EXPECT_NEAR(source.GetTime(), 3.5f, ONE_MIX_FRAME);
    for (int i = 0; i < 7; ++i) device.Mix(1.0 / 96000.0);  // half a frame each
    EXPECT_NEAR(source.GetTime(), 3.5f + 3 * ONE_MIX_FRAME, ONE_MIX_FRAME / 2);
}

TEST(AudioDeviceTest, WithoutADeviceASourceIsSilentAndNeverPlays) {
    lumo::test::TestEngine world;
    AudioSource& source = world.ActiveScene().CreateObject("Mute").AddComponent<AudioSource>();
    source.clip = lumo::synth::Tone("a", 440.0f, 2.0f);
    source.SetTime(1.25f);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 1.25f);
}

}  // namespace
