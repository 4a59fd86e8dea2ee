#pragma once
#include <initializer_list>
#include <vector>

#include <glm/vec4.hpp>

namespace lumo {

// A float that is a constant (min == max) or a random pick in [min, max].
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    FloatRange() = default;
    FloatRange(float constant)
        : min(constant), max(constant) {}  // implicit: a constant reads as one
    FloatRange(float low, float high) : min(low), max(high) {}
    float Pick(float random01) const { return min + (max - min) * random01; }
};

// A colour that is a constant or a random blend between two.
struct ColorRange {
    glm::vec4 min{1.0f};
    glm::vec4 max{1.0f};

    ColorRange() = default;
    ColorRange(const glm::vec4& constant) : min(constant), max(constant) {}
    ColorRange(const glm::vec4& low, const glm::vec4& high) : min(low), max(high) {}
    glm::vec4 Pick(float random01) const { return min + (max - min) * random01; }
};

// A value over a particle's life, from 0 (born) to 1 (dead): keys in increasing time,
// linear between them, held flat before the first and after the last. No keys: 1.
template <class T>
class LifetimeKeys {
public:
    struct Key {
        float time;
        T value;
    };

    LifetimeKeys() = default;
    LifetimeKeys(std::initializer_list<Key> list) : keys(list) {}

    bool Empty() const { return keys.empty(); }
    T Evaluate(float fraction) const {
        if (keys.empty()) return T(1.0f);
        if (fraction <= keys.front().time) return keys.front().value;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const Key& next = keys[i];
            if (fraction > next.time) continue;
            const Key& last = keys[i - 1];
            const float span = next.time - last.time;
            const float t = span > 0.0f ? (fraction - last.time) / span : 1.0f;
            return last.value + (next.value - last.value) * t;
        }
        return keys.back().value;
    }

private:
    std::vector<Key> keys;
};

using LifetimeCurve = LifetimeKeys<float>;
using LifetimeGradient = LifetimeKeys<glm::vec4>;

}  // namespace lumo
