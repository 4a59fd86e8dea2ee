// The main() of a blur kernel that reads its group's row (or column) segment once into shared
// memory, the taps past both ends included, instead of nine fetches per pixel. Include it after
// the kernel's layout(local_size_...) and a definition of BLUR_STEP, ivec2(1, 0) or ivec2(0, 1).
// Every thread helps load the tile, so threads past the edge of the picture leave only after
// the barrier, and write nothing.
const ivec2 GROUP = ivec2(gl_WorkGroupSize.xy);
const ivec2 TILE = GROUP + 2 * BLUR_RADIUS * BLUR_STEP;
shared vec4 tile[TILE.x * TILE.y];

void main() {
    ivec2 size = textureSize(Source, 0);
    ivec2 origin = ivec2(gl_WorkGroupID.xy) * GROUP - BLUR_RADIUS * BLUR_STEP;
    for (int i = int(gl_LocalInvocationIndex); i < TILE.x * TILE.y; i += GROUP.x * GROUP.y) {
        ivec2 t = origin + ivec2(i % TILE.x, i / TILE.x);
        tile[i] = texelFetch(Source, clamp(t, ivec2(0), size - 1), 0);
    }
    barrier();
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(p, size))) return;
    // The same taps in the same order as BlurTaps, so both give the same sums.
    ivec2 local = ivec2(gl_LocalInvocationID.xy);
    vec4 sum = vec4(0.0);
    for (int i = -BLUR_RADIUS; i <= BLUR_RADIUS; ++i) {
        ivec2 t = local + (i + BLUR_RADIUS) * BLUR_STEP;
        sum += BLUR_WEIGHTS[abs(i)] * tile[t.y * TILE.x + t.x];
    }
    imageStore(Result, p, sum);
}
