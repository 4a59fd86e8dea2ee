// What an image effect works on: its picture, _MainTex, and the view (ImageEffectView::SetOn):
// the scene's depth and the camera's matrices. View space is left-handed, +z forward.
#include "include/Finite.glsl"
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform mat4 _Projection;
uniform mat4 _InverseProjection;
uniform mat4 _CameraToWorld;
uniform vec4 _ClipPlanes;  // near, far

// One texel of the picture as the effects count it: what is not a finite number is black, the
// rest held to 0..LUMO_HDR_MAX; the edges clamp.
vec4 PictureTexel(ivec2 at) {
    ivec2 last = textureSize(_MainTex, 0) - 1;
    return LumoFiniteColor(texelFetch(_MainTex, clamp(at, ivec2(0), last), 0));
}

// The picture at `uv`, filtered, as every effect reads it: so that one bad value never spreads
// through a blur or a blend, only where the filtered read is not finite are the four texels
// filtered by hand, each as PictureTexel counts it. Level 0: the pictures have no mips, and
// reads in loops and branches need no derivatives.
vec4 Picture(vec2 uv) {
    vec4 c = textureLod(_MainTex, uv, 0.0);
    if (!any(isnan(c)) && !any(isinf(c))) return clamp(c, 0.0, LUMO_HDR_MAX);
    vec2 at = uv * vec2(textureSize(_MainTex, 0)) - 0.5;
    ivec2 corner = ivec2(floor(at));
    vec2 f = fract(at);
    return mix(mix(PictureTexel(corner), PictureTexel(corner + ivec2(1, 0)), f.x),
               mix(PictureTexel(corner + ivec2(0, 1)), PictureTexel(corner + ivec2(1, 1)), f.x),
               f.y);
}

float RawDepth(vec2 uv) {
    return texture(_CameraDepthTexture, uv).r;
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
