// Writes a depth image into a colour target as N64 16-bit depth words read as
// RGBA16 colours. SAMPLES > 0: the minimum depth over the samples of a
// multisampled input.
#include "n64_formats.glsl"

#include "copy_input.glsl"
layout(location = 0) out vec4 outColor;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
#if SAMPLES > 0
    float d = 1.0;
    for (int s = 0; s < SAMPLES; s++) d = min(d, texelFetch(gInput, p, s).r);
#else
    float d = texelFetch(gInput, p, 0).r;
#endif
    outColor = RGBA16ToFloat4(FloatToDepth16(d));
}
