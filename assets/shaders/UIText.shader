// UI text: glyph quads in screen pixels, mapped to clip space by lumo_ObjectToWorld; the
// atlas holds each glyph's coverage in its red channel.
#property _Color 0 0 0 1
#pass Text
#blend alpha
#ztest always
#zwrite off
#cull off
#vertex
#include "include/Lumo.glsl"
#include "include/VertexInputs.glsl"
out vec2 v_UV;

void main() {
    v_UV = a_UV;
    gl_Position = lumo_ObjectToWorld * vec4(a_Position, 1.0);
}
#fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
out vec4 fragColor;

void main() {
    fragColor = vec4(_Color.rgb, _Color.a * texture(_MainTex, v_UV).r);
}
