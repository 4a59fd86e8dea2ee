// What effects hand to the tone-mapping pass instead of full-screen copies of their own
// (ImageEffect::ApplyOcclusionInToneMapping, AddInToneMapping). Needs include/ImageEffect.glsl.
#ifdef AMBIENT_OCCLUSION
uniform sampler2D _OcclusionTex;  // half size
uniform float _OcclusionIntensity;

// The occlusion at `uv`: the four low texels around it by their bilinear weights, each times
// how near its depth is to this pixel's, so that edges stay sharp.
float Visibility(vec2 uv) {
    vec2 size = vec2(textureSize(_OcclusionTex, 0));
    vec2 p = uv * size - 0.5;
    vec2 base = floor(p);
    vec2 f = p - base;
    float depth = EyeDepth(RawDepth(uv));
    float sum = 0.0;
    float weight = 0.0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            vec2 texel = clamp(base + vec2(i, j), vec2(0.0), size - 1.0);
            vec2 b = mix(1.0 - f, f, vec2(i, j));
            float d = EyeDepth(RawDepth(HalfSizeDepthUV(texel)));
            float near = max(1e-3, 1.0 - abs(d - depth) / (0.1 * depth));
            float w = b.x * b.y * near + 1e-6;
            sum += texelFetch(_OcclusionTex, ivec2(texel), 0).r * w;
            weight += w;
        }
    return mix(1.0, sum / weight, _OcclusionIntensity);
}
#endif

#ifdef ADDED_LIGHT0
uniform sampler2D _AddedLight0;
uniform vec4 _AddedScale0;
#endif
#ifdef ADDED_LIGHT1
uniform sampler2D _AddedLight1;
uniform vec4 _AddedScale1;
#endif

// The HDR picture's colour at `uv` with the effects' results applied: darkened by the
// occlusion, then the added lights (bloom, sun shafts) on top.
vec3 WithToneMapInputs(vec3 color, vec2 uv) {
#ifdef AMBIENT_OCCLUSION
    color *= Visibility(uv);
#endif
#ifdef ADDED_LIGHT0
    color += textureLod(_AddedLight0, uv, 0.0).rgb * _AddedScale0.rgb;
#endif
#ifdef ADDED_LIGHT1
    color += textureLod(_AddedLight1, uv, 0.0).rgb * _AddedScale1.rgb;
#endif
    return color;
}
