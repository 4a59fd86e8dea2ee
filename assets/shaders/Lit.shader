// One directional light plus ambient, Lambert: _Color times _MainTex (white when unset) times
// the renderer's colour. The light's shadow and cookie apply; it casts shadows too.
#include "include/Lumo.glsl"
#property _Color 1 1 1 1

#pass Forward
#vertex
#include "include/VertexInputs.glsl"
out vec3 v_Position;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
// In the vertex stage: a colour that changes from draw to draw costs the fragment stage nothing.
uniform vec4 _Color;

void main() {
    vec4 world = lumo_ObjectToWorld * vec4(a_Position, 1.0);
    v_Position = world.xyz;
    v_Normal = lumo_NormalMatrix * a_Normal;
    v_UV = a_UV;
    v_Color = _Color * lumo_ObjectColor;
    gl_Position = lumo_ViewProjection * world;
}
#fragment
#include "include/Lighting.glsl"
uniform sampler2D _MainTex;
in vec3 v_Position;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 fragColor;

void main() {
    vec4 base = v_Color * texture(_MainTex, v_UV);
    vec3 normal = LumoNormalize(v_Normal, vec3(0.0, 1.0, 0.0));
    float lambert = max(dot(normal, lumo_LightDirection.xyz), 0.0);
    vec3 light = lumo_LightColor.rgb * lambert * LumoDirectionalProjected(v_Position, normal);
    fragColor = vec4(base.rgb * (lumo_Ambient.rgb + light), base.a);
}

#pass ShadowCaster
#tag LightMode ShadowCaster
#vertex
#include "include/ShadowCaster.glsl"
#fragment
void main() {}
