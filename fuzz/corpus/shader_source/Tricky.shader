#property _Color 1 0.5 0.25 1
#property _Empty
#pass A
#blend premultiplied
#ztest gequal
#zwrite on
#cull front
// a comment between states
#vertex
#include "include/VertexInputs.glsl"
#include "include/Missing.glsl"
void main() {}
#fragment
#include "unquoted
void main() {}
#pass A
#vertex
#fragment
#kernel K
