// The vertex stage of a ShadowCaster pass: the object's depth as the light sees it (the shadow
// view's matrices are the view's). Its fragment stage writes nothing but depth; with
// ALPHA_TEST it passes _MainTex's uvs on, for the fragment stage to cut the holes.
#include "include/VertexInputs.glsl"
#include "include/Skinning.glsl"
#ifdef ALPHA_TEST
uniform vec4 _MainTex_ST;
out vec2 v_UV;
#endif

void main() {
#ifdef ALPHA_TEST
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
    gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0));
}
