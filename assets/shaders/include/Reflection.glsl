// Specular reflection of the renderer's reflection probe, after include/Lighting.glsl. The draw
// binds the probe's cube as lumo_ReflectionCube; without a probe lumo_ReflectionParams.x is 0.
uniform samplerCube lumo_ReflectionCube;
uniform vec4 lumo_ReflectionParams;  // x: 1 with a probe, y: the cube's last mip level

// The probe's cube along `ray`, at a mip level from 0 (sharp) to 1 (the blurriest); `fallback`
// without a probe.
vec3 LumoProbeColor(vec3 ray, float blur, vec3 fallback) {
    if (lumo_ReflectionParams.x < 0.5) return fallback;
    return textureLod(lumo_ReflectionCube, ray, blur * lumo_ReflectionParams.y).rgb;
}

// What the probe changes in LumoLighting's result: its cube, sampled along the reflected view
// ray and blurrier (a higher mip) the rougher the surface, takes the place of the ambient
// colour's specular share. Fresnel brightens grazing views, less so on rough surfaces.
vec3 LumoProbeInsteadOfAmbient(LumoSurface s) {
    if (lumo_ReflectionParams.x < 0.5) return vec3(0.0);
    vec3 towardsEye = normalize(lumo_CameraPosition.xyz - s.position);
    vec3 ray = reflect(-towardsEye, s.normal);
    float roughness = 1.0 - s.smoothness;
    vec3 probe = LumoProbeColor(ray, roughness, vec3(0.0));
    vec3 f0 = LumoSpecularColor(s);
    float nv = dot(s.normal, towardsEye);
    vec3 fresnel = f0 + (max(vec3(s.smoothness), f0) - f0) * LumoSchlickWeight(nv);
    return probe * fresnel - lumo_Ambient.rgb * f0;
}
