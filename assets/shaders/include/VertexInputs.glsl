// The attribute locations meshes bind (engine/gfx/Mesh.h); a shader declares what it reads.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Tangent;
layout(location = 5) in vec2 a_UV2;
layout(location = 6) in uvec4 a_Joints;
layout(location = 7) in vec4 a_Weights;
