// UI quads: _MainTex times _Color over the rectangle Renderer::DrawTexture gives as _Rect
// (clip-space left, bottom, right, top). _UVRect is the part of the texture shown, so a
// filled image crops its picture instead of squashing it.
#property _Color 1 1 1 1
#property _UVRect 0 0 1 1
#pass UI
#blend alpha
#ztest always
#zwrite off
#cull off
#vertex
uniform vec4 _Rect;
uniform vec4 _UVRect;
out vec2 v_UV;

void main() {
    // A four-vertex strip: (0,0) (1,0) (0,1) (1,1).
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    v_UV = mix(_UVRect.xy, _UVRect.zw, corner);
    gl_Position = vec4(mix(_Rect.xy, _Rect.zw, corner), 0.0, 1.0);
}
#fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_UV) * _Color;
}
