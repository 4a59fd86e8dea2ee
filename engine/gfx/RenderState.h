#pragma once
#include <cstdint>

namespace lumo::gfx {

// Render queues of a pass (its Queue tag): lower draws first; from TRANSPARENT_QUEUE on, far to
// near.
inline constexpr int BACKGROUND_QUEUE = 1000;
inline constexpr int GEOMETRY_QUEUE = 2000;
inline constexpr int ALPHA_TEST_QUEUE = 2450;
inline constexpr int TRANSPARENT_QUEUE = 3000;
inline constexpr int OVERLAY_QUEUE = 4000;

enum class BlendMode : std::uint8_t { Off, Alpha, Additive, Premultiplied };
enum class DepthTest : std::uint8_t { LessEqual, Less, Equal, Greater, GreaterEqual, Always };
enum class CullMode : std::uint8_t { Back, Front, Off };
// Which channels a pass writes.
enum class ColorMask : std::uint8_t { RGBA, RGB, A };

// Fixed-function state of one shader pass; the default is opaque geometry.
struct RenderState {
    BlendMode blend = BlendMode::Off;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    ColorMask colorMask = ColorMask::RGBA;

    bool operator==(const RenderState&) const = default;
};

}  // namespace lumo::gfx
