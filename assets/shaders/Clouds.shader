// A cloud layer: _MainTex's coverage tinted by _TintColor (colour and opacity, which the time of
// day drives on the shared material) and by the vertex colours (a layer fading out towards the
// horizon), unlit and alpha-blended over the sky and what stands
// before it, drawn with the transparent queue from both sides.
#include "include/Lumo.glsl"
#property _TintColor 1 1 1 1

#pass Forward
#tag Queue Transparent
#tag RenderType Transparent
#blend alpha
#zwrite off
#cull off
#vertex
#include "include/VertexInputs.glsl"
uniform vec4 _MainTex_ST;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_Color = a_Color;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
in vec2 v_UV;
in vec4 v_Color;
out vec4 fragColor;
void main() { fragColor = _TintColor * v_Color * texture(_MainTex, v_UV); }
