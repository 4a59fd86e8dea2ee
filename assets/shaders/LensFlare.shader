// A light's lens flare (engine/render/FlareLayer.cpp). Probe: a speck at the light's depth,
// counted by an occlusion query and adding nothing. Flare: one element, a soft glow or a ring
// (_Ring), added to the picture over the whole element whatever lies in front.
#include "include/Lumo.glsl"
#property _Color 1 1 1 1
#property _Ring 0

#pass Probe
#blend additive
#zwrite off
#cull off
#vertex
#include "include/VertexInputs.glsl"
void main() { gl_Position = lumo_ViewProjection * vec4(a_Position, 1.0); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }

#pass Flare
#blend additive
#ztest always
#zwrite off
#cull off
#vertex
#include "include/VertexInputs.glsl"
out vec2 v_Offset;  // -1..1 across the element
void main() {
    // Immediate quads are fans of four corners: (0, 0), (1, 0), (1, 1), (0, 1).
    int corner = gl_VertexID % 4;
    v_Offset = vec2(corner == 1 || corner == 2 ? 1.0 : -1.0, corner >= 2 ? 1.0 : -1.0);
    gl_Position = lumo_ViewProjection * vec4(a_Position, 1.0);
}
#fragment
uniform vec4 _Color;
uniform float _Ring;
in vec2 v_Offset;
out vec4 fragColor;
void main() {
    float r = length(v_Offset);
    float glow = pow(max(1.0 - r, 0.0), 2.0);
    float ring = exp(-pow((r - 0.8) / 0.1, 2.0));
    fragColor = vec4(_Color.rgb * _Color.a * mix(glow, ring, _Ring), 1.0);
}
