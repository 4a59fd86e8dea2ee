// A sky without a texture: _HorizonColor at the horizon, blending linearly in the sine of the
// elevation to _ZenithColor straight up and to _GroundColor straight down.
#include "include/Lumo.glsl"
#include "include/Sky.glsl"
#property _ZenithColor 0.22 0.42 0.75 1
#property _HorizonColor 0.75 0.82 0.9 1
#property _GroundColor 0.3 0.28 0.25 1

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
uniform vec4 _ZenithColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
in vec3 v_Direction;
out vec4 fragColor;

void main() {
    float up = normalize(v_Direction).y;
    vec3 colour = up >= 0.0 ? mix(_HorizonColor.rgb, _ZenithColor.rgb, up)
                            : mix(_HorizonColor.rgb, _GroundColor.rgb, -up);
    fragColor = vec4(colour, 1.0);
}
