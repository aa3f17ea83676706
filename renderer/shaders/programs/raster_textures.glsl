// The raster programs' tile textures (set 1), TMEM copies (set 2) and the eighteen
// fixed samplers. With RASTER_BOUNDLESS the arrays hold 8192 entries indexed by any
// value (descriptor indexing); otherwise they hold the draw's at most 8 textures,
// selected by constant index (or, in a specialised state without texture LOD, by
// the draw's one index), and an index past them reads zero.
layout(set = 0, binding = 7) uniform sampler gLinearWrapWrapSampler;
layout(set = 0, binding = 8) uniform sampler gLinearWrapMirrorSampler;
layout(set = 0, binding = 9) uniform sampler gLinearWrapClampSampler;
layout(set = 0, binding = 10) uniform sampler gLinearMirrorWrapSampler;
layout(set = 0, binding = 11) uniform sampler gLinearMirrorMirrorSampler;
layout(set = 0, binding = 12) uniform sampler gLinearMirrorClampSampler;
layout(set = 0, binding = 13) uniform sampler gLinearClampWrapSampler;
layout(set = 0, binding = 14) uniform sampler gLinearClampMirrorSampler;
layout(set = 0, binding = 15) uniform sampler gLinearClampClampSampler;
layout(set = 0, binding = 16) uniform sampler gNearestWrapWrapSampler;
layout(set = 0, binding = 17) uniform sampler gNearestWrapMirrorSampler;
layout(set = 0, binding = 18) uniform sampler gNearestWrapClampSampler;
layout(set = 0, binding = 19) uniform sampler gNearestMirrorWrapSampler;
layout(set = 0, binding = 20) uniform sampler gNearestMirrorMirrorSampler;
layout(set = 0, binding = 21) uniform sampler gNearestMirrorClampSampler;
layout(set = 0, binding = 22) uniform sampler gNearestClampWrapSampler;
layout(set = 0, binding = 23) uniform sampler gNearestClampMirrorSampler;
layout(set = 0, binding = 24) uniform sampler gNearestClampClampSampler;

#ifdef RASTER_BOUNDLESS
layout(set = 1, binding = 0) uniform texture2D gTextures[];
layout(set = 2, binding = 0) uniform utexture1D gTMEM[];
#else
layout(set = 1, binding = 0) uniform texture2D gTextures[8];
layout(set = 2, binding = 0) uniform utexture1D gTMEM[8];
#endif

// The sampler of an addressing pair (1 wrap/wrap ... 9 clamp/clamp; anything else
// acts as 9) applied to the texture expression TEX.
#define CV_SAMPLE_PAIR(KIND, TEX, PAIR, CALL) \
    switch (PAIR) { \
    case 1u: return CALL(sampler2D(TEX, g##KIND##WrapWrapSampler)); \
    case 2u: return CALL(sampler2D(TEX, g##KIND##WrapMirrorSampler)); \
    case 3u: return CALL(sampler2D(TEX, g##KIND##WrapClampSampler)); \
    case 4u: return CALL(sampler2D(TEX, g##KIND##MirrorWrapSampler)); \
    case 5u: return CALL(sampler2D(TEX, g##KIND##MirrorMirrorSampler)); \
    case 6u: return CALL(sampler2D(TEX, g##KIND##MirrorClampSampler)); \
    case 7u: return CALL(sampler2D(TEX, g##KIND##ClampWrapSampler)); \
    case 8u: return CALL(sampler2D(TEX, g##KIND##ClampMirrorSampler)); \
    default: return CALL(sampler2D(TEX, g##KIND##ClampClampSampler)); \
    }

#define CV_LOD0(S) textureLod(S, uv, 0.0)
#define CV_GRADIENTS(S) textureGrad(S, uv, gx, gy)

// The four accesses of one texture expression, as functions named with SUFFIX.
#define CV_TEXTURE_ACCESS(SUFFIX, TEX, TMEM) \
    vec4 fetchTexel##SUFFIX(uint slot, ivec2 q, int level) { return texelFetch(TEX, q, level); } \
    vec4 sampleNearest##SUFFIX(uint slot, uint pair, vec2 uv) { \
        CV_SAMPLE_PAIR(Nearest, TEX, pair, CV_LOD0) \
    } \
    vec4 sampleLinearGrad##SUFFIX(uint slot, uint pair, vec2 uv, vec2 gx, vec2 gy) { \
        CV_SAMPLE_PAIR(Linear, TEX, pair, CV_GRADIENTS) \
    } \
    uint readTMEM##SUFFIX(uint slot, uint a) { return texelFetch(TMEM, int(a), 0).r; }

#ifdef RASTER_BOUNDLESS
CV_TEXTURE_ACCESS(Any, gTextures[nonuniformEXT(slot)], gTMEM[nonuniformEXT(slot)])

vec4 fetchTexel(uint slot, ivec2 q, int level) { return fetchTexelAny(slot, q, level); }
vec4 sampleNearest(uint slot, uint pair, vec2 uv) { return sampleNearestAny(slot, pair, uv); }
vec4 sampleLinearGrad(uint slot, uint pair, vec2 uv, vec2 gx, vec2 gy) {
    return sampleLinearGradAny(slot, pair, uv, gx, gy);
}
uint tmemByte(uint slot, uint a) { return readTMEMAny(slot, a); }
#else
// Without descriptor indexing the samplers are not used: each would be a sampling
// site per texture, which CPU drivers compile into very large programs. Nearest
// sampling at texel centres and the trilinear filter of mip-mapped replacements
// are computed from texel fetches instead (raster_sampling.glsl).
#define CV_FETCH_ACCESS(SUFFIX, TEX, TMEM) \
    vec4 fetchTexel##SUFFIX(uint slot, ivec2 q, int level) { return texelFetch(TEX, q, level); } \
    uint readTMEM##SUFFIX(uint slot, uint a) { return texelFetch(TMEM, int(a), 0).r; }
CV_FETCH_ACCESS(0, gTextures[0], gTMEM[0])
CV_FETCH_ACCESS(1, gTextures[1], gTMEM[1])
CV_FETCH_ACCESS(2, gTextures[2], gTMEM[2])
CV_FETCH_ACCESS(3, gTextures[3], gTMEM[3])
CV_FETCH_ACCESS(4, gTextures[4], gTMEM[4])
CV_FETCH_ACCESS(5, gTextures[5], gTMEM[5])
CV_FETCH_ACCESS(6, gTextures[6], gTMEM[6])
CV_FETCH_ACCESS(7, gTextures[7], gTMEM[7])

#define CV_BY_SLOT(CALL, ZERO) \
    switch (slot) { \
    case 0u: return CALL(0); \
    case 1u: return CALL(1); \
    case 2u: return CALL(2); \
    case 3u: return CALL(3); \
    case 4u: return CALL(4); \
    case 5u: return CALL(5); \
    case 6u: return CALL(6); \
    case 7u: return CALL(7); \
    default: return ZERO; \
    }

#define CV_FETCH(n) fetchTexel##n(slot, q, level)
#define CV_TMEM(n) readTMEM##n(slot, a)
#ifdef RASTER_SPECIALISED
// A draw state without texture LOD samples the same tiles at every pixel of a
// draw, so the texture index is the same for the whole draw (dynamically
// uniform) and may index the array itself: CPU drivers then run one access
// instead of all eight cases of the selection.
bool drawHasOneTextureIndex() {
    uint omH = rpOtherModeH;
    return (omH & (1u << 16)) == 0u;
}
#endif

vec4 fetchTexel(uint slot, ivec2 q, int level) {
#ifdef RASTER_SPECIALISED
    if (drawHasOneTextureIndex()) {
        vec4 texel = texelFetch(gTextures[min(slot, 7u)], q, level);
        return slot < 8u ? texel : vec4(0.0);
    }
#endif
    CV_BY_SLOT(CV_FETCH, vec4(0.0))
}
uint tmemByte(uint slot, uint a) { CV_BY_SLOT(CV_TMEM, 0u) }
#endif
