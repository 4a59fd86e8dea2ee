#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/gfx/Bounds.h"

namespace lumo {

class GameObject;
struct BoundTarget;
struct ClipBinding;

// What a clip does past its end.
enum class WrapMode : std::uint8_t {
    Once,          // plays to the end and stops
    Loop,          // starts again from 0
    PingPong,      // runs back to 0, then forward again
    ClampForever,  // keeps playing its last pose
};

// The time within [0, length] that `time` of a clip of that length samples.
float WrapTime(WrapMode mode, float time, float length);

// What a curve drives on the object at its path; the component picks the channel.
enum class AnimatedProperty : std::uint8_t {
    LocalPosition,     // x, y, z
    LocalRotation,     // the quaternion's x, y, z, w
    LocalEulerAngles,  // degrees x, y, z
    LocalScale,        // x, y, z
    MaterialFloat,     // a float of the object's MeshRenderer material (component 0)
    MaterialColor,     // r, g, b, a of a colour of that material
    Active,            // the object's active flag: on where the curve is above 0.5
};

// Curves on objects below the one that plays the clip, by path ("Body/Arm/Hand", "" for the
// object itself). Material curves animate the renderer's own material (MeshRenderer::GetMaterial),
// so renderers sharing the asset are left alone.
class AnimationClip {
public:
    explicit AnimationClip(std::string clipName = {});
    ~AnimationClip();
    AnimationClip(const AnimationClip&) = delete;
    AnimationClip& operator=(const AnimationClip&) = delete;

    const std::string& Name() const { return name; }

    // Replaces an earlier curve of the same path, property and component.
    void SetCurve(std::string_view path, AnimatedProperty property, int component,
                  AnimationCurve curve, std::string_view materialProperty = {});
    // The end of the latest curve, in seconds.
    float Length() const { return length; }

    WrapMode wrapMode = WrapMode::Once;
    // Where the clip moves things, relative to the position of the object that plays it.
    gfx::Bounds localBounds;

    // Sets what the curves say at `time` (clamped to the clip) on `object` and the objects
    // below it. With a weight below 1 each value moves only that far from the one it had.
    // Paths are resolved on the first call for an object and kept; a path that names no
    // object (or a material curve on an object without a renderer material) is skipped.
    void SampleAnimation(GameObject& object, float time, float weight = 1.0f) const;
    // The same through a binding the caller keeps, made or renewed here when it is not this
    // clip's current one for `object`: no search at all while it stays current.
    void Sample(GameObject& object, std::shared_ptr<const ClipBinding>& binding, float time,
                float weight = 1.0f) const;

private:
    struct Track {
        std::string path;
        AnimatedProperty property;
        int materialProperty = 0;                   // interned id
        std::array<int, 4> curves{-1, -1, -1, -1};  // index into curves, by component
    };

    const std::shared_ptr<const ClipBinding>& Bind(GameObject& object) const;
    void ApplyTrack(const Track& track, const BoundTarget& target, float time, float weight) const;

    std::string name;
    std::vector<Track> tracks;
    std::vector<AnimationCurve> curves;
    float length = 0.0f;
    // Bindings per object; a change of curves makes them all stale.
    std::uint32_t revision = 0;
    mutable std::vector<std::shared_ptr<const ClipBinding>> bindings;
};

}  // namespace lumo
