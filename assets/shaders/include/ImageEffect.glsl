// What an image effect works on: its picture, _MainTex, and the view (ImageEffectView::SetOn):
// the scene's depth and the camera's matrices. View space is left-handed, +z forward.
#include "include/Finite.glsl"
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform mat4 _Projection;
uniform mat4 _InverseProjection;
uniform mat4 _CameraToWorld;
uniform vec4 _ClipPlanes;  // near, far

// The picture as every effect reads it: a read that is not a finite number is black, the rest
// is held to 0..LUMO_HDR_MAX, so that one bad value never spreads through a blur or a blend.
// Level 0: the pictures have no mips, and reads in loops and branches need no derivatives.
// Filtered, at `uv`: for taps around the pixel (a bad texel darkens the taps whose footprint
// holds it).
vec4 Picture(vec2 uv) {
    return LumoFiniteColor(textureLod(_MainTex, uv, 0.0));
}

// Unfiltered, the texel under `uv`: for the pixel an effect writes, its target being the size
// of its picture. A filtered read there would take in its neighbours at weight 0, and 0 times
// a bad value is no number either.
vec4 PictureTexel(vec2 uv) {
    ivec2 size = textureSize(_MainTex, 0);
    ivec2 texel = clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1);
    return LumoFiniteColor(texelFetch(_MainTex, texel, 0));
}

float RawDepth(vec2 uv) {
    return texture(_CameraDepthTexture, uv).r;
}

// The uv of the depth texel at which half-size texel `texel` (whole numbers) is worked: one
// texel's centre, so that a depth read there is that texel's however the depth is filtered.
vec2 HalfSizeDepthUV(vec2 texel) {
    return (texel * 2.0 + 0.5) / vec2(textureSize(_CameraDepthTexture, 0));
}

// Distance along the view axis of window depth d.
float EyeDepth(float d) {
    float n = _ClipPlanes.x;
    float f = _ClipPlanes.y;
    return 2.0 * n * f / ((f + n) - (d * 2.0 - 1.0) * (f - n));
}

// 0 at the near plane, 1 at the far one, linear in view depth.
float Linear01Depth(float d) {
    return (EyeDepth(d) - _ClipPlanes.x) / (_ClipPlanes.y - _ClipPlanes.x);
}

vec3 ViewPosition(vec2 uv, float d) {
    vec4 p = _InverseProjection * vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    return p.xyz / p.w;
}

vec3 WorldPosition(vec2 uv, float d) {
    return (_CameraToWorld * vec4(ViewPosition(uv, d), 1.0)).xyz;
}

float Luminance(vec3 c) {
    return dot(c, vec3(0.2126, 0.7152, 0.0722));
}
