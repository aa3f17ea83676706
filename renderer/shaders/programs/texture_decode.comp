#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_EXT_control_flow_attributes : require
// Decodes the texels of one tile in TMEM into an RGBA image (the decoding itself is
// shared with the raster programs' raw-TMEM sampling).
layout(local_size_x = 8, local_size_y = 8) in;
layout(push_constant) uniform TextureDecodeCB {
    uvec2 Resolution;
    uint fmt;
    uint siz;
    uint address;
    uint stride;
    uint tlut;
    uint palette;
} cb;
layout(set = 0, binding = 1) uniform utexture1D TMEM;
layout(set = 0, binding = 2) writeonly uniform image2D RGBA32;

uint tmemByte(uint source, uint a) {
    return texelFetch(TMEM, int(a), 0).r;
}

#include "tmem_texel.glsl"

void main() {
    uvec2 xy = gl_GlobalInvocationID.xy;
    if (xy.x >= cb.Resolution.x || xy.y >= cb.Resolution.y) return;
    imageStore(RGBA32, ivec2(xy),
               decodeTMEMTexel(0u, xy, cb.fmt, cb.siz, cb.address, cb.stride, cb.tlut, cb.palette));
}
