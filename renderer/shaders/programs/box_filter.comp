#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
// Averages blocks of ResolutionScale texels of a render target into one texel.
layout(local_size_x = 8, local_size_y = 8) in;
layout(push_constant) uniform BoxFilterCB {
    ivec2 Resolution;
    ivec2 ResolutionScale;
    ivec2 Misalignment;
} cb;
layout(set = 0, binding = 1) uniform texture2D gInput;
layout(set = 0, binding = 2) writeonly uniform image2D gOutput;

void main() {
    ivec2 q = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(q, imageSize(gOutput)))) return;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < cb.ResolutionScale.x; i++) {
        for (int j = 0; j < cb.ResolutionScale.y; j++) {
            ivec2 p = clamp(q * cb.ResolutionScale + ivec2(i, j) + cb.Misalignment, ivec2(0), cb.Resolution - 1);
            sum += texelFetch(gInput, p, 0);
        }
    }
    imageStore(gOutput, q, sum / float(cb.ResolutionScale.x * cb.ResolutionScale.y));
}
