// The per-draw push constants and the frame's constants every raster and
// post-blend program reads.
layout(push_constant) uniform RasterParamsCB {
    uint renderIndex;
    // The draw's record's instanceIndex, rdpTileIndex and rdpTileCount.
    uint instanceIndex;
    uint rdpTileIndex;
    uint rdpTileCount;
    vec2 screenScale;
    vec2 screenOffset;
} gConstants;

layout(set = 0, binding = 1) uniform FrameParamsCB {
    uint frameCount;
    uint viewUbershaders;
    float ditherNoiseStrength;
} FrParams;
