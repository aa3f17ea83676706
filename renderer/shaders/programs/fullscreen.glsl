// One triangle covering the viewport, uv from (0, 0) at the top-left to (1, 1) at
// the bottom-right; drawn with three vertices and no vertex input. POSITION_ONLY:
// for pixel programs that read by pixel position, without the coordinate output.
#ifndef POSITION_ONLY
layout(location = 0) out vec2 outTexCoord;
#endif

void main() {
    uint i = uint(gl_VertexIndex);
    vec2 uv = vec2(i == 2u ? 2.0 : 0.0, i == 1u ? 2.0 : 0.0);
#ifndef POSITION_ONLY
    outTexCoord = uv;
#endif
    gl_Position = vec4(2.0 * uv.x - 1.0, 1.0 - 2.0 * uv.y, 1.0, 1.0);
    // Vulkan's clip space points y downward.
    gl_Position.y = -gl_Position.y;
}
