#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
// World-space position, normal and motion of each vertex between the previous
// and the current presented instant.
#include "rsp_common.glsl"

layout(local_size_x = 64) in;
#include "rsp_vertex_range.glsl"

layout(set = 0, binding = 1) uniform textureBuffer srcPos;
layout(set = 0, binding = 2) uniform textureBuffer srcVel;
layout(set = 0, binding = 3) uniform itextureBuffer srcNorm;
layout(set = 0, binding = 4) uniform utextureBuffer srcIndices;
layout(set = 0, binding = 5) readonly buffer WorldMats { layout(row_major) mat4 worldMats[]; };
layout(set = 0, binding = 6) readonly buffer InvTWorldMats { layout(row_major) mat4 invTWorldMats[]; };
layout(set = 0, binding = 7) readonly buffer PrevWorldMats { layout(row_major) mat4 prevWorldMats[]; };
layout(set = 0, binding = 8) writeonly buffer DstPos { vec4 dstPos[]; };
layout(set = 0, binding = 9) writeonly buffer DstNorm { vec4 dstNorm[]; };
layout(set = 0, binding = 10) writeonly buffer DstVel { vec4 dstVel[]; };

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= cb.vertexCount) return;
    int v = int(cb.vertexStart + i);
    uint m = texelFetch(srcIndices, v).r;
    vec3 pos = vec3(texelFetch(srcPos, 3 * v).r, texelFetch(srcPos, 3 * v + 1).r, texelFetch(srcPos, 3 * v + 2).r);
    vec3 vel = vec3(texelFetch(srcVel, 3 * v).r, texelFetch(srcVel, 3 * v + 1).r, texelFetch(srcVel, 3 * v + 2).r);
    vec3 n = vec3(texelFetch(srcNorm, 4 * v).r, texelFetch(srcNorm, 4 * v + 1).r, texelFetch(srcNorm, 4 * v + 2).r);

    vec4 cur = vec4(pos - vel * (1.0 - cb.curFrameWeight), 1.0) * worldMats[m];
    vec4 normal = vec4(0.0, 0.0, 0.0, 1.0);
    if (n != vec3(0.0)) normal = vec4(normalizePositive((vec4(n, 0.0) * invTWorldMats[m]).xyz), 1.0);
    vec4 prev = vec4(pos - vel * (1.0 - cb.prevFrameWeight), 1.0) * prevWorldMats[m];

    dstPos[v] = cur;
    dstNorm[v] = normal;
    dstVel[v] = cur - prev;
}
