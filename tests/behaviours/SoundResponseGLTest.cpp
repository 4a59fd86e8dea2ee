/*
 * Plays sounds in an engine that mixes into a loopback device and reads the surfaces' reaction
 * from the emission colour of their materials. Each test builds its own SoundWorld, adds surfaces
 * and sound sources to it, then steps frames and samples brightness against engine time. The tests
 * cover the timing and shape of a flash, surfaces that have no emission colour to drive, and a
 * manager that plays its child sounds at random intervals. Tolerances are given in frames, because
 * a change can only be seen at the end of one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/BrinefallMain.h"
#include "behaviours/HiddenSoundMgr.h"
#include "behaviours/SoundEvent.h"
#include "behaviours/SoundResponse.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthesizedClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/render/MeshRenderer.h"
#include "support/GLFixture.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

constexpr float FRAME = static_cast<float>(lumo::test::TestEngine::FRAME_STEP);

// An engine mixing into the loopback device, with a listener at the origin.
struct SoundWorld {
    // The audio system attaches to the engine inside `world`, so `world` has to stay declared
    // before `audio`.
    SoundWorld() : audio(*world.engine, lumo::AudioOutput::Loopback) {
        world.ActiveScene().CreateObject("Ear").AddComponent<lumo::AudioListener>();
    }

    // The shader decides whether there is an emission colour to drive: the default has one, while
    // "Unlit" gives a surface that cannot flash.
    lumo::MeshRenderer& Surface(const std::string& name, glm::vec3 position,
                                const char* shader = "Standard") {
        lumo::GameObject& object = world.ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterial(
            std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find(shader)));
        object.AddComponent<SoundResponse>();
        return renderer;
    }
    // With a parent the sound becomes one of a manager's children; without one it stands alone and
    // is triggered by the test.
    lumo::AudioSource& Sound(const std::string& name, lumo::Transform* parent = nullptr) {
        lumo::GameObject& object = world.ActiveScene().CreateObject(name);
        if (parent) object.GetTransform().SetParent(parent);
        auto& source = object.AddComponent<lumo::AudioSource>();
        source.clip = lumo::synth::Tone(name, 440.0f, 0.5f);
        object.AddComponent<SoundEvent>();
        return source;
    }
    // The brightness last written to the surface's own material.
    static float Brightness(lumo::MeshRenderer& renderer) {
        // Static, so the property name is looked up once and not for every sample. The x component
        // alone stands for the brightness.
        static const int emissionColor = lumo::gfx::Shader::PropertyToId("_EmissionColor");
        return renderer.GetMaterial().GetVector(emissionColor).x;
    }
    float Now() const { return static_cast<float>(lumo::Time::TimeSinceStart()); }

    lumo::test::TestEngine world;
    lumo::AudioSystem audio;
    std::shared_ptr<lumo::gfx::Mesh> mesh =
        std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "Surface");
};

// Adds nothing to the GL fixture: the sound world is a local of each test, so one test can build
// several in turn.
class SoundResponseGLTest : public lumo::test::GLFixture {};

// One frame's reading of the near surface. The whole run is recorded first and cut into steps
// afterwards.
struct Sample {
    float time;  // since the sound
    float brightness;
};

// A sound at a surface flashes it at once, one 100 units away half a second later. The flash
// rises from 0.75 to 1.5, jumps to nearly 15 and falls back to 1.5, goes dark for the fade-out
// and the fade-in's dark step, then glows back up to 1.5 over 8 s.
TEST_F(SoundResponseGLTest, AFlashTravelsAtTheSpeedOfSoundAndSpikesThenFadesBackIn) {
    SoundWorld sounds;
    lumo::MeshRenderer& near = sounds.Surface("Near", {0, 0, 0});
    lumo::MeshRenderer& far = sounds.Surface("Far", {0, 0, 100});
    SoundEvent& bell = *sounds.Sound("Bell").GetGameObject().GetComponent<SoundEvent>();
    sounds.world.RunFrames(1);
    EXPECT_EQ(SoundWorld::Brightness(near), 0.0f) << "dark as the scene starts";
    // The first fade-in lasts 4 s dark plus 8 s rising, so 12.5 s leaves half a second to spare
    // and the flash starts from a steady 1.5.
    sounds.world.RunFrames(static_cast<int>(12.5f / FRAME));
    ASSERT_FLOAT_EQ(SoundWorld::Brightness(near), 1.5f) << "glowing after 4 + 8 s";

    const float soundAt = sounds.Now();
    bell.MakeSoundEvent();
    EXPECT_TRUE(bell.GetComponent<lumo::AudioSource>()->IsPlaying());
    std::vector<Sample> nearSamples;
    float farChangedAfter = -1.0f;
    // After the spike come 0.83 s of fade-out, 4 s dark and 8 s of glow, nearly 13 s together, so
    // 14 s also records some of the steady level that follows.
    while (sounds.Now() - soundAt < 14.0f) {
        sounds.world.RunFrames(1);
        const float since = sounds.Now() - soundAt;
        nearSamples.push_back({since, SoundWorld::Brightness(near)});
        // Keeps only the first change: -1 marks that none has been seen, and a time since the
        // sound is never negative.
        if (farChangedAfter < 0.0f && SoundWorld::Brightness(far) != 1.5f) farChangedAfter = since;
    }
    // The distance over the speed gives the delay, with 2.5 frames allowed for the frames in which
    // the sound is noticed and the brightness is written.
    EXPECT_NEAR(farChangedAfter, 100.0f / SoundResponse::SPEED_OF_SOUND, 2.5f * FRAME);

    // Split the near surface's brightness into the steps of its flash.
    auto at = nearSamples.begin();
    // Takes samples from `at` onwards while the condition holds and leaves `at` on the first that
    // fails. The calls below share that position, so they must stay in the order of the flash.
    auto takeWhile = [&](auto holds) {
        std::vector<Sample> step;
        for (; at != nearSamples.end() && holds(at->brightness); ++at) step.push_back(*at);
        return step;
    };
    // Drops the frames in which the surface still shows its old glow, before the flash has reached
    // it.
    takeWhile([](float b) { return b == 1.5f; });
    // Ends at the first sample above 1.5 and the spike at the first below it, so a rise sample of
    // exactly 1.5 counts as rise, and the 1.5 the spike falls back to counts as spike.
    const std::vector<Sample> rise = takeWhile([](float b) { return b <= 1.5f && b > 0.0f; });
    const std::vector<Sample> spike = takeWhile([](float b) { return b >= 1.5f; });
    const std::vector<Sample> dark = takeWhile([](float b) { return b == 0.0f; });
    const std::vector<Sample> glow = takeWhile([](float b) { return b > 0.0f; });
    ASSERT_FALSE(rise.empty());
    ASSERT_FALSE(spike.empty());
    ASSERT_FALSE(dark.empty());
    ASSERT_FALSE(glow.empty());
    // A brightness out of the expected order, such as a second dark stretch after the glow, would
    // stop the last step early and leave samples over.
    EXPECT_EQ(at, nearSamples.end());

    EXPECT_LE(rise.front().time, 2.5f * FRAME) << "no delay at the source";
    EXPECT_GT(rise.front().brightness, 0.75f);
    EXPECT_TRUE(std::is_sorted(rise.begin(), rise.end(),
                               [](auto& a, auto& b) { return a.brightness < b.brightness; }));
    // The rise lasts about a twelfth of a second, so only a few samples fall in it, and the first
    // and last can miss its true ends by up to a frame.
    EXPECT_NEAR(rise.back().time - rise.front().time, 0.083333f, FRAME * 1.01f);
    // The peak falls between frames and the first sample is already on its way down from 15, hence
    // a range and not a value.
    EXPECT_GT(spike.front().brightness, 10.0f);
    EXPECT_LE(spike.front().brightness, 15.0f);
    EXPECT_TRUE(std::is_sorted(spike.begin(), spike.end(),
                               [](auto& a, auto& b) { return a.brightness > b.brightness; }));
    EXPECT_FLOAT_EQ(spike.back().brightness, 1.5f);
    // The fade-out's 0.83 s and the fade-in's dark 4 s both read as zero and cannot be told apart,
    // so their sum of about 4.83 s is checked.
    EXPECT_NEAR(dark.back().time - dark.front().time, 0.833333f + 4.0f, 2.5f * FRAME);
    const auto full =
        std::find_if(glow.begin(), glow.end(), [](auto& s) { return s.brightness == 1.5f; });
    ASSERT_NE(full, glow.end());
    EXPECT_NEAR(full->time - glow.front().time, 8.0f, 2.5f * FRAME);
    // Four seconds is half of the 8 s glow, and a linear rise to 1.5 stands at 0.75 there.
    EXPECT_NEAR(glow[static_cast<std::size_t>(4.0f / FRAME)].brightness, 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(glow.back().brightness, 1.5f) << "held after the fade-in";
}

// Without an "_EmissionColor" to drive (no renderer, or a material without the colour) the
// surface says so once, by name, and stays off.
TEST_F(SoundResponseGLTest, ASurfaceWithoutAnEmissionColourIsReportedAndOff) {
    SoundWorld sounds;
    sounds.Surface("Unlit Rock", {0, 0, 0}, "Unlit");
    sounds.world.ActiveScene().CreateObject("Bare").AddComponent<SoundResponse>();
    lumo::test::LogCapture log;
    // The second frame would bring out a report repeated every frame; the count below allows one
    // for each surface.
    sounds.world.RunFrames(2);
    const std::vector<std::string> errors = log.Texts(lumo::LogChannel::Error);
    ASSERT_EQ(errors.size(), 2u);
    for (const char* name : {"Unlit Rock", "Bare"}) {
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& e) {
                                    return e.find(std::string("'") + name + "'") !=
                                           std::string::npos;
                                }),
                  1)
            << name;
        EXPECT_FALSE(lumo::GameObject::Find(name)->GetComponent<SoundResponse>()->Enabled());
    }
}

// The hidden sounds play, and flash the surfaces, only while "Brinefall Main" has the audio on;
// their timer draws a child each time either way, and draws none without children.
TEST_F(SoundResponseGLTest, HiddenSoundsPlayOnlyWithTheAudioOn) {
    // `audioOn` has no effect without `hasMain`, since there is then no component to carry it.
    struct Case {
        const char* name;
        bool hasMain;
        bool audioOn;
        int children;
        bool heard;
    };
    const Case cases[] = {
        {"audio on", true, true, 3, true},
        {"audio off", true, false, 3, false},
        {"no Brinefall Main", false, true, 3, false},
        {"no children", true, true, 0, false},
    };
    // One value drawn after each case's run. Equal values mean that equally many numbers were
    // drawn before them, because each case starts from the same seed.
    std::vector<float> nextRandom;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundWorld sounds;
        if (c.hasMain)
            sounds.world.ActiveScene()
                .CreateObject("Brinefall Main")
                .AddComponent<BrinefallMain>()
                .m_AudioOn = c.audioOn;
        lumo::GameObject& manager = sounds.world.ActiveScene().CreateObject("Hidden Sounds");
        auto& hidden = manager.AddComponent<HiddenSoundMgr>();
        // Three waits take at most 3.3 s and four at least 3.6 s, so a run of 3.5 s holds three
        // whichever lengths are drawn.
        hidden.randMin = 0.9f;
        hidden.randMax = 1.1f;
        std::vector<lumo::AudioSource*> sources;
        for (int i = 0; i < c.children; ++i)
            sources.push_back(
                &sounds.Sound("Hidden " + std::to_string(i), &manager.GetTransform()));
        // At 10 units the sound arrives about a twentieth of a second later, well within the run.
        lumo::MeshRenderer& surface = sounds.Surface("Fungus", {0, 0, 10});
        // Seeded after the scene is built, so that numbers drawn during setup cannot shift the
        // sequence between cases.
        lumo::Random::InitState(17);

        bool played = false, flashed = false;
        // Stays below the 4 s for which a new surface is dark, otherwise its own fade-in would
        // count as a flash.
        for (int frame = 0; frame < static_cast<int>(3.5f / FRAME); ++frame) {
            sounds.world.RunFrames(1);
            // Collected over all the frames, because a sound may have ended again by the last one.
            for (const lumo::AudioSource* source : sources) played |= source->IsPlaying();
            // Still in the fade-in's dark step: only a flash lights it.
            flashed |= SoundWorld::Brightness(surface) != 0.0f;
        }
        EXPECT_EQ(played, c.heard);
        EXPECT_EQ(flashed, c.heard);
        nextRandom.push_back(lumo::Random::Value());
    }
    // The muted cases must use up as many numbers as the audible one, so switching the audio off
    // does not change what is drawn later.
    EXPECT_EQ(nextRandom[1], nextRandom[0]) << "an index is drawn with the audio off";
    EXPECT_EQ(nextRandom[2], nextRandom[0]);
    EXPECT_NE(nextRandom[3], nextRandom[0]) << "no index without children";
}

}  // namespace
