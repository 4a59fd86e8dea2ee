#pragma once

namespace lumo::test {

// A pass that writes opaque white over clip-space positions, ignoring depth and facing: shapes
// whose edges the tests look at.
inline constexpr const char* WHITE_SHADER = R"(
#pass White
#ztest always
#zwrite off
#cull off
#vertex
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = vec4(a_Position, 1.0); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace lumo::test
