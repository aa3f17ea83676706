// Tests one vertex against the depth drawn so far: behind it (or level with it),
// every triangle of the group collapses onto the vertex; in front, the group's
// indices are copied. The fetch position is clamped to the depth image, so a
// vertex off screen reads the nearest edge texel.
layout(local_size_x = 1) in;
layout(push_constant) uniform RSPVertexTestZCB {
    vec2 resolutionScale;
    uint vertexIndex;
    uint srcIndexStart;
    uint dstIndexStart;
    uint indexCount;
} cb;

layout(set = 0, binding = 1) readonly buffer ScreenPos { vec4 screenPos[]; };
layout(set = 0, binding = 2) readonly buffer SrcFaceIndices { uint srcFaceIndices[]; };
layout(set = 0, binding = 3) writeonly buffer DstFaceIndices { uint dstFaceIndices[]; };
#ifdef MULTISAMPLED
layout(set = 1, binding = 2) uniform texture2DMS gBackgroundDepth;
#else
layout(set = 1, binding = 2) uniform texture2D gBackgroundDepth;
#endif

void main() {
    vec4 s = screenPos[cb.vertexIndex];
    ivec2 p = ivec2(s.xy * cb.resolutionScale);
#ifdef MULTISAMPLED
    ivec2 size = textureSize(gBackgroundDepth);
#else
    ivec2 size = textureSize(gBackgroundDepth, 0);
#endif
    p = clamp(p, ivec2(0), max(size - 1, ivec2(0)));
    float d = texelFetch(gBackgroundDepth, p, 0).r;
    if (d <= s.z) {
        for (uint k = 0u; k < cb.indexCount; k++) dstFaceIndices[cb.dstIndexStart + k] = cb.vertexIndex;
    } else {
        for (uint k = 0u; k < cb.indexCount; k++) dstFaceIndices[cb.dstIndexStart + k] = srcFaceIndices[cb.srcIndexStart + k];
    }
}
