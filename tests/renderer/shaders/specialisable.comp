#version 450
// A module in the specialisable form: its uint specialisation constant is copied
// into a local before use. Writes value + index + the constant into each word.
layout(local_size_x = 64) in;
layout(constant_id = 0) const uint addend = 0u;
layout(push_constant) uniform Fill {
    uint value;
    uint count;
} pc;
layout(set = 0, binding = 0) buffer Words {
    uint words[];
};

void main() {
    uint localAddend = addend;
    uint i = gl_GlobalInvocationID.x;
    if (i < pc.count) {
        words[i] = pc.value + i + localAddend;
    }
}
