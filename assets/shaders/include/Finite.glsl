// Maths that stays finite where the plain functions do not, and the bounds of an HDR colour.

// The brightest an HDR picture gets: far inside half-float range (65504), so that what blurs,
// blends or adds a few such values stays finite in RGBA16F targets.
const float LUMO_HDR_MAX = 256.0;

// `v` at unit length; `fallback` (unit length) where v is too short to have a direction.
vec3 LumoNormalize(vec3 v, vec3 fallback) {
    float length2 = dot(v, v);
    return length2 > 1e-20 ? v * inversesqrt(length2) : fallback;
}

// Schlick's (1 - cos)^5. The cosine of two unit vectors may come out a hair above 1, and pow of
// a negative base is undefined (NaN on most GPUs).
float LumoSchlickWeight(float cosine) {
    float x = 1.0 - clamp(cosine, 0.0, 1.0);
    float x2 = x * x;
    return x2 * x2 * x;
}

// A colour as an image effect may use it: what is not a finite number becomes 0, the rest is
// held to 0..LUMO_HDR_MAX.
vec4 LumoFiniteColor(vec4 c) {
    c = mix(c, vec4(0.0), isnan(c));
    c = mix(c, vec4(0.0), isinf(c));
    return clamp(c, 0.0, LUMO_HDR_MAX);
}
