// FXAA-style luma-edge antialiasing (effects/Antialiasing.h) on the tone-mapped picture, into
// the camera's target with the scene's depth. _Params: edge threshold, minimum edge threshold,
// subpixel blend.
#pass FXAA
#ztest always
#zwrite on
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
uniform vec4 _Params;
in vec2 v_UV;
out vec4 fragColor;

// Perceptual luma of the displayable colours.
float Luma(vec3 c) {
    return sqrt(dot(clamp(c, 0.0, 1.0), vec3(0.299, 0.587, 0.114)));
}

// Luma only steers where the blend reads; the colours it blends come through Picture.
float LumaAt(vec2 uv) {
    return Luma(textureLod(_MainTex, uv, 0.0).rgb);
}

// A mobile preset: few steps, growing fast; a long edge's far end is guessed.
const int SEARCH_STEPS = 4;
const float STEP_SIZES[SEARCH_STEPS] = float[](1.5, 2.0, 4.0, 12.0);

void main() {
    gl_FragDepth = texture(_CameraDepthTexture, v_UV).r;
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec4 centre = PictureTexel(v_UV);
    float m = Luma(centre.rgb);
    float n = LumaAt(v_UV + vec2(0.0, texel.y));
    float s = LumaAt(v_UV - vec2(0.0, texel.y));
    float e = LumaAt(v_UV + vec2(texel.x, 0.0));
    float w = LumaAt(v_UV - vec2(texel.x, 0.0));
    float highest = max(max(max(n, s), max(e, w)), m);
    float lowest = min(min(min(n, s), min(e, w)), m);
    float range = highest - lowest;
    if (range <= max(_Params.y, highest * _Params.x)) {  // also a flat picture: no edge
        fragColor = centre;
        return;
    }
    float ne = LumaAt(v_UV + texel);
    float nw = LumaAt(v_UV + vec2(-texel.x, texel.y));
    float se = LumaAt(v_UV + vec2(texel.x, -texel.y));
    float sw = LumaAt(v_UV - texel);

    // Single-pixel detail: how far the centre stands out of its neighbourhood.
    float average = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
    float subpixel = smoothstep(0.0, 1.0, clamp(abs(average - m) / range, 0.0, 1.0));
    subpixel = subpixel * subpixel * _Params.z;

    // A horizontal edge changes luma vertically.
    float horizontalChange =
        abs(nw + ne - 2.0 * n) + 2.0 * abs(w + e - 2.0 * m) + abs(sw + se - 2.0 * s);
    float verticalChange =
        abs(nw + sw - 2.0 * w) + 2.0 * abs(n + s - 2.0 * m) + abs(ne + se - 2.0 * e);
    bool horizontal = horizontalChange >= verticalChange;
    float across = horizontal ? texel.y : texel.x;
    vec2 along = horizontal ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    float positive = horizontal ? n : e;
    float negative = horizontal ? s : w;
    float gradient = abs(positive - m);
    float other = positive;
    if (abs(negative - m) > gradient) {
        gradient = abs(negative - m);
        other = negative;
        across = -across;
    }

    // Walk both ways along the edge, half a pixel across, until luma leaves the edge's.
    vec2 onEdge = v_UV + (horizontal ? vec2(0.0, across) : vec2(across, 0.0)) * 0.5;
    float edgeLuma = 0.5 * (m + other);
    float limit = 0.25 * gradient;
    vec2 forward = onEdge + along;
    vec2 backward = onEdge - along;
    float forwardDelta = LumaAt(forward) - edgeLuma;
    float backwardDelta = LumaAt(backward) - edgeLuma;
    bool forwardDone = abs(forwardDelta) >= limit;
    bool backwardDone = abs(backwardDelta) >= limit;
    for (int i = 0; i < SEARCH_STEPS && !(forwardDone && backwardDone); ++i) {
        if (!forwardDone) {
            forward += along * STEP_SIZES[i];
            forwardDelta = LumaAt(forward) - edgeLuma;
            forwardDone = abs(forwardDelta) >= limit;
        }
        if (!backwardDone) {
            backward -= along * STEP_SIZES[i];
            backwardDelta = LumaAt(backward) - edgeLuma;
            backwardDone = abs(backwardDelta) >= limit;
        }
    }
    float forwardDistance = horizontal ? forward.x - v_UV.x : forward.y - v_UV.y;
    float backwardDistance = horizontal ? v_UV.x - backward.x : v_UV.y - backward.y;
    float nearest = min(forwardDistance, backwardDistance);
    float endDelta = forwardDistance <= backwardDistance ? forwardDelta : backwardDelta;
    // Only the side of the edge whose nearer end turns the other way gets blended.
    bool blends = (endDelta < 0.0) != (m - edgeLuma < 0.0);
    float edgeBlend = blends ? 0.5 - nearest / (forwardDistance + backwardDistance) : 0.0;
    float offset = max(edgeBlend, subpixel);
    vec2 uv = v_UV + (horizontal ? vec2(0.0, across) : vec2(across, 0.0)) * offset;
    fragColor = Picture(uv);
}
