// What the renderer publishes to every pass: the view (one block per view) and the objects of
// the draw (one entry per instance).
struct LumoLight {
    vec4 position;   // world space; w: 0 directional, 1 point, 2 spot
    vec4 direction;  // the way the light travels
    vec4 color;      // colour times intensity
    vec4 params;     // 1 / range, cosine of the cone's half angle, 1 / cosine fade width
};
// A light's shadow map and cookie (include/Lighting.glsl reads them).
struct LumoProjection {
    mat4 worldToShadow[4];  // to map xy and depth: cascades of a directional light, or a spot's
    mat4 worldToCookie;     // xy / w index the cookie
    vec4 cascadeEnds;       // view depth where each cascade ends
    vec4 texelSizes;        // world size of a texel per cascade; spot: at unit distance
    vec4 params;            // strength, bias and normal bias (texels), soft
    ivec4 info;             // light index (-1: none), maps (0: unshadowed), has a cookie
};
layout(std140, binding = 0) uniform LumoView {
    mat4 lumo_View;
    mat4 lumo_Projection;
    mat4 lumo_ViewProjection;
    vec4 lumo_CameraPosition;
    vec4 lumo_LightDirection;  // world space, towards the light
    vec4 lumo_LightColor;      // colour times intensity
    vec4 lumo_Ambient;
    vec4 lumo_ScreenParams;  // viewport width, height, 1 / width, 1 / height
    vec4 lumo_FogColor;
    vec4 lumo_FogParams;  // mode (0 off, 1 linear, 2 exp, 3 exp squared), start, end, density
    ivec4 lumo_LightCount;
    LumoLight lumo_Lights[8];  // most important first
    LumoProjection lumo_DirectionalProjection;  // the main directional light's
    LumoProjection lumo_SpotProjection;
};
// The objects live in the vertex stage only: a block the fragment stage does not see can be
// rebound without the driver refreshing that stage.
#ifdef LUMO_VERTEX_STAGE
struct LumoObject {
    mat4 objectToWorld;
    vec4 normalMatrix[3];  // columns; w of the first two: the object's lights (see below)
    vec4 color;            // the renderer's colour
};
layout(std140, binding = 1) uniform LumoObjects {
    LumoObject lumo_Objects[128];
};
// x: the draw's first object in the bound block; y: objects per instance, 0 when every
// instance shares the first.
uniform ivec2 lumo_ObjectRun;
// The vertex stage's own object, picked out of the draw's run by gl_InstanceID.
#define lumo_Object (lumo_Objects[lumo_ObjectRun.x + gl_InstanceID * lumo_ObjectRun.y])
#define lumo_ObjectToWorld (lumo_Object.objectToWorld)
#define lumo_NormalMatrix                                                                          \
    mat3(lumo_Object.normalMatrix[0].xyz, lumo_Object.normalMatrix[1].xyz,                       \
         lumo_Object.normalMatrix[2].xyz)
#define lumo_ObjectColor (lumo_Object.color)
// The object's lights: how many, and their lumo_Lights indices three bits each (pass both to
// the fragment stage as flat varyings; LumoObjectLight picks one out).
#define lumo_ObjectLightCount (int(lumo_Object.normalMatrix[0].w))
#define lumo_ObjectLightIndices (uint(lumo_Object.normalMatrix[1].w))
#endif
#define LumoObjectLight(indices, n) (int(((indices) >> (3u * uint(n))) & 7u))
