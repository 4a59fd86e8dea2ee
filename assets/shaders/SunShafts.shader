// Sun shafts (effects/SunShafts.h): the sky near the sun, blurred towards it; tone mapping adds it.
#pass Mask
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
uniform vec4 _Sun;  // screen place (0..1), radius in picture heights, aspect
in vec2 v_UV;
out vec4 fragColor;

void main() {
    // The depth's bilinear-free reads: sky is what lies at the far plane.
    float sky = RawDepth(v_UV) >= 0.99999 ? 1.0 : 0.0;
    vec2 toSun = (v_UV - _Sun.xy) * vec2(_Sun.w, 1.0);
    float falloff = clamp(1.0 - length(toSun) / _Sun.z, 0.0, 1.0);
    fragColor = vec4(vec3(sky * falloff * falloff), 1.0);
}

#pass RadialBlur
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
uniform vec4 _Sun;
uniform vec4 _Blur;  // step towards the sun, as a share of the way there
in vec2 v_UV;
out vec4 fragColor;

void main() {
    vec2 step = (_Sun.xy - v_UV) * _Blur.x;
    vec2 uv = v_UV;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 12; ++i) {
        sum += texture(_MainTex, uv).rgb;
        uv += step;
    }
    fragColor = vec4(sum / 12.0, 1.0);
}
