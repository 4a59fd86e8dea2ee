// Sampling clip players as the off-screen tiles do: every player's clip at the virtual time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using lumo::AnimatedProperty;
using lumo::AnimationCurve;
using lumo::Keyframe;

// Five Hermite keys over two seconds, phase-shifted so the curves differ.
AnimationCurve Wave(float amplitude, float phase) {
    std::vector<Keyframe> keys;
    for (int i = 0; i <= 4; ++i) {
        const float t = 0.5f * static_cast<float>(i);
        keys.push_back({t, amplitude * std::sin(phase + t * 3.14159f), amplitude, amplitude});
    }
    return AnimationCurve(std::move(keys));
}

// A chain of bones "Bone0/Bone1/...", each with position and quaternion rotation curves.
std::shared_ptr<lumo::AnimationClip> ChainClip(int bones) {
    auto clip = std::make_shared<lumo::AnimationClip>("chain");
    std::string path;
    for (int bone = 0; bone < bones; ++bone) {
        path += (bone ? "/Bone" : "Bone") + std::to_string(bone);
        const auto phase = static_cast<float>(bone);
        for (int axis = 0; axis < 3; ++axis)
            clip->SetCurve(path, AnimatedProperty::LocalPosition, axis, Wave(0.2f, phase + axis));
        for (int component = 0; component < 4; ++component)
            clip->SetCurve(path, AnimatedProperty::LocalRotation, component,
                           Wave(0.5f, phase + component));
    }
    clip->wrapMode = lumo::WrapMode::Loop;
    return clip;
}

lumo::Animation& MakeRig(lumo::Scene& scene, const std::shared_ptr<lumo::AnimationClip>& clip,
                         int bones) {
    lumo::GameObject& root = scene.CreateObject("Rig");
    lumo::Transform* parent = &root.GetTransform();
    for (int bone = 0; bone < bones; ++bone) {
        lumo::GameObject& object = scene.CreateObject("Bone" + std::to_string(bone));
        object.GetTransform().SetParent(parent, false);
        parent = &object.GetTransform();
    }
    auto& player = root.AddComponent<lumo::Animation>();
    player.AddClip(clip, "chain");
    return player;
}

struct World {
    lumo::SteppedClock clock{1.0 / 60.0};
    lumo::Engine engine{clock};
    World() {
        engine.Scenes().Register("Bench", [](lumo::SceneContent&) {});
        engine.Scenes().LoadSceneAsync("Bench");
        engine.Frame();
    }
    lumo::Scene& Scene() { return *engine.Scenes().ActiveScene(); }
};

// One sampling of every player's states at the virtual time, as one tile does; the time moves
// by a tile's 1/60 s each iteration. Four bones a rig, three position and four rotation curves
// each.
void SampleAllPlayers(benchmark::State& state) {
    constexpr int BONES = 4;
    World world;
    const auto clip = ChainClip(BONES);
    std::vector<lumo::Animation*> players;
    for (int64_t i = 0; i < state.range(0); ++i)
        players.push_back(&MakeRig(world.Scene(), clip, BONES));
    double time = 0.0;
    for (auto _ : state) {
        time += 1.0 / 60.0;
        for (lumo::Animation* player : players)
            for (lumo::AnimationState& animation : player->States())
                player->Sample(animation, static_cast<float>(std::fmod(time, animation.Length())));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SampleAllPlayers)->Name("Animation/Sample")->Arg(50);

// One rig of many bones sampled, then every bone's world rotation read (what skinning or a
// look-at does): the world poses are computed once per sampling, not per read.
void SampleRigAndReadPoses(benchmark::State& state) {
    const auto bones = static_cast<int>(state.range(0));
    World world;
    const auto clip = ChainClip(bones);
    lumo::Animation& player = MakeRig(world.Scene(), clip, bones);
    std::vector<lumo::Transform*> chain;
    for (lumo::Transform* at = &player.GetTransform(); at->ChildCount() > 0;)
        chain.push_back(at = at->GetChild(0));
    lumo::AnimationState& animation = player.States().front();
    double time = 0.0;
    for (auto _ : state) {
        time += 1.0 / 60.0;
        player.Sample(animation, static_cast<float>(std::fmod(time, animation.Length())));
        for (lumo::Transform* bone : chain) {
            benchmark::DoNotOptimize(bone->Rotation());
            benchmark::DoNotOptimize(bone->LossyScale());
        }
    }
    state.SetItemsProcessed(state.iterations() * bones);
}
BENCHMARK(SampleRigAndReadPoses)->Name("Animation/SampleRig")->Arg(50);

}  // namespace
