// The image tests' separable blur: nine taps along one axis with the binomial weights of row 8
// of Pascal's triangle over 256 (a close Gaussian, sigma sqrt(2), that sums to exactly one).
// Taps past the edge repeat the edge texel. Blurring twice is the same as blurring once with
// row 16, which the tests rely on.
const int BLUR_RADIUS = 4;
const float BLUR_WEIGHTS[BLUR_RADIUS + 1] =
    float[](70.0 / 256.0, 56.0 / 256.0, 28.0 / 256.0, 8.0 / 256.0, 1.0 / 256.0);

// The blur at texel p along step, (1, 0) or (0, 1); the taps are summed from -step * 4 on.
vec4 BlurTaps(sampler2D image, ivec2 p, ivec2 step) {
    ivec2 last = textureSize(image, 0) - 1;
    vec4 sum = vec4(0.0);
    for (int i = -BLUR_RADIUS; i <= BLUR_RADIUS; ++i)
        sum += BLUR_WEIGHTS[abs(i)] * texelFetch(image, clamp(p + i * step, ivec2(0), last), 0);
    return sum;
}
