#version 450
// One colour for every covered pixel, from the push constants.
layout(push_constant) uniform Colour {
    vec4 colour;
} pc;
layout(location = 0) out vec4 target;

void main() {
    target = pc.colour;
}
