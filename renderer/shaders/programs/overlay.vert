#version 450
// The developer overlay's geometry: display units to clip space through a scale
// and a translation; texture coordinate and colour pass through.
layout(push_constant) uniform Constants {
    vec2 scale;
    vec2 translate;
} constants;

layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec2 inTexCoord;
layout(location = 2) in vec4 inColor;

layout(location = 0) out vec4 outColor;
layout(location = 1) out vec2 outTexCoord;

void main() {
    gl_Position = vec4(inPosition * constants.scale + constants.translate, 0.0, 1.0);
    outColor = inColor;
    outTexCoord = inTexCoord;
}
