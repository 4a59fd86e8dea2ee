// A plain copy of _MainTex.
#pass Copy
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_UV);
}
