// Particles blended over what is behind by their alpha, drawn far to near (smoke, leaves);
// see include/Particles.glsl.
#property _TintColor 1 1 1 1

#pass Forward
#tag Queue Transparent
#tag RenderType Transparent
#blend alpha
#zwrite off
#cull off
#vertex
#include "include/Particles.glsl"
#fragment
#include "include/Particles.glsl"
