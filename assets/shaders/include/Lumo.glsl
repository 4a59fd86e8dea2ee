// What the renderer publishes to every pass: the view (one block per view) and the object.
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
uniform mat4 lumo_ObjectToWorld;
uniform mat3 lumo_NormalMatrix;
