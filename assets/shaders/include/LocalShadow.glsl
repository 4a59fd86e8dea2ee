// Local shadows of a LocalShadowProbe: a cube made from the probe's position whose alpha is 1
// where light comes in (openings, arches) and 0 where the walls of its box stand.
uniform samplerCube _localShadowCube;
uniform vec4 _cubemapPosition;
uniform vec4 _bboxMin;
uniform vec4 _bboxMax;
uniform float _shadowBlurDistance;
uniform float _minShadowMip;

// The light reaching `position` (inside the box) from the unit direction `toLight`, 0 to 1.
// The ray towards the light leaves the box at a point of its walls, and the cube is looked up
// towards that point from the probe (box-corrected), not along the ray itself. The farther the
// wall, the softer the shadow: one mip per _shadowBlurDistance units, up to _minShadowMip.
float LumoLocalShadow(vec3 position, vec3 toLight) {
    vec3 toMax = (_bboxMax.xyz - position) / toLight;
    vec3 toMin = (_bboxMin.xyz - position) / toLight;
    vec3 ahead = max(toMax, toMin);
    float distance = min(min(ahead.x, ahead.y), ahead.z);
    vec3 exit = position + toLight * distance;
    float lod = min(distance / _shadowBlurDistance, _minShadowMip);
    return textureLod(_localShadowCube, exit - _cubemapPosition.xyz, lod).a;
}

// The same inside the box (its faces count as inside) and 1 outside it, so that one surface may
// run from a hall's inner faces to its outer ones.
float LumoLocalShadowInside(vec3 position, vec3 toLight) {
    const float MARGIN = 0.02;
    bool inside = all(greaterThan(position, _bboxMin.xyz - MARGIN)) &&
                  all(lessThan(position, _bboxMax.xyz + MARGIN));
    return inside ? LumoLocalShadow(position, toLight) : 1.0;
}
