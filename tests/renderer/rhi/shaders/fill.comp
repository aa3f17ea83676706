#version 450
// Writes value + index into the first `count` words of the buffer; the value's high
// bits come from a specialisation constant.
layout(local_size_x = 64) in;
layout(constant_id = 0) const uint highBits = 0u;
layout(push_constant) uniform Fill {
    uint value;
    uint count;
} pc;
layout(set = 0, binding = 0) buffer Words {
    uint words[];
};

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i < pc.count) {
        words[i] = highBits | (pc.value + i);
    }
}
