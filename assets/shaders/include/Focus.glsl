// How blurred a depth is for the depth of field of GlobalFog. Needs include/ImageEffect.glsl.
uniform vec4 _Focus;  // focus point 0..1, range, largest radius in pixels of the picture

// 0 in focus, 1 at full blur.
float Blur(vec2 uv) {
    return clamp(abs(Linear01Depth(RawDepth(uv)) - _Focus.x) / _Focus.y, 0.0, 1.0);
}
