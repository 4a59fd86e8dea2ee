// The vertex stage of the standard surface (Standard.shader and its tessellated kin): world
// position, normal and tangent, the textures' uvs, the renderer's and vertex colours, and lights.
#include "include/VertexInputs.glsl"
#include "include/Skinning.glsl"
uniform vec4 _MainTex_ST;
uniform vec4 _BumpMap_ST;
uniform vec4 _DetailAlbedoMap_ST;
out vec3 v_Position;
out vec3 v_Normal;
out vec4 v_Tangent;
out vec4 v_UV;  // xy: _MainTex, zw: _BumpMap
out vec2 v_DetailUV;
out vec4 v_Color;
flat out int v_LightCount;
flat out uint v_LightIndices;

void main() {
    vec4 world = lumo_ObjectToWorld * vec4(a_Position, 1.0);
    v_Position = world.xyz;
    v_Normal = lumo_NormalMatrix * a_Normal;
    v_Tangent = vec4(mat3(lumo_ObjectToWorld) * a_Tangent.xyz, a_Tangent.w);
    v_UV = vec4(a_UV * _MainTex_ST.xy + _MainTex_ST.zw, a_UV * _BumpMap_ST.xy + _BumpMap_ST.zw);
    v_DetailUV = a_UV * _DetailAlbedoMap_ST.xy + _DetailAlbedoMap_ST.zw;
    v_Color = lumo_ObjectColor * a_Color;  // white for meshes without colours
    v_LightCount = lumo_ObjectLightCount;
    v_LightIndices = lumo_ObjectLightIndices;
    gl_Position = lumo_ViewProjection * world;
}
