// The last step of a camera's image effects: its HDR picture, with what effects handed to this
// pass applied (include/ToneMapInputs.glsl), times _Exposure into the target's colours, and the scene's depth into the target's depth, so that what is drawn after the
// camera (post-render hooks) tests against the scene as without effects. One pass per
// ToneMapper, in its order.
#pass Clamp
#ztest always
#zwrite on
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
#include "include/ToneMapInputs.glsl"
uniform float _Exposure;
in vec2 v_UV;
out vec4 fragColor;

void main() {
    gl_FragDepth = texture(_CameraDepthTexture, v_UV).r;
    vec4 color = PictureTexel(v_UV);
    color.rgb = WithToneMapInputs(color.rgb, v_UV);
    fragColor = vec4(clamp(color.rgb * _Exposure, 0.0, 1.0), color.a);
}

#pass Reinhard
#ztest always
#zwrite on
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
#include "include/ToneMapInputs.glsl"
uniform float _Exposure;
in vec2 v_UV;
out vec4 fragColor;

void main() {
    gl_FragDepth = texture(_CameraDepthTexture, v_UV).r;
    vec4 color = PictureTexel(v_UV);
    color.rgb = WithToneMapInputs(color.rgb, v_UV);
    vec3 c = max(color.rgb * _Exposure, 0.0);
    fragColor = vec4(c / (1.0 + c), color.a);
}

#pass ACES
#ztest always
#zwrite on
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/ImageEffect.glsl"
#include "include/ToneMapInputs.glsl"
uniform float _Exposure;
in vec2 v_UV;
out vec4 fragColor;

// Narkowicz's fit of the ACES filmic curve.
void main() {
    gl_FragDepth = texture(_CameraDepthTexture, v_UV).r;
    vec4 color = PictureTexel(v_UV);
    color.rgb = WithToneMapInputs(color.rgb, v_UV);
    vec3 c = max(color.rgb * _Exposure, 0.0);
    fragColor = vec4(clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0),
                     color.a);
}
