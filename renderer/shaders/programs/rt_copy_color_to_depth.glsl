// Writes a colour image into a depth target: each colour's RGBA16 word read as an
// N64 16-bit depth word. SAMPLES > 0: the minimum over the samples of a
// multisampled input.
#include "n64_formats.glsl"

layout(push_constant) uniform RenderTargetCopyCB {
    uint usesHDR;
} cb;
#include "copy_input.glsl"
layout(location = 0) out vec4 outColor;

float colorToDepth(vec4 c) {
    return Depth16ToFloat(Float4ToRGBA16(c, 0u, cb.usesHDR != 0u));
}

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
#if SAMPLES > 0
    float d = 1.0;
    for (int s = 0; s < SAMPLES; s++) d = min(d, colorToDepth(texelFetch(gInput, p, s)));
#else
    float d = colorToDepth(texelFetch(gInput, p, 0));
#endif
    gl_FragDepth = d;
    outColor = vec4(0.0);
}
