// The uber raster pipelines on the GPU against the CPU model of the RDP's pixel
// pipeline: a table of draw states (combiner, alpha compare, texture addressing and
// filters, raw TMEM, blender with memory blends, coverage, decal depth, noise), each
// drawn over a 64x64 target and compared pixel by pixel.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "renderer/shaders/multisampling.h"
#include "renderer/shaders/noise.h"
#include "renderer/shaders/raster_shader.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "tests/renderer/shaders/raster_fixture.h"

namespace rastertest {
namespace {

using rastermodel::Draw;
using shadertest::Float4;

// Raw selector numbers for one cycle of (A - B) * C + D, the colour inputs first and then the
// alpha inputs. The same number means different inputs in different positions, so a value can't be
// moved from one column to another.
struct Fields {
    uint32_t cA, cB, cC, cD, aA, aB, aC, aD;
};

// Writes one set of eight selectors and leaves the other set as it is, so the two sets can be
// written in either order. One-cycle draws read set 1; two-cycle draws run set 0 and then set 1.
void setCombiner(VE64::RenderParams& rp, int set, const Fields& f) {
    auto put = [](uint32_t& word, uint32_t value, uint32_t first, uint32_t count) {
        // For first = 28 and count = 4 the mask is 0xF0000000. A value too wide for its field
        // loses its upper bits here and doesn't spill into the neighbouring selector.
        const uint32_t mask = ((1u << count) - 1u) << first;
        word = (word & ~mask) | ((value << first) & mask);
    };
    if (set == 0) {
        // The inputs of a set are split between the two words and differ in width: colour A and B
        // take 4 bits, C takes 5 and D takes 3, while each alpha input takes 3.
        put(rp.ccL, f.cA, 20, 4), put(rp.ccH, f.cB, 28, 4), put(rp.ccL, f.cC, 15, 5), put(rp.ccH, f.cD, 15, 3);
        put(rp.ccL, f.aA, 12, 3), put(rp.ccH, f.aB, 12, 3), put(rp.ccL, f.aC, 9, 3), put(rp.ccH, f.aD, 9, 3);
    } else {
        // Set 1 isn't set 0 moved by a constant: all four of its alpha inputs lie in ccH, while
        // set 0 keeps alpha A and C in ccL.
        put(rp.ccL, f.cA, 5, 4), put(rp.ccH, f.cB, 24, 4), put(rp.ccL, f.cC, 0, 5), put(rp.ccH, f.cD, 6, 3);
        put(rp.ccH, f.aA, 21, 3), put(rp.ccH, f.aB, 3, 3), put(rp.ccH, f.aC, 18, 3), put(rp.ccH, f.aD, 0, 3);
    }
}

// Blender selectors P, A, M, B of cycles 0 and 1.
void setBlender(VE64::RenderParams& rp, uint32_t P0, uint32_t A0, uint32_t M0, uint32_t B0, uint32_t P1, uint32_t A1,
                uint32_t M1, uint32_t B1) {
    // The lower 16 bits of omL are kept because they hold alpha compare, depth, coverage and force
    // blend. The selectors aren't masked, so each must be 0 to 3. The base draw's 0, 0, 1, 1 in
    // both cycles gives 0x00550000 in the upper half.
    rp.omL = (rp.omL & 0xFFFFu) | P0 << 30 | A0 << 26 | M0 << 22 | B0 << 18 | P1 << 28 | A1 << 24 | M1 << 20 |
             B1 << 16;
}

// Cycle type is 0 for one-cycle, 1 for two-cycle, 2 for copy and 3 for fill. It isn't masked, so a
// larger number would change the bits above the field.
void setCycle(VE64::RenderParams& rp, uint32_t cycle) { rp.omH = (rp.omH & ~(3u << 20)) | cycle << 20; }

// Replaces a field whole, where an OR would mix the new value with the one the base draw already
// set. Writing 3 at bit 10 with 2 bits sets 0xC00 and touches nothing else.
void setField(uint32_t& word, uint32_t value, uint32_t first, uint32_t count) {
    const uint32_t mask = ((1u << count) - 1u) << first;
    word = (word & ~mask) | ((value << first) & mask);
}

// (texel 0 - 0) * shade + 0 for colour and alpha alike; 15 and 7 are the zero inputs of their
// positions.
constexpr Fields kTexelTimesShade{1, 15, 4, 7, 1, 7, 4, 7};
// (0 - 0) * 0 + combined: as the second cycle it hands on the first cycle's result, so the case
// tests cycle 0 or the blender alone.
constexpr Fields kCombinedOnly{15, 15, 31, 0, 7, 7, 7, 0};

// The same seed gives the same texture, so a failing pixel can be reproduced. Different seeds give
// the tiles different contents, which makes a read from the wrong tile visible.
rastermodel::Texture randomTexture(uint32_t width, uint32_t height, uint32_t seed) {
    rastermodel::Texture t;
    t.width = width;
    t.height = height;
    uint32_t s = seed;
    for (uint32_t i = 0; i < width * height; i++) {
        Float4 texel;
        for (float& c : texel) {
            s = VE64::nextRand(s);
            // The top byte of each random number is used, so a channel is an exact multiple of
            // 1/255 and loses nothing when held in 8 bits.
            c = float((s >> 24) & 255u) / 255.0f;
        }
        t.texels.push_back(texel);
    }
    return t;
}

// A square tile of 16-bit texels, hence a stride of two bytes per texel. No mask, mirror or clamp
// is set here; the addressing cases add them.
VE64::RDPTile tileOf(uint32_t size) {
    VE64::RDPTile tile;
    tile.fmt = 0;
    tile.siz = 2;
    tile.stride = int32_t(size * 2);
    tile.shifts = tile.shiftt = 1.0f;
    // Tile edges are in quarter texels and name the last texel inside: a size of 16 gives 15 * 4 =
    // 60.
    tile.lrs = tile.lrt = float((size - 1) * 4);
    return tile;
}

// A neutral tile: unit scales and an all-ones texel mask leave the coordinate unchanged, and the
// zeroed flags ask for no special sampling. The third dimension of 1 is the single level the
// mip-map test relies on.
VE64::GPUTile gpuTileOf(uint32_t textureIndex, uint32_t size) {
    VE64::GPUTile tile{};
    tile.ulScale[0] = tile.ulScale[1] = 1.0f;
    tile.tcScale[0] = tile.tcScale[1] = 1.0f;
    tile.texelMask[0] = tile.texelMask[1] = 0xFFFFFFFFu;
    tile.textureIndex = textureIndex;
    tile.textureDimensions[0] = tile.textureDimensions[1] = float(size);
    tile.textureDimensions[2] = 1.0f;
    return tile;
}

// One-cycle, texel 0 times shade blended over memory by its alpha (force blend),
// coverage wrap, a rectangle reading 16x16 tiles with emulated addressing.
Draw baseDraw() {
    Draw d;
    // Bit 0 marks a rectangle, bit 3 interpolated shade, and bits 17 and 18 say that texels 0 and
    // 1 are sampled. A case that turns the draw into a triangle must also clear Scene::rectangle,
    // or state and geometry disagree.
    d.rp.flags = 1u | (1u << 3) | (1u << 17) | (1u << 18);
    setCycle(d.rp, 0);
    setCombiner(d.rp, 1, kTexelTimesShade);
    // One-cycle mode ignores set 0, but cases that switch to two cycles and write only set 1 still
    // need a meaningful first cycle.
    setCombiner(d.rp, 0, kTexelTimesShade);
    setBlender(d.rp, 0, 0, 1, 1, 0, 0, 1, 1);
    // Coverage destination 1 is wrap. Its low bit, bit 8 of omL, is also what makes expectModel
    // add the target's alpha to the result.
    setField(d.rp.omL, 1, 8, 2);
    // Bit 14 is force blend; cases that want an opaque draw clear it.
    d.rp.omL |= 1u << 14;
    d.textures = {randomTexture(16, 16, 7), randomTexture(16, 16, 99), randomTexture(16, 16, 1234)};
    d.rdpTiles = {tileOf(16), tileOf(16), tileOf(16)};
    d.gpuTiles = {gpuTileOf(0, 16), gpuTileOf(1, 16), gpuTileOf(2, 16)};
    // Three tiles are filled in but only two are declared; the LOD cases raise the count to 3 when
    // they need the last one.
    d.indices.rdpTileCount = 2;
    const float prim[4] = {0.9f, 0.6f, 0.3f, 0.8f}, env[4] = {0.2f, 0.4f, 0.6f, 0.5f};
    // The four constant colours differ in every colour channel, so a selector that picks the wrong
    // constant changes the pixel.
    const float fog[4] = {0.1f, 0.8f, 0.3f, 0.7f}, blend[4] = {0.7f, 0.2f, 0.9f, 0.5f};
    std::copy(prim, prim + 4, d.rdp.primColor);
    std::copy(env, env + 4, d.rdp.envColor);
    std::copy(fog, fog + 4, d.rdp.fogColor);
    std::copy(blend, blend + 4, d.rdp.blendColor);
    d.rdp.primLOD[0] = 0.375f;
    d.rdp.keyCenter[0] = 0.25f, d.rdp.keyCenter[1] = 0.5f, d.rdp.keyCenter[2] = 0.75f;
    d.rdp.keyScale[0] = d.rdp.keyScale[1] = d.rdp.keyScale[2] = 1.0f;
    d.rdp.convertK[4] = 64;
    d.rdp.convertK[5] = 128;
    d.frame.frameCount = 17;
    return d;
}

// Colour and texture coordinates are linear in x and y, so the model can work out a pixel's inputs
// without rasterising. Memory, depth and the rectangle flag keep the defaults of Scene.
Scene baseScene() {
    Scene s;
    s.colorOrigin = {0.2f, 0.3f, 0.4f, 1.0f};
    // Alpha falls along both axes, from 1.0 at the origin to about 0.12 in the far corner (1 - 63
    // * 0.01 - 63 * 0.004), so one draw runs through a wide range of blend weights.
    s.colorPerX = {0.012f, 0.0f, -0.004f, -0.01f};
    s.colorPerY = {0.0f, 0.012f, 0.004f, -0.004f};
    // A quarter texel per pixel: the 64 pixels of a row cross the 16 texels of the tile once.
    s.uvPerX[0] = 0.25f;
    s.uvPerY[1] = 0.25f;
    return s;
}

// The change edits a new base draw and scene that the tests build for each row, so rows don't
// affect one another and may stand in any order. The name goes into the failure trace.
struct Case {
    const char* name;
    std::function<void(Draw&, Scene&)> change;
};

// RGBA16 texels into TMEM in N64 order (odd lines with their 32-bit words swapped).
std::vector<uint8_t> rgba16TMEM(uint32_t width, uint32_t height, uint32_t seed) {
    std::vector<uint8_t> tmem(4096, 0);
    uint32_t s = seed;
    // One generator step per byte fills all 4096 bytes, the size of the RDP's texture memory, so
    // whatever address a tile or palette reaches holds data fixed by the seed.
    for (uint32_t i = 0; i < 4096; i++) {
        s = VE64::nextRand(s);
        tmem[i] = uint8_t(s >> 24);
    }
    (void)width;
    (void)height;
    return tmem;
}

// Built on the first call and shared by the model test and the specialised pipeline test, so a new
// row is checked in both ways. Each row names the one feature it changes from the base draw.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"texel 0 times shade, translucent", [](Draw&, Scene&) {}},
        {"texel 0 times shade, opaque", [](Draw& d, Scene&) { d.rp.omL &= ~(1u << 14); }},
        {"field set 0 ignored in one-cycle mode",
         [](Draw& d, Scene&) { setCombiner(d.rp, 0, Fields{3, 5, 4, 4, 3, 5, 4, 4}); }},
        {"flat shade colour on a triangle",
         [](Draw& d, Scene& s) {
             // With bit 3 clear the shade colour is constant over a triangle, and expectModel then
             // leaves out the diagonal between the two triangles.
             d.rp.flags &= ~(1u | (1u << 3));
             d.rp.omH |= 1u << 19;  // perspective: no halving
             s.rectangle = false;
         }},
        {"triangle without perspective samples at half its coordinate",
         [](Draw& d, Scene& s) {
             d.rp.flags &= ~1u;
             s.rectangle = false;
             // Twice the base step makes up for the halving: 0.5 / 2 is again a quarter texel per
             // pixel.
             s.uvPerX[0] = 0.5f, s.uvPerY[1] = 0.5f;
         }},
        {"two-cycle: texels swap, combined wraps in the multiplier window",
         [](Draw& d, Scene&) {
             setCycle(d.rp, 1);
             // Cycle 0 is texel 0 times the key scale of 1 plus the primitive colour. A red texel
             // of 0.8 gives 0.8 + 0.9 = 1.7, which cycle 1 takes as its multiplier C, where the
             // wrap shows.
             setCombiner(d.rp, 0, Fields{1, 8, 6, 3, 1, 7, 4, 3});
             setCombiner(d.rp, 1, Fields{1, 5, 0, 4, 0, 7, 4, 7});
         }},
        {"two-cycle with colour C not combined: normal window",
         [](Draw& d, Scene&) {
             setCycle(d.rp, 1);
             setCombiner(d.rp, 0, Fields{1, 8, 6, 3, 1, 7, 4, 3});
             // Combined now stands in A and shade in C, so the same out-of-range first cycle goes
             // through the other wrap window.
             setCombiner(d.rp, 1, Fields{0, 5, 4, 2, 0, 7, 4, 7});
         }},
        {"overflow wraps before the clamp",
         [](Draw& d, Scene& s) {
             // Colour is (primitive - environment) * key scale + shade. In red that is 0.7 plus a
             // shade rising from -0.2, so near x = 60 the sum is about 1.7 and must wrap before it
             // is clamped.
             setCombiner(d.rp, 1, Fields{3, 5, 6, 4, 6, 7, 6, 4});
             s.colorPerX = {0.02f, 0.02f, 0.02f, 0.0f};
             s.colorOrigin = {-0.2f, 0.0f, 0.1f, 1.0f};
         }},
        {"noise, key centre, K5, primitive LOD fraction",
         [](Draw& d, Scene&) {
             // Colour is (noise - key centre) * K5 + primitive. Alpha is 1 times the primitive LOD
             // fraction, a constant 0.375.
             setCombiner(d.rp, 1, Fields{7, 6, 15, 3, 6, 7, 6, 7});
             d.indices.instanceIndex = 3;
         }},
        {"K4, LOD fraction, key scale, environment alpha",
         [](Draw& d, Scene&) {
             d.rdp.keyScale[0] = 0.5f;
             setCombiner(d.rp, 1, Fields{6, 7, 13, 7, 5, 7, 0, 7});
             setCombiner(d.rp, 0, Fields{6, 7, 13, 7, 5, 7, 0, 7});
             // Bits 0 to 4 of ccL are colour C of set 1, so this replaces the LOD fraction (13)
             // written above with the key scale (6). Colour becomes (1 - K4) * key scale, with red
             // halved, while alpha still multiplies by the LOD fraction.
             setField(d.rp.ccL, 6, 0, 5);
         }},
        // Texels the state does not sample read as opaque black: (T0 - T1) * shade + T1.
        {"texel 1 only",
         [](Draw& d, Scene&) {
             // Texel 0 becomes black, which leaves T1 * (1 - shade) for colour: a texel of 0.5
             // under a shade of 0.4 gives 0.3.
             d.rp.flags &= ~(1u << 17);
             setCombiner(d.rp, 1, Fields{1, 2, 4, 2, 1, 2, 4, 2});
         }},
        {"texel 0 only",
         [](Draw& d, Scene&) {
             // With texel 1 black the same combiner comes down to T0 * shade.
             d.rp.flags &= ~(1u << 18);
             setCombiner(d.rp, 1, Fields{1, 2, 4, 2, 1, 2, 4, 2});
         }},
        {"no texels",
         [](Draw& d, Scene&) {
             // Clears both sampling bits. Colour is then 0 and alpha (1 - 1) * shade + 1 = 1, an
             // opaque black.
             d.rp.flags &= ~(3u << 17);
             setCombiner(d.rp, 1, Fields{1, 2, 4, 2, 1, 2, 4, 2});
         }},
        {"texel alpha inputs of C", [](Draw& d, Scene&) { setCombiner(d.rp, 1, Fields{1, 5, 8, 5, 2, 7, 4, 7}); }},
        {"alpha compare threshold",
         [](Draw& d, Scene&) {
             setField(d.rp.omL, 1, 0, 2);
             setCombiner(d.rp, 1, Fields{1, 15, 4, 7, 1, 7, 6, 7});
         }},
        {"alpha compare dither", [](Draw& d, Scene&) { setField(d.rp.omL, 3, 0, 2); }},
        {"copy mode: texel 0, threshold on its alpha",
         [](Draw& d, Scene&) {
             setCycle(d.rp, 2);
             setField(d.rp.omL, 1, 0, 2);
             d.rp.omL |= 1u << 14;
         }},
        {"fill mode: one-cycle combiner, colour written whole",
         [](Draw& d, Scene&) {
             setCycle(d.rp, 3);
             d.rp.omL |= 1u << 14;
         }},
        {"force blend: translucent over memory",
         [](Draw& d, Scene&) { d.rp.omL |= 1u << 14; }},
        {"pass-through: P = M = memory with B = 1 - A leaves memory as it is",
         [](Draw& d, Scene&) {
             d.rp.omL |= 1u << 14;
             setBlender(d.rp, 1, 0, 1, 0, 0, 0, 0, 0);
         }},
        {"one-cycle without force blend, P = memory",
         [](Draw& d, Scene&) {
             d.rp.omL &= ~(1u << 14);
             setBlender(d.rp, 1, 0, 0, 0, 0, 0, 0, 0);
         }},
        {"full blend of blend colour and fog",
         [](Draw& d, Scene&) {
             d.rp.omL |= 1u << 14;
             // Blend colour * A + fog * (1 - A), without memory as an input. In red, a pixel alpha
             // of 0.25 gives 0.7 * 0.25 + 0.1 * 0.75 = 0.25.
             setBlender(d.rp, 2, 0, 3, 0, 0, 0, 0, 0);
         }},
        {"full blend wraps its numerator",
         [](Draw& d, Scene&) {
             d.rp.omL |= 1u << 14;
             // A is the shade alpha and B is 1, so the weights add up to more than 1. In blue the
             // numerator reaches 0.9 + 0.3 = 1.2 where the shade alpha is 1, while red stays below
             // 1.
             setBlender(d.rp, 2, 2, 3, 2, 0, 0, 0, 0);
         }},
        {"two-cycle fog then opaque",
         [](Draw& d, Scene&) {
             setCycle(d.rp, 1);
             setCombiner(d.rp, 0, kTexelTimesShade);
             setCombiner(d.rp, 1, kCombinedOnly);
             // Cycle 0 mixes fog into the pixel by the shade alpha; cycle 1 names memory, but with
             // force blend cleared below the draw stays opaque.
             setBlender(d.rp, 3, 2, 0, 0, 0, 0, 1, 1);
             d.rp.omL &= ~(1u << 14);
         }},
        {"two-cycle pass-through, then memory blend",
         [](Draw& d, Scene&) {
             setCycle(d.rp, 1);
             d.rp.omL |= 1u << 14;
             setCombiner(d.rp, 0, kTexelTimesShade);
             setCombiner(d.rp, 1, kCombinedOnly);
             // Cycle 0 weighs the pixel colour by 0 and by 1, which returns it unchanged, so the
             // memory blend in cycle 1 must match the one-cycle blend.
             setBlender(d.rp, 0, 3, 0, 2, 0, 0, 1, 1);
         }},
        {"two-cycle fog, then memory with force blend",
         [](Draw& d, Scene&) {
             setCycle(d.rp, 1);
             d.rp.omL |= 1u << 14;
             setCombiner(d.rp, 0, kTexelTimesShade);
             setCombiner(d.rp, 1, kCombinedOnly);
             setBlender(d.rp, 3, 2, 0, 0, 0, 0, 1, 1);
         }},
        {"two-cycle, cycle 1 P = memory without force blend",
         [](Draw& d, Scene&) {
             setCycle(d.rp, 1);
             setCombiner(d.rp, 1, kCombinedOnly);
             // Cycle 0 mixes blend colour and fog by the shade alpha; cycle 1 selects memory as P.
             // Combiner set 0 is still the base draw's.
             setBlender(d.rp, 2, 2, 3, 0, 1, 0, 0, 0);
             d.rp.omL &= ~(1u << 14);
         }},
        {"approximation 1", [](Draw& d, Scene&) { d.rp.flags |= 1u << 5, d.rp.omL |= 1u << 14; }},
        {"approximation 2",
         [](Draw& d, Scene&) {
             // Bits 5 and 6 of the flags hold the number of the approximation, 0 in the base draw.
             // This row also sets its own blender inputs.
             d.rp.flags |= 2u << 5;
             d.rp.omL |= 1u << 14;
             setBlender(d.rp, 2, 2, 1, 0, 0, 1, 1, 0);
         }},
        {"approximation 3", [](Draw& d, Scene&) { d.rp.flags |= 3u << 5, d.rp.omL |= 1u << 14; }},
        {"coverage times alpha, clamp destination",
         [](Draw& d, Scene&) {
             d.rp.omL |= 1u << 12;
             // Destination 0 clears bit 8, so here expectModel doesn't add the target's alpha.
             setField(d.rp.omL, 0, 8, 2);
         }},
        {"coverage full destination", [](Draw& d, Scene&) { setField(d.rp.omL, 2, 8, 2); }},
        {"coverage save destination adds to the target alpha",
         [](Draw& d, Scene& s) {
             setField(d.rp.omL, 3, 8, 2);
             // The target must start with some alpha, or adding to it could not be told from
             // replacing it.
             s.memory[3] = 0.2f;
         }},
        {"coverage wrap with alpha accumulating",
         [](Draw& d, Scene& s) {
             d.rp.omL |= 1u << 12;
             s.memory[3] = 0.4f;
         }},
        {"mask wrap", [](Draw& d, Scene&) { d.rdpTiles[0].masks = 4, d.rdpTiles[0].maskt = 8; }},
        {"mask mirror",
         [](Draw& d, Scene&) {
             d.rdpTiles[0].masks = 4, d.rdpTiles[0].maskt = 8;
             // Bits 9 and 10 hold the addressing mode for S and bits 11 and 12 the one for T: 1
             // mirrors and 2 clamps.
             d.rp.flags |= 1u << 9 | 1u << 11;
         }},
        {"clamp",
         [](Draw& d, Scene&) {
             d.rp.flags |= 2u << 9 | 2u << 11;
             // In quarter texels, so S ends at texel 7 and T at texel 10; the next line starts S
             // at texel 1. Different limits on the axes catch a swap of S and T.
             d.rdpTiles[0].lrs = 28, d.rdpTiles[0].lrt = 40;
             d.rdpTiles[0].uls = 4;
         }},
        {"per-tile addressing",
         [](Draw& d, Scene&) {
             // Bit 7 takes the addressing modes from each tile's cms and cmt in place of the
             // shared mode bits in the flags.
             d.rp.flags |= 1u << 7;
             d.rdpTiles[0].cms = 1, d.rdpTiles[0].masks = 8;
             d.rdpTiles[0].cmt = 2, d.rdpTiles[0].lrt = 20;
             d.rdpTiles[1].cms = 3, d.rdpTiles[1].masks = 4, d.rdpTiles[1].lrs = 8;
         }},
        {"native sampler wrap/wrap", [](Draw& d, Scene&) { d.rp.flags |= 1u << 19; }},
        {"native sampler mirror/clamp", [](Draw& d, Scene&) { d.rp.flags |= 6u << 19; }},
        {"shift and upper-left offset",
         [](Draw& d, Scene&) {
             // The shifts are factors, 1.0 in the base tile: S is halved and T doubled. The
             // offsets below are quarter texels, 2 texels in S and 1 in T.
             d.rdpTiles[0].shifts = 0.5f, d.rdpTiles[0].shiftt = 2.0f;
             d.rdpTiles[0].uls = 8, d.rdpTiles[0].ult = 4;
         }},
        {"texel shift and mask",
         [](Draw& d, Scene&) {
             d.gpuTiles[0].texelMask[0] = 7, d.gpuTiles[0].texelMask[1] = 3;
             d.gpuTiles[0].texelShift[0] = 4, d.gpuTiles[0].texelShift[1] = 2;
         }},
        {"free coordinate with half-texel offset",
         [](Draw& d, Scene& s) {
             d.gpuTiles[0].flags = 2u | 32u;
             s.uvPerX[0] = 0.3f, s.uvPerY[1] = 0.2f;
         }},
        {"three-point filter",
         [](Draw& d, Scene& s) {
             // Bits 12 and 13 of omH select the filter: 0 point, 2 three-point, 3 average.
             setField(d.rp.omH, 2, 12, 2);
             s.uvPerX[0] = 0.5f, s.uvPerY[1] = 0.5f;
         }},
        {"average filter at texel centres",
         [](Draw& d, Scene& s) {
             setField(d.rp.omH, 3, 12, 2);
             s.uvOrigin[0] = s.uvOrigin[1] = 0.0f;
             // A step of one whole texel puts every pixel at the same place within its texel,
             // which the average filter needs over the whole target. The next case uses half steps
             // to leave that place.
             s.uvPerX[0] = 1.0f, s.uvPerY[1] = 1.0f;
         }},
        {"average filter off centre falls back to three points",
         [](Draw& d, Scene& s) {
             setField(d.rp.omH, 3, 12, 2);
             s.uvPerX[0] = 0.5f, s.uvPerY[1] = 0.5f;
         }},
        {"bilinear filtering",
         [](Draw& d, Scene& s) {
             d.rp.flags |= 1u << 4;
             s.uvPerX[0] = 0.25f, s.uvPerY[1] = 0.5f;
         }},
        {"two-cycle texel 1 from the second tile, filtered",
         [](Draw& d, Scene& s) {
             setCycle(d.rp, 1);
             setField(d.rp.omH, 2, 12, 2);
             // (T1 - T0) * shade + T0, so an error in either texel shows. In two-cycle mode texel
             // 1 comes from the second tile, not from the neighbour the one-cycle rectangle case
             // reads.
             setCombiner(d.rp, 0, Fields{2, 1, 4, 1, 2, 7, 4, 1});
             setCombiner(d.rp, 1, kCombinedOnly);
             s.uvPerX[0] = 0.5f, s.uvPerY[1] = 0.5f;
         }},
        {"one-cycle rectangle: texel 1 one texel to the right",
         [](Draw& d, Scene&) { setCombiner(d.rp, 1, Fields{2, 1, 4, 1, 2, 1, 4, 7}); }},
        {"raw TMEM, RGBA16",
         [](Draw& d, Scene&) {
             // Raw TMEM needs both this bit of the draw and flag 8 of the tile; a later case sets
             // only the tile's flag and must get the decoded texture.
             d.rp.flags |= 1u << 8;
             d.gpuTiles[0].flags = 8;
             d.tmem = {rgba16TMEM(16, 16, 5)};
         }},
        {"raw TMEM, CI4 with an RGBA16 palette",
         [](Draw& d, Scene&) {
             d.rp.flags |= 1u << 8;
             d.rp.omH |= 0x8000u;
             // Size 0 is 4 bits per texel, so 16 texels fill the 8-byte stride.
             d.rdpTiles[0].fmt = 2, d.rdpTiles[0].siz = 0, d.rdpTiles[0].stride = 8, d.rdpTiles[0].palette = 3;
             d.rdpTiles[0].address = 256;
             d.gpuTiles[0].flags = 8;
             d.tmem = {rgba16TMEM(16, 16, 77)};
         }},
        {"raw TMEM not allowed: decoded texture", [](Draw& d, Scene&) { d.gpuTiles[0].flags = 8; }},
        {"alpha bit", [](Draw& d, Scene&) { d.gpuTiles[0].flags = 1; }},
        {"texture LOD picks tile and fraction",
         [](Draw& d, Scene& s) {
             d.rp.omH |= 1u << 16;
             d.indices.rdpTileCount = 3;
             // At 2.5 texels per pixel the texture is minified, so the choice of tile goes beyond
             // the first.
             s.uvPerX[0] = 2.5f, s.uvPerY[1] = 2.5f;
             // The LOD fraction multiplies both colour and alpha, so a wrong fraction changes the
             // pixel even where the right tile was picked.
             setCombiner(d.rp, 1, Fields{1, 15, 13, 7, 1, 7, 0, 7});
         }},
        {"texture LOD with sharpen and detail",
         [](Draw& d, Scene& s) {
             d.rp.omH |= 1u << 16 | 1u << 17;
             d.rdp.primLOD[1] = 0.75f;
             d.indices.rdpTileCount = 3;
             // Half a texel per pixel magnifies the texture, the opposite side of the LOD range
             // from the case above.
             s.uvPerX[0] = 0.5f, s.uvPerY[1] = 0.5f;
             setCombiner(d.rp, 1, Fields{1, 15, 13, 7, 1, 7, 0, 7});
         }},
        {"texture LOD without tiles reads the draw's own first tile",
         [](Draw& d, Scene& s) {
             d.rp.omH |= 1u << 16;
             d.indices.rdpTileIndex = 1;
             d.indices.rdpTileCount = 0;
             s.uvPerX[0] = 2.5f, s.uvPerY[1] = 2.5f;
         }},
        {"front faces dropped when the draw culls them", [](Draw& d, Scene&) { d.rp.flags |= 4u; }},
        {"copy mode keeps front faces",
         [](Draw& d, Scene&) {
             d.rp.flags |= 4u;
             setCycle(d.rp, 2);
         }},
        {"highlight colour", [](Draw& d, Scene&) { d.indices.highlightColor = 0xFF000080u; }},
        {"uber marker", [](Draw& d, Scene&) { d.frame.viewUbershaders = 1; }},
        {"rectangle near the far plane is kept", [](Draw&, Scene& s) { s.z = 0.999f; }},
        {"triangle near the far plane is dropped",
         [](Draw& d, Scene& s) {
             d.rp.flags &= ~1u;
             s.rectangle = false;
             s.z = 0.999f;
         }},
        {"depth test and write pipelines",
         [](Draw& d, Scene&) { d.rp.omL |= 1u << 4 | 1u << 5; }},
        {"decal depth against the background",
         [](Draw& d, Scene& s) {
             // Bits 10 and 11 of omL hold the depth mode; 3 is decal, which compares the pixel
             // with the background's depth.
             setField(d.rp.omL, 3, 10, 2);
             s.backgroundDepth.assign(size_t(kSize) * kSize, 0.9f);
             for (uint32_t y = 0; y < kSize; y++) {
                 for (uint32_t x = 0; x < kSize; x++) {
                     // The left half slopes from 0.5 in row 0 to 0.50126 in row 63, so the decal
                     // decision is tested in very small steps; the right half stays at 0.9.
                     if (x < 32) s.backgroundDepth[y * kSize + x] = 0.5f + float(y) * 0.00002f;
                 }
             }
         }},
        {"decal depth with primitive depth and its tolerance",
         [](Draw& d, Scene& s) {
             setField(d.rp.omL, 3, 10, 2);
             // Bit 2 takes depth from the primitive and not from the geometry; expectModel makes
             // the same replacement.
             d.rp.omL |= 1u << 2;
             d.rdp.primDepth[0] = 0.25f, d.rdp.primDepth[1] = 0.01f;
             s.backgroundDepth.assign(size_t(kSize) * kSize, 0.25f);
             for (uint32_t x = 0; x < kSize; x++) {
                 // The depth rises by 0.002 per column and equals the primitive's 0.25 at x = 25.
                 // Columns 20 to 30 lie within the 0.01 tolerance, so both edges of the accepted
                 // band are on the target.
                 for (uint32_t y = 0; y < kSize; y++) s.backgroundDepth[y * kSize + x] = 0.2f + float(x) * 0.002f;
             }
         }},
    };
    return table;
}

// Compares the drawn pixels with the model; flat-coloured triangles leave out the
// pixels on the diagonal, which either triangle may own.
void expectModel(const std::vector<uint32_t>& pixels, const Draw& draw, const Scene& scene) {
    // The size check protects the indexing below. A fatal failure here ends only this helper, and
    // the calling test goes on to its next case.
    ASSERT_EQ(pixels.size(), size_t(kSize) * kSize);
    const bool flat = !(draw.rp.flags & (1u << 3));
    const bool alphaAdd = (draw.rp.omL & 256u) != 0;
    int mismatches = 0;
    for (uint32_t y = 0; y < kSize; y++) {
        for (uint32_t x = 0; x < kSize; x++) {
            if (flat && x + y == kSize - 1) continue;
            // The last argument tells which of the two triangles owns the pixel; x + y < 63 is the
            // one at the origin's corner.
            rastermodel::Pixel pixel = RasterTest::pixelOf(scene, x, y, x + y < kSize - 1);
            if (draw.rp.omL & 4u) pixel.z = draw.rdp.primDepth[0];
            const rastermodel::Result result = rastermodel::shade(draw, pixel);
            // A discarded pixel must leave the target as it was, so memory is the expected value
            // unless the model writes one.
            Float4 expected = scene.memory;
            if (!result.discarded) {
                expected = rastermodel::blendOver(result, scene.memory);
                // The target adds alphas and does not replace them in these coverage modes: 1.0
                // drawn over 0.2 is capped at 1.0.
                if (alphaAdd) expected[3] = std::min(1.0f, expected[3] + scene.memory[3]);
            }
            const uint32_t want = packColor(expected);
            const uint32_t got = pixels[y * kSize + x];
            // Two steps of tolerance per channel absorb the rounding differences between GPU and
            // CPU arithmetic.
            if (channelDistance(want, got) > 2) {
                // Every mismatch is counted, but only the first four are printed, so a broken
                // state doesn't flood the log with 4096 pixels.
                if (++mismatches <= 4) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): drawn 0x" << std::hex << got << ", model 0x"
                                  << want << (result.discarded ? " (discarded)" : "");
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(RasterTest, DrawStatesMatchTheModel) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Draw draw = baseDraw();
        Scene scene = baseScene();
        c.change(draw, scene);
        // The local variable hides the fixture's method of the same name, hence this->. Without a
        // pipeline argument the fixture draws with the uber pipelines.
        expectModel(this->draw(draw, scene), draw, scene);
    }
}

// Every draw state of the table drawn with its specialised pipeline (the modules
// folded on its five words, culling front faces where the uber program discards
// them) gives the uber pipeline's pixels exactly, and so the model's.
TEST_F(RasterTest, SpecialisedPipelinesDrawAsTheUberPipelines) {
    static VE64::SpirvParser modules[VE64::kRasterModuleSlots];
    VE64::loadRasterSpecializationModules(modules, gpu->library->textureArrayForm);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Draw draw = baseDraw();
        Scene scene = baseScene();
        c.change(draw, scene);
        std::unique_ptr<VE64::RasterShader> shader;
        try {
            // The shader is built from the changed parameters, so the change must come first. It
            // shares the uber pipeline layout, which lets the fixture bind the same resources for
            // both draws.
            shader = std::make_unique<VE64::RasterShader>(gpu->device.get(), draw.rp, gpu->uber->pipelineLayout.get(),
                                                          rhi::RenderShaderFormat::SPIRV, rhi::RenderMultisampling{},
                                                          nullptr, modules);
        } catch (const VE64::RasterShaderError& e) {
            ADD_FAILURE() << e.what();
            // There is no pipeline to draw with after a failed build, so the case is reported and
            // the rest of the table still runs.
            continue;
        }
        // Specialised pipelines never show the uber marker: they draw as the uber
        // pipelines do without it.
        const std::vector<uint32_t> specialised = this->draw(draw, scene, {}, shader->pipeline.get());
        // Cleared only after the specialised draw, which must ignore the marker; the uber draw and
        // the model below then both run without it.
        draw.frame.viewUbershaders = 0;
        const std::vector<uint32_t> uber = this->draw(draw, scene);
        ASSERT_EQ(specialised.size(), uber.size());
        int mismatches = 0;
        for (size_t i = 0; i < uber.size(); i++) {
            // The comparison is exact, unlike the one with the model: both programs run on the
            // same GPU and should do the same arithmetic.
            if (specialised[i] != uber[i] && ++mismatches <= 4) {
                ADD_FAILURE() << "pixel (" << i % kSize << ", " << i / kSize << "): specialised 0x" << std::hex
                              << specialised[i] << ", uber 0x" << uber[i];
            }
        }
        EXPECT_EQ(mismatches, 0);
        expectModel(specialised, draw, scene);
    }
}

// A mip-mapped tile with one level mixes two samples of that level, which equal the
// tile's single sample: the uber and specialised pipelines draw it as the same tile
// without mip maps, for each filter and for both texels.
TEST_F(RasterTest, MipmappedTilesOfOneLevelDrawAsPlainTiles) {
    static VE64::SpirvParser modules[VE64::kRasterModuleSlots];
    VE64::loadRasterSpecializationModules(modules, gpu->library->textureArrayForm);
    const struct {
        const char* name;
        uint32_t filter;  // the other-mode filter field
        bool twoCycle;
    } rows[] = {{"point", 0, false}, {"three-point", 2, false}, {"bilinear two-cycle", 2, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Draw draw = baseDraw();
        Scene scene = baseScene();
        setField(draw.rp.omH, row.filter, 12, 2);
        if (row.twoCycle) {
            setCycle(draw.rp, 1);
            draw.rp.flags |= 1u << 4;
            // Only set 0 changes: cycle 0 mixes both texels and cycle 1 keeps the base combiner,
            // so an error in the second texel's mip path reaches the result too.
            setCombiner(draw.rp, 0, Fields{1, 2, 4, 2, 1, 2, 4, 2});
        }
        // Steps that are no simple fraction of a texel, and differ between the axes, spread the
        // samples over many positions in the filter.
        scene.uvPerX[0] = 0.37f, scene.uvPerY[1] = 0.29f;
        const std::vector<uint32_t> plain = this->draw(draw, scene);
        // Flag 16 marks a tile as mip-mapped. Nothing else changes between the two draws, so any
        // difference comes from the mip path.
        for (VE64::GPUTile& tile : draw.gpuTiles) tile.flags |= 16u;
        const std::vector<uint32_t> mipmapped = this->draw(draw, scene);
        // Tile flags are not among the inputs of the specialisation, so this pipeline must find
        // the mip-mapped tiles at draw time.
        VE64::RasterShader shader(gpu->device.get(), draw.rp, gpu->uber->pipelineLayout.get(),
                                  rhi::RenderShaderFormat::SPIRV, rhi::RenderMultisampling{}, nullptr, modules);
        const std::vector<uint32_t> specialised = this->draw(draw, scene, {}, shader.pipeline.get());
        ASSERT_EQ(plain.size(), mipmapped.size());
        ASSERT_EQ(plain.size(), specialised.size());
        int mismatches = 0;
        for (size_t i = 0; i < plain.size(); i++) {
            if ((mipmapped[i] != plain[i] || specialised[i] != plain[i]) && ++mismatches <= 4) {
                ADD_FAILURE() << "pixel (" << i % kSize << ", " << i / kSize << "): plain 0x" << std::hex << plain[i]
                              << ", mip-mapped 0x" << mipmapped[i] << ", specialised 0x" << specialised[i];
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// Modules that are not loaded, or that do not specialise, build nothing: no empty
// or partial module reaches the device (the fixture fails on any validation error).
TEST_F(RasterTest, AFailedSpecialisationBuildsNothing) {
    const VE64::RenderParams params = baseDraw().rp;
    // The shader is a temporary that is destroyed at once; only whether its construction throws
    // matters. The array reference keeps the slot count in the type, so an array of another length
    // doesn't compile.
    const auto build = [&](const VE64::SpirvParser(&modules)[VE64::kRasterModuleSlots]) {
        VE64::RasterShader(gpu->device.get(), params, gpu->uber->pipelineLayout.get(), rhi::RenderShaderFormat::SPIRV,
                           rhi::RenderMultisampling{}, nullptr, modules);
    };
    VE64::SpirvParser empty[VE64::kRasterModuleSlots];
    EXPECT_THROW(build(empty), VE64::RasterShaderError) << "never parsed";
    // A module whose specialisation constant 0 is not a specialisation constant.
    VE64::SpirvParser broken[VE64::kRasterModuleSlots];
    VE64::loadRasterSpecializationModules(broken, gpu->library->textureArrayForm);
    const VE64::RasterProgram vertex = VE64::RasterShaderUber::specialisableVertexProgram(false);
    // A private copy of the program, since one word of it is changed below. The size is in bytes,
    // hence the division by 4.
    std::vector<uint32_t> words(vertex.words, vertex.words + vertex.size / 4);
    const uint32_t constant = broken[0].instructions[broken[0].specConstants[0].constantInstruction].wordIndex;
    // The first word of a SPIR-V instruction holds its length in the upper half and its opcode in
    // the lower. Keeping the length leaves the stream readable: a four-word OpSpecConstant
    // 0x00040032 becomes 0x0004002B.
    words[constant] = (words[constant] & 0xFFFF0000u) | 43u;  // OpConstant
    // Parsing must still succeed, so that the error expected below comes from the specialisation
    // and not from a malformed module.
    ASSERT_TRUE(broken[0].parse(words.data(), words.size() * 4));
    EXPECT_THROW(build(broken), VE64::RasterShaderError) << "Can't patch opCode 43";
}

}  // namespace
}  // namespace rastertest

namespace rastertest {
namespace {

// Post-blend noise: the additive then the subtractive pass, or the negative pass,
// over an opaque draw; each pass rounds to the 8-bit target. Render index 0 gives
// every pixel the same seed; at 3 the pixel position goes into it, and at
// strength 8 the half range (28/255) lies well apart from 3/255 of the strength.
TEST_F(RasterTest, PostBlendNoiseMovesEachChannel) {
    struct Case {
        uint32_t frameCount, renderIndex;
        float strength;
    };
    // The last two rows differ only in the frame number, and the comparison after the loop takes
    // them by position as 1 and 2; a new row belongs after them and changes the expected count.
    const Case cases[] = {{9, 0, 2.0f}, {9, 3, 8.0f}, {10, 3, 8.0f}};
    for (const bool negative : {false, true}) {
        std::vector<std::vector<uint32_t>> noisyByCase;
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << (negative ? "negative" : "add and subtract") << ", frame "
                                            << k.frameCount << ", render index " << k.renderIndex);
            Draw draw = baseDraw();
            // Without force blend the draw is opaque, so the noise is the only thing laid over
            // existing colour.
            draw.rp.omL &= ~(1u << 14);
            draw.frame.ditherNoiseStrength = k.strength;
            draw.frame.frameCount = k.frameCount;
            draw.renderIndex = k.renderIndex;
            Scene scene = baseScene();
            std::vector<const rhi::RenderPipeline*> extra;
            if (negative) {
                extra = {gpu->uber->postBlendNoiseNegativePipeline.get()};
            } else {
                extra = {gpu->uber->postBlendNoiseAddPipeline.get(), gpu->uber->postBlendNoiseSubtractPipeline.get()};
            }
            ASSERT_TRUE(extra[0] != nullptr);
            // The draw without noise is the starting value of the model below, so errors in the
            // draw itself don't count here.
            const std::vector<uint32_t> plain = this->draw(draw, scene);
            const std::vector<uint32_t> noisy = this->draw(draw, scene, extra);
            // Full range and half range of the noise: a strength of 8 gives 56/255 and 28/255, a
            // strength of 2 gives 14/255 and 7/255.
            const float s = k.strength * 7.0f / 255.0f, h = k.strength * 3.5f / 255.0f;
            int changed = 0, mismatches = 0;
            for (uint32_t y = 0; y < kSize; y++) {
                for (uint32_t x = 0; x < kSize; x++) {
                    // The position is packed as y * 65536 + x, which keeps pixels distinct, and is
                    // multiplied by the render index; an index of 0 therefore removes it from the
                    // seed.
                    uint32_t seed = VE64::initRand(k.frameCount, k.renderIndex * (y * 65536u + x), 16);
                    uint32_t want = 0;
                    for (int c = 0; c < 3; c++) {
                        // The channels continue one random sequence in the order red, green, blue,
                        // so the shader must advance its seed in the same order.
                        seed = VE64::nextRand(seed);
                        // The low 24 bits divided by 2^24 give a number from 0 up to but not
                        // including 1.
                        const float r = float(seed & 0xFFFFFFu) / 16777216.0f;
                        float v = float((plain[y * kSize + x] >> (8 * c)) & 255u) / 255.0f;
                        if (negative) {
                            // The single negative pass can only darken: it subtracts s * (1 - r),
                            // nearly the full range at r = 0.
                            v = std::clamp(v - std::max(s - r * s, 0.0f), 0.0f, 1.0f);
                        } else {
                            // The target stores the sum in 8 bits before the second pass reads it,
                            // so the model rounds between the two. At strength 8, r = 0.75 adds
                            // 42/255 - 28/255 = 14/255.
                            v = std::round(std::clamp(v + std::max(r * s - h, 0.0f), 0.0f, 1.0f) * 255.0f) / 255.0f;
                            // Takes over where the add pass gave nothing: at strength 8, r = 0.25
                            // subtracts 28/255 - 14/255 = 14/255. For any r at most one of the two
                            // passes moves the channel.
                            v = std::clamp(v - std::max(h - r * s, 0.0f), 0.0f, 1.0f);
                        }
                        want |= uint32_t(std::lround(v * 255.0f)) << (8 * c);
                    }
                    // Noise must leave alpha alone, so the expected alpha is that of the draw
                    // without it.
                    want |= plain[y * kSize + x] & 0xFF000000u;
                    changed += noisy[y * kSize + x] != plain[y * kSize + x];
                    if (channelDistance(want, noisy[y * kSize + x]) > 1 && ++mismatches <= 4) {
                        ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": 0x" << noisy[y * kSize + x]
                                      << ", model 0x" << want;
                    }
                }
            }
            EXPECT_EQ(mismatches, 0);
            // Without this check, passes that draw nothing could stay within the tolerance at low
            // strength and go unnoticed.
            EXPECT_GT(changed, 0);
            noisyByCase.push_back(noisy);
        }
        // Frames 9 and 10 of the same draw: different noise at most pixels.
        ASSERT_EQ(noisyByCase.size(), 3u);
        int differ = 0;
        for (size_t i = 0; i < noisyByCase[1].size(); i++) differ += noisyByCase[1][i] != noisyByCase[2][i];
        // More than 2048 of the 4096 pixels must differ, which shows that the frame number reaches
        // the seed.
        EXPECT_GT(differ, int(kSize * kSize / 2)) << (negative ? "negative" : "add and subtract");
    }
}

// Four samples at the standard positions where sample locations are missing: the
// multisampled pixel program builds into all eight pipelines.
TEST_F(RasterTest, FourSampleUberPipelinesBuild) {
    const rhi::RenderSampleCounts counts = gpu->device->getSampleCountsSupported(rhi::RenderFormat::R8G8B8A8_UNORM);
    if (!(counts & rhi::RenderSampleCount::COUNT_4)) GTEST_SKIP() << "no 4-sample targets";
    const rhi::RenderMultisampling four = VE64::standardMultisampling(4, false, true);
    ASSERT_EQ(four.sampleCount, 4u);
    VE64::RasterShaderUber uber(gpu->device.get(), rhi::RenderShaderFormat::SPIRV, four, gpu->library.get(), 2);
    // The pipelines are created on other threads, so they may be read only after this wait.
    uber.waitForPipelineCreation();
    for (const auto& pipeline : uber.pipelines) EXPECT_NE(pipeline, nullptr);
    EXPECT_NE(uber.postBlendNoiseNegativePipeline, nullptr);
}

// The multisampled modules (slots 3 and 9) specialise into pipelines the device
// accepts, with and without flat colour, decal depth (the background's samples)
// included; the validation layer checks them.
TEST_F(RasterTest, FourSampleSpecialisedPipelinesBuild) {
    const rhi::RenderSampleCounts counts = gpu->device->getSampleCountsSupported(rhi::RenderFormat::R8G8B8A8_UNORM);
    if (!(counts & rhi::RenderSampleCount::COUNT_4)) GTEST_SKIP() << "no 4-sample targets";
    const rhi::RenderMultisampling four = VE64::standardMultisampling(4, false, true);
    // Supplies a pipeline layout made for four samples; the fixture's own uber object is not used
    // for these pipelines.
    VE64::RasterShaderUber uber(gpu->device.get(), rhi::RenderShaderFormat::SPIRV, four, gpu->library.get(), 2);
    uber.waitForPipelineCreation();
    static VE64::SpirvParser modules[VE64::kRasterModuleSlots];
    VE64::loadRasterSpecializationModules(modules, gpu->library->textureArrayForm);
    for (const bool flat : {false, true}) {
        for (const bool decal : {false, true}) {
            VE64::RenderParams params = baseDraw().rp;
            // Bit 3 is cleared and then set again unless the colour is flat, so the result doesn't
            // depend on what the base draw holds.
            params.flags = (params.flags & ~(1u << 3)) | (flat ? 0u : 1u << 3) | (2u << 30);
            if (decal) params.omL |= 3u << 10;
            // Checks the choice of module as well as its build: a wrong slot could still produce a
            // valid pipeline.
            EXPECT_EQ(VE64::rasterPixelSlot(params, 4), flat ? 9u : 3u);
            const VE64::RasterShader shader(gpu->device.get(), params, uber.pipelineLayout.get(),
                                            rhi::RenderShaderFormat::SPIRV, four, nullptr, modules);
            EXPECT_NE(shader.pipeline, nullptr);
        }
    }
}

std::unique_ptr<rhi::RenderPipeline> failFirstPipeline(const VE64::RasterPipelineSetup& setup) {
    // A setup without depth compare, depth write or alpha add is the one the test expects to be
    // reported as pipeline 0. Other setups are built normally, so only that failure is simulated.
    if (!setup.depthCompare && !setup.depthUpdate && !setup.alphaAdd) return nullptr;
    return VE64::createRasterPipeline(setup);
}

// Without pipeline 0 the other threads used to wait for ever: start-up now fails
// with a message naming it.
TEST_F(RasterTest, AFailedFirstPipelineFailsStartUp) {
    // The factory is a static member shared by every uber object, so it must be in place before
    // the constructor starts building and be put back before other tests run.
    VE64::RasterShaderUber::pipelineFactory = &failFirstPipeline;
    std::unique_ptr<VE64::RasterShaderUber> uber;
    try {
        uber = std::make_unique<VE64::RasterShaderUber>(gpu->device.get(), rhi::RenderShaderFormat::SPIRV,
                                                        rhi::RenderMultisampling{}, gpu->library.get(), 3);
        // The error is raised by this wait and not by the constructor, so the object already
        // belongs to the pointer and can be examined after the catch.
        uber->waitForPipelineCreation();
        ADD_FAILURE() << "no error raised";
    } catch (const VE64::RasterShaderError& error) {
        EXPECT_NE(std::string(error.what()).find("uber pipeline 0"), std::string::npos) << error.what();
    }
    // Restored before the assertion below, which would leave the test early if it failed.
    VE64::RasterShaderUber::pipelineFactory = &VE64::createRasterPipeline;
    ASSERT_NE(uber, nullptr);
    EXPECT_EQ(uber->pipelines[0], nullptr);
    // A second wait returns at once without raising again.
    uber->waitForPipelineCreation();
}

// The factory receives nothing but the setup, so the test talks to it through these globals. They
// are atomic because the factory runs on the building threads.
std::atomic<VE64::RasterShaderUber*> gDestroyed{nullptr};
std::atomic<int> gBuilt{0};
std::atomic<int> gBegun{0};

// Holds the first pipeline until its object is being destroyed.
std::unique_ptr<rhi::RenderPipeline> pipelineOutlivingItsObject(const VE64::RasterPipelineSetup& setup) {
    gBegun.fetch_add(1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The time limit ends the wait if the destruction never shows, so a fault becomes a failed
    // test and not a hang.
    while (std::chrono::steady_clock::now() < deadline) {
        VE64::RasterShaderUber* uber = gDestroyed.load();
        // The pointer alone isn't enough: the test publishes it just before the destruction, and
        // only the abandoned flag shows that the destruction has begun.
        if (uber != nullptr && uber->abandoned) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    gBuilt.fetch_add(1);
    return VE64::createRasterPipeline(setup);
}

// Quitting during the start: the pipelines not begun are skipped, and the
// threads waiting for pipeline 0 are let go.
TEST_F(RasterTest, DestroyingDuringTheBuildSkipsThePipelinesNotBegun) {
    VE64::RasterShaderUber::pipelineFactory = &pipelineOutlivingItsObject;
    // Counters are reset before the object is made, because its threads may call the factory
    // before the constructor returns.
    gBuilt = 0;
    gBegun = 0;
    auto uber = std::make_unique<VE64::RasterShaderUber>(gpu->device.get(), rhi::RenderShaderFormat::SPIRV,
                                                         rhi::RenderMultisampling{}, gpu->library.get(), 3);
    // The object goes while its first pipeline is being built: on a busy
    // machine the building thread may not have begun it yet.
    const auto begun = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits on the begun counter, not the built one: the factory holds the pipeline back, so
    // nothing is built until the object goes.
    while (gBegun.load() == 0 && std::chrono::steady_clock::now() < begun)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(gBegun.load(), 1) << "the first pipeline was not begun";
    // Must come before the reset. Otherwise the held factory would see no object and wait out its
    // 20 seconds.
    gDestroyed = uber.get();
    uber.reset();
    gDestroyed = nullptr;
    VE64::RasterShaderUber::pipelineFactory = &VE64::createRasterPipeline;
    // Exactly one: the held pipeline was finished after the destruction began, and no thread
    // started another.
    EXPECT_EQ(gBuilt.load(), 1) << "only the pipeline being built when the object went";
}

}  // namespace
}  // namespace rastertest
