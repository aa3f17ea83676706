#version 450
// The raster programs' floor modulo over pairs of words: each (p, m) pair of the
// buffer's first `count` pairs becomes (floorMod(p, m), m).
#include "floor_mod.glsl"
layout(local_size_x = 64) in;
layout(push_constant) uniform Pairs {
    uint unused;
    uint count;
} pc;
layout(set = 0, binding = 0) buffer Words {
    uint words[];
};

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i < pc.count) {
        words[2u * i] = uint(floorMod(int(words[2u * i]), int(words[2u * i + 1u])));
    }
}
