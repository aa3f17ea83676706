// Copies a texture with a UV scale (in texels) and scroll. SAMPLES > 0: the mean
// of the samples of a multisampled texture (a shader resolve).
layout(push_constant) uniform TextureCopyCB {
    vec2 uvScroll;
    vec2 uvScale;
} cb;
#include "copy_input.glsl"
layout(location = 0) in vec2 inTexCoord;
layout(location = 0) out vec4 outColor;

void main() {
    ivec2 p = ivec2(inTexCoord * cb.uvScale + cb.uvScroll);
#if SAMPLES > 0
    vec4 sum = vec4(0.0);
    for (int s = 0; s < SAMPLES; s++) sum += texelFetch(gInput, p, s);
    outColor = sum * (1.0 / float(SAMPLES));
#else
    outColor = texelFetch(gInput, p, 0);
#endif
}
