// One directional light plus ambient, Lambert: _Color times _MainTex (white when unset) times
// the renderer's colour.
#include "include/Lumo.glsl"
#property _Color 1 1 1 1

#pass Forward
#vertex
#include "include/VertexInputs.glsl"
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
// In the vertex stage: a colour that changes from draw to draw costs the fragment stage nothing.
uniform vec4 _Color;

void main() {
    v_Normal = lumo_NormalMatrix * a_Normal;
    v_UV = a_UV;
    v_Color = _Color * lumo_ObjectColor;
    gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 fragColor;

void main() {
    vec4 base = v_Color * texture(_MainTex, v_UV);
    float lambert = max(dot(normalize(v_Normal), lumo_LightDirection.xyz), 0.0);
    fragColor = vec4(base.rgb * (lumo_Ambient.rgb + lumo_LightColor.rgb * lambert), base.a);
}
