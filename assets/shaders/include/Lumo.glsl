// What the renderer publishes to every pass: the view (one block per view) and the objects of
// the draw (one per instance).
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
#ifdef LUMO_VERTEX_STAGE
// The draw's object, one per instance, as vertex attributes (engine/gfx/Renderer.cpp): a
// software vertex stage fetches an instance's attributes once, where an indexed uniform block
// costs it a gather per vertex and component.
layout(location = 11) in mat4 lumo_ObjectToWorld;
// x, y: the renderer's colour as half floats (r and g, b and a); z: how many lights the object
// has; w: their lumo_Lights indices, three bits each.
layout(location = 15) in uvec4 lumo_ObjectPacked;
// The inverse transpose that keeps normals perpendicular under a non-uniform scale: the
// cofactors over the determinant.
mat3 lumo_NormalMatrixOf(mat3 m) {
    vec3 x = cross(m[1], m[2]);
    return mat3(x, cross(m[2], m[0]), cross(m[0], m[1])) * (1.0 / dot(m[0], x));
}
#define lumo_NormalMatrix (lumo_NormalMatrixOf(mat3(lumo_ObjectToWorld)))
#define lumo_ObjectColor                                                                           \
    vec4(unpackHalf2x16(lumo_ObjectPacked.x), unpackHalf2x16(lumo_ObjectPacked.y))
// The object's lights (pass both to the fragment stage as flat varyings; LumoObjectLight picks
// one out).
#define lumo_ObjectLightCount (int(lumo_ObjectPacked.z))
#define lumo_ObjectLightIndices (lumo_ObjectPacked.w)
#endif
#define LumoObjectLight(indices, n) (int(((indices) >> (3u * uint(n))) & 7u))
