// The RDP command handlers: each decodes one command's fields and calls the RDP
// (or, for full sync, the state). They sit at 0xC0 + the command number in the
// display-list families and at the raw number in the slot of raw RDP lists.
#include <cmath>
#include <cstring>

#include "common/log.h"
#include "renderer/display_lists/handlers/gbi_handlers.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/state.h"

namespace VE64 {
namespace {

using Cursor = const DisplayListCommand*&;

// Decodes RDP commands from their two 32-bit words and passes the fields to the RDP object held by
// the state. installRDPHandlers writes the handlers into a GBI table, through which the walk calls
// them with a reference to its cursor. The small handlers read fields with p0 and p1, whose bounds
// are both inclusive, so p0(c, 0, 11) is 12 bits wide. The display-list texture rectangle moves
// the cursor over the extra words it reads, while the raw rectangle and raw triangle leave it
// alone. The raw triangle rebuilds three vertices from edge and gradient coefficients in arrays
// that belong to the RDP.
uint32_t p0(Cursor c, uint32_t from, uint32_t to) { return c->word0Bits(from, to - from + 1); }
uint32_t p1(Cursor c, uint32_t from, uint32_t to) { return c->word1Bits(from, to - from + 1); }

RDP& rdpOf(State* state) { return *state->rdp(); }

void setColorImage(State* s, Cursor c) {
    // The width field holds the width minus one: 319 means 320, and the largest value, 4095, gives
    // 4096, which no longer fits in 12 bits.
    rdpOf(s).setColorImage(p0(c, 21, 23), p0(c, 19, 20), static_cast<uint16_t>(p0(c, 0, 11) + 1), c->w1);
}
void setDepthImage(State* s, Cursor c) { rdpOf(s).setDepthImage(c->w1); }
void setTextureImage(State* s, Cursor c) {
    rdpOf(s).setTextureImage(p0(c, 21, 23), p0(c, 19, 20), static_cast<uint16_t>(p0(c, 0, 11) + 1), c->w1);
}
// The whole of w0 is passed, so the command number stays in bits 24-31 of the combined value and
// w1 fills bits 32-63.
void setCombine(State* s, Cursor c) { rdpOf(s).setCombine(c->w0 | (static_cast<uint64_t>(c->w1) << 32)); }
void setEnvColor(State* s, Cursor c) { rdpOf(s).setEnvColor(c->w1); }
void setPrimColor(State* s, Cursor c) { rdpOf(s).setPrimColor(p0(c, 0, 7), p0(c, 8, 12), c->w1); }
void setBlendColor(State* s, Cursor c) { rdpOf(s).setBlendColor(c->w1); }
void setFogColor(State* s, Cursor c) { rdpOf(s).setFogColor(c->w1); }
void setFillColor(State* s, Cursor c) { rdpOf(s).setFillColor(c->w1); }
void fillRectangle(State* s, Cursor c) {
    // The command keeps the lower-right corner in w0 and the upper-left in w1, both in quarter
    // pixels, so w1 is read first.
    rdpOf(s).fillRectangle(p1(c, 12, 23), p1(c, 0, 11), p0(c, 12, 23), p0(c, 0, 11));
}
void setTile(State* s, Cursor c) {
    // After the palette the fields go in pairs with t before s: clamp and mirror bits, masks, then
    // shifts. Swapping a pair would exchange the two texture axes.
    rdpOf(s).setTile(p1(c, 24, 26), p0(c, 21, 23), p0(c, 19, 20), p0(c, 9, 17), p0(c, 0, 8), p1(c, 20, 23),
                     p1(c, 18, 19), p1(c, 8, 9), p1(c, 14, 17), p1(c, 4, 7), p1(c, 10, 13), p1(c, 0, 3));
}
void loadTile(State* s, Cursor c) {
    rdpOf(s).loadTile(p1(c, 24, 26), p0(c, 12, 23), p0(c, 0, 11), p1(c, 12, 23), p1(c, 0, 11));
}
void loadBlock(State* s, Cursor c) {
    // Same bit layout as a tile load, but the last field is the step per 64-bit word that advances
    // the row counter, not a lower edge.
    rdpOf(s).loadBlock(p1(c, 24, 26), p0(c, 12, 23), p0(c, 0, 11), p1(c, 12, 23), p1(c, 0, 11));
}
void setTileSize(State* s, Cursor c) {
    rdpOf(s).setTileSize(p1(c, 24, 26), p0(c, 12, 23), p0(c, 0, 11), p1(c, 12, 23), p1(c, 0, 11));
}
void loadTLUT(State* s, Cursor c) {
    rdpOf(s).loadTLUT(p1(c, 24, 26), p0(c, 12, 23), p0(c, 0, 11), p1(c, 12, 23), p1(c, 0, 11));
}
void setOtherModes(State* s, Cursor c) { rdpOf(s).setOtherMode(p0(c, 0, 23), c->w1); }
void setPrimDepth(State* s, Cursor c) { rdpOf(s).setPrimDepth(p1(c, 16, 31), p1(c, 0, 15)); }
void setScissor(State* s, Cursor c) {
    rdpOf(s).setScissor(p1(c, 24, 25), p0(c, 12, 23), p0(c, 0, 11), p1(c, 12, 23), p1(c, 0, 11));
}
void setConvert(State* s, Cursor c) {
    // The third coefficient is split over both words: its upper 4 bits end w0 and its lower 5 bits
    // start w1. With 0xA and 0x3 that gives (10 << 5) | 3 = 323. The 9-bit fields are passed
    // without sign extension.
    rdpOf(s).setConvert(p0(c, 13, 21), p0(c, 4, 12), static_cast<int32_t>((p0(c, 0, 3) << 5) | p1(c, 27, 31)),
                        p1(c, 18, 26), p1(c, 9, 17), p1(c, 0, 8));
}
void setKeyR(State* s, Cursor c) { rdpOf(s).setKeyR(p1(c, 8, 15), p1(c, 0, 7), p1(c, 16, 27)); }
void setKeyGB(State* s, Cursor c) {
    rdpOf(s).setKeyGB(p1(c, 24, 31), p1(c, 16, 23), p0(c, 12, 23), p1(c, 8, 15), p1(c, 0, 7));
}
void sync(State*, Cursor) {}
void noop(State*, Cursor) {}

void textureRectangle(State* s, const DisplayListCommand* first, uint32_t s_t, uint32_t steps, bool flip) {
    const DisplayListCommand* c = first;
    // Corners are unsigned quarter pixels, lower right in w0. The casts to int16_t keep the sign
    // of s, t and the steps, so a negative step can run through the texture backwards.
    rdpOf(s).drawTexRect(static_cast<int32_t>(c->word1Bits(12, 12)), static_cast<int32_t>(c->word1Bits(0, 12)),
                         static_cast<int32_t>(c->word0Bits(12, 12)), static_cast<int32_t>(c->word0Bits(0, 12)),
                         static_cast<uint8_t>(c->word1Bits(24, 3)), static_cast<int16_t>(s_t >> 16),
                         static_cast<int16_t>(s_t & 0xFFFF), static_cast<int16_t>(steps >> 16),
                         static_cast<int16_t>(steps & 0xFFFF), flip);
}

// The display-list form: the coordinates are the second words of the next two
// commands, whose handlers do not run.
template <bool Flip>
void textureRectangleHLE(State* s, Cursor c) {
    const uint32_t offset = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(c) - s->rdram());
    // The rectangle spans three 8-byte commands, so 24 bytes must lie in RDRAM before the second
    // words are read. On failure the cursor stays where it was.
    if (!s->fromRDRAM(offset, 24)) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Renderer, "texture rectangle at 0x%X runs past the end of RDRAM: skipped", offset);
        return;
    }
    const DisplayListCommand* first = c;
    // Leaves the cursor on the last command consumed, so the walk's own advance goes on to the one
    // after it; `first` still points at the rectangle.
    c += 2;
    textureRectangle(s, first, first[1].w1, first[2].w1, Flip);
}

// The raw form: 16 bytes, the second 8 holding s, t and the steps.
template <bool Flip>
void textureRectangleLLE(State* s, Cursor c) {
    textureRectangle(s, c, c[1].w0, c[1].w1, Flip);
}

// A raw edge-walker triangle: three vertices for the RDP's triangle path.
void rawTriangle(State* s, Cursor c) {
    const uint8_t command = c->opcode() & 0x3F;
    const bool shade = command & 4, texture = command & 2, depth = command & 1;
    const uint32_t* w = reinterpret_cast<const uint32_t*>(c);
    // Joins a 16-bit integer part and a 16-bit fraction kept in different words. The shift pushes
    // out whatever lies above the integer's 16 bits, so callers need not mask: 0xFFFF with 0x8000
    // gives -0.5.
    auto fixed = [](uint32_t integer, uint32_t fraction) {
        return static_cast<float>(static_cast<int32_t>((integer << 16) | (fraction & 0xFFFF))) * (1.0f / 65536.0f);
    };
    const float yl = static_cast<float>(static_cast<int16_t>(w[0] & 0xFFFF)) / 4.0f;
    const uint8_t tile = (w[0] >> 16) & 7;
    const uint8_t levels = (w[0] >> 19) & 7;
    const float ym = static_cast<float>(static_cast<int16_t>(w[1] >> 16)) / 4.0f;
    const float yh = static_cast<float>(static_cast<int16_t>(w[1] & 0xFFFF)) / 4.0f;
    const float xl = static_cast<float>(static_cast<int32_t>(w[2])) / 65536.0f;
    const float xh = static_cast<float>(static_cast<int32_t>(w[4])) / 65536.0f;
    const float dxhdy = static_cast<float>(static_cast<int32_t>(w[5])) / 65536.0f;
    // Edge and attribute start values belong to the whole scanline at or above the top vertex, so
    // distances are measured from there. With yh = 10.5, d0 is 0.5, and xh = 100 with a slope of 2
    // puts the top vertex at x = 101.
    const float fy = std::floor(yh);
    const float d0 = yh - fy, d1 = yl - fy, dm = ym - fy;
    // Signed distance from the major edge to the middle vertex on that vertex's line; negative
    // when the vertex lies to the left of the edge.
    const float dx2 = xl - (xh + dxhdy * dm);

    RDP& rdp = rdpOf(s);
    // These arrays are reused from triangle to triangle, so the loop below writes defaults for
    // attributes this command does not carry. Take the data pointers after resizing, since a
    // resize may move the storage.
    rdp.trianglePositions.resize(12);
    rdp.triangleTexcoords.resize(6);
    rdp.triangleColors.resize(12);
    float* pos = rdp.trianglePositions.data();
    float* tc = rdp.triangleTexcoords.data();
    float* col = rdp.triangleColors.data();
    // Vertices 0 and 1 are the top and bottom ends of the major edge, vertex 2 the middle one. The
    // attribute formulas below rely on this order.
    const float x[3] = {xh + dxhdy * d0, xh + dxhdy * d1, xl};
    const float y[3] = {yh, yl, ym};
    for (int v = 0; v < 3; ++v) {
        pos[4 * v] = x[v];
        pos[4 * v + 1] = y[v];
        pos[4 * v + 2] = 0.0f;
        pos[4 * v + 3] = 1.0f;
        tc[2 * v] = tc[2 * v + 1] = 0.0f;
        for (int k = 0; k < 4; ++k) col[4 * v + k] = 0.0f;
    }
    // Value at each vertex from a start value, its edge and x gradients.
    auto atVertices = [&](float start, float de, float dx, float out[3]) {
        out[0] = start + d0 * de;
        out[1] = start + d1 * de;
        out[2] = start + dm * de + dx2 * dx;
    };
    // Optional coefficient blocks follow the 8 edge words and are packed without gaps, so depth
    // starts at word 8 when alone but at word 40 after shade and texture.
    const uint32_t* block = w + 8;
    if (shade) {
        for (int k = 0; k < 4; ++k) {
            // Two 16-bit channels share a word, the even one in the upper half. Integer parts of
            // start and x gradient sit in words 0-3 and their fractions 4 words later; the edge
            // gradient has its own at 8 and 12. The y gradients are not needed.
            const int word = k / 2, shift = (k & 1) ? 0 : 16;
            const float start = fixed(block[word] >> shift, block[4 + word] >> shift);
            const float dx = fixed(block[2 + word] >> shift, block[6 + word] >> shift);
            const float de = fixed(block[8 + word] >> shift, block[12 + word] >> shift);
            float out[3];
            atVertices(start, de, dx, out);
            for (int v = 0; v < 3; ++v) col[4 * v + k] = out[v] * 0.003921569f;
        }
        block += 16;
    }
    if (texture) {
        float values[3][3];  // s, t, w at the three vertices
        for (int k = 0; k < 3; ++k) {
            const int word = k / 2, shift = (k & 1) ? 0 : 16;
            const float start = fixed(block[word] >> shift, block[4 + word] >> shift);
            const float dx = fixed(block[2 + word] >> shift, block[6 + word] >> shift);
            const float de = fixed(block[8 + word] >> shift, block[12 + word] >> shift);
            atVertices(start, de, dx, values[k]);
        }
        const bool perspective = (rdp.otherModeH() & kOtherModeHPerspective) != 0;
        for (int v = 0; v < 3; ++v) {
            if (perspective) {
                // Dividing by the interpolated w gives coordinates at the vertices, and its scaled
                // inverse becomes the position's w for perspective-correct interpolation.
                const float wv = values[2][v];
                pos[4 * v + 3] = 65536000.0f / wv;
                tc[2 * v] = values[0][v] / wv * 1024.0f;
                tc[2 * v + 1] = values[1][v] / wv * 1024.0f;
            } else {
                // Without perspective the factor is 1/16, so 160 becomes 10, and the position's w
                // keeps its default of 1.
                tc[2 * v] = values[0][v] * 1024.0f / 16384.0f;
                tc[2 * v + 1] = values[1][v] * 1024.0f / 16384.0f;
            }
        }
        block += 16;
    }
    if (depth) {
        // Depth words are signed 32-bit values scaled by 2^-31, so 0x40000000 becomes 0.5. Indices
        // 2, 6 and 10 are the z of the three vertices.
        constexpr float kScale = 1.0f / 2147483648.0f;
        const float z = static_cast<float>(static_cast<int32_t>(block[0]));
        const float dzdx = static_cast<float>(static_cast<int32_t>(block[1]));
        const float dzde = static_cast<float>(static_cast<int32_t>(block[2]));
        pos[2] = z * kScale + d0 * dzde * kScale;
        pos[6] = z * kScale + d1 * dzde * kScale;
        pos[10] = z * kScale + dm * dzde * kScale + dx2 * dzdx * kScale;
    }
    rdp.drawTriangle(1, pos, tc, col, tile, levels);
}

}  // namespace

void textureRectangleCommand(State* state, const DisplayListCommand*& cursor) {
    textureRectangleHLE<false>(state, cursor);
}

void installRDPHandlers(GBI& gbi, bool displayListForm) {
    const uint32_t base = displayListForm ? kRDPInDisplayList : 0x00;
    // Later writes to a slot win, so a family that replaces one of these entries must do so after
    // this call.
    auto at = [&](uint32_t number, GBIFunction f) { gbi.handlers[base + number] = f; };
    gbi.handlers[0x00] = &noop;
    at(kRDPSetColorImage, &setColorImage);
    at(kRDPSetDepthImage, &setDepthImage);
    at(kRDPSetTextureImage, &setTextureImage);
    at(0x3C, &setCombine);
    at(0x3B, &setEnvColor);
    at(0x3A, &setPrimColor);
    at(0x39, &setBlendColor);
    at(0x38, &setFogColor);
    at(kRDPSetFillColor, &setFillColor);
    at(kRDPFillRectangle, &fillRectangle);
    at(0x35, &setTile);
    at(0x34, &loadTile);
    at(0x33, &loadBlock);
    at(0x32, &setTileSize);
    at(0x30, &loadTLUT);
    at(kRDPSetOtherModes, &setOtherModes);
    at(0x2E, &setPrimDepth);
    at(kRDPSetScissor, &setScissor);
    at(0x2C, &setConvert);
    at(0x2B, &setKeyR);
    at(0x2A, &setKeyGB);
    at(kRDPFullSync, &fullSyncCommand);
    at(0x28, &sync);
    at(0x27, &sync);
    at(0x26, &sync);
    if (displayListForm) {
        at(kRDPTextureRectangleFlip, &textureRectangleHLE<true>);
        at(kRDPTextureRectangle, &textureRectangleHLE<false>);
    } else {
        at(kRDPTextureRectangleFlip, &textureRectangleLLE<true>);
        at(kRDPTextureRectangle, &textureRectangleLLE<false>);
        // The low three bits of these numbers choose depth, texture and shade, so one handler
        // serves all eight.
        for (uint32_t t = 0x08; t <= 0x0F; ++t) at(t, &rawTriangle);
    }
}

}  // namespace VE64
