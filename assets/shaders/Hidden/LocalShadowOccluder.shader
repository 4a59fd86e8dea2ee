// Internal: writes 0 into colour and alpha wherever it covers, for the cube of a local shadow
// probe, cleared to 1 where light comes in: the walls and roof that stand in its way.
#include "include/Lumo.glsl"

#pass Occluder
#ztest always
#zwrite off
#cull off
#vertex
#include "include/VertexInputs.glsl"
void main() { gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
