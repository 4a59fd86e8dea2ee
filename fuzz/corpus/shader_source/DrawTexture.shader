// _MainTex in a rectangle of the viewport; _Rect is (left, bottom, right, top) in clip space.
#pass Draw
#blend alpha
#ztest always
#zwrite off
#cull off
#vertex
uniform vec4 _Rect;
out vec2 v_UV;

void main() {
    // A four-vertex strip: (0,0) (1,0) (0,1) (1,1).
    v_UV = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    gl_Position = vec4(mix(_Rect.xy, _Rect.zw, v_UV), 0.0, 1.0);
}
#fragment
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_UV);
}
