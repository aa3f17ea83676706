#version 450
// UI geometry: (position + translation, 0, 1) through the projection x transform
// matrix; colour and texture coordinate pass through. The matrix maps the frame's
// top edge to +1, so y is turned over for Vulkan's clip space.
layout(push_constant) uniform Constants {
    mat4 transform;
    vec2 translation;
} constants;

layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec4 inColor;
layout(location = 2) in vec2 inTexCoord;

layout(location = 0) out vec4 outColor;
layout(location = 1) out vec2 outTexCoord;

void main() {
    vec4 position = constants.transform * vec4(inPosition + constants.translation, 0.0, 1.0);
    position.y = -position.y;
    gl_Position = position;
    outColor = inColor;
    outTexCoord = inTexCoord;
}
