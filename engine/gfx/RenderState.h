#pragma once
#include <cstdint>

namespace lumo::gfx {

enum class BlendMode : std::uint8_t { Off, Alpha, Additive, Premultiplied };
enum class DepthTest : std::uint8_t { LessEqual, Less, Equal, Greater, GreaterEqual, Always };
enum class CullMode : std::uint8_t { Back, Front, Off };

// Fixed-function state of one shader pass; the default is opaque geometry.
struct RenderState {
    BlendMode blend = BlendMode::Off;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;

    bool operator==(const RenderState&) const = default;
};

}  // namespace lumo::gfx
