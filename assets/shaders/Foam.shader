// Foam on the water: the standard surface blended over what is behind by its alpha (_MainTex's
// times the vertex colour's), after the opaque geometry, writing no depth and casting no shadow.
#include "include/Lumo.glsl"
#property _Color 1 1 1 1
#property _Glossiness 0.2
#property _Metallic 0
#property _EmissionColor 0 0 0 1

#pass Forward
#tag LightMode Forward
#tag RenderType Transparent
#tag Queue Transparent
#blend alpha
#zwrite off
#vertex
#include "include/StandardVertex.glsl"
#fragment
#include "include/StandardFragment.glsl"
