// The blur test's fragment path (image_tests/effects/BlurEffectFragment.h): pass 0 blurs along
// x, pass 1 along y, with the weights of the compute path. The target has the source's size,
// so each fragment is the texel of the same place.
#include "include/ImageBlur.glsl"

#pass Horizontal
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
out vec4 fragColor;

void main() {
    fragColor = BlurTaps(_MainTex, ivec2(gl_FragCoord.xy), ivec2(1, 0));
}

#pass Vertical
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
out vec4 fragColor;

void main() {
    fragColor = BlurTaps(_MainTex, ivec2(gl_FragCoord.xy), ivec2(0, 1));
}
