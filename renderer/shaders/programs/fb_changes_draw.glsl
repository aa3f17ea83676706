// Draws the pixels a framebuffer upload changed; the others are left untouched.
layout(push_constant) uniform FbChangesDrawCommonCB {
    uvec2 Resolution;
} cb;
layout(set = 0, binding = 1) uniform texture2D gColor;
layout(set = 0, binding = 2) uniform texture2D gDepth;
layout(set = 0, binding = 3) uniform utexture2D gBoolean;
layout(location = 0) in vec2 inTexCoord;
layout(location = 0) out vec4 outColor;

void main() {
    ivec2 p = ivec2(inTexCoord * vec2(cb.Resolution));
    if (texelFetch(gBoolean, p, 0).r == 0u) discard;
#ifdef DRAW_DEPTH
    gl_FragDepth = texelFetch(gDepth, p, 0).r;
    outColor = vec4(0.0);
#else
    outColor = texelFetch(gColor, p, 0);
#endif
}
