// What the renderer publishes to every pass: the view (one block per view) and the objects of
// the draw (one entry per instance).
layout(std140, binding = 0) uniform LumoView {
    mat4 lumo_View;
    mat4 lumo_Projection;
    mat4 lumo_ViewProjection;
    vec4 lumo_CameraPosition;
    vec4 lumo_LightDirection;  // world space, towards the light
    vec4 lumo_LightColor;      // colour times intensity
    vec4 lumo_Ambient;
    vec4 lumo_ScreenParams;  // viewport width, height, 1 / width, 1 / height
};
struct LumoObject {
    mat4 objectToWorld;
    vec4 normalMatrix[3];  // columns
    vec4 color;            // the renderer's colour
};
layout(std140, binding = 1) uniform LumoObjects {
    ivec4 lumo_ObjectRun;  // x: objects per instance, 0 when every instance shares the first
    LumoObject lumo_Objects[127];
};
// The vertex stage's own object, picked out of the draw's run by gl_InstanceID.
#define lumo_Object (lumo_Objects[gl_InstanceID * lumo_ObjectRun.x])
#define lumo_ObjectToWorld (lumo_Object.objectToWorld)
#define lumo_NormalMatrix                                                                          \
    mat3(lumo_Object.normalMatrix[0].xyz, lumo_Object.normalMatrix[1].xyz,                       \
         lumo_Object.normalMatrix[2].xyz)
#define lumo_ObjectColor (lumo_Object.color)
