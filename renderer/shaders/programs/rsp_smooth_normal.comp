#version 450
#extension GL_GOOGLE_include_directive : require
// Smoothed world normals over a range of triangles: each corner's normal sums the
// face normals of every triangle corner near it (within 1.0) with the same colour.
#include "rsp_common.glsl"

layout(local_size_x = 64) in;
layout(push_constant) uniform RSPSmoothNormalCB {
    uint indexStart;
    uint indexCount;
} cb;

layout(set = 0, binding = 1) readonly buffer SrcWorldPos { vec4 srcWorldPos[]; };
layout(set = 0, binding = 2) readonly buffer SrcCol { uint srcCol[]; };
layout(set = 0, binding = 3) readonly buffer SrcFaceIndices { uint srcFaceIndices[]; };
layout(set = 0, binding = 4) writeonly buffer DstWorldNorm { vec4 dstWorldNorm[]; };

void main() {
    uint t = gl_GlobalInvocationID.x;
    if (3u * t >= cb.indexCount) return;
    uint base = cb.indexStart + 3u * t;
    uint triangles = cb.indexCount / 3u;
    for (uint k = 0u; k < 3u; k++) {
        uint u = srcFaceIndices[base + k];
        vec3 P = srcWorldPos[u].xyz;
        uint C = srcCol[u];
        vec3 sum = vec3(0.0);
        for (uint f = 0u; f < triangles; f++) {
            uint fb = cb.indexStart + 3u * f;
            vec3 A = srcWorldPos[srcFaceIndices[fb]].xyz;
            vec3 B = srcWorldPos[srcFaceIndices[fb + 1u]].xyz;
            vec3 D = srcWorldPos[srcFaceIndices[fb + 2u]].xyz;
            for (uint c = 0u; c < 3u; c++) {
                uint j = srcFaceIndices[fb + c];
                vec3 delta = srcWorldPos[j].xyz - P;
                if (dot(delta, delta) <= 1.0 && srcCol[j] == C) sum += normalizePositive(cross(B - A, D - A));
            }
        }
        dstWorldNorm[u] = vec4(normalizePositive(sum), 1.0);
    }
}
