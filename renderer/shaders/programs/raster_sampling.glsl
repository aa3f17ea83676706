// The texel fetch of one RDP tile: shift, upper-left offset, clamp, mirror and
// mask, point, three-point, average and bilinear filters, mip levels of
// replacements, and raw TMEM decoding. Needs raster_textures.glsl.
#include "floor_mod.glsl"
#include "tmem_texel.glsl"

struct RDPTile {
    uint fmt, siz, stride, address, palette;
    int masks, maskt;
    float shifts, shiftt, uls, ult, lrs, lrt;
    uint cms, cmt, nativeSampler;
};

struct GPUTile {
    vec2 ulScale;
    vec2 tcScale;
    uvec2 texelShift;
    uvec2 texelMask;
    uint textureIndex;
    vec3 textureDimensions;
    uint flags;
};

RDPTile readRDPTile(uint t) {
    uint b = t * kRDPTileWords;
    RDPTile r;
    r.fmt = RDPTiles.words[b];
    r.siz = RDPTiles.words[b + 1u];
    r.stride = RDPTiles.words[b + 2u];
    r.address = RDPTiles.words[b + 3u];
    r.palette = RDPTiles.words[b + 4u];
    r.masks = int(RDPTiles.words[b + 5u]);
    r.maskt = int(RDPTiles.words[b + 6u]);
    r.shifts = uintBitsToFloat(RDPTiles.words[b + 7u]);
    r.shiftt = uintBitsToFloat(RDPTiles.words[b + 8u]);
    r.uls = uintBitsToFloat(RDPTiles.words[b + 9u]);
    r.ult = uintBitsToFloat(RDPTiles.words[b + 10u]);
    r.lrs = uintBitsToFloat(RDPTiles.words[b + 11u]);
    r.lrt = uintBitsToFloat(RDPTiles.words[b + 12u]);
    r.cms = RDPTiles.words[b + 13u];
    r.cmt = RDPTiles.words[b + 14u];
    r.nativeSampler = RDPTiles.words[b + 15u];
    return r;
}

GPUTile readGPUTile(uint t) {
    uint b = t * kGPUTileWords;
    GPUTile g;
    g.ulScale = vec2(uintBitsToFloat(GPUTiles.words[b]), uintBitsToFloat(GPUTiles.words[b + 1u]));
    g.tcScale = vec2(uintBitsToFloat(GPUTiles.words[b + 2u]), uintBitsToFloat(GPUTiles.words[b + 3u]));
    g.texelShift = uvec2(GPUTiles.words[b + 4u], GPUTiles.words[b + 5u]);
    g.texelMask = uvec2(GPUTiles.words[b + 6u], GPUTiles.words[b + 7u]);
    g.textureIndex = GPUTiles.words[b + 8u];
    g.textureDimensions = vec3(uintBitsToFloat(GPUTiles.words[b + 9u]), uintBitsToFloat(GPUTiles.words[b + 10u]),
                               uintBitsToFloat(GPUTiles.words[b + 11u]));
    g.flags = GPUTiles.words[b + 12u];
    return g;
}

const uint kGPUTileAlphaBit = 1u;
const uint kGPUTileFreeCoordinate = 2u;
const uint kGPUTileRawTMEM = 8u;
const uint kGPUTileMipmaps = 16u;
const uint kGPUTileHalfTexel = 32u;

// What the sampling of one pixel needs besides the tile.
struct SamplingInput {
    RenderParams rp;
    vec2 uv;          // the interpolated coordinate
    vec2 alignedUV;   // the coordinate at the native pixel's first target pixel
    vec2 dx, dy;      // screen-space derivatives of the coordinate
    float maxValue;
};

int clampTap(int p, uint cm, float sL, float ul, float lr) {
    if ((cm & 2u) != 0u) {
        float bound = roundEven(sL * lr) * 0.25 - roundEven(sL * ul) * 0.25 + roundEven(sL - 1.0);
        p = int(clamp(float(p), 0.0, bound));
    }
    return p;
}

int maskTap(int p, uint cm, int mask, float sL) {
    int m = int(roundEven(float(mask) * sL));
    if (m <= 0) return p;
    int period = 2 * m;
    bool mirrored = (cm & 1u) != 0u && floorMod(p, period) >= m;
    int wrapped = floorMod(p, m);
    return mirrored ? (m - 1) - wrapped : wrapped;
}

// The (S, T) modes of a native sampler number: 0 wrap, 1 mirror, 2 clamp.
uvec2 samplerModes(uint pair) {
    if (pair < 1u || pair > 9u) return uvec2(2u);
    return uvec2((pair - 1u) / 3u, (pair - 1u) % 3u);
}

// A sampler's addressing of an integer texel coordinate.
int addressTexel(int v, int size, uint mode) {
    if (mode == 0u) return floorMod(v, size);
    if (mode == 1u) {
        int period = floorMod(v, 2 * size);
        return period < size ? period : 2 * size - 1 - period;
    }
    return clamp(v, 0, size - 1);
}

#ifndef RASTER_BOUNDLESS
// The linear sampler of a pair with explicit gradients, from texel fetches: the
// level from the larger gradient, bilinear taps at two levels, blended.
vec4 sampleLinearGrad(uint slot, uint pair, vec2 uv, vec2 gx, vec2 gy, vec3 dims) {
    uvec2 modes = samplerModes(pair);
    int levels = max(int(dims.z), 1);
    float rho = max(length(gx * dims.xy), length(gy * dims.xy));
    float lod = clamp(log2(max(rho, 1e-30)), 0.0, float(levels - 1));
    int l0 = int(floor(lod));
    int l1 = min(l0 + 1, levels - 1);
    vec4 sum0 = vec4(0.0), sum1 = vec4(0.0);
    [[dont_unroll]] for (int i = 0; i < 8; i++) {
        int which = i >> 2;
        int level = which == 0 ? l0 : l1;
        ivec2 size = max(ivec2(dims.xy) >> level, ivec2(1));
        vec2 p = uv * vec2(size) - 0.5;
        vec2 b = floor(p);
        vec2 f = p - b;
        ivec2 corner = ivec2((i >> 1) & 1, i & 1);
        ivec2 q = ivec2(b) + corner;
        q = ivec2(addressTexel(q.x, size.x, modes.x), addressTexel(q.y, size.y, modes.y));
        float w = (corner.x == 1 ? f.x : 1.0 - f.x) * (corner.y == 1 ? f.y : 1.0 - f.y);
        vec4 weighted = fetchTexel(slot, q, level) * w;
        sum0 = which == 0 ? sum0 + weighted : sum0;
        sum1 = which == 1 ? sum1 + weighted : sum1;
    }
    return mix(sum0, sum1, lod - floor(lod));
}
#endif

// The addressing of a tap coordinate on one axis: the tile's clamp and mask when
// emulated, otherwise the native sampler's mode (boundless arrays leave it to the
// sampler).
int addressAxis(int p, uint cm, float sL, float ul, float lr, int mask, int size, uint mode, bool emulated) {
    if (emulated) return maskTap(clampTap(p, cm, sL, ul, lr), cm, mask, sL);
#ifdef RASTER_BOUNDLESS
    return p;
#else
    return addressTexel(p, size, mode);
#endif
}

// One tap of a level at an addressed coordinate: emulated addressing (with raw TMEM
// or the decoded texture) or a native sampler's nearest texel.
vec4 tapTexel(ivec2 p, RDPTile R, GPUTile G, uint pair, int level, bool emulated, bool rawTMEM, uint tlut) {
    if (emulated) {
        uvec2 q = (uvec2(p) & G.texelMask) + G.texelShift;
        if (rawTMEM) {
            return decodeTMEMTexel(G.textureIndex, q, R.fmt, R.siz, R.address, R.stride, tlut, R.palette);
        }
        return fetchTexel(G.textureIndex, ivec2(q), level);
    }
#ifdef RASTER_BOUNDLESS
    return sampleNearest(G.textureIndex, pair, (vec2(p) + 0.5) / G.textureDimensions.xy);
#else
    return fetchTexel(G.textureIndex, p, 0);
#endif
}

vec4 filterTaps(vec4 T0, vec4 T1, vec4 T2, vec4 T3, vec2 f, bool bilinear, uint filterMode) {
    if (bilinear) {
        return mix(mix(T0, T2, f.x), mix(T1, T3, f.x), f.y);
    }
    if (filterMode == 3u && abs(f.x - 0.5) <= 1.0 / 128.0 && abs(f.y - 0.5) <= 1.0 / 128.0) {
        return (T0 + T1 + T2 + T3) * 0.25;
    }
    if (f.x + f.y < 1.0) {
        return T0 + (T2 - T0) * f.x + (T1 - T0) * f.y;
    }
    return T3 + (T1 - T3) * (1.0 - f.x) + (T2 - T3) * (1.0 - f.y);
}

vec4 sampleLevel(vec2 c, int level, RDPTile R, GPUTile G, uint cms, uint cmt, uint pair, bool emulated,
                 bool rawTMEM, bool fourTaps, bool bilinear, uint filterMode, uint tlut) {
    float s = exp2(float(level));
    vec2 cL = c / s;
    vec2 sL = G.tcScale / s;
    vec2 base = floor(cL);
    // The taps kept in four variables rather than an array indexed by the loop,
    // which CPU drivers address lane by lane.
    vec4 T0 = vec4(0.0), T1 = vec4(0.0), T2 = vec4(0.0), T3 = vec4(0.0);
    // Each axis addressed once for its one or two tap coordinates.
    ivec2 b = ivec2(base);
    uvec2 modes = samplerModes(pair);
    ivec2 size = max(ivec2(G.textureDimensions.xy), ivec2(1));
    int x0 = addressAxis(b.x, cms, sL.x, R.uls, R.lrs, R.masks, size.x, modes.x, emulated);
    int y0 = addressAxis(b.y, cmt, sL.y, R.ult, R.lrt, R.maskt, size.y, modes.y, emulated);
    int x1 = x0, y1 = y0;
    if (fourTaps) {
        x1 = addressAxis(b.x + 1, cms, sL.x, R.uls, R.lrs, R.masks, size.x, modes.x, emulated);
        y1 = addressAxis(b.y + 1, cmt, sL.y, R.ult, R.lrt, R.maskt, size.y, modes.y, emulated);
    }
    int taps = fourTaps ? 4 : 1;
    [[dont_unroll]] for (int k = 0; k < taps; k++) {
        ivec2 p = ivec2((k >> 1) == 0 ? x0 : x1, (k & 1) == 0 ? y0 : y1);
        vec4 v = tapTexel(p, R, G, pair, level, emulated, rawTMEM, tlut);
        T0 = k == 0 ? v : T0;
        T1 = k == 1 ? v : T1;
        T2 = k == 2 ? v : T2;
        T3 = k == 3 ? v : T3;
    }
    if (!fourTaps) return T0;
    return filterTaps(T0, T1, T2, T3, cL - base, bilinear, filterMode);
}

vec4 sampleTile(uint slot, uint t, SamplingInput si) {
    RenderParams rp = si.rp;
    RDPTile R = readRDPTile(t);
    GPUTile G = readGPUTile(t);
    uint cycleType = cycleTypeOf(rp);
    uint filterMode = bitsOf(rp.omH, 12u, 2u);
    bool filterOn = filterMode != 0u && cycleType != kCycleCopy;
    bool bilinear = bitOf(rp.flags, 4u);
    bool fourTaps = filterOn || bilinear;
    bool rectangle = bitOf(rp.flags, 0u);
    bool freeCoordinate = (G.flags & kGPUTileFreeCoordinate) != 0u;

    uint cms, cmt, pair;
    if (!bitOf(rp.flags, 7u)) {
        bool first = slot == 0u || cycleType == kCycleOne;
        cms = bitsOf(rp.flags, first ? 9u : 13u, 2u);
        cmt = bitsOf(rp.flags, first ? 11u : 15u, 2u);
        pair = bitsOf(rp.flags, first ? 19u : 23u, 4u);
    } else {
        cms = R.cms;
        cmt = R.cmt;
        pair = R.nativeSampler;
    }

    vec2 c = freeCoordinate ? si.uv : si.alignedUV;
    float h = (!bitOf(rp.omH, 19u) && !rectangle) ? 0.5 : 1.0;
    c = c * h * vec2(R.shifts, R.shiftt);
    if (!freeCoordinate) c = roundEven(c * 128.0) / 128.0;
    if (slot == 1u && cycleType == kCycleOne && rectangle) c.x += 1.0;
    if ((G.flags & kGPUTileHalfTexel) != 0u) c += vec2(0.5);
    c = c * G.tcScale - vec2(R.uls, R.ult) * G.ulScale * 0.25;
    if (!fourTaps && freeCoordinate) c = roundEven(c * 8.0) / 8.0;

    bool mipmaps = (G.flags & kGPUTileMipmaps) != 0u;
    if (mipmaps && pair != 0u) {
        vec2 D = G.textureDimensions.xy;
        vec2 k = D / G.tcScale;
#ifdef RASTER_BOUNDLESS
        return sampleLinearGrad(G.textureIndex, pair, c / D, si.dx / k, si.dy / k);
#else
        return sampleLinearGrad(G.textureIndex, pair, c / D, si.dx / k, si.dy / k, G.textureDimensions);
#endif
    }

    bool rawTMEM = bitOf(rp.flags, 8u) && (G.flags & kGPUTileRawTMEM) != 0u;
    bool emulated = pair == 0u || rawTMEM;
    uint tlut = rp.omH & 0xC000u;
    // Level 0 alone, or the two levels around the mip-mapped level of detail, through
    // one sampling site: a CPU driver runs both sides of a branch on the tile's flags.
    int L0 = 0, L1 = 0;
    float lambda = 0.0;
    if (mipmaps) {
        vec2 g0 = si.dx * G.tcScale;
        vec2 g1 = si.dy * G.tcScale;
        // Without any change of the coordinate the level is -inf: held to a finite range.
        lambda = clamp(0.5 * log2(max(dot(g0, g0), dot(g1, g1))) - 0.25, -64.0, 64.0);
        int top = int(G.textureDimensions.z) - 1;
        L0 = clamp(int(floor(lambda)), 0, max(top, 0));
        L1 = clamp(int(floor(lambda)) + 1, 0, max(top, 0));
    }
    vec4 r0 = vec4(0.0), r1 = vec4(0.0);
    int levelCount = mipmaps ? 2 : 1;
    [[dont_unroll]] for (int i = 0; i < levelCount; i++) {
        vec4 v = sampleLevel(c, i == 0 ? L0 : L1, R, G, cms, cmt, pair, emulated, rawTMEM, fourTaps, bilinear,
                             filterMode, tlut);
        r0 = i == 0 ? v : r0;
        r1 = i == 1 ? v : r1;
    }
    vec4 texel = mipmaps ? r0 + (r1 - r0) * (lambda - floor(lambda)) : r0;
    if ((G.flags & kGPUTileAlphaBit) != 0u) {
        int modulo = int(fremf(roundEven(texel.a * si.maxValue), 8.0));
        texel.a = (modulo & 4) != 0 ? 1.0 : 0.0;
    }
    return texel;
}
