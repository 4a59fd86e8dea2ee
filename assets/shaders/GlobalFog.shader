// Distance and height fog from depth, with depth of field composited in the same pass
// (effects/GlobalFog.h).
#pass BlurredLayer
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
#include "include/Focus.glsl"
out vec4 fragColor;

const int TAPS = 12;
const float GOLDEN_ANGLE = 2.39996323;

// The picture's texel under `uv` and its blur, premultiplied by it.
vec4 Tap(vec2 uv, vec2 size) {
    vec2 at = (floor(uv * size) + 0.5) / size;
    float w = Blur(at);
    return vec4(Picture(at).rgb * w, w);
}

// Half size: a spiral disc of taps around the picture's texel this one is worked at, each
// counting as much as it is blurred itself, so that sharp things in focus do not bleed into
// the blur around them. Premultiplied by that weight, so that upsampling does not bleed them
// either.
void main() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    vec2 centre = HalfSizeDepthUV(floor(gl_FragCoord.xy));
    vec2 radius = Blur(centre) * _Focus.z / size;
    vec4 sum = Tap(centre, size);
    for (int i = 0; i < TAPS; ++i) {
        float r = sqrt((float(i) + 0.5) / float(TAPS));
        float a = float(i) * GOLDEN_ANGLE;
        sum += Tap(centre + radius * r * vec2(cos(a), sin(a)), size);
    }
    fragColor = sum / float(TAPS + 1);
}

#pass Fog
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
#ifdef DEPTH_OF_FIELD
#include "include/Focus.glsl"
uniform sampler2D _BlurTex;  // the blurred layer, half size, premultiplied
#endif
uniform vec4 _FogColor;
uniform vec4 _FogDistance;  // start, end, on
uniform vec4 _FogHeight;    // height, density, on
in vec2 v_UV;
out vec4 fragColor;

void main() {
    vec4 color = PictureTexel(v_UV);
#ifdef DEPTH_OF_FIELD
    // By this pixel's own blur: what is in focus keeps its edges however near the blur is.
    vec4 layer = texture(_BlurTex, v_UV);
    if (layer.a > 1e-4) color.rgb = mix(color.rgb, layer.rgb / layer.a, Blur(v_UV));
#endif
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
