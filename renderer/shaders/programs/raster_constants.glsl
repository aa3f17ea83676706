// The per-draw push constants and the frame's constants every raster and
// post-blend program reads.
layout(push_constant) uniform RasterParamsCB {
    uint renderIndex;
    uint padding0;
    uint padding1;
    uint padding2;
    vec2 screenScale;
    vec2 screenOffset;
} gConstants;

layout(set = 0, binding = 1) uniform FrameParamsCB {
    uint frameCount;
    uint viewUbershaders;
    float ditherNoiseStrength;
} FrParams;
