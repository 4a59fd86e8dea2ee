// The sky of a cube texture: _Tex along the view direction, times _Tint and _Exposure. Drawn
// before the scene at the far plane, so anything nearer covers it.
#include "include/Lumo.glsl"
#include "include/Sky.glsl"
#property _Tint 1 1 1 1
#property _Exposure 1 1 1 1

#pass Sky
#tag Queue Background
#ztest lequal
#zwrite off
#cull off
#vertex
#include "include/VertexInputs.glsl"
out vec3 v_Direction;

void main() {
    v_Direction = a_Position;
    gl_Position = lumo_SkyPosition(a_Position);
}
#fragment
uniform samplerCube _Tex;
uniform vec4 _Tint;
uniform vec4 _Exposure;
in vec3 v_Direction;
out vec4 fragColor;

void main() {
    fragColor = vec4(texture(_Tex, v_Direction).rgb * _Tint.rgb * _Exposure.x, 1.0);
}
