#version 450
// Clears the change flag of a comparing framebuffer upload.
layout(local_size_x = 1) in;
layout(set = 0, binding = 0) buffer OutputCount {
    uint gOutputCount[];
};

void main() {
    gOutputCount[0] = 0u;
}
