// A sprite: _MainTex times the renderer's colour, blended over what is behind by its alpha and
// drawn far to near with the other transparent draws. Both faces show, as a card does.
#include "include/Lumo.glsl"

#pass Forward
#tag Queue Transparent
#tag RenderType Transparent
#blend alpha
#zwrite off
#cull off
#vertex
#include "include/VertexInputs.glsl"
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = lumo_ObjectColor;
    gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_UV) * v_Color; }
