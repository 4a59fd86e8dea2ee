// Internal: makes the alpha of everything it covers 1 and leaves the colour alone, so a camera's
// picture is opaque wherever transparent draws left a lower alpha (the compositor, or a capture,
// would show through there). Drawn as a post-render quad over the whole view.
#include "include/Lumo.glsl"

#pass Opaque
#ztest always
#zwrite off
#cull off
#colormask a
#vertex
#include "include/VertexInputs.glsl"
void main() { gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.0, 0.0, 1.0); }
