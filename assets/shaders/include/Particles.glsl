// Camera-facing particle quads. The mesh is a unit quad in XY; each instance is one particle,
// written by the particle system in world space: instance stream 0 (centre, size), 1 (colour),
// 2 (rotation in radians, texture-sheet frame, tiles across, tiles down). The colour is times
// _TintColor and _MainTex, whose frame the sheet picks (frame 0 at the top left).
#include "include/Lumo.glsl"
#ifdef LUMO_VERTEX_STAGE
#include "include/VertexInputs.glsl"
layout(location = 8) in vec4 a_ParticleCenter;
layout(location = 9) in vec4 a_ParticleColor;
layout(location = 10) in vec4 a_ParticleFrame;
uniform vec4 _TintColor;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    // The view matrix's rows are the camera's axes in world space.
    vec3 right = vec3(lumo_View[0][0], lumo_View[1][0], lumo_View[2][0]);
    vec3 up = vec3(lumo_View[0][1], lumo_View[1][1], lumo_View[2][1]);
    float c = cos(a_ParticleFrame.x);
    float s = sin(a_ParticleFrame.x);
    vec2 corner = vec2(c * a_Position.x - s * a_Position.y, s * a_Position.x + c * a_Position.y);
    vec3 world = a_ParticleCenter.xyz + (right * corner.x + up * corner.y) * a_ParticleCenter.w;
    vec2 tiles = max(a_ParticleFrame.zw, vec2(1.0));
    float frame = a_ParticleFrame.y;
    vec2 cell = vec2(mod(frame, tiles.x), tiles.y - 1.0 - floor(frame / tiles.x));
    v_UV = (cell + a_UV) / tiles;
    v_Color = a_ParticleColor * _TintColor * lumo_ObjectColor;
    gl_Position = lumo_ViewProjection * vec4(world, 1.0);
}
#endif
#ifdef LUMO_FRAGMENT_STAGE
uniform sampler2D _MainTex;
in vec4 v_Color;
in vec2 v_UV;
out vec4 fragColor;
void main() { fragColor = v_Color * texture(_MainTex, v_UV); }
#endif
