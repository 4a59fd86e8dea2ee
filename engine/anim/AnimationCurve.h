#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace lumo {

// How a curve runs from a key to the next one.
enum class KeyInterpolation : std::uint8_t {
    Constant,  // holds the key's value until the next key
    Linear,    // a straight line to the next key's value
    Hermite,   // cubic, leaving with the key's outTangent, arriving with the next key's inTangent
};

// Tangents are slopes in value per second.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    KeyInterpolation interpolation = KeyInterpolation::Hermite;
};

// A float over time through keys in increasing time. Before the first key it holds the first
// value, after the last the last value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line between two keys.
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // Smooth through (time, value) points, flat at each: an ease in and out between them.
    static AnimationCurve Through(std::initializer_list<std::pair<float, float>> timesAndValues);

    float Evaluate(float time) const;
    std::span<const Keyframe> Keys() const { return keys; }
    // The last key's time, 0 without keys.
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

private:
    std::vector<Keyframe> keys;
};

}  // namespace lumo
