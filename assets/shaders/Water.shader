// Open water: _BumpMap sampled twice at different scales, scrolling apart with _WaveTime (set each
// frame by the scenes' WaterAnimator), gives the surface normal; fresnel mixes _DeepColor
// (looking down into it) with what it mirrors at grazing angles (its reflection probe's cube, or
// _SkyColor without one), the main directional light adds
// its glint and the scene's fog goes on top. The maps follow the world's x and z in metres times
// _WaveScale, so neighbouring water meshes join without a seam. A displacement texture _DispTex
// (its red, at the mesh's uvs: the ripple simulation's state) raises the surface by _Displacement
// times that red and tilts its normal along the slopes; unset, the water stays flat. _Color's
// alpha lays its colour over the surface (none by default). Two detail layers, _MainTex and
// _DetailAlbedoMap, each at its own _ST over the same world coordinates, darken the surface
// where they are less than white (unset they are white): streaks that drift apart as their
// offsets scroll.
#include "include/Lumo.glsl"
#property _DeepColor 0.03 0.14 0.18 1
#property _SkyColor 0.55 0.65 0.78 1
#property _WaveScale 0.08
#property _WaveSpeed 0.02 0.012 -0.015 0.018
#property _WaveTime 0
#property _Shininess 600
#property _Displacement 0.25
#property _Color 0 0 0 0

#pass Forward
#tag LightMode Forward
#tag RenderType Opaque
#vertex
#include "include/VertexInputs.glsl"
uniform sampler2D _DispTex;
uniform float _Displacement;
out vec3 v_Position;
out vec3 v_Flat;  // before displacement
out vec2 v_UV;

void main() {
    vec4 world = lumo_ObjectToWorld * vec4(a_Position, 1.0);
    v_Flat = world.xyz;
    v_UV = a_UV;
    // The 1x1 white default stands for no displacement texture.
    if (textureSize(_DispTex, 0) != ivec2(1))
        world.y += textureLod(_DispTex, a_UV, 0.0).r * _Displacement;
    v_Position = world.xyz;
    gl_Position = lumo_ViewProjection * world;
}
#fragment
#include "include/Lighting.glsl"
#include "include/Reflection.glsl"
uniform sampler2D _BumpMap;
uniform vec4 _DeepColor;
uniform vec4 _SkyColor;
uniform float _WaveScale;
uniform vec4 _WaveSpeed;  // uv per second: xy the first map, zw the second
uniform float _WaveTime;
uniform float _Shininess;
uniform vec4 _Color;
uniform sampler2D _DispTex;
uniform float _Displacement;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D _DetailAlbedoMap;
uniform vec4 _DetailAlbedoMap_ST;
in vec3 v_Position;
in vec3 v_Flat;
in vec2 v_UV;
out vec4 fragColor;

vec3 WaveNormal() {
    vec2 uv = v_Position.xz * _WaveScale;
    vec3 a = texture(_BumpMap, uv + _WaveSpeed.xy * _WaveTime).xyz * 2.0 - 1.0;
    // The second map turned a quarter and finer, so the two never line up.
    vec3 b = texture(_BumpMap, uv.yx * 1.73 + _WaveSpeed.zw * _WaveTime).yxz * 2.0 - 1.0;
    // Tangent space: x along world x, y along world z, z up.
    vec3 t = vec3(a.xy + b.xy, a.z * b.z);
    return LumoNormalize(vec3(t.x, t.z, t.y), vec3(0.0, 1.0, 0.0));
}

float Raise(vec2 uv) { return texture(_DispTex, uv).r * _Displacement; }

// The displaced surface's normal: how the flat surface moves with its uvs on screen turns the
// texture's slopes into world ones.
vec3 DisplacedNormal(vec3 up) {
    if (textureSize(_DispTex, 0) == ivec2(1)) return up;
    vec3 dPdx = dFdx(v_Flat);
    vec3 dPdy = dFdy(v_Flat);
    vec2 dUVdx = dFdx(v_UV);
    vec2 dUVdy = dFdy(v_UV);
    float det = dUVdx.x * dUVdy.y - dUVdx.y * dUVdy.x;
    if (abs(det) < 1e-12) return up;
    vec3 dPdu = (dPdx * dUVdy.y - dPdy * dUVdx.y) / det;
    vec3 dPdv = (dPdy * dUVdx.x - dPdx * dUVdy.x) / det;
    vec2 step = 1.0 / vec2(textureSize(_DispTex, 0));
    vec2 du = vec2(step.x, 0.0);
    vec2 dv = vec2(0.0, step.y);
    float dHdu = (Raise(v_UV + du) - Raise(v_UV - du)) / (2.0 * step.x);
    float dHdv = (Raise(v_UV + dv) - Raise(v_UV - dv)) / (2.0 * step.y);
    vec3 tilted = cross(dPdv + up * dHdv, dPdu + up * dHdu);
    float facing = dot(cross(dPdv, dPdu), up);
    if (dot(tilted, tilted) < 1e-12 || facing == 0.0) return up;
    return normalize(tilted) * sign(facing);
}

void main() {
    const vec3 up = vec3(0.0, 1.0, 0.0);
    // The waves' tilt added to the displacement's.
    vec3 n = LumoNormalize(WaveNormal() + DisplacedNormal(up) - up, up);
    vec3 towardsEye = normalize(lumo_CameraPosition.xyz - v_Position);
    float fresnel = 0.02 + 0.98 * LumoSchlickWeight(dot(n, towardsEye));
    // What the water mirrors: the probe's surroundings where there is one, else the sky colour.
    vec3 mirrored = LumoProbeColor(reflect(-towardsEye, n), 0.15, _SkyColor.rgb);
    vec3 color =
        mix(_DeepColor.rgb * (lumo_Ambient.rgb + lumo_LightColor.rgb * 0.5), mirrored, fresnel);
    vec2 uv = v_Position.xz * _WaveScale;
    color *= texture(_MainTex, uv * _MainTex_ST.xy + _MainTex_ST.zw).rgb *
             texture(_DetailAlbedoMap, uv * _DetailAlbedoMap_ST.xy + _DetailAlbedoMap_ST.zw).rgb;
    vec3 h = LumoNormalize(lumo_LightDirection.xyz + towardsEye, n);
    // Normalised Blinn-Phong, so a sharper glint is also a brighter one.
    float glint = pow(max(dot(n, h), 0.0), _Shininess) * (_Shininess + 8.0) / (8.0 * LUMO_PI);
    color += lumo_LightColor.rgb * glint * fresnel;
    color = mix(color, _Color.rgb, _Color.a);
    fragColor = vec4(LumoApplyFog(color, v_Position), 1.0);
}
