// Skinning for vertex stages, with the LUMO_SKINNING keyword (a SkinnedMeshRenderer's
// materials have it): each vertex is moved by its bones' matrices, blended by its weights, into
// the renderer's object space. Include it after VertexInputs.glsl: from here on a_Position,
// a_Normal and a_Tangent stand for the skinned values, so the rest of the stage reads as if the
// mesh were posed that way.
#ifdef LUMO_SKINNING
layout(std140) uniform LumoBones {
    mat4 lumo_Bones[128];  // mesh space at bind time to object space now
};
mat4 LumoSkinMatrix() {
    return a_Weights.x * lumo_Bones[a_Joints.x] + a_Weights.y * lumo_Bones[a_Joints.y] +
           a_Weights.z * lumo_Bones[a_Joints.z] + a_Weights.w * lumo_Bones[a_Joints.w];
}
vec3 LumoSkinnedPosition() { return (LumoSkinMatrix() * vec4(a_Position, 1.0)).xyz; }
vec3 LumoSkinnedNormal() { return mat3(LumoSkinMatrix()) * a_Normal; }
vec4 LumoSkinnedTangent() { return vec4(mat3(LumoSkinMatrix()) * a_Tangent.xyz, a_Tangent.w); }
#define a_Position LumoSkinnedPosition()
#define a_Normal LumoSkinnedNormal()
#define a_Tangent LumoSkinnedTangent()
#endif
