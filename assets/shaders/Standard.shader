// The standard lit surface: _Color times _MainTex (and the renderer's and the vertex colours) as
// albedo, a tangent-space normal map _BumpMap, _Metallic and _Glossiness (smoothness),
// _EmissionColor, lit by the object's lights and the ambient colour, then fogged. Textures take
// their _ST scale and offset. An unset _BumpMap (the 1x1 white default) leaves the vertex normal.
#include "include/Lumo.glsl"
#property _Color 1 1 1 1
#property _Glossiness 0.5
#property _Metallic 0
#property _EmissionColor 0 0 0 1

#pass Forward
#tag LightMode Forward
#tag RenderType Opaque
#vertex
#include "include/VertexInputs.glsl"
uniform vec4 _MainTex_ST;
uniform vec4 _BumpMap_ST;
out vec3 v_Position;
out vec3 v_Normal;
out vec4 v_Tangent;
out vec4 v_UV;  // xy: _MainTex, zw: _BumpMap
out vec4 v_Color;
flat out int v_LightCount;
flat out uint v_LightIndices;

void main() {
    vec4 world = lumo_ObjectToWorld * vec4(a_Position, 1.0);
    v_Position = world.xyz;
    v_Normal = lumo_NormalMatrix * a_Normal;
    v_Tangent = vec4(mat3(lumo_ObjectToWorld) * a_Tangent.xyz, a_Tangent.w);
    v_UV = vec4(a_UV * _MainTex_ST.xy + _MainTex_ST.zw, a_UV * _BumpMap_ST.xy + _BumpMap_ST.zw);
    v_Color = lumo_ObjectColor * a_Color;  // white for meshes without colours
    v_LightCount = lumo_ObjectLightCount;
    v_LightIndices = lumo_ObjectLightIndices;
    gl_Position = lumo_ViewProjection * world;
}
#fragment
#include "include/Lighting.glsl"
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _BumpMap;
uniform float _Glossiness;
uniform float _Metallic;
uniform vec4 _EmissionColor;
in vec3 v_Position;
in vec3 v_Normal;
in vec4 v_Tangent;
in vec4 v_UV;
in vec4 v_Color;
flat in int v_LightCount;
flat in uint v_LightIndices;
out vec4 fragColor;

vec3 SurfaceNormal() {
    vec3 n = normalize(v_Normal);
    vec4 texel = texture(_BumpMap, v_UV.zw);
    // The white default stands for no map: its texel would tilt every normal.
    if (textureSize(_BumpMap, 0) == ivec2(1) && texel == vec4(1.0)) return n;
    vec3 local = texel.xyz * 2.0 - 1.0;
    vec3 t = v_Tangent.xyz - n * dot(n, v_Tangent.xyz);
    float length2 = dot(t, t);
    if (length2 < 1e-12) return n;  // a mesh without tangents
    t *= inversesqrt(length2);
    vec3 b = cross(n, t) * (v_Tangent.w < 0.0 ? -1.0 : 1.0);
    return normalize(t * local.x + b * local.y + n * local.z);
}

void main() {
    vec4 base = _Color * v_Color * texture(_MainTex, v_UV.xy);
    LumoSurface surface;
    surface.albedo = base.rgb;
    surface.metallic = clamp(_Metallic, 0.0, 1.0);
    surface.smoothness = clamp(_Glossiness, 0.0, 1.0);
    surface.normal = SurfaceNormal();
    surface.position = v_Position;
    vec3 color = LumoLighting(surface, v_LightCount, v_LightIndices) + _EmissionColor.rgb;
    fragColor = vec4(LumoApplyFog(color, v_Position), base.a);
}
