#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
// Applies the game's direct edits of screen positions: a depth, or x and y in
// quarter pixels.
layout(local_size_x = 64) in;
layout(push_constant) uniform RSPModifyCB {
    uint modifyCount;
} cb;

layout(set = 0, binding = 1) uniform utextureBuffer srcModifyPos;
layout(set = 0, binding = 2) buffer ScreenPos { vec4 screenPos[]; };

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= cb.modifyCount) return;
    uint a = texelFetch(srcModifyPos, int(2u * i)).r;
    uint b = texelFetch(srcModifyPos, int(2u * i + 1u)).r;
    uint vertex = a >> 1;
    if ((a & 1u) != 0u) {
        screenPos[vertex].z = float(b) / 65536.0;
    } else {
        int x = int(b) >> 16;
        int y = int(b << 16) >> 16;
        screenPos[vertex].x = float(x) / 4.0;
        screenPos[vertex].y = float(y) / 4.0;
    }
}
