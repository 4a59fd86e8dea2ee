// The standard surface (Standard.shader's properties and shading), with its triangles
// subdivided and displaced along the normal by a height map. _Tess subdivides each edge into
// that many parts (1: the triangles as they are). _ParallaxMap's red channel, read at _MainTex's
// uvs, raises the surface by up to _Displacement; an unset map (the 1x1 white default) raises
// nothing. Tessellation stages have no derivatives, so the map is read at mip level _Mip.
// Devices without tessellation draw the plain pass instead: the same surface, undisplaced.
#include "include/Lumo.glsl"
#property _Color 1 1 1 1
#property _Glossiness 0.5
#property _Metallic 0
#property _EmissionColor 0 0 0 1
#property _Tess 4
#property _Displacement 0
#property _Mip 0

#pass Forward
#tag LightMode Forward
#tag RenderType Opaque
#patch 3
#vertex
#include "include/StandardVertex.glsl"
#tesscontrol
layout(vertices = 3) out;
uniform float _Tess;
in vec3 v_Position[];
in vec3 v_Normal[];
in vec4 v_Tangent[];
in vec4 v_UV[];
in vec2 v_DetailUV[];
in vec4 v_Color[];
flat in int v_LightCount[];
flat in uint v_LightIndices[];
out vec3 c_Position[];
out vec3 c_Normal[];
out vec4 c_Tangent[];
out vec4 c_UV[];
out vec2 c_DetailUV[];
out vec4 c_Color[];
flat out int c_LightCount[];
flat out uint c_LightIndices[];

void main() {
    c_Position[gl_InvocationID] = v_Position[gl_InvocationID];
    c_Normal[gl_InvocationID] = v_Normal[gl_InvocationID];
    c_Tangent[gl_InvocationID] = v_Tangent[gl_InvocationID];
    c_UV[gl_InvocationID] = v_UV[gl_InvocationID];
    c_DetailUV[gl_InvocationID] = v_DetailUV[gl_InvocationID];
    c_Color[gl_InvocationID] = v_Color[gl_InvocationID];
    c_LightCount[gl_InvocationID] = v_LightCount[gl_InvocationID];
    c_LightIndices[gl_InvocationID] = v_LightIndices[gl_InvocationID];
    if (gl_InvocationID == 0) {
        float level = clamp(_Tess, 1.0, 64.0);
        gl_TessLevelOuter[0] = level;
        gl_TessLevelOuter[1] = level;
        gl_TessLevelOuter[2] = level;
        gl_TessLevelInner[0] = level;
    }
}
#tesseval
layout(triangles, equal_spacing, ccw) in;
uniform sampler2D _ParallaxMap;
uniform float _Displacement;
uniform float _Mip;
in vec3 c_Position[];
in vec3 c_Normal[];
in vec4 c_Tangent[];
in vec4 c_UV[];
in vec2 c_DetailUV[];
in vec4 c_Color[];
flat in int c_LightCount[];
flat in uint c_LightIndices[];
out vec3 v_Position;
out vec3 v_Normal;
out vec4 v_Tangent;
out vec4 v_UV;
out vec2 v_DetailUV;
out vec4 v_Color;
flat out int v_LightCount;
flat out uint v_LightIndices;

#define LUMO_BLEND(a) (gl_TessCoord.x * a[0] + gl_TessCoord.y * a[1] + gl_TessCoord.z * a[2])

float Height(vec2 uv) { return textureLod(_ParallaxMap, uv, _Mip).r * _Displacement; }

void main() {
    vec3 position = LUMO_BLEND(c_Position);
    vec3 n = normalize(LUMO_BLEND(c_Normal));
    vec4 uv = LUMO_BLEND(c_UV);
    v_Tangent = LUMO_BLEND(c_Tangent);
    v_UV = uv;
    v_DetailUV = LUMO_BLEND(c_DetailUV);
    v_Color = LUMO_BLEND(c_Color);
    v_LightCount = c_LightCount[0];
    v_LightIndices = c_LightIndices[0];
    v_Normal = n;
    if (textureSize(_ParallaxMap, 0) != ivec2(1)) {
        // The patch's world edges per unit of uv give the slopes of the height map in world
        // space, which tilt the normal of the displaced surface.
        vec3 e1 = c_Position[1] - c_Position[0];
        vec3 e2 = c_Position[2] - c_Position[0];
        vec2 d1 = c_UV[1].xy - c_UV[0].xy;
        vec2 d2 = c_UV[2].xy - c_UV[0].xy;
        float det = d1.x * d2.y - d2.x * d1.y;
        vec2 step = 1.0 / vec2(textureSize(_ParallaxMap, int(_Mip)));
        float h = Height(uv.xy);
        if (abs(det) > 1e-12) {
            vec3 dPdu = (e1 * d2.y - e2 * d1.y) / det;
            vec3 dPdv = (e2 * d1.x - e1 * d2.x) / det;
            float dHdu = (Height(uv.xy + vec2(step.x, 0.0)) - h) / step.x;
            float dHdv = (Height(uv.xy + vec2(0.0, step.y)) - h) / step.y;
            vec3 tilted = cross(dPdv + n * dHdv, dPdu + n * dHdu);
            float facing = dot(cross(dPdv, dPdu), n);
            if (dot(tilted, tilted) > 1e-12 && facing != 0.0)
                v_Normal = normalize(tilted) * sign(facing);
        }
        position += n * h;
    }
    v_Position = position;
    gl_Position = lumo_ViewProjection * vec4(position, 1.0);
}
#fragment
#include "include/StandardFragment.glsl"

// Below shader level 50 the tessellated pass does not exist and this one draws.
#pass ForwardFlat
#tag LightMode Forward
#tag RenderType Opaque
#vertex
#include "include/StandardVertex.glsl"
#fragment
#include "include/StandardFragment.glsl"

// Casters are drawn undisplaced.
#pass ShadowCaster
#tag LightMode ShadowCaster
#vertex
#include "include/ShadowCaster.glsl"
#fragment
void main() {}
