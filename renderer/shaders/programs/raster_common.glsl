// What every raster program shares: the per-draw push constants, the draw-data
// records (read as 32-bit words, so no block layout beyond std430 is needed), the
// frame and framebuffer constants, and the fields of the draw-state words.
#include "random.glsl"

#include "raster_constants.glsl"

layout(set = 0, binding = 2) readonly buffer RDPParamsBuffer { uint words[]; } instanceRDPParams;
layout(set = 0, binding = 3) readonly buffer RDPTilesBuffer { uint words[]; } RDPTiles;
layout(set = 0, binding = 4) readonly buffer GPUTilesBuffer { uint words[]; } GPUTiles;
layout(set = 0, binding = 5) readonly buffer RenderIndicesBuffer { uint words[]; } instanceRenderIndices;
layout(set = 0, binding = 6) readonly buffer RenderParamsBuffer { uint words[]; } DynamicRenderParams;

layout(set = 3, binding = 0) uniform FramebufferParamsCB {
    vec2 resolution;
    vec2 resolutionScale;
    float horizontalMisalignment;
} FbParams;

// Word counts of the records.
const uint kRDPParamsWords = 32u;
const uint kRDPTileWords = 16u;
const uint kGPUTileWords = 13u;
const uint kRenderIndicesWords = 5u;
const uint kRenderParamsWords = 5u;

struct RenderParams {
    uint ccL;
    uint ccH;
    uint omL;
    uint omH;
    uint flags;
};

struct RenderIndices {
    uint instanceIndex;
    uint faceIndicesStart;
    uint rdpTileIndex;
    uint rdpTileCount;
    uint highlightColor;
};

RenderIndices readRenderIndices(uint index) {
    uint b = index * kRenderIndicesWords;
    RenderIndices r;
    r.instanceIndex = instanceRenderIndices.words[b];
    r.faceIndicesStart = instanceRenderIndices.words[b + 1u];
    r.rdpTileIndex = instanceRenderIndices.words[b + 2u];
    r.rdpTileCount = instanceRenderIndices.words[b + 3u];
    r.highlightColor = instanceRenderIndices.words[b + 4u];
    return r;
}

#ifdef RASTER_SPECIALISED
// Specialised builds: the draw state is five constants the renderer sets before it
// compiles the pipeline. Each is copied into a local before use.
layout(constant_id = 0) const uint rpOtherModeL = 0u;
layout(constant_id = 1) const uint rpOtherModeH = 0u;
layout(constant_id = 2) const uint rpColorCombinerL = 0u;
layout(constant_id = 3) const uint rpColorCombinerH = 0u;
layout(constant_id = 4) const uint rpFlagsValue = 0u;
RenderParams readRenderParams(uint instanceIndex) {
    uint omL = rpOtherModeL;
    uint omH = rpOtherModeH;
    uint ccL = rpColorCombinerL;
    uint ccH = rpColorCombinerH;
    uint flags = rpFlagsValue;
    return RenderParams(ccL, ccH, omL, omH, flags);
}
#else
RenderParams readRenderParams(uint instanceIndex) {
    uint b = instanceIndex * kRenderParamsWords;
    return RenderParams(DynamicRenderParams.words[b], DynamicRenderParams.words[b + 1u],
                        DynamicRenderParams.words[b + 2u], DynamicRenderParams.words[b + 3u],
                        DynamicRenderParams.words[b + 4u]);
}
#endif

float rdpParamsFloat(uint instanceIndex, uint word) {
    return uintBitsToFloat(instanceRDPParams.words[instanceIndex * kRDPParamsWords + word]);
}

vec4 rdpParamsVec4(uint instanceIndex, uint word) {
    return vec4(rdpParamsFloat(instanceIndex, word), rdpParamsFloat(instanceIndex, word + 1u),
                rdpParamsFloat(instanceIndex, word + 2u), rdpParamsFloat(instanceIndex, word + 3u));
}

// Word offsets inside RDPParams.
const uint kPrimColor = 0u;
const uint kPrimLOD = 4u;
const uint kPrimDepth = 6u;
const uint kEnvColor = 8u;
const uint kFogColor = 12u;
const uint kBlendColor = 16u;
const uint kKeyCenter = 20u;
const uint kKeyScale = 23u;
const uint kConvertK = 26u;

uint bitsOf(uint word, uint first, uint count) {
    return (word >> first) & ((1u << count) - 1u);
}

bool bitOf(uint word, uint bit) {
    return ((word >> bit) & 1u) != 0u;
}

uint cycleTypeOf(RenderParams rp) {
    return bitsOf(rp.omH, 20u, 2u);
}

const uint kCycleOne = 0u;
const uint kCycleTwo = 1u;
const uint kCycleCopy = 2u;
const uint kCycleFill = 3u;

// The uniform value of one step of the linear congruential generator.
float randomUnit(uint s) {
    return float(s & 0xFFFFFFu) * (1.0 / 16777216.0);
}
