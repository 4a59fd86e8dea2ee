// Bloom (effects/Bloom.h): prefilter with a soft threshold, downsample, tent upsample added
// onto the level above; tone mapping adds the top level to the picture.
#pass Prefilter
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
uniform vec4 _Threshold;  // threshold, threshold - knee, 2 knee, 0.25 / knee
in vec2 v_UV;
out vec4 fragColor;

// Four bilinear taps a texel apart: a 4x4 box of the larger picture.
vec3 Box4(vec2 uv) {
    vec2 t = 1.0 / vec2(textureSize(_MainTex, 0));
    return 0.25 * (Picture(uv + vec2(-t.x, -t.y)).rgb + Picture(uv + vec2(t.x, -t.y)).rgb +
                   Picture(uv + vec2(-t.x, t.y)).rgb + Picture(uv + vec2(t.x, t.y)).rgb);
}

void main() {
    vec3 c = Box4(v_UV);
    float brightness = max(c.r, max(c.g, c.b));
    // A quadratic knee below the threshold, then linear.
    float soft = clamp(brightness - _Threshold.y, 0.0, _Threshold.z);
    soft = soft * soft * _Threshold.w;
    float contribution = max(soft, brightness - _Threshold.x) / max(brightness, 1e-5);
    fragColor = vec4(c * contribution, 1.0);
}

#pass Downsample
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
    vec2 t = 1.0 / vec2(textureSize(_MainTex, 0));
    fragColor = vec4(0.25 * (texture(_MainTex, v_UV + vec2(-t.x, -t.y)).rgb +
                             texture(_MainTex, v_UV + vec2(t.x, -t.y)).rgb +
                             texture(_MainTex, v_UV + vec2(-t.x, t.y)).rgb +
                             texture(_MainTex, v_UV + vec2(t.x, t.y)).rgb),
                     1.0);
}

#pass Upsample
#blend additive
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
uniform float _Spread;
in vec2 v_UV;
out vec4 fragColor;

// A 3x3 tent of the smaller level.
void main() {
    vec2 t = _Spread / vec2(textureSize(_MainTex, 0));
    vec3 c = 4.0 * texture(_MainTex, v_UV).rgb;
    c += 2.0 * (texture(_MainTex, v_UV + vec2(t.x, 0.0)).rgb +
                texture(_MainTex, v_UV - vec2(t.x, 0.0)).rgb +
                texture(_MainTex, v_UV + vec2(0.0, t.y)).rgb +
                texture(_MainTex, v_UV - vec2(0.0, t.y)).rgb);
    c += texture(_MainTex, v_UV + t).rgb + texture(_MainTex, v_UV - t).rgb +
         texture(_MainTex, v_UV + vec2(t.x, -t.y)).rgb +
         texture(_MainTex, v_UV + vec2(-t.x, t.y)).rgb;
    fragColor = vec4(c / 16.0, 1.0);
}
