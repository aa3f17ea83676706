// Draws the VI image, the top-left videoResolution texels of the texture, into the
// swap chain with gamma; outside the image black. PIXEL_SCALING keeps texel edges
// sharp while blending across at most one screen pixel at each edge.
layout(push_constant) uniform VideoInterfaceCB {
    vec2 videoResolution;
    vec2 textureResolution;
    float gamma;
} cb;
layout(set = 0, binding = 1) uniform texture2D gInput;
layout(set = 0, binding = 2) uniform sampler gSampler;
layout(location = 0) in vec2 inTexCoord;
layout(location = 0) out vec4 outColor;

void main() {
#ifdef PIXEL_SCALING
    vec2 p = inTexCoord * cb.videoResolution;
    vec2 c = floor(p + 0.5);
    vec2 q = clamp((p - c) / fwidth(p) + c, c - 0.5, c + 0.5);
    vec2 t = q / cb.textureResolution;
#else
    vec2 t = inTexCoord * cb.videoResolution / cb.textureResolution;
#endif
    vec2 m = cb.videoResolution / cb.textureResolution;
    vec2 h = 0.5 / cb.textureResolution;
    vec4 color = textureLod(sampler2D(gInput, gSampler), clamp(t, h, m - h), 0.0);
    color = pow(color, vec4(cb.gamma));
    float inside = max(1.0 - step(m.x, t.x) - step(m.y, t.y), 0.0);
    outColor = vec4(color.rgb * inside, 1.0);
}
