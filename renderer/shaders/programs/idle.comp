#version 450
// Dispatched by the idle-work loop; does nothing.
layout(local_size_x = 1) in;

void main() {
}
