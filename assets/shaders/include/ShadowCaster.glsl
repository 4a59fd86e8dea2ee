// The vertex stage of a ShadowCaster pass: the object's depth as the light sees it (the shadow
// view's matrices are the view's). Its fragment stage writes nothing but depth.
#include "include/VertexInputs.glsl"
#include "include/Skinning.glsl"

void main() { gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0)); }
