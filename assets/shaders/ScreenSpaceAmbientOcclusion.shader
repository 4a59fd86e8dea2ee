// Screen-space ambient occlusion (effects/ScreenSpaceAmbientOcclusion.h).
#pass Occlusion
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
uniform vec4 _Occlusion;  // radius, bias, intensity
uniform vec4 _Kernel[16];
in vec2 v_UV;
out vec4 fragColor;

const int BAYER[4] = int[](0, 2, 3, 1);

vec3 ViewAt(vec2 uv) {
    return ViewPosition(uv, RawDepth(uv));
}

void main() {
    vec2 at = HalfSizeDepthUV(floor(gl_FragCoord.xy));
    float depth = RawDepth(at);
    if (depth >= 1.0) {
        fragColor = vec4(1.0);
        return;
    }
    vec3 p = ViewPosition(at, depth);
    // The normal from the neighbours on the nearer side in depth, so edges do not bend it.
    vec2 t = 1.0 / vec2(textureSize(_CameraDepthTexture, 0));
    vec3 right = ViewAt(at + vec2(t.x, 0.0)) - p;
    vec3 left = p - ViewAt(at - vec2(t.x, 0.0));
    vec3 up = ViewAt(at + vec2(0.0, t.y)) - p;
    vec3 down = p - ViewAt(at - vec2(0.0, t.y));
    vec3 dx = abs(right.z) < abs(left.z) ? right : left;
    vec3 dy = abs(up.z) < abs(down.z) ? up : down;
    // Where the neighbours give no slope (a depth step on both sides), the surface faces the eye.
    vec3 n = LumoNormalize(cross(dx, dy), LumoNormalize(-p, vec3(0.0, 0.0, -1.0)));
    if (dot(n, p) > 0.0) n = -n;  // towards the eye

    // A 2x2 pattern of turns about the normal (2x2 of these half-size texels cover 4x4 of the
    // picture), which the blur evens out.
    ivec2 cell = ivec2(gl_FragCoord.xy) & 1;
    float turn = (float(BAYER[cell.y * 2 + cell.x]) + 0.5) / 4.0 * 6.2831853;
    vec3 random = vec3(cos(turn), sin(turn), 0.0);
    vec3 tangent = random - n * dot(random, n);
    if (dot(tangent, tangent) < 1e-4) tangent = abs(n.x) < 0.9 ? vec3(1, 0, 0) : vec3(0, 1, 0);
    tangent = normalize(tangent - n * dot(tangent, n));
    mat3 basis = mat3(tangent, cross(n, tangent), n);

    float radius = _Occlusion.x;
    float occluded = 0.0;
    for (int i = 0; i < 16; ++i) {
        vec3 s = p + basis * _Kernel[i].xyz * radius;
        vec4 clip = _Projection * vec4(s, 1.0);
        vec2 uv = clip.xy / clip.w * 0.5 + 0.5;
        float scene = EyeDepth(RawDepth(uv));
        // Scene nearer the eye than the sample: the sample is inside something.
        float inside = scene < s.z - _Occlusion.y ? 1.0 : 0.0;
        float near = smoothstep(0.0, 1.0, radius / max(abs(p.z - scene), 1e-4));
        occluded += inside * near;
    }
    fragColor = vec4(1.0 - occluded / 16.0);
}

#pass Blur
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
in vec2 v_UV;
out vec4 fragColor;

// 2x2 texels, the size of the turn pattern; taps at another depth than the centre's count
// little, so that occlusion does not bleed across edges.
void main() {
    ivec2 size = textureSize(_MainTex, 0);
    ivec2 texel = ivec2(gl_FragCoord.xy);
    float centre = EyeDepth(RawDepth(HalfSizeDepthUV(vec2(texel))));
    float sum = 0.0;
    float weight = 0.0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            ivec2 tap = clamp(texel + ivec2(x, y), ivec2(0), size - 1);
            float d = EyeDepth(RawDepth(HalfSizeDepthUV(vec2(tap))));
            float w = max(1e-3, 1.0 - abs(d - centre) / (0.1 * centre));
            sum += texelFetch(_MainTex, tap, 0).r * w;
            weight += w;
        }
    fragColor = vec4(sum / weight);
}
