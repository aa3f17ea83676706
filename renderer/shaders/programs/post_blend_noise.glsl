// Noise drawn over a draw after it was blended, in place of the framebuffer's
// dither: each channel gets its own random value r from a seed of the frame, the
// draw and the pixel. POST_BLEND_ADD outputs max(r s - h, 0) (the pipeline adds
// it), POST_BLEND_SUBTRACT max(h - r s, 0) and POST_BLEND_NEGATIVE max(s - r s, 0)
// (the pipeline subtracts them); alpha is 0, so the target's alpha stays.
#include "random.glsl"

#include "raster_constants.glsl"

layout(location = 0) out vec4 pixelColor;

void main() {
    uvec2 p = uvec2(floor(gl_FragCoord.xy));
    uint s = initRand(FrParams.frameCount, gConstants.renderIndex * (p.y * 65536u + p.x), 16u);
    vec3 r;
    for (int i = 0; i < 3; i++) {
        s = nextRand(s);
        r[i] = float(s & 0xFFFFFFu) * (1.0 / 16777216.0);
    }
    float strength = FrParams.ditherNoiseStrength * 7.0 / 255.0;
    float half_ = FrParams.ditherNoiseStrength * 3.5 / 255.0;
#if defined(POST_BLEND_ADD)
    vec3 value = max(r * strength - half_, 0.0);
#elif defined(POST_BLEND_SUBTRACT)
    vec3 value = max(half_ - r * strength, 0.0);
#else
    vec3 value = max(strength - r * strength, 0.0);
#endif
    pixelColor = vec4(value, 0.0);
}
