// The view an image effect works on (ImageEffectView::SetOn): the scene's depth and the
// camera's matrices. View space is left-handed, +z forward.
uniform sampler2D _CameraDepthTexture;
uniform mat4 _Projection;
uniform mat4 _InverseProjection;
uniform mat4 _CameraToWorld;
uniform vec4 _ClipPlanes;  // near, far

float RawDepth(vec2 uv) {
    return texture(_CameraDepthTexture, uv).r;
}

// Distance along the view axis of window depth d.
float EyeDepth(float d) {
    float n = _ClipPlanes.x;
    float f = _ClipPlanes.y;
    return 2.0 * n * f / ((f + n) - (d * 2.0 - 1.0) * (f - n));
}

// 0 at the near plane, 1 at the far one, linear in view depth.
float Linear01Depth(float d) {
    return (EyeDepth(d) - _ClipPlanes.x) / (_ClipPlanes.y - _ClipPlanes.x);
}

vec3 ViewPosition(vec2 uv, float d) {
    vec4 p = _InverseProjection * vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    return p.xyz / p.w;
}

vec3 WorldPosition(vec2 uv, float d) {
    return (_CameraToWorld * vec4(ViewPosition(uv, d), 1.0)).xyz;
}

float Luminance(vec3 c) {
    return dot(c, vec3(0.2126, 0.7152, 0.0722));
}
