// Particles added to what is behind (fire, sparks); see include/Particles.glsl.
#property _TintColor 1 1 1 1

#pass Forward
#tag Queue Transparent
#tag RenderType Transparent
#blend additive
#zwrite off
#cull off
#vertex
#include "include/Particles.glsl"
#fragment
#include "include/Particles.glsl"
