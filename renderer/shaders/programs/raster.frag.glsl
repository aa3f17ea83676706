// The pixel stage of every raster pipeline: the RDP's pixel pipeline for one draw
// state. Order: front faces, shade colour, noise, depth range, decal depth, texture
// coordinates and level of detail, the two texels, combiner and alpha compare,
// coverage, blender, and the two outputs the dual-source blend turns into the
// framebuffer colour.
// Variants: RASTER_MULTISAMPLED (background depth has several samples),
// RASTER_BOUNDLESS (texture arrays indexed by any value), RASTER_SPECIALISED
// (draw state from specialisation constants), RASTER_NO_FLAT_COLOR (no flat input).
#include "raster_common.glsl"
#include "raster_textures.glsl"
#include "raster_sampling.glsl"
#include "raster_combiner.glsl"
#include "raster_blender.glsl"

layout(location = 0) in vec2 vertexUV;
layout(location = 1) in vec4 vertexSmoothColor;
#ifndef RASTER_NO_FLAT_COLOR
layout(location = 2) flat in vec4 vertexFlatColor;
#endif

#ifdef RASTER_MULTISAMPLED
layout(set = 3, binding = 2) uniform texture2DMS gBackgroundDepth;
#else
layout(set = 3, binding = 2) uniform texture2D gBackgroundDepth;
#endif

layout(location = 0, index = 0) out vec4 pixelColor;
layout(location = 0, index = 1) out vec4 pixelAlpha;

// No loops here or in the decal test below: a loop inside a region that a draw
// state removes would outlive the region in a specialised module (its header is
// still named by its back edge).
float backgroundDepth(ivec2 p, uint flags) {
#ifdef RASTER_MULTISAMPLED
    int n = 1 << int(bitsOf(flags, 30u, 2u));
    float sum = texelFetch(gBackgroundDepth, p, 0).r;
    if (n > 1) sum += texelFetch(gBackgroundDepth, p, 1).r;
    if (n > 2) {
        sum += texelFetch(gBackgroundDepth, p, 2).r;
        sum += texelFetch(gBackgroundDepth, p, 3).r;
    }
    if (n > 4) {
        sum += texelFetch(gBackgroundDepth, p, 4).r;
        sum += texelFetch(gBackgroundDepth, p, 5).r;
        sum += texelFetch(gBackgroundDepth, p, 6).r;
        sum += texelFetch(gBackgroundDepth, p, 7).r;
    }
    return sum / float(n);
#else
    return texelFetch(gBackgroundDepth, p, 0).r;
#endif
}

// The level-of-detail fraction and the two tile offsets of the draw.
void levelOfDetail(RenderParams rp, RenderIndices ri, uint instanceIndex, vec2 dx, vec2 dy, float lodScale,
                   out float fraction, out int o0, out int o1) {
    int n = int(ri.rdpTileCount) - 1;
    if (!bitOf(rp.omH, 16u)) {
        fraction = 1.0;
        o0 = 0;
        o1 = 1;
        return;
    }
    // A draw without tiles (n = -1) would clamp into an empty range and read the
    // tiles of other draws: it reads its own first tile index instead.
    n = max(n, 0);
    bool sharpen = bitOf(rp.omH, 17u);
    bool detail = bitOf(rp.omH, 18u);
    float lod = max(max(abs(dx.x), abs(dx.y)), max(abs(dy.x), abs(dy.y))) * lodScale;
    if (sharpen || detail) lod = max(lod, rdpParamsFloat(instanceIndex, kPrimLOD + 1u));
    int level = int(floor(log2(max(lod, 1e-30))));
    float frac = lod / exp2(float(max(level, 0))) - 1.0;
    if (sharpen && lod < 1.0) frac = lod - 1.0;
    int tile;
    if (detail) {
        tile = level + 1;
        if (frac < 0.0) frac = lod;
    } else {
        tile = level;
        if (level >= n) frac = 1.0;
    }
    if (sharpen || detail) {
        tile = max(tile, 0);
    } else {
        frac = max(frac, 0.0);
    }
    fraction = frac;
    o0 = clamp(tile, 0, n);
    o1 = clamp(tile + 1, 0, n);
}

void main() {
    // Every derivative first, while all pixels of the quad still run.
    vec2 dx = dFdx(vertexUV);
    vec2 dy = dFdy(vertexUV);
    float depthSlope = abs(dFdx(gl_FragCoord.z)) + abs(dFdy(gl_FragCoord.z));

    RenderIndices ri = readRenderIndices(gConstants.renderIndex);
    // The fields read at every pixel from the draw's constants (the same values).
    ri.instanceIndex = gConstants.instanceIndex;
    ri.rdpTileIndex = gConstants.rdpTileIndex;
    ri.rdpTileCount = gConstants.rdpTileCount;
    uint instanceIndex = ri.instanceIndex;
    RenderParams rp = readRenderParams(instanceIndex);
    uint cycleType = cycleTypeOf(rp);
    float maxValue = bitOf(rp.flags, 29u) ? 65535.0 : 255.0;

#ifndef RASTER_SPECIALISED
    if (cycleType != kCycleCopy && bitOf(rp.flags, 2u) && gl_FrontFacing) discard;
#endif

#ifdef RASTER_NO_FLAT_COLOR
    vec4 flatColor = vertexSmoothColor;
#else
    vec4 flatColor = vertexFlatColor;
#endif
    vec4 shade = bitOf(rp.flags, 3u) ? vertexSmoothColor : vec4(flatColor.rgb, vertexSmoothColor.a);

    uvec2 pixel = uvec2(floor(gl_FragCoord.xy));
    uint seed = initRand(FrParams.frameCount, instanceIndex * pixel.y * pixel.x, 16u);
    uint s1 = nextRand(seed);
    uint s2 = nextRand(s1);
    float noise = randomUnit(s1);
    float ditherThreshold = randomUnit(s2);

    float z = gl_FragCoord.z;
    float limit = (!bitOf(rp.flags, 0u) && !bitOf(rp.omL, 2u)) ? 511.0 / 512.0 : 1.0;
    if (bitOf(rp.flags, 1u)) {
        if (z > limit) discard;
    } else if (z < 0.0 || z > limit) {
        discard;
    }

    if (bitsOf(rp.omL, 10u, 2u) == 3u) {
        float b = backgroundDepth(ivec2(pixel), rp.flags);
        float t = bitOf(rp.omL, 2u) ? rdpParamsFloat(instanceIndex, kPrimDepth + 1u)
                                    : depthSlope * FbParams.resolutionScale.y;
        uint v = uint(roundEven(clamp(b, 0.0, 1.0) * 262143.0));
        // The leading ones of bits 17, 16 and 15, at most three.
        uint e = (v & 0x20000u) == 0u ? 0u : (v & 0x10000u) == 0u ? 1u : (v & 0x8000u) == 0u ? 2u : 3u;
        float zc = bitOf(rp.flags, 1u) ? max(z, 0.0) : z;
        if (abs(zc - b) > max(0.0005 / float(1u << e), t)) discard;
    }

    vec2 aligned = vertexUV;
    if (!bitOf(rp.flags, 27u)) {
        float scale = FbParams.resolutionScale.y;
        vec2 a = vec2(fremf(float(pixel.x) + FbParams.horizontalMisalignment, scale), fremf(float(pixel.y), scale));
        aligned = vertexUV - vec2(a.x * dx.x, a.y * dy.y);
    }
    float lodScale = bitOf(rp.flags, 28u) ? 1.0 : FbParams.resolutionScale.y;

    float lodFraction;
    int o0, o1;
    levelOfDetail(rp, ri, instanceIndex, dx, dy, lodScale, lodFraction, o0, o1);

    SamplingInput si;
    si.rp = rp;
    si.uv = vertexUV;
    si.alignedUV = aligned;
    si.dx = dx;
    si.dy = dy;
    si.maxValue = maxValue;
    vec4 texel0 = vec4(0.0, 0.0, 0.0, 1.0);
    vec4 texel1 = vec4(0.0, 0.0, 0.0, 1.0);
    // One sampling site for both slots keeps the program small. The loop runs over
    // the slots the state samples only: CPU drivers run a skipped slot's whole
    // sampling with its pixels masked off (and address arrays indexed by the loop
    // lane by lane, so the texels are two variables).
    uint firstSlot = bitOf(rp.flags, 17u) ? 0u : 1u;
    uint endSlot = bitOf(rp.flags, 18u) ? 2u : 1u;
    [[dont_unroll]] for (uint slot = firstSlot; slot < endSlot; slot++) {
        int offset = (slot == 0u || cycleType == kCycleOne) ? o0 : o1;
        vec4 texel = sampleTile(slot, ri.rdpTileIndex + uint(offset), si);
        texel0 = slot == 0u ? texel : texel0;
        texel1 = slot == 1u ? texel : texel1;
    }

    CombinerInputs ci;
    ci.combined = vec4(0.0);
    ci.texel0 = texel0;
    ci.texel1 = texel1;
    ci.prim = rdpParamsVec4(instanceIndex, kPrimColor);
    ci.shade = shade;
    ci.env = rdpParamsVec4(instanceIndex, kEnvColor);
    ci.keyCenter = vec3(rdpParamsFloat(instanceIndex, kKeyCenter), rdpParamsFloat(instanceIndex, kKeyCenter + 1u),
                        rdpParamsFloat(instanceIndex, kKeyCenter + 2u));
    ci.keyScale = vec3(rdpParamsFloat(instanceIndex, kKeyScale), rdpParamsFloat(instanceIndex, kKeyScale + 1u),
                       rdpParamsFloat(instanceIndex, kKeyScale + 2u));
    ci.noise = noise;
    ci.lodFraction = lodFraction;
    ci.primLODFraction = rdpParamsFloat(instanceIndex, kPrimLOD);
    ci.k4 = float(int(instanceRDPParams.words[instanceIndex * kRDPParamsWords + kConvertK + 4u])) / 255.0;
    ci.k5 = float(int(instanceRDPParams.words[instanceIndex * kRDPParamsWords + kConvertK + 5u])) / 255.0;
    vec4 combined;
    float compareAlpha;
    runCombiner(rp, ci, combined, compareAlpha);
    uint alphaCompare = bitsOf(rp.omL, 0u, 2u);
    vec4 blendColor = rdpParamsVec4(instanceIndex, kBlendColor);
    if (alphaCompare == 1u && compareAlpha < blendColor.a) discard;
    if (alphaCompare == 3u && compareAlpha < ditherThreshold) discard;

    float cvg = (8.0 / maxValue) * (bitOf(rp.omL, 12u) ? combined.a : 1.0);
    if (cvg < 1.0 / maxValue) discard;

    BlenderInputs bi;
    bi.combined = combined;
    bi.shadeAlpha = shade.a;
    bi.blendColor = blendColor;
    bi.fogColor = rdpParamsVec4(instanceIndex, kFogColor);
    vec3 color;
    float factor;
    runBlender(rp, bi, color, factor);
    bool memory = cycleType != kCycleCopy && blenderMemory(rp);

    pixelAlpha = memory ? vec4(1.0, 1.0, 1.0, factor) : vec4(1.0);
    uint destination = bitsOf(rp.omL, 8u, 2u);
    float alpha;
    if (destination == 3u) {
        alpha = 0.0;
    } else if (destination == 2u) {
        alpha = 7.0 / maxValue;
    } else if (destination == 0u) {
        alpha = min(cvg, 7.0 / maxValue);
    } else {
        alpha = cvg;
    }
    vec4 outColor = vec4(color, alpha);
    if (ri.highlightColor != 0u) {
        uint hc = ri.highlightColor;
        vec4 h = vec4(float((hc >> 24) & 255u), float((hc >> 16) & 255u), float((hc >> 8) & 255u),
                      float(hc & 255u)) / 255.0;
        outColor += (h - outColor) * h.a;
    }
#ifndef RASTER_SPECIALISED
    if (FrParams.viewUbershaders != 0u) outColor.rgb = (outColor.rgb + vec3(1.0, 0.0, 0.0)) * 0.5;
#endif
    pixelColor = outColor;
}
