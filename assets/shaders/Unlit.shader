// Flat colour without lighting: _Color times the renderer's colour, which may be above 1 in an
// HDR picture. Both are taken in the vertex stage, so colours that change per draw cost the
// fragment stage nothing.
#include "include/Lumo.glsl"
#property _Color 1 1 1 1

#pass Forward
#vertex
#include "include/VertexInputs.glsl"
uniform vec4 _Color;
out vec4 v_Color;
void main() {
    v_Color = _Color * lumo_ObjectColor;
    gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0));
}
#fragment
in vec4 v_Color;
out vec4 fragColor;
void main() { fragColor = v_Color; }
