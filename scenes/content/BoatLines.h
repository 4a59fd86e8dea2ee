#pragma once
// What the boat's hull and its fittings share: the hull's lines and the boats' colours.
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/MeshData.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Props.h"

namespace scenes::content::boat {

using glm::vec3;
using glm::vec4;

inline constexpr int STATIONS = 12;  // sections from the transom to the stem
inline float Station(int i) { return static_cast<float>(i) / STATIONS; }

inline constexpr std::array<vec4, 6> TOPSIDES{{{0.72f, 0.13f, 0.10f, 1},
                                               {0.10f, 0.26f, 0.52f, 1},
                                               {0.92f, 0.91f, 0.86f, 1},
                                               {0.14f, 0.40f, 0.30f, 1},
                                               {0.92f, 0.62f, 0.16f, 1},
                                               {0.12f, 0.13f, 0.15f, 1}}};
inline constexpr std::array<vec4, 3> BOTTOM{
    {{0.42f, 0.10f, 0.08f, 1}, {0.12f, 0.14f, 0.13f, 1}, {0.20f, 0.30f, 0.22f, 1}}};
inline constexpr vec4 WHITE{0.94f, 0.94f, 0.90f, 1}, GLASS{0.05f, 0.08f, 0.10f, 1};
inline constexpr vec4 IRON{0.16f, 0.17f, 0.18f, 1}, WOOD{0.58f, 0.44f, 0.30f, 1};
inline constexpr vec4 DECK{0.85f, 0.80f, 0.72f, 1}, ROPE{0.75f, 0.68f, 0.52f, 1};
inline constexpr vec4 ORANGE{0.95f, 0.45f, 0.10f, 1};
// The hull's lines: lengths in metres, heights from the waterline.
struct Lines {
    float length, beam, sheer, draft, rise, transom, rake;

    float HalfBeam(float t) const {
        if (t < 0.4f)
            return 0.5f * beam *
                   (transom + (1.0f - transom) * std::sin(t / 0.4f * 0.5f * glm::pi<float>()));
        const float s = (t - 0.4f) / 0.6f;
        return 0.5f * beam * std::pow(std::max(0.0f, 1.0f - s * s), 0.7f);
    }
    float Sheer(float t) const {
        return sheer + rise * std::pow(glm::clamp(t, 0.0f, 1.0f), 2.2f) +
               0.06f * sheer * std::pow(1.0f - glm::clamp(t, 0.0f, 1.0f), 3.0f);
    }
    // The keel, lifted a little under the transom and sweeping up into the stem.
    float Keel(float t) const {
        const float stern = 1.0f - glm::smoothstep(0.0f, 0.25f, t);
        const float fore = std::pow(glm::smoothstep(0.55f, 1.0f, t), 1.5f);
        return -draft + 0.3f * draft * stern + (draft + 0.45f * Sheer(1.0f)) * fore;
    }
    // The starboard (+x) skin at t (0 transom, 1 stem) and u (0 keel, 1 sheer): round in the
    // bilge aft, a V forward, the stem raking forward as it rises.
    vec3 Skin(float t, float u) const {
        const float vee = 0.3f + 0.6f * glm::smoothstep(0.45f, 1.0f, t);
        const float round = 1.0f - std::pow(1.0f - glm::clamp(u, 0.0f, 1.0f), 3.0f);
        const float x = HalfBeam(t) * ((1.0f - vee) * round + vee * u);
        const float keel = Keel(t);
        const float y = keel + (Sheer(t) - keel) * u;
        const float z = (t - 0.5f) * length + rake * u * std::pow(glm::clamp(t, 0.0f, 1.0f), 4.0f);
        return {x, y, z};
    }
    // Where the skin crosses height y at t, as a share of the way from keel to sheer.
    float UAt(float t, float y) const {
        const float keel = Keel(t);
        return glm::clamp((y - keel) / (Sheer(t) - keel), 0.0f, 1.0f);
    }
};

// The fittings, and into `house` the wheelhouse, which is planked like the hull.
lumo::gfx::MeshData Fittings(BoatKind kind, std::uint32_t seed, const Lines& lines,
                             const vec4& paint, MeshBuilder& house);

}  // namespace scenes::content::boat
