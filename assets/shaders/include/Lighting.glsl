// Lighting for fragment stages, after include/Lumo.glsl: the lights of lumo_Lights through a
// metallic-smoothness BRDF (Lambert diffuse, GGX specular with Schlick-Smith visibility and
// Schlick Fresnel), shadowed and shaped by the shadow maps and cookies of the main directional
// light and one spot light, the ambient colour as a uniform environment, and the view's fog.
// With LOCAL_SHADOW, directional light inside a LocalShadowProbe's box passes its shadow cube too.
#include "include/Finite.glsl"
#ifdef LOCAL_SHADOW
#include "include/LocalShadow.glsl"
#endif
const float LUMO_PI = 3.14159265;

uniform sampler2DArrayShadow lumo_DirectionalShadowMap;  // a layer per cascade
uniform sampler2DShadow lumo_SpotShadowMap;
uniform sampler2D lumo_DirectionalCookie;
uniform sampler2D lumo_SpotCookie;

// The soft filter: four compared taps half a texel from the point, each already a 2x2 filter
// of the map, so 3x3 texels in all.
const vec2 LUMO_SOFT_TAPS[4] = vec2[4](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(-0.5, 0.5),
                                       vec2(0.5, 0.5));

// How much of the light survives a shadow of `lit` (1 lit, 0 fully behind a caster).
float LumoShadowStrength(float lit, vec4 params) { return 1.0 - params.x * (1.0 - lit); }

// The fraction of the main directional light reaching `position`: its cascade by view depth;
// shadows fade out over the last tenth of the shadow distance rather than end on a line.
float LumoDirectionalShadow(vec3 position, vec3 normal, vec3 towardsLight) {
    int maps = lumo_DirectionalProjection.info.y;
    if (maps == 0) return 1.0;
    float depth = (lumo_View * vec4(position, 1.0)).z;
    int cascade = 0;
    while (cascade < maps && depth > lumo_DirectionalProjection.cascadeEnds[cascade]) ++cascade;
    if (cascade == maps) return 1.0;
    vec4 params = lumo_DirectionalProjection.params;
    // Pushed off the surface so that it does not shadow itself.
    vec3 offset = (normal * params.z + towardsLight * params.y) *
                  lumo_DirectionalProjection.texelSizes[cascade];
    vec4 at = lumo_DirectionalProjection.worldToShadow[cascade] * vec4(position + offset, 1.0);
    float layer = float(cascade);
    float lit;
    if (params.w < 0.5) {
        lit = texture(lumo_DirectionalShadowMap, vec4(at.xy, layer, at.z));
    } else {
        vec2 texel = 1.0 / vec2(textureSize(lumo_DirectionalShadowMap, 0).xy);
        lit = 0.0;
        for (int i = 0; i < 4; ++i)
            lit += 0.25 * texture(lumo_DirectionalShadowMap,
                                  vec4(at.xy + LUMO_SOFT_TAPS[i] * texel, layer, at.z));
    }
    float end = lumo_DirectionalProjection.cascadeEnds[maps - 1];
    float fade = clamp((depth - 0.9 * end) / (0.1 * end), 0.0, 1.0);
    return mix(LumoShadowStrength(lit, params), 1.0, fade);
}

// The fraction of the spot light reaching `position` through its perspective map.
float LumoSpotShadow(LumoLight light, vec3 position, vec3 normal, vec3 towardsLight) {
    if (lumo_SpotProjection.info.y == 0) return 1.0;
    vec4 params = lumo_SpotProjection.params;
    float distance = max(dot(position - light.position.xyz, light.direction.xyz), 0.0);
    vec3 offset =
        (normal * params.z + towardsLight * params.y) * (lumo_SpotProjection.texelSizes.x * distance);
    vec4 at = lumo_SpotProjection.worldToShadow[0] * vec4(position + offset, 1.0);
    if (at.w <= 0.0) return 1.0;
    vec3 p = at.xyz / at.w;
    if (params.w < 0.5) return LumoShadowStrength(texture(lumo_SpotShadowMap, p), params);
    vec2 texel = 1.0 / vec2(textureSize(lumo_SpotShadowMap, 0));
    float lit = 0.0;
    for (int i = 0; i < 4; ++i)
        lit += texture(lumo_SpotShadowMap, vec3(p.xy + LUMO_SOFT_TAPS[i] * texel, p.z));
    return LumoShadowStrength(lit * 0.25, params);
}

// A cookie's colour times its alpha where `position` projects into it; black behind a spot.
vec3 LumoCookie(sampler2D cookie, mat4 worldToCookie, vec3 position) {
    vec4 at = worldToCookie * vec4(position, 1.0);
    if (at.w <= 0.0) return vec3(0.0);
    vec4 texel = texture(cookie, at.xy / at.w);
    return texel.rgb * texel.a;
}

// The main directional light's shadow and cookie at `position`: what of it arrives there.
vec3 LumoDirectionalProjected(vec3 position, vec3 normal) {
    int index = lumo_DirectionalProjection.info.x;
    if (index < 0) return vec3(1.0);
    vec3 towardsLight = -lumo_Lights[index].direction.xyz;
    vec3 survives = vec3(LumoDirectionalShadow(position, normal, towardsLight));
    if (lumo_DirectionalProjection.info.z != 0)
        survives *= LumoCookie(lumo_DirectionalCookie, lumo_DirectionalProjection.worldToCookie,
                               position);
    return survives;
}

// What of light `index` of lumo_Lights arrives at `position` past its shadow and cookie.
vec3 LumoProjected(int index, LumoLight light, vec3 position, vec3 normal, vec3 towardsLight) {
    if (index == lumo_DirectionalProjection.info.x) return LumoDirectionalProjected(position, normal);
    if (index != lumo_SpotProjection.info.x) return vec3(1.0);
    vec3 survives = vec3(LumoSpotShadow(light, position, normal, towardsLight));
    if (lumo_SpotProjection.info.z != 0)
        survives *= LumoCookie(lumo_SpotCookie, lumo_SpotProjection.worldToCookie, position);
    return survives;
}

struct LumoSurface {
    vec3 albedo;
    float metallic;
    float smoothness;
    vec3 normal;    // world space, unit length
    vec3 position;  // world space
};

// The light reaching `position` (colour times intensity times falloff) and the unit direction
// towards it. Point and spot lights fade smoothly to nothing at their range.
vec3 LumoLightArriving(LumoLight light, vec3 position, out vec3 towards) {
    int kind = int(light.position.w + 0.5);
    if (kind == 0) {
        towards = -light.direction.xyz;
        return light.color.rgb;
    }
    vec3 offset = light.position.xyz - position;
    float distance = length(offset);
    towards = offset / max(distance, 1e-5);
    float x = distance * light.params.x;
    float window = clamp(1.0 - x * x, 0.0, 1.0);
    float falloff = window * window;
    if (kind == 2) {
        float along = dot(-towards, light.direction.xyz);
        falloff *= smoothstep(0.0, 1.0, clamp((along - light.params.y) * light.params.z, 0.0, 1.0));
    }
    return light.color.rgb * falloff;
}

vec3 LumoSpecularColor(LumoSurface s) { return mix(vec3(0.04), s.albedo, s.metallic); }

// Outgoing light for one light, scaled by pi so that a white Lambert surface facing a light of
// intensity 1 shows white. Held to LUMO_HDR_MAX: on a smooth surface seen at a grazing angle the
// GGX peak grows past any half float.
vec3 LumoShade(LumoSurface s, vec3 towardsEye, vec3 towardsLight, vec3 arriving) {
    float nl = clamp(dot(s.normal, towardsLight), 0.0, 1.0);
    if (nl <= 0.0) return vec3(0.0);
    // With the light straight behind the surface from the eye, the half vector has no way: the
    // normal stands in (the light then grazes or misses, and nl is ~0 anyway).
    vec3 h = LumoNormalize(towardsLight + towardsEye, s.normal);
    float nv = clamp(dot(s.normal, towardsEye), 1e-4, 1.0);
    float nh = clamp(dot(s.normal, h), 0.0, 1.0);
    float lh = clamp(dot(towardsLight, h), 0.0, 1.0);
    float roughness = max(1.0 - s.smoothness, 0.03);
    float a = roughness * roughness;
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    float distribution = a2 / (LUMO_PI * d * d);
    float k = a * 0.5;
    float visibility = 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));
    vec3 f0 = LumoSpecularColor(s);
    vec3 fresnel = f0 + (1.0 - f0) * LumoSchlickWeight(lh);
    vec3 diffuse = s.albedo * (1.0 - s.metallic) * (1.0 - fresnel);
    return min((diffuse + LUMO_PI * distribution * visibility * fresnel) * arriving * nl,
               vec3(LUMO_HDR_MAX));
}

// The object's lights (the flat varyings from lumo_ObjectLightCount and
// lumo_ObjectLightIndices) and the ambient colour.
vec3 LumoLighting(LumoSurface s, int lightCount, uint lightIndices) {
    vec3 towardsEye = normalize(lumo_CameraPosition.xyz - s.position);
    vec3 color = lumo_Ambient.rgb * (s.albedo * (1.0 - s.metallic) + LumoSpecularColor(s));
    int count = min(lightCount, lumo_LightCount.x);
    for (int i = 0; i < count; ++i) {
        int index = LumoObjectLight(lightIndices, i);
        LumoLight light = lumo_Lights[index];
        vec3 towardsLight;
        vec3 arriving = LumoLightArriving(light, s.position, towardsLight);
        arriving *= LumoProjected(index, light, s.position, s.normal, towardsLight);
#ifdef LOCAL_SHADOW
        // Every directional light, so that the hall keeps its shade where shadow maps are off.
        if (int(light.position.w + 0.5) == 0)
            arriving *= LumoLocalShadowInside(s.position, towardsLight);
#endif
        color += LumoShade(s, towardsEye, towardsLight, arriving);
    }
    return color;
}

// How much of the surface's own colour is left at this view depth: 1 without fog.
float LumoFogKeep(float viewDepth) {
    int mode = int(lumo_FogParams.x + 0.5);
    float d = max(viewDepth, 0.0);
    if (mode == 1)
        return clamp((lumo_FogParams.z - d) / max(lumo_FogParams.z - lumo_FogParams.y, 1e-5), 0.0,
                     1.0);
    if (mode == 2) return exp(-lumo_FogParams.w * d);
    if (mode == 3) {
        float x = lumo_FogParams.w * d;
        return exp(-x * x);
    }
    return 1.0;
}

vec3 LumoApplyFog(vec3 color, vec3 worldPosition) {
    float viewDepth = (lumo_View * vec4(worldPosition, 1.0)).z;
    return mix(lumo_FogColor.rgb, color, LumoFogKeep(viewDepth));
}
