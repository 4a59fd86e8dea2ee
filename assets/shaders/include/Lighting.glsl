// Lighting for fragment stages, after include/Lumo.glsl: the lights of lumo_Lights through a
// metallic-smoothness BRDF (Lambert diffuse, GGX specular with Schlick-Smith visibility and
// Schlick Fresnel), the ambient colour as a uniform environment, and the view's fog.
const float LUMO_PI = 3.14159265;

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
// intensity 1 shows white.
vec3 LumoShade(LumoSurface s, vec3 towardsEye, vec3 towardsLight, vec3 arriving) {
    float nl = max(dot(s.normal, towardsLight), 0.0);
    if (nl <= 0.0) return vec3(0.0);
    vec3 h = normalize(towardsLight + towardsEye);
    float nv = max(dot(s.normal, towardsEye), 1e-4);
    float nh = max(dot(s.normal, h), 0.0);
    float lh = max(dot(towardsLight, h), 0.0);
    float roughness = max(1.0 - s.smoothness, 0.03);
    float a = roughness * roughness;
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    float distribution = a2 / (LUMO_PI * d * d);
    float k = a * 0.5;
    float visibility = 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));
    vec3 f0 = LumoSpecularColor(s);
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - lh, 5.0);
    vec3 diffuse = s.albedo * (1.0 - s.metallic) * (1.0 - fresnel);
    return (diffuse + LUMO_PI * distribution * visibility * fresnel) * arriving * nl;
}

// The object's lights (the flat varyings from lumo_ObjectLightCount and
// lumo_ObjectLightIndices) and the ambient colour.
vec3 LumoLighting(LumoSurface s, int lightCount, uint lightIndices) {
    vec3 towardsEye = normalize(lumo_CameraPosition.xyz - s.position);
    vec3 color = lumo_Ambient.rgb * (s.albedo * (1.0 - s.metallic) + LumoSpecularColor(s));
    int count = min(lightCount, lumo_LightCount.x);
    for (int i = 0; i < count; ++i) {
        LumoLight light = lumo_Lights[LumoObjectLight(lightIndices, i)];
        vec3 towardsLight;
        vec3 arriving = LumoLightArriving(light, s.position, towardsLight);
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
