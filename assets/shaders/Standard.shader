// The standard lit surface: _Color times _MainTex (and the renderer's and the vertex colours)
// times _DetailAlbedoMap (its own _ST, so the two scroll apart) as albedo, a tangent-space normal
// map _BumpMap, _Metallic and _Glossiness (smoothness), _EmissionColor times _EmissiveMap, lit by
// the object's lights and the ambient colour, then fogged. Textures take their _ST scale and
// offset. An unset _BumpMap (the 1x1 white default) leaves the vertex normal.
// The renderer's reflection probe, when it has one, gives the ambient's specular share. It casts
// shadows and receives them; with the LOCAL_SHADOW keyword, directional light inside a
// LocalShadowProbe's box also passes that probe's shadow cube (include/LocalShadow.glsl).
#include "include/Lumo.glsl"
#property _Color 1 1 1 1
#property _Glossiness 0.5
#property _Metallic 0
#property _EmissionColor 0 0 0 1

#pass Forward
#tag LightMode Forward
#tag RenderType Opaque
#vertex
#include "include/StandardVertex.glsl"
#fragment
#include "include/StandardFragment.glsl"

#pass ShadowCaster
#tag LightMode ShadowCaster
#vertex
#include "include/ShadowCaster.glsl"
#fragment
void main() {}
