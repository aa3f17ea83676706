/*
 * Computes on the CPU the colour, blend factor and rejection of one pixel of a draw, so that a
 * test can hold GPU output against it. shade drives the work: it runs the early rejections,
 * derives texture coordinates and level of detail, fetches texels through sampleTile, then passes
 * them to combine and the combined colour to blend. Blending stays split in two: shade yields a
 * colour with a factor, and blendOver mixes that with the target's previous colour. Nothing is
 * kept between calls; all inputs come from the Draw and the Pixel, whose mode words are unpacked
 * bit by bit with the helpers at the top.
 */
#include "tests/renderer/shaders/raster_models.h"

#include <algorithm>
#include <cmath>

#include "renderer/shaders/noise.h"

namespace rastermodel {
namespace {

// count must stay below 32, because shifting 1u by 32 is undefined. bits(0xB0, 4, 4) gives 0xB.
uint32_t bits(uint32_t word, uint32_t first, uint32_t count) { return (word >> first) & ((1u << count) - 1u); }
bool bit(uint32_t word, uint32_t index) { return ((word >> index) & 1u) != 0; }
// Selects the path through combine and blend: 1 runs two passes, 2 copies texel0 past the
// combiner, and 0 and 3 run one combiner pass, with 3 also skipping the blender's arithmetic.
uint32_t cycleOf(const VE64::RenderParams& rp) { return bits(rp.omH, 20, 2); }

// Ties go to the even neighbour (2.5 to 2, 3.5 to 4) as long as the floating-point environment
// keeps its default rounding mode.
float roundHalfEven(float x) { return std::nearbyint(x); }
// Truncates the quotient, so the result takes the sign of x: frem(-5, 3) is -2. Code that needs a
// non-negative remainder uses positiveMod instead.
float frem(float x, float y) { return x - y * std::trunc(x / y); }
// Keeps 24 bits, which a float holds exactly, so the result lies in [0, 1) and never rounds up to
// 1.
float unit(uint32_t s) { return float(s & 0xFFFFFFu) * (1.0f / 16777216.0f); }
Float4 lerp(const Float4& a, const Float4& b, float t) {
    Float4 r;
    for (int i = 0; i < 4; i++) r[i] = a[i] + (b[i] - a[i]) * t;
    return r;
}

// Both ranges below are exactly this wide, 512 steps of 1/255, so one shift by kSpan carries a
// value from one end to the other.
constexpr float kSpan = 512.0f / 255.0f;
constexpr float kNormalLow = -128.5f / 255.0f, kNormalHigh = 383.5f / 255.0f;
constexpr float kMultiplierLow = -256.0f / 255.0f, kMultiplierHigh = 256.0f / 255.0f;

// Shifts by one span at most and is not a full modulo, so values further out remain outside. In
// the normal range 400/255 becomes -112/255, which finish then clamps to 0, while -200/255 becomes
// 312/255 and ends as 1.
float wrap(float x, float lo, float hi) {
    if (x <= lo) x += kSpan;
    if (x >= hi) x -= kSpan;
    return x;
}

// Combiner inputs by field (0 A, 1 B, 2 C, 3 D) and value.
float colorInput(uint32_t value, int field, int channel, const CombinerInputs& in, const Float4& combined) {
    // Values 0 to 5 mean the same for all four fields; 6 and 7 depend on which field asks.
    switch (value) {
    case 0: return combined[channel];
    case 1: return in.texel0[channel];
    case 2: return in.texel1[channel];
    case 3: return in.prim[channel];
    case 4: return in.shade[channel];
    case 5: return in.env[channel];
    case 6: return field == 1 ? in.keyCenter[channel] : field == 2 ? in.keyScale[channel] : 1.0f;
    case 7: return field == 0 ? in.noise : field == 1 ? in.k4 : field == 2 ? combined[3] : 0.0f;
    default: break;
    }
    // C alone has a five-bit selector with meanings above 7, mostly alphas spread over the colour
    // channels. For A and B, 8 to 15 read as zero.
    if (field != 2) return 0.0f;
    switch (value) {
    case 8: return in.texel0[3];
    case 9: return in.texel1[3];
    case 10: return in.prim[3];
    case 11: return in.shade[3];
    case 12: return in.env[3];
    case 13: return in.lodFraction;
    case 14: return in.primLODFraction;
    case 15: return in.k5;
    default: return 0.0f;
    }
}

// c marks the multiplier field, where 0 and 6 select the two level-of-detail fractions instead of
// the combined alpha and one.
float alphaInput(uint32_t value, bool c, const CombinerInputs& in, const Float4& combined) {
    switch (value) {
    case 0: return c ? in.lodFraction : combined[3];
    case 1: return in.texel0[3];
    case 2: return in.texel1[3];
    case 3: return in.prim[3];
    case 4: return in.shade[3];
    case 5: return in.env[3];
    case 6: return c ? in.primLODFraction : 1.0f;
    default: return 0.0f;
    }
}

// Evaluates (A - B) * C + D, with the colour selectors in f[0..3] and the alpha selectors in
// f[4..7]. The result is neither wrapped nor clamped, since the caller picks the range that suits
// the next use.
Float4 pass(const VE64::RenderParams& rp, int set, const CombinerInputs& in, const Float4& combined) {
    const uint32_t L = rp.ccL, H = rp.ccH;
    uint32_t f[8];
    if (set == 0) {
        const uint32_t v[8] = {bits(L, 20, 4), bits(H, 28, 4), bits(L, 15, 5), bits(H, 15, 3),
                               bits(L, 12, 3), bits(H, 12, 3), bits(L, 9, 3),  bits(H, 9, 3)};
        std::copy(v, v + 8, f);
    } else {
        const uint32_t v[8] = {bits(L, 5, 4),  bits(H, 24, 4), bits(L, 0, 5),  bits(H, 6, 3),
                               bits(H, 21, 3), bits(H, 3, 3),  bits(H, 18, 3), bits(H, 0, 3)};
        std::copy(v, v + 8, f);
    }
    Float4 out;
    for (int ch = 0; ch < 3; ch++) {
        out[ch] = (colorInput(f[0], 0, ch, in, combined) - colorInput(f[1], 1, ch, in, combined)) *
                      colorInput(f[2], 2, ch, in, combined) +
                  colorInput(f[3], 3, ch, in, combined);
    }
    out[3] = (alphaInput(f[4], false, in, combined) - alphaInput(f[5], false, in, combined)) *
                 alphaInput(f[6], true, in, combined) +
             alphaInput(f[7], false, in, combined);
    return out;
}

// Wraps before clamping; the other order would turn a strongly overflowing value into 1 instead of
// 0.
Float4 finish(const Float4& v) {
    Float4 r;
    for (int i = 0; i < 4; i++) r[i] = std::clamp(wrap(v[i], kNormalLow, kNormalHigh), 0.0f, 1.0f);
    return r;
}

// Two-bit selectors of one blender cycle, which computes P * A + M * B.
struct Cycle {
    uint32_t P, A, M, B;
};
// The first cycle's fields sit two bits above the second's: P is bits 30 and 31 for cycle 0, bits
// 28 and 29 for cycle 1.
Cycle cycleSelectors(uint32_t omL, int cycle) {
    const uint32_t s = cycle == 0 ? 2 : 0;
    return {bits(omL, 28 + s, 2), bits(omL, 24 + s, 2), bits(omL, 20 + s, 2), bits(omL, 16 + s, 2)};
}

// Selector 1 is the target's colour, which is not available here, so 1.0 fills its place and the
// target's share is expressed through the blend factor. Selector 0 is the combiner output in the
// first cycle and the previous cycle's colour in the second.
void colorOf(uint32_t value, const float first[3], const BlenderInputs& in, float out[3]) {
    for (int i = 0; i < 3; i++) {
        out[i] = value == 0 ? first[i] : value == 1 ? 1.0f : value == 2 ? in.blendColor[i] : in.fogColor[i];
    }
}
float aOf(uint32_t value, const BlenderInputs& in) {
    return value == 0 ? in.combined[3] : value == 1 ? in.fogColor[3] : value == 2 ? in.shadeAlpha : 0.0f;
}
// Selectors 1 and 2 both give a weight of one.
float bOf(uint32_t value, float a) { return value == 0 ? 1.0f - a : value == 3 ? 0.0f : 1.0f; }
// True when the cycle merely forwards one input: a weight is selected as zero, or P and M are the
// same and their weights a and 1 - a add up to one.
bool passes(const Cycle& c) { return c.A == 3 || c.B == 3 || (c.P == c.M && c.B == 0); }
// True when the target's colour is selected by an input whose weight is not the constant zero.
bool fullTest(const Cycle& c) { return (c.P == 1 && c.A != 3) || (c.M == 1 && c.B != 3); }

// The sum wraps at 263/255 before the division by a + b, whose floor of 1/255 prevents dividing by
// zero. With p, m, a and b all 1 the sum 510/255 wraps to 247/255 and yields about 0.484.
void fullBlend(const float p[3], const float m[3], float a, float b, float out[3]) {
    for (int i = 0; i < 3; i++) out[i] = frem(p[i] * a + m[i] * b, 263.0f / 255.0f) / std::max(a + b, 1.0f / 255.0f);
}

// Decides whether shade keeps the factor from blend or replaces it with 1. In two-cycle mode a
// target read in either cycle counts; cycle types 2 and 3 never blend.
bool memoryOf(const VE64::RenderParams& rp) {
    const bool force = bit(rp.omL, 14);
    const Cycle c0 = cycleSelectors(rp.omL, 0), c1 = cycleSelectors(rp.omL, 1);
    switch (cycleOf(rp)) {
    case 1: return (force ? fullTest(c1) : c1.P == 1) || fullTest(c0);
    case 0: return force ? fullTest(c0) : c0.P == 1;
    default: return false;
    }
}

// Needed because % keeps the dividend's sign in C++: -1 with m = 4 gives 3. m must be positive.
int positiveMod(int a, int m) { return ((a % m) + m) % m; }

}  // namespace

// Coordinates outside the texture give transparent black instead of reading past the texel array.
Float4 Texture::at(int x, int y) const {
    if (x < 0 || y < 0 || uint32_t(x) >= width || uint32_t(y) >= height) return {0, 0, 0, 0};
    return texels[size_t(y) * width + x];
}

// compareAlpha is returned apart from combined because in two-pass mode the alpha test uses the
// first pass's alpha, not the final one.
void combine(const VE64::RenderParams& rp, const CombinerInputs& in, Float4& combined, float& compareAlpha) {
    const uint32_t cycle = cycleOf(rp);
    if (cycle == 2) {
        combined = finish(in.texel0);
        compareAlpha = combined[3];
        return;
    }
    const Float4 zero{0, 0, 0, 0};
    // A single pass uses the second selector set, the same one that ends the two-pass mode. There
    // is no earlier result yet, so the combined input reads as zero.
    const Float4 first = pass(rp, cycle == 1 ? 0 : 1, in, zero);
    compareAlpha = std::clamp(wrap(first[3], kNormalLow, kNormalHigh), 0.0f, 1.0f);
    if (cycle != 1) {
        combined = finish(first);
        return;
    }
    // These bits are the second pass's C colour selector, and zero means the first result is used
    // as multiplier. It then wraps in the symmetric range: 300/255 becomes -212/255, where the
    // normal range would leave it as it is. Alpha keeps the normal range either way.
    const bool multiplier = bits(rp.ccL, 0, 5) == 0;
    Float4 wrapped;
    for (int i = 0; i < 3; i++) {
        wrapped[i] = multiplier ? wrap(first[i], kMultiplierLow, kMultiplierHigh) : wrap(first[i], kNormalLow, kNormalHigh);
    }
    wrapped[3] = wrap(first[3], kNormalLow, kNormalHigh);
    // The second pass sees the texels exchanged: its selector for texel0 reads what was sampled as
    // texel1. The copy leaves the caller's inputs untouched.
    CombinerInputs swapped = in;
    std::swap(swapped.texel0, swapped.texel1);
    combined = finish(pass(rp, 1, swapped, wrapped));
}

// Returns color and factor such that color * factor + target * (1 - factor) is the blended pixel.
// The target itself is never read, so each path has to reduce to that form.
void blend(const VE64::RenderParams& rp, const BlenderInputs& in, float color[3], float& factor) {
    const uint32_t cycle = cycleOf(rp);
    const float* combined = in.combined.data();
    auto set = [&](const float c[3], float f) {
        std::copy(c, c + 3, color);
        factor = f;
    };
    const float black[3] = {0, 0, 0};
    if (cycle == 2) return set(combined, in.combined[3]);
    const Cycle c0 = cycleSelectors(rp.omL, 0), c1 = cycleSelectors(rp.omL, 1);
    const uint32_t approximation = bits(rp.flags, 5, 2);
    // The alpha product is what two successive blends by the same alpha leave, so 0.5 gives a
    // factor of 0.25.
    if (approximation == 1) return set(combined, in.combined[3] * in.combined[3]);
    if (approximation == 2) {
        float p[3];
        colorOf(c0.P, combined, in, p);
        return set(p, aOf(c0.A, in) * aOf(c1.A, in));
    }
    if (approximation == 3) return set(black, 0.0f);
    if (cycle == 3) return set(combined, 1.0f);
    const bool two = cycle == 1;
    const bool force = bit(rp.omL, 14);

    float c0c[3];
    float f0 = 0;
    bool passed = false;
    uint32_t r = 0;
    float p[3], m[3];
    colorOf(c0.P, combined, in, p);
    colorOf(c0.M, combined, in, m);
    // Without the force bit a single cycle does no weighting: P is the output, and P selecting the
    // target becomes factor 0.
    if (!two && !force) {
        if (c0.P == 1) {
            std::copy(black, black + 3, c0c);
            f0 = 0;
        } else {
            std::copy(p, p + 3, c0c);
            f0 = 1;
        }
    } else {
        const bool memory = c0.P == 1 || c0.M == 1;
        const float a = aOf(c0.A, in);
        if (passes(c0)) {
            // A zero weight for A leaves M; in the other forwarding cases P survives, or both are
            // equal.
            r = c0.A == 3 ? c0.M : c0.P;
            if (two || memory) {
                // In two-cycle mode the forwarded input is not resolved yet. passed and r let the
                // second cycle substitute it, which matters when r is the target's colour.
                passed = two;
                std::copy(black, black + 3, c0c);
                f0 = 0;
            } else {
                colorOf(r, combined, in, c0c);
                f0 = 1;
            }
        } else if (memory) {
            // One factor must describe both weights, so the colour that is not the target goes out
            // with its own: 1 - a if the target is P, a if the target is M.
            if (c0.P == 1) {
                std::copy(m, m + 3, c0c);
                f0 = 1 - a;
            } else {
                std::copy(p, p + 3, c0c);
                f0 = a;
            }
        } else {
            fullBlend(p, m, a, bOf(c0.B, a), c0c);
            f0 = 1;
        }
    }
    if (!two) return set(c0c, f0);

    const float* first = passed ? combined : c0c;
    // Without the force bit the second cycle also outputs just its P input.
    if (!force) {
        if (c1.P == 1) return set(c0c, 0.0f);
        float q[3];
        colorOf(c1.P, first, in, q);
        return set(q, 1.0f);
    }
    uint32_t P = c1.P, M = c1.M;
    bool memory = c1.P == 1 || c1.M == 1;
    // The second cycle's reference to the previous result becomes a reference to r. If r is 1, the
    // target first enters here, so memory has to be updated too: with c1.P = 0 and M = fog the
    // result is fog with factor 1 - a.
    if (passed) {
        if (c1.P == 0) {
            P = r;
            memory = memory || r == 1;
        } else if (c1.M == 0) {
            M = r;
            memory = memory || r == 1;
        }
    }
    const float a = aOf(c1.A, in);
    float pc[3], mc[3];
    colorOf(P, first, in, pc);
    colorOf(M, first, in, mc);
    if (passes(c1)) {
        if (memory) return set(c0c, 0.0f);
        return set(c1.A == 3 ? mc : pc, 1.0f);
    }
    if (memory) return P == 1 ? set(mc, 1 - a) : set(pc, a);
    float out[3];
    fullBlend(pc, mc, a, bOf(c1.B, a), out);
    set(out, 1.0f);
}

// Fetches and filters one texel for texture slot 0 or 1. tile is the absolute index with the
// level-of-detail offset already added, and aligned is used unless the tile's flags ask for the
// unaligned coordinate.
Float4 sampleTile(const Draw& draw, uint32_t slot, uint32_t tile, const Pixel& pixel, const float aligned[2]) {
    const VE64::RenderParams& rp = draw.rp;
    const VE64::RDPTile& R = draw.rdpTiles.at(tile);
    const VE64::GPUTile& G = draw.gpuTiles.at(tile);
    const uint32_t cycle = cycleOf(rp);
    const uint32_t filterMode = bits(rp.omH, 12, 2);
    const bool filterOn = filterMode != 0 && cycle != 2;
    const bool bilinear = bit(rp.flags, 4);
    const bool four = filterOn || bilinear;
    const bool rect = bit(rp.flags, 0);
    const bool freeCoordinate = (G.flags & 2u) != 0;
    uint32_t cms, cmt, pair;
    // Wrap modes and sampler pair come from the draw's flags, or from the tile itself when flag
    // bit 7 is set. In cycle type 0 both slots share the first slot's fields.
    if (!bit(rp.flags, 7)) {
        const bool first = slot == 0 || cycle == 0;
        cms = bits(rp.flags, first ? 9 : 13, 2);
        cmt = bits(rp.flags, first ? 11 : 15, 2);
        pair = bits(rp.flags, first ? 19 : 23, 4);
    } else {
        cms = uint32_t(R.cms);
        cmt = uint32_t(R.cmt);
        pair = R.nativeSampler;
    }
    float c[2] = {freeCoordinate ? pixel.uv[0] : aligned[0], freeCoordinate ? pixel.uv[1] : aligned[1]};
    const float h = (!bit(rp.omH, 19) && !rect) ? 0.5f : 1.0f;
    c[0] = c[0] * h * R.shifts;
    c[1] = c[1] * h * R.shiftt;
    // Snaps to 1/128 of a texel, which removes the small interpolation errors that would otherwise
    // move a coordinate across a texel edge.
    if (!freeCoordinate) {
        for (float& v : c) v = roundHalfEven(v * 128.0f) / 128.0f;
    }
    if (slot == 1 && cycle == 0 && rect) c[0] += 1.0f;
    // Added before tcScale is applied, so this is half a texel of the unscaled tile.
    if (G.flags & 32u) {
        c[0] += 0.5f;
        c[1] += 0.5f;
    }
    // uls and ult are in quarter texels: with scales of 1, uls = 8 moves the origin by 2 texels.
    c[0] = c[0] * G.tcScale[0] - R.uls * G.ulScale[0] * 0.25f;
    c[1] = c[1] * G.tcScale[1] - R.ult * G.ulScale[1] * 0.25f;
    // With a single tap, floor picks the texel, so a value just under an edge matters: 2.99 snaps
    // to 3.0 and reads texel 3 instead of 2.
    if (!four && freeCoordinate) {
        for (float& v : c) v = roundHalfEven(v * 8.0f) / 8.0f;
    }
    // raw decodes texels straight from the tile memory bytes. emulated does clamp, mirror and wrap
    // by hand; otherwise the pair number describes a sampler's addressing.
    const bool raw = bit(rp.flags, 8) && (G.flags & 8u) != 0;
    const bool emulated = pair == 0 || raw;
    const Texture& texture = draw.textures.at(G.textureIndex);
    const float base[2] = {std::floor(c[0]), std::floor(c[1])};
    Float4 taps[4];
    for (int k = 0; k < (four ? 4 : 1); k++) {
        // Tap order is (0,0), (0,1), (1,0), (1,1) as (x, y) offsets, so taps[1] is the one below
        // and taps[2] the one to the right. The filter weights further down rely on it.
        int p[2] = {int(base[0]) + (k >> 1), int(base[1]) + (k & 1)};
        if (emulated) {
            const uint32_t cm[2] = {cms, cmt};
            const float ul[2] = {R.uls, R.ult}, lr[2] = {R.lrs, R.lrt};
            const int mask[2] = {R.masks, R.maskt};
            for (int axis = 0; axis < 2; axis++) {
                const float sL = G.tcScale[axis];
                // Clamping comes before the mask, so a clamped coordinate can still be wrapped.
                // With scale 1, ul = 0 and lr = 124 the bound is texel 31; with scale 2 it is 63.
                if (cm[axis] & 2u) {
                    const float bound = roundHalfEven(sL * lr[axis]) * 0.25f - roundHalfEven(sL * ul[axis]) * 0.25f +
                                        roundHalfEven(sL - 1.0f);
                    p[axis] = int(std::clamp(float(p[axis]), 0.0f, bound));
                }
                // A mask of zero means no wrapping. For mk = 4 with mirroring, p = 5 falls in the
                // reversed half and maps to 3 - 1 = 2.
                const int mk = int(roundHalfEven(float(mask[axis]) * sL));
                if (mk > 0) {
                    const bool mirrored = (cm[axis] & 1u) && positiveMod(p[axis], 2 * mk) >= mk;
                    p[axis] = mirrored ? (mk - 1) - positiveMod(p[axis], mk) : positiveMod(p[axis], mk);
                }
            }
            // The cast to unsigned lets the bit mask also work on negative coordinates that
            // neither clamp nor wrap caught.
            const uint32_t q[2] = {(uint32_t(p[0]) & G.texelMask[0]) + G.texelShift[0],
                                   (uint32_t(p[1]) & G.texelMask[1]) + G.texelShift[1]};
            if (raw) {
                VE64::TextureDecodeCB cb{};
                cb.fmt = uint32_t(R.fmt);
                cb.siz = uint32_t(R.siz);
                cb.address = uint32_t(R.address);
                cb.stride = uint32_t(R.stride);
                // The two bits are passed in their original position, not shifted down.
                cb.tlut = rp.omH & 0xC000u;
                cb.palette = uint32_t(R.palette);
                taps[k] = shadertest::decodeTexel(draw.tmem.at(G.textureIndex).data(), cb, q[0], q[1]);
            } else {
                taps[k] = texture.at(int(q[0]), int(q[1]));
            }
        } else {
            // Native addressing with nearest samplers of pairs wrap/wrap or clamp/clamp.
            int x = p[0], y = p[1];
            // Pairs 1 to 9 encode s * 3 + t + 1 with 0 for wrap, 1 for mirror and 2 for clamp, so
            // 6 is mirror in x and clamp in y. Other values clamp both axes.
            const uint32_t s = pair >= 1 && pair <= 9 ? (pair - 1) / 3 : 2, t = pair >= 1 && pair <= 9 ? (pair - 1) % 3 : 2;
            auto address = [](int v, int size, uint32_t mode) {
                if (mode == 0) return positiveMod(v, size);
                if (mode == 1) {
                    const int period = positiveMod(v, 2 * size);
                    return period < size ? period : 2 * size - 1 - period;
                }
                return std::clamp(v, 0, size - 1);
            };
            x = address(x, int(texture.width), s);
            y = address(y, int(texture.height), t);
            taps[k] = texture.at(x, y);
        }
    }
    Float4 texel = taps[0];
    // Taps are weighted by the fraction inside the texel. The bilinear flag takes precedence over
    // the filter mode.
    if (four) {
        const float f[2] = {c[0] - base[0], c[1] - base[1]};
        if (bilinear) {
            // Interpolates in x along both rows, then in y between them.
            texel = lerp(lerp(taps[0], taps[2], f[0]), lerp(taps[1], taps[3], f[0]), f[1]);
        } else if (filterMode == 3 && std::fabs(f[0] - 0.5f) <= 1.0f / 128.0f && std::fabs(f[1] - 0.5f) <= 1.0f / 128.0f) {
            // Filter mode 3 averages all four taps when the sample lies within 1/128 of the centre
            // between them on both axes; elsewhere it uses the three-tap filter below.
            for (int i = 0; i < 4; i++) texel[i] = (taps[0][i] + taps[1][i] + taps[2][i] + taps[3][i]) * 0.25f;
        } else if (f[0] + f[1] < 1.0f) {
            // Three taps around the nearer corner: for fractions (0.25, 0.5) the weights are 0.25
            // for taps[0], 0.25 for taps[2] and 0.5 for taps[1].
            for (int i = 0; i < 4; i++) {
                texel[i] = taps[0][i] + (taps[2][i] - taps[0][i]) * f[0] + (taps[1][i] - taps[0][i]) * f[1];
            }
        } else {
            // The mirrored case starts from taps[3], and both formulas agree on the diagonal where
            // the fractions add up to 1.
            for (int i = 0; i < 4; i++) {
                texel[i] = taps[3][i] + (taps[1][i] - taps[3][i]) * (1 - f[0]) + (taps[2][i] - taps[3][i]) * (1 - f[1]);
            }
        }
    }
    // Reduces alpha to bit 2 of its stored integer: 5/255 gives 1 and 8/255 gives 0. maxValue has
    // to match the precision of the stored alpha, or the wrong bit is tested.
    if (G.flags & 1u) {
        const float maxValue = bit(rp.flags, 29) ? 65535.0f : 255.0f;
        const int modulo = int(frem(roundHalfEven(texel[3] * maxValue), 8.0f));
        texel[3] = (modulo & 4) ? 1.0f : 0.0f;
    }
    return texel;
}

// Returning {true} rejects the pixel. The rejections run before the colour work where they can;
// the alpha and coverage tests have to wait for combine.
Result shade(const Draw& draw, const Pixel& pixel) {
    Result result;
    const VE64::RenderParams& rp = draw.rp;
    const VE64::RDPParams& rdp = draw.rdp;
    const uint32_t cycle = cycleOf(rp);
    const float maxValue = bit(rp.flags, 29) ? 65535.0f : 255.0f;
    const uint32_t instance = draw.indices.instanceIndex;
    if (cycle != 2 && bit(rp.flags, 2) && pixel.frontFacing) return {true};
    Float4 shadeColor = pixel.smooth;
    // Flat shading replaces the colour channels alone; alpha stays interpolated.
    if (!bit(rp.flags, 3)) shadeColor = {pixel.flat[0], pixel.flat[1], pixel.flat[2], pixel.smooth[3]};
    // The first random value feeds the combiner's noise and the second the random alpha test, so
    // swapping them changes both results.
    const uint32_t seed = VE64::initRand(draw.frame.frameCount, instance * pixel.y * pixel.x, 16);
    const uint32_t s1 = VE64::nextRand(seed), s2 = VE64::nextRand(s1);
    const float limit = (!bit(rp.flags, 0) && !bit(rp.omL, 2)) ? 511.0f / 512.0f : 1.0f;
    const float z = pixel.z;
    // With flag bit 1 a negative depth is accepted and only the far limit rejects; the comparison
    // below then treats it as 0.
    if (bit(rp.flags, 1) ? z > limit : (z < 0 || z > limit)) return {true};
    // In this depth mode a pixel survives only close to the depth already present, within the
    // larger of t and a floor that shrinks with distance.
    if (bits(rp.omL, 10, 2) == 3) {
        const float b = pixel.backgroundDepth;
        const float t = bit(rp.omL, 2) ? rdp.primDepth[1] : pixel.depthSlope * draw.framebuffer.resolutionScale[1];
        // Depth as an 18-bit integer, whose leading ones, three at most, each halve the floor. For
        // b = 0.8 two are set, so the floor is 0.0005 / 4 = 0.000125.
        const uint32_t v = uint32_t(roundHalfEven(std::clamp(b, 0.0f, 1.0f) * 262143.0f));
        uint32_t e = 0;
        while (e < 3 && (v & (0x20000u >> e))) e++;
        const float zc = bit(rp.flags, 1) ? std::max(z, 0.0f) : z;
        if (std::fabs(zc - b) > std::max(0.0005f / float(1u << e), t)) return {true};
    }
    float aligned[2] = {pixel.uv[0], pixel.uv[1]};
    // Moves the coordinate back to the start of its block of scaled pixels, so the whole block
    // samples the same place. At scale 2 without misalignment, x = 5 steps back by one pixel's dx.
    if (!bit(rp.flags, 27)) {
        const float scale = draw.framebuffer.resolutionScale[1];
        const float ax = frem(float(pixel.x) + draw.framebuffer.horizontalMisalignment, scale);
        const float ay = frem(float(pixel.y), scale);
        aligned[0] -= ax * pixel.dx[0];
        aligned[1] -= ay * pixel.dy[1];
    }
    // Level of detail.
    float lodFraction = 1.0f;
    // Tile offsets for the two slots, used as they are when level of detail is off.
    int o0 = 0, o1 = 1;
    if (bit(rp.omH, 16)) {
        const int n = std::max(int(draw.indices.rdpTileCount) - 1, 0);
        const bool sharpen = bit(rp.omH, 17), detail = bit(rp.omH, 18);
        const float lodScale = bit(rp.flags, 28) ? 1.0f : draw.framebuffer.resolutionScale[1];
        float lod = std::max(std::max(std::fabs(pixel.dx[0]), std::fabs(pixel.dx[1])),
                             std::max(std::fabs(pixel.dy[0]), std::fabs(pixel.dy[1]))) * lodScale;
        if (sharpen || detail) lod = std::max(lod, rdp.primLOD[1]);
        // The lower bound keeps log2 finite for constant coordinates. With lod = 3 and neither
        // sharpen nor detail, level is 1 and frac is 3 / 2 - 1 = 0.5, blending tiles 1 and 2 if
        // they exist.
        const int level = int(std::floor(std::log2(std::max(lod, 1e-30f))));
        float frac = lod / std::exp2(float(std::max(level, 0))) - 1.0f;
        if (sharpen && lod < 1.0f) frac = lod - 1.0f;
        int tile;
        // Detail shifts the tiles up by one so that tile 0 serves magnification: lod = 0.5 gives
        // level -1, tile 0 and a fraction of 0.5.
        if (detail) {
            tile = level + 1;
            if (frac < 0) frac = lod;
        } else {
            tile = level;
            if (level >= n) frac = 1.0f;
        }
        // Sharpen can leave the fraction negative, which extrapolates away from tile 1. Without
        // either mode a magnified pixel has tile -1, and both offsets clamp to 0.
        if (sharpen || detail) {
            tile = std::max(tile, 0);
        } else {
            frac = std::max(frac, 0.0f);
        }
        lodFraction = frac;
        o0 = std::clamp(tile, 0, n);
        o1 = std::clamp(tile + 1, 0, n);
    }
    CombinerInputs in;
    const uint32_t first = draw.indices.rdpTileIndex;
    if (bit(rp.flags, 17)) in.texel0 = sampleTile(draw, 0, first + o0, pixel, aligned);
    // With cycle type 0 the second slot reads the same tile as the first.
    if (bit(rp.flags, 18)) in.texel1 = sampleTile(draw, 1, first + (cycle == 0 ? o0 : o1), pixel, aligned);
    std::copy(rdp.primColor, rdp.primColor + 4, in.prim.begin());
    std::copy(rdp.envColor, rdp.envColor + 4, in.env.begin());
    in.shade = shadeColor;
    std::copy(rdp.keyCenter, rdp.keyCenter + 3, in.keyCenter);
    std::copy(rdp.keyScale, rdp.keyScale + 3, in.keyScale);
    in.noise = unit(s1);
    in.lodFraction = lodFraction;
    in.primLODFraction = rdp.primLOD[0];
    in.k4 = float(rdp.convertK[4]) / 255.0f;
    in.k5 = float(rdp.convertK[5]) / 255.0f;
    Float4 combined;
    float compareAlpha;
    combine(rp, in, combined, compareAlpha);
    // Mode 1 compares with the blend colour's alpha and mode 3 with a random threshold; equality
    // passes in both. The other modes do not test.
    const uint32_t compare = bits(rp.omL, 0, 2);
    if (compare == 1 && compareAlpha < rdp.blendColor[3]) return {true};
    if (compare == 3 && compareAlpha < unit(s2)) return {true};
    // Coverage counts in eighths, a full pixel being 8 steps, optionally scaled by alpha. An alpha
    // of 0.1 leaves 0.8 of a step and rejects the pixel.
    const float cvg = (8.0f / maxValue) * (bit(rp.omL, 12) ? combined[3] : 1.0f);
    if (cvg < 1.0f / maxValue) return {true};
    BlenderInputs bi;
    bi.combined = combined;
    bi.shadeAlpha = shadeColor[3];
    std::copy(rdp.blendColor, rdp.blendColor + 4, bi.blendColor.begin());
    std::copy(rdp.fogColor, rdp.fogColor + 4, bi.fogColor.begin());
    float color[3];
    float factor;
    blend(rp, bi, color, factor);
    const bool memory = cycle != 2 && memoryOf(rp);
    // A factor of 1 makes blendOver ignore the target when the blender mode does not read it.
    result.factor = memory ? factor : 1.0f;
    const uint32_t destination = bits(rp.omL, 8, 2);
    // Stored alpha carries coverage: full coverage of 8 steps is capped to 7 for destination 0 and
    // kept for destination 1.
    const float alpha = destination == 3   ? 0.0f
                        : destination == 2 ? 7.0f / maxValue
                        : destination == 0 ? std::min(cvg, 7.0f / maxValue)
                                           : cvg;
    result.color = {color[0], color[1], color[2], alpha};
    // Red sits in the top byte and alpha in the lowest. Alpha sets the strength and is itself
    // mixed in, while the blend factor stays unchanged.
    if (draw.indices.highlightColor != 0) {
        const uint32_t hc = draw.indices.highlightColor;
        const Float4 h{float((hc >> 24) & 255u) / 255.0f, float((hc >> 16) & 255u) / 255.0f,
                       float((hc >> 8) & 255u) / 255.0f, float(hc & 255u) / 255.0f};
        for (int i = 0; i < 4; i++) result.color[i] += (h[i] - result.color[i]) * h[3];
    }
    if (draw.frame.viewUbershaders != 0) {
        result.color[0] = (result.color[0] + 1.0f) * 0.5f;
        result.color[1] *= 0.5f;
        result.color[2] *= 0.5f;
    }
    return result;
}

Float4 blendOver(const Result& result, const Float4& memory) {
    Float4 out;
    for (int i = 0; i < 3; i++) out[i] = result.color[i] * result.factor + memory[i] * (1.0f - result.factor);
    out[3] = result.color[3];
    return out;
}

}  // namespace rastermodel
