// Distance and height fog from depth, then a depth-of-field blur (effects/GlobalFog.h).
#pass Fog
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
uniform vec4 _FogColor;
uniform vec4 _FogDistance;  // start, end, on
uniform vec4 _FogHeight;    // height, density, on
in vec2 v_UV;
out vec4 fragColor;

void main() {
    vec4 color = PictureTexel(v_UV);
    vec3 eye = _CameraToWorld[3].xyz;
    vec3 world = WorldPosition(v_UV, RawDepth(v_UV));
    float distance = length(world - eye);

    float distanceFog =
        clamp((distance - _FogDistance.x) / (_FogDistance.y - _FogDistance.x), 0.0, 1.0);
    // The share of the ray from the eye that runs below the fog height.
    float low = min(eye.y, world.y);
    float high = max(eye.y, world.y);
    float below = high - low < 1e-4 ? step(low, _FogHeight.x)
                                    : clamp((_FogHeight.x - low) / (high - low), 0.0, 1.0);
    float heightFog = 1.0 - exp(-_FogHeight.y * distance * below);
    float fog = 1.0 - (1.0 - distanceFog * _FogDistance.z) * (1.0 - heightFog * _FogHeight.z);
    fragColor = vec4(mix(color.rgb, _FogColor.rgb, fog), color.a);
}

#pass DepthOfField
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
uniform vec4 _Focus;  // focus point 0..1, range, largest radius in pixels
in vec2 v_UV;
out vec4 fragColor;

// 0 in focus, 1 at full blur.
float Blur(vec2 uv) {
    return clamp(abs(Linear01Depth(RawDepth(uv)) - _Focus.x) / _Focus.y, 0.0, 1.0);
}

const int TAPS = 24;
const float GOLDEN_ANGLE = 2.39996323;

void main() {
    vec4 centre = PictureTexel(v_UV);
    float blur = Blur(v_UV);
    if (blur <= 0.0) {
        fragColor = centre;
        return;
    }
    vec2 radius = blur * _Focus.z / vec2(textureSize(_MainTex, 0));
    vec3 sum = centre.rgb;
    float weight = 1.0;
    // A spiral disc of taps; each counts as much as it is blurred itself, so that sharp
    // things in focus do not bleed into the blur around them.
    for (int i = 0; i < TAPS; ++i) {
        float r = sqrt((float(i) + 0.5) / float(TAPS));
        float a = float(i) * GOLDEN_ANGLE;
        vec2 uv = v_UV + radius * r * vec2(cos(a), sin(a));
        float w = Blur(uv);
        sum += Picture(uv).rgb * w;
        weight += w;
    }
    fragColor = vec4(sum / weight, centre.a);
}
