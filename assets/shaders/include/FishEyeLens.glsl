// The fish-eye test's lens, the same on both paths. Inside a circle of Radius it shows the
// picture as an equidistant fisheye lens would (image radius r = f * theta, the "angular
// fisheye" of P. Bourke's "Fisheye projections") if the picture were a rectilinear view of the
// world (r = f * tan(theta)), with a half angle of atan(Factor) at the rim: a pixel at radius r
// shows the picture at Radius * tan(r / Radius * atan(Factor)) / Factor. The rim stays in place,
// the middle grows and the edge shrinks; Factor 0 is no lens, and the picture outside the circle
// is left as it is.
uniform float Radius;
uniform float Factor;

// The place in the picture shown at uv. Radius is measured in half the picture, each axis
// times scale first (aspect correction: a round lens on a picture that is not square).
vec2 FishEyeSourceUV(vec2 uv, vec2 scale) {
    vec2 p = (uv * 2.0 - 1.0) * scale;
    float r = length(p);
    if (r >= Radius || r == 0.0 || Factor == 0.0) return uv;
    float shown = Radius * tan(r / Radius * atan(Factor)) / Factor;
    return p * (shown / r) / scale * 0.5 + 0.5;
}
