// The fragment stage of the standard surface (Standard.shader, its tessellated kin and, with
// ALPHA_TEST, Foliage.shader's cut-out cards): albedo
// (times a detail albedo map at its own uvs, white when unset), normal map, metallic and
// smoothness from the material, emission (_EmissionColor times _EmissiveMap at _MainTex's uvs), lit by the object's lights, the ambient
// colour or the reflection probe, then fogged. Its inputs are what include/StandardVertex.glsl
// writes (or a tessellation stage in its place).
#include "include/Lighting.glsl"
#include "include/Reflection.glsl"
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _BumpMap;
uniform sampler2D _DetailAlbedoMap;
uniform sampler2D _EmissiveMap;
uniform float _Glossiness;
uniform float _Metallic;
uniform vec4 _EmissionColor;
in vec3 v_Position;
in vec3 v_Normal;
in vec4 v_Tangent;
in vec4 v_UV;  // xy: _MainTex, zw: _BumpMap
in vec2 v_DetailUV;
in vec4 v_Color;
flat in int v_LightCount;
flat in uint v_LightIndices;
out vec4 fragColor;

#ifdef ALPHA_TEST
uniform float _Cutoff;
#endif

// A normal that interpolation or a map leaves without length points up.
vec3 SurfaceNormal() {
    vec3 n = LumoNormalize(v_Normal, vec3(0.0, 1.0, 0.0));
    vec4 texel = texture(_BumpMap, v_UV.zw);
    // The white default stands for no map: its texel would tilt every normal.
    if (textureSize(_BumpMap, 0) == ivec2(1) && texel == vec4(1.0)) return n;
    vec3 local = texel.xyz * 2.0 - 1.0;
    vec3 t = v_Tangent.xyz - n * dot(n, v_Tangent.xyz);
    float length2 = dot(t, t);
    if (length2 < 1e-12) return n;  // a mesh without tangents
    t *= inversesqrt(length2);
    vec3 b = cross(n, t) * (v_Tangent.w < 0.0 ? -1.0 : 1.0);
    return LumoNormalize(t * local.x + b * local.y + n * local.z, n);
}

void main() {
    vec4 base = _Color * v_Color * texture(_MainTex, v_UV.xy);
#ifdef ALPHA_TEST
    // What stays is solid: effects after this read the alpha too.
    if (base.a < _Cutoff) discard;
    base.a = 1.0;
#endif
    base.rgb *= texture(_DetailAlbedoMap, v_DetailUV).rgb;
    LumoSurface surface;
    surface.albedo = base.rgb;
    surface.metallic = clamp(_Metallic, 0.0, 1.0);
    surface.smoothness = clamp(_Glossiness, 0.0, 1.0);
    surface.normal = SurfaceNormal();
    surface.position = v_Position;
    vec3 color = LumoLighting(surface, v_LightCount, v_LightIndices) +
                 _EmissionColor.rgb * texture(_EmissiveMap, v_UV.xy).rgb;
    color += LumoProbeInsteadOfAmbient(surface);
    fragColor = vec4(LumoApplyFog(color, v_Position), base.a);
}
