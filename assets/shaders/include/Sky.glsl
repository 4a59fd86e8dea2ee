// A direction around the eye put on the far plane: the view's turn without its translation,
// and depth equal to w, so the sky lies behind everything whatever the clip planes.
vec4 lumo_SkyPosition(vec3 direction) {
    vec4 clip = lumo_Projection * vec4(mat3(lumo_View) * direction, 1.0);
    return clip.xyww;
}
