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

const int BAYER[16] = int[](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);

vec3 ViewAt(vec2 uv) {
    return ViewPosition(uv, RawDepth(uv));
}

void main() {
    float depth = RawDepth(v_UV);
    if (depth >= 1.0) {
        fragColor = vec4(1.0);
        return;
    }
    vec3 p = ViewPosition(v_UV, depth);
    // The normal from the neighbours on the nearer side in depth, so edges do not bend it.
    vec2 t = 1.0 / vec2(textureSize(_CameraDepthTexture, 0));
    vec3 right = ViewAt(v_UV + vec2(t.x, 0.0)) - p;
    vec3 left = p - ViewAt(v_UV - vec2(t.x, 0.0));
    vec3 up = ViewAt(v_UV + vec2(0.0, t.y)) - p;
    vec3 down = p - ViewAt(v_UV - vec2(0.0, t.y));
    vec3 dx = abs(right.z) < abs(left.z) ? right : left;
    vec3 dy = abs(up.z) < abs(down.z) ? up : down;
    // Where the neighbours give no slope (a depth step on both sides), the surface faces the eye.
    vec3 n = LumoNormalize(cross(dx, dy), LumoNormalize(-p, vec3(0.0, 0.0, -1.0)));
    if (dot(n, p) > 0.0) n = -n;  // towards the eye

    // A 4x4 pattern of turns about the normal, which the blur evens out.
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    float turn = (float(BAYER[cell.y * 4 + cell.x]) + 0.5) / 16.0 * 6.2831853;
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
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 fragColor;

// 4x4 texels, the size of the turn pattern.
void main() {
    vec2 t = 1.0 / vec2(textureSize(_MainTex, 0));
    float sum = 0.0;
    for (int y = -2; y < 2; ++y)
        for (int x = -2; x < 2; ++x)
            sum += texture(_MainTex, v_UV + (vec2(x, y) + 0.5) * t).r;
    fragColor = vec4(sum / 16.0);
}

#pass Apply
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
uniform sampler2D _OcclusionTex;
uniform vec4 _Occlusion;  // radius, bias, intensity
in vec2 v_UV;
out vec4 fragColor;

void main() {
    vec4 c = PictureTexel(v_UV);
    float visible = mix(1.0, texture(_OcclusionTex, v_UV).r, _Occlusion.z);
    fragColor = vec4(c.rgb * visible, c.a);
}
