// A sky lit by the main directional light, for scenes whose time of day moves the sun: from
// _HorizonColor to _ZenithColor by day, to the _Dusk pair as the sun nears the horizon, tinted by
// the sun's colour, with a glow around the sun and its disc. Any mesh around the eye will do: the
// view direction is taken from the eye to each point and put on the far plane, so the sky lies
// behind everything, as a skybox does.
#include "include/Lumo.glsl"
#include "include/Sky.glsl"
#property _ZenithColor 0.12 0.3 0.74 1
#property _HorizonColor 0.78 0.82 0.86 1
#property _DuskZenithColor 0.1 0.14 0.32 1
#property _DuskHorizonColor 0.98 0.6 0.38 1

#pass Sky
#tag Queue Background
#ztest lequal
#zwrite off
#cull off
#vertex
#include "include/VertexInputs.glsl"
out vec3 v_Direction;

void main() {
    v_Direction = (lumo_ObjectToWorld * vec4(a_Position, 1.0)).xyz - lumo_CameraPosition.xyz;
    gl_Position = lumo_SkyPosition(v_Direction);
}
#fragment
uniform vec4 _ZenithColor;
uniform vec4 _HorizonColor;
uniform vec4 _DuskZenithColor;
uniform vec4 _DuskHorizonColor;
in vec3 v_Direction;
out vec4 fragColor;

void main() {
    vec3 d = normalize(v_Direction);
    vec3 towardsSun = lumo_LightDirection.xyz;
    vec3 sun = lumo_LightColor.rgb;
    vec3 tint = sun / max(max(sun.r, max(sun.g, sun.b)), 1e-4);
    // 0 with the sun on the horizon, 1 once it stands high.
    float day = smoothstep(-0.05, 0.7, towardsSun.y);
    vec3 zenith = mix(_DuskZenithColor.rgb, _ZenithColor.rgb, day);
    vec3 horizon = mix(_DuskHorizonColor.rgb, _HorizonColor.rgb, day) * mix(vec3(1.0), tint, 0.6);
    float up = max(d.y, 0.0);
    vec3 colour = mix(horizon, zenith, pow(up, 0.35));
    // Below the horizon (seen past the edge of the world): the haze, darkening further down.
    colour = d.y < 0.0 ? horizon * (1.0 - 0.4 * smoothstep(0.0, 0.3, -d.y)) : colour;
    float toSun = max(dot(d, towardsSun), 0.0);
    colour += tint * (pow(toSun, 6.0) * 0.35 * (1.3 - day) + pow(toSun, 90.0) * 0.6);
    colour += tint * smoothstep(0.9993, 0.9997, toSun) * 8.0;
    fragColor = vec4(colour, 1.0);
}
