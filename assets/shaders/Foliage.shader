// Leaves, fronds and grass on cards: the standard surface with its pixels cut where _MainTex's
// alpha (times _Color's and the vertex colour's) is below _Cutoff, drawn from both sides after
// the opaque geometry. Both sides light by the mesh's normals, so cards should carry the normal
// of the crown or ground they stand for rather than their own. Its shadows have the same holes.
// Cut pixels write no depth, so nothing needs sorting.
#include "include/Lumo.glsl"
#define ALPHA_TEST
#property _Color 1 1 1 1
#property _Glossiness 0.1
#property _Metallic 0
#property _EmissionColor 0 0 0 1
#property _Cutoff 0.5

#pass Forward
#tag LightMode Forward
#tag RenderType TransparentCutout
#tag Queue AlphaTest
#cull off
#vertex
#include "include/StandardVertex.glsl"
#fragment
#include "include/StandardFragment.glsl"

#pass ShadowCaster
#tag LightMode ShadowCaster
#cull off
#vertex
#include "include/ShadowCaster.glsl"
#fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Cutoff;
in vec2 v_UV;
void main() {
    if (_Color.a * texture(_MainTex, v_UV).a < _Cutoff) discard;
}
