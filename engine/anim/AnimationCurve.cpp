/*
 * Builds keyed float curves and reads them at a time. Both factories go through the constructor,
 * whose check for strictly increasing times is what lets Evaluate search the keys by bisection and
 * divide by the gap between two neighbours. No method here changes a key afterwards, so the order
 * needs no second check.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Error.h"

namespace lumo {

AnimationCurve::AnimationCurve(std::vector<Keyframe> curveKeys) : keys(std::move(curveKeys)) {
    for (std::size_t i = 1; i < keys.size(); ++i)
        LUMO_CHECK(keys[i].time > keys[i - 1].time, "animation curve key " + std::to_string(i) +
                                                        " at " + std::to_string(keys[i].time) +
                                                        " s is not after the key before it");
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime,
                                      float endValue) {
    return AnimationCurve({{startTime, startValue, 0.0f, 0.0f, KeyInterpolation::Linear},
                           {endTime, endValue, 0.0f, 0.0f, KeyInterpolation::Linear}});
}

AnimationCurve AnimationCurve::Through(
    std::initializer_list<std::pair<float, float>> timesAndValues) {
    std::vector<Keyframe> points;
    points.reserve(timesAndValues.size());
    for (const auto& [time, value] : timesAndValues)
        points.push_back({.time = time, .value = value});
    return AnimationCurve(std::move(points));
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // A finite time that gets here lies strictly between the first and last key, so both
    // neighbours exist. A time equal to a key's belongs to the stretch after it: with keys at 0, 1
    // and 2, time 1 gives a the key at 1 and s = 0.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    switch (a.interpolation) {
        case KeyInterpolation::Constant: return a.value;
        case KeyInterpolation::Linear: return a.value + (b.value - a.value) * s;
        case KeyInterpolation::Hermite: break;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are per second while s runs from 0 to 1, hence the factor span. From 0 to 10 with
    // flat tangents, s = 0.25 gives 0.15625 * 10 = 1.5625.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace lumo
