// The fish-eye test's fragment path (image_tests/effects/FishEyeEffectFragment.h): the lens of
// the compute path with no aspect correction, so on a picture that is not square it is an
// ellipse.
#include "include/FishEyeLens.glsl"

#pass FishEye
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
    fragColor = texture(_MainTex, FishEyeSourceUV(v_UV, vec2(1.0)));
}
