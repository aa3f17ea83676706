// The commands of the 2D microcodes S2DEX (F3D numbering) and S2DEX2 (F3DEX2
// numbering): object-texture loads and the two background commands, which issue
// the RDP work the microcode would (TMEM fed in horizontal strips, or the whole
// image in one rectangle when a replacement or a drawn framebuffer stands for it).
// Object rectangles and sprites have no handlers: the walk counts them as skipped.
#include <algorithm>
#include <cstring>

#include "common/log.h"
#include "renderer/display_lists/records/display_list.h"
#include "renderer/frame/configuration.h"
#include "renderer/display_lists/handlers/gbi_handlers.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/display_lists/records/s2dex_records.h"
#include "renderer/display_lists/state/state.h"

namespace VE64 {
namespace s2dex {
namespace {

// Carries out S2DEX object-texture loads and backgrounds by issuing RDP tile, load and rectangle
// calls. setUpS2DEXHandlers fills one of two command numberings and borrows mode and move-word
// handlers from temporary tables of the 3D families. Both background handlers read their record
// through backgroundOf, then try to draw the image in one rectangle before falling back to strips.
// In those draws tile 7 is used for loading and tile 0 for drawing. The scaled form leaves its
// strip loads to StripFeeder, which tracks the next image row and splits a load that crosses the
// image bottom.
uint32_t field(uint32_t word, uint32_t position, uint32_t width) { return (word >> position) & ((1u << width) - 1u); }

void sayOnce(const char* what) {
    // One limiter is shared by all the reasons, so after the first report a different reason stays
    // silent as well.
    static cvlog::Limiter limiter(1);
    if (limiter.allow())
        cvlog::log(cvlog::Renderer, "S2DEX background %s: nothing drawn (further cases are not reported)", what);
}

const EnhancementConfiguration& enhancements(const State& state) {
    // Stands in when no configuration is linked. It is static because the function returns a
    // reference.
    static const EnhancementConfiguration defaults;
    return state.links().enhancementConfig ? *state.links().enhancementConfig : defaults;
}

// setTile with every field after the palette 0.
void setPlainTile(RDP& rdp, uint8_t tile, uint8_t fmt, uint8_t siz, int64_t line, int64_t tmem, uint8_t palette = 0) {
    rdp.setTile(tile, fmt, siz, static_cast<uint16_t>(line), static_cast<uint16_t>(tmem), palette, 0, 0, 0, 0, 0, 0);
}

// ---- object textures ----

void objectTextureLoad(State* state, const DisplayListCommand*& cursor) {
    RSP& rsp = *state->rsp();
    // The low byte of w0 is the length minus one: 0x17 means 24 bytes. 0xFF wraps to 0, in which
    // case nothing is copied and the record is decoded from what the buffer already holds.
    const uint32_t bytes = ((cursor->w0 & 0xFF) + 1) & 0xFF;
    const uint32_t address = rsp.fromSegmentedMasked(cursor->w1) & 0xFFFFF8u;
    // Asks for at least 8 bytes, so a length of 0 still has its address checked.
    const uint8_t* source = state->fromRDRAM(address, std::max<uint32_t>(bytes, 8));
    if (!source) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Renderer, "object texture record at 0x%X is outside RDRAM: not loaded", address);
        return;
    }
    std::memcpy(rsp.objTextureBuffer, source, bytes);
    const ObjectTexture record = readObjectTexture(rsp.objTextureBuffer);

    // sid is a byte offset into the 32-bit status words, so 0, 4, 8 and 12 select words 0 to 3. An
    // index past the array skips the check and loads each time.
    const uint32_t statusIndex = (record.sid >> 2) & 0x3F;
    if (statusIndex < std::size(rsp.objTextureStatus)) {
        uint32_t& status = rsp.objTextureStatus[statusIndex];
        // The masked status bits name what is loaded. With mask 0xFF, flag 0x12 and status 0x3400
        // the load runs and status becomes 0x3412; the same record then matches and returns before
        // touching the RDP.
        if (record.flag == (record.mask & status)) return;  // already loaded
        status = (record.flag & record.mask) | (status & ~record.mask);
    }
    rsp.objTextureState = 0x81;

    RDP& rdp = *state->rdp();
    const uint32_t n = record.tsize;
    rdp.setTextureImage(0, 2, static_cast<uint16_t>(n + 1), rsp.fromSegmented(record.image));
    // Builds the low 24 bits of a set-tile word, which the field calls then take apart. For type
    // 0x00FC1034 and n = 31, the middle part gives format 0 and size 2 (16-bit), and (32 & 0xFC)
    // << 7 = 4096 gives a line of 8 words, the 64 bytes of 32 texels.
    const uint32_t e = record.tmem | ((record.type << 8) & 0xFF0000u) | (((n + 1) & ((record.type >> 16) & 0xFF)) << 7);
    setPlainTile(rdp, 7, static_cast<uint8_t>(field(e, 21, 3)), static_cast<uint8_t>(field(e, 19, 2)), field(e, 9, 9),
                 field(e, 0, 9));
    // Puts n in bits 14-23, so the 12-bit field at bit 12 reads it in quarter texels: n = 31 gives
    // 124. The lower 12 bits come from tline.
    const uint32_t m = ((n << 14) & 0xFFC000u) | record.tline;
    const uint16_t lrs = static_cast<uint16_t>(field(m, 12, 12)), low = static_cast<uint16_t>(field(m, 0, 12));
    // The low six bits of the type are the raw RDP number of the load. With another number nothing
    // is loaded, though the texture image and tile 7 have already changed.
    switch (record.type & 0x3F) {
        case 0x30: rdp.loadTLUT(7, 0, 0, lrs, 0); break;
        case 0x34: rdp.loadTile(7, 0, 0, lrs, low); break;
        case 0x33: rdp.loadBlock(7, 0, 0, lrs, low); break;
        default: break;
    }
}

// ---- backgrounds ----

// The record a background command names, or false (said) when it is not in RDRAM.
bool backgroundOf(State* state, const DisplayListCommand* cursor, Background& out) {
    const uint32_t address = state->rsp()->fromSegmentedMasked(cursor->w1);
    const uint8_t* bytes = state->fromRDRAM(address, kBackgroundBytes);
    if (!bytes) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Renderer, "S2DEX background record at 0x%X is outside RDRAM: nothing drawn", address);
        return false;
    }
    out = readBackground(bytes);
    return true;
}

void copyBackground(State* state, const DisplayListCommand*& cursor) {
    Background bg;
    if (!backgroundOf(state, cursor, bg)) return;
    RDP& rdp = *state->rdp();
    const int32_t imageW = bg.imageW, imageH = bg.imageH, frameX = bg.frameX, frameY = bg.frameY;
    // imageW is in quarter pixels, so the shift by 2 gives the width in pixels.
    rdp.setTextureImage(bg.imageFmt, bg.imageSiz, static_cast<uint16_t>(imageW >> 2),
                        state->rsp()->fromSegmented(bg.imagePtr));
    // One TMEM row of 64-bit words per image row for 16- and 32-bit images; 4- and
    // 8-bit images get the same shift's wider lines, as the microcode computes them.
    const uint32_t shift = bg.imageSiz + 2u - (bg.imageSiz == 3 ? 1u : 0u);
    const uint8_t palette = static_cast<uint8_t>(bg.imagePal & 0xFF);
    for (uint8_t tile : {uint8_t{7}, uint8_t{0}})
        setPlainTile(rdp, tile, bg.imageFmt, bg.imageSiz, imageW >> shift, 0, palette);
    if (imageW == 0 || imageH == 0) return sayOnce("with an empty image");

    // Lower-right edges are inclusive here, so the last pixel is one pixel, or 4 quarter units,
    // before the end.
    const uint16_t w = static_cast<uint16_t>(imageW - 4);
    const int32_t right = frameX + bg.frameW - 4;
    if (enhancements(*state).s2dex.framebufferFastPath) {
        const uint16_t h = static_cast<uint16_t>(imageH - 4);
        uint64_t hash = 0;
        // The framebuffer is tried only when the hash lookup returns false. Either success lets
        // one rectangle draw the whole image.
        if (rdp.hashLoadedImage(7, 0, 0, w, h, bg.imageSiz, bg.imageFmt, bg.imageLoad, bg.imagePal, &hash) ||
            rdp.loadFromFramebuffer(7, 0, 0, w, h)) {
            state->beginReplacementGroup(hash);
            rdp.setTileReplacement(0, hash);
            rdp.setTileSize(0, 0, 0, w, h);
            rdp.loadTile(7, 0, 0, w, h);
            // The s step of 4096 is 4.0 with 10 fraction bits, the step copy mode needs for its
            // four pixels per cycle; t advances by 1.0.
            rdp.drawTexRect(frameX, frameY, right, frameY + bg.frameH - 4, 0, 0, 0, 4096, 1024, false);
            // Must follow the draw: the replacement belongs to this rectangle and would otherwise
            // stay on tile 0 for later ones.
            rdp.clearTileReplacement(0);
            state->endReplacementGroup();
            return;
        }
        // Opens a group under the whole image's hash, so the strips below count as parts of one
        // image. The exits below close it.
        state->beginReplacementGroup(hash);
    }
    // Colour-indexed images get half the rows, because the upper half of TMEM holds the palette.
    const int32_t k = bg.imageFmt == 2 ? bg.tmemH() / 2 : bg.tmemH();
    // k divides imageH below, so zero has to leave here.
    if (k == 0) {
        state->endReplacementGroup();
        return sayOnce("with no TMEM rows");
    }
    rdp.setTileSize(0, 0, 0, w, static_cast<uint16_t>(k - 4));
    // For 240 rows (imageH = 960) and k = 24 this draws 40 strips of 6 rows. Each strip is loaded
    // over the last one at TMEM 0, so its rectangle starts again at t = 0.
    for (int32_t i = 0; i < imageH / k; ++i) {
        const int32_t l = k * i;
        rdp.loadTile(7, 0, static_cast<uint16_t>(l), w, static_cast<uint16_t>(k + l - 4));
        rdp.drawTexRect(frameX, frameY + l, right, frameY + l + k - 4, 0, 0, 0, 4096, 1024, false);
    }
    state->endReplacementGroup();
}

// Keeps the low 16 bits and reads them as signed, so 40000 becomes -25536.
int32_t wrap16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
// Rounds towards minus infinity where C++ division rounds towards zero: -7 / 2 gives -4, not -3.
// Positions above the origin need this to land in the strip before it. b must not be zero.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
// An address 24 bits wide below the top 8 address bits of `base`.
uint32_t keepTopBits(uint32_t base, int64_t address) {
    return (base & 0xFF000000u) | (static_cast<uint32_t>(address) & 0x00FFFFFFu);
}

// The strip loads of the scaled background: TMEM rows fed from the image rows
// the strips cover, crossing the image bottom where a strip does.
struct StripFeeder {
    RDP& rdp;
    uint8_t loadSiz;
    bool rgba32;
    int64_t line;       // O: TMEM words per row
    int64_t rowBytes;   // m
    int64_t x;          // byte offset of the first loaded column in a row
    int64_t rows;       // image rows
    uint32_t base;      // image address
    // 1 when a strip needs one more row below it for filtering, otherwise 0.
    int32_t bilerp;
    // Set when the columns read reach the right image edge; the rest of such a row is then read
    // from the start of the next row in memory.
    bool wraps;
    // Address of the next row to load, at its first loaded column. It moves together with
    // rowsLeft.
    int64_t rowAddress;
    // Rows from rowAddress to the image bottom, including the one it points at.
    int32_t rowsLeft;

    uint16_t lastRow(int64_t r) const { return rgba32 ? 0 : static_cast<uint16_t>(r * 4 - 1); }

    // Loads r rows of pieceLine words at a TMEM word. The tile keeps the full `line` as its
    // stride, so a narrow piece fills part of each TMEM row and a second one can complete it. A
    // word is 16 quarter texels at 16 bits, so 10 words end at 144, inside the tenth word.
    void piece(int64_t r, int64_t address, int64_t tmem, int64_t pieceLine) {
        setPlainTile(rdp, 7, 0, loadSiz, line, tmem);
        rdp.setTextureImage(0, loadSiz, static_cast<uint16_t>(rowBytes / 2), static_cast<uint32_t>(address));
        rdp.loadTile(7, 0, 0, static_cast<uint16_t>(pieceLine * 16 - 16), lastRow(r));
    }

    // Passes over n rows without loading them. With 240 rows, 4 left and n = 6, rowsLeft becomes
    // -2, so the address moves to row 2 from the top and 238 rows remain.
    void skip(int32_t n) {
        rowsLeft = wrap16(rowsLeft - n);
        if (rowsLeft < 1) {
            rowAddress = base + x - static_cast<int64_t>(rowsLeft) * rowBytes;
            rowsLeft = wrap16(rowsLeft + rows);
        } else {
            rowAddress += n * rowBytes;
        }
    }

    void load(int32_t n) {
        // d is how many rows can be read straight through; a wrapping row also needs the row after
        // it, so the image's last row does not count then. g adds the filter row to the n rows
        // drawn.
        const int32_t l = rowsLeft, d = l - (wraps ? 1 : 0), g = n + bilerp;
        if (d >= g) {
            rdp.setTextureImage(0, loadSiz, static_cast<uint16_t>(rowBytes / 2), static_cast<uint32_t>(rowAddress));
            rdp.loadTile(7, 0, 0, static_cast<uint16_t>(line * 16 - 16), lastRow(g));
            // Advances by n, not g: the filter row is loaded again as the first row of the next
            // strip.
            rowAddress += n * rowBytes;
            rowsLeft = wrap16(rowsLeft - n);
            return;
        }
        // The strip crosses the image bottom: the rows past it come from the top.
        const int64_t top = base + x, e = l & ~1;
        // With l = 5 and g = 7, and no wrap at the right edge, three rows land in TMEM rows 4 to
        // 6. Rows 5 and 6 are image rows 0 and 1; row 4 is a filler that the last piece replaces.
        if (g - l > 0) piece((g - l) + (l & 1), (l & 1) ? keepTopBits(base, top - rowBytes) : top, line * e, line);
        if (wraps) {
            const int32_t q = d & 1;
            // The image's last row is put together from two parts: a words up to the right edge
            // and line - a words from the start of the top row. An odd d again starts both parts
            // one row early.
            const int64_t a = (rowBytes - x) / 8, b = line * (d - q);
            piece(q ? 2 : 1, q ? keepTopBits(base, int64_t{base} - rowBytes) : base, a + b, line - a);
            piece(q ? 2 : 1, rowAddress + rowBytes * d - (q ? rowBytes : 0), b, a);
        }
        // This piece comes last, both to overwrite the filler rows and to leave tile 7 at TMEM 0,
        // which the direct load above relies on. With no rows to load, the tile is set back by
        // hand.
        if (d > 0)
            piece(d, rowAddress, 0, line);
        else
            setPlainTile(rdp, 7, 0, loadSiz, line, 0);
        rowsLeft = wrap16(rowsLeft - n);
        // The next strip starts at or past the bottom. With l = 5 and n = 7 it continues at image
        // row 2, with rows - 2 left.
        if (rowsLeft <= 0) {
            rowsLeft = wrap16(rows + l - n);
            rowAddress = top + rowBytes * (n - l);
        } else {
            rowAddress += n * rowBytes;
        }
    }
};

void scaledBackground(State* state, const DisplayListCommand*& cursor) {
    Background bg;
    if (!backgroundOf(state, cursor, bg)) return;
    RDP& rdp = *state->rdp();
    const int64_t imageW = bg.imageW, imageH = bg.imageH, frameW = bg.frameW, frameH = bg.frameH;
    const int64_t frameX = bg.frameX, frameY = bg.frameY;
    if (imageW == 0 || imageH == 0) return sayOnce("with an empty image");
    // A zero scale becomes 1 because both scales are used as divisors. 1024 stands for 1.0.
    const int64_t sw = bg.scaleW != 0 ? bg.scaleW : 1, sh = bg.scaleH != 0 ? bg.scaleH : 1;
    const bool flipped = (bg.imageFlip & 1) != 0;

    // The visible part of the frame inside the scissor.
    const int64_t imgFrameW = (imageW * 1024 / sw - 1) & ~int64_t{3};
    const int64_t imgFrameH = (imageH * 1024 / sh - 1) & ~int64_t{3};
    const FixedRect& scissor = rdp.scissorStack.top();
    const int64_t excess = std::max<int64_t>(frameW - imgFrameW, 0);
    // A frame wider than the image loses the excess on the right, or on the left when flipped,
    // which moves its start.
    const int64_t fx = frameX + (flipped ? excess : 0);
    const int64_t right = std::max<int64_t>(frameW - excess + fx - scissor.lrx, 0);
    const int64_t left = std::max<int64_t>(scissor.ulx - fx, 0);
    const int64_t visW = frameW - excess - left - right;
    const int64_t visH0 = std::min(frameH, imgFrameH);
    const int64_t top = std::max<int64_t>(scissor.uly - frameY, 0);
    const int64_t bottom = std::max<int64_t>(frameY + visH0 - scissor.lry, 0);
    const int64_t visH = visH0 - top - bottom;
    if (visW < 1 || visH < 1) return;

    // The image position of the visible part's corner, wrapped into the image.
    int64_t ix = bg.imageX + ((sw * (flipped ? right : left)) >> 7);
    int64_t iy = bg.imageY + ((top * sh) >> 7);
    int64_t yo = bg.imageYorig;
    if (const int64_t w8 = imageW * 8; ix >= w8) {
        const int64_t laps = ix / w8;
        ix -= laps * w8;
        // Running past the right edge continues on the next image row, so each lap adds one row,
        // 32 units. yo moves with iy to keep their distance, which places the strips.
        iy += 32 * laps;
        yo += 32 * laps;
    }
    if (const int64_t h8 = imageH * 8; iy >= h8) {
        const int64_t laps = iy / h8;
        iy -= laps * h8;
        yo -= laps * h8;
    }
    const int64_t leftEdge = fx + left, rightEdge = leftEdge + visW, topEdge = frameY + top;
    // Width of the visible part in 1/32 texels: 1280 at scale 1024 gives 10240, or 320 texels.
    const int64_t spanS = (sw * visW * 512) >> 16;

    const EnhancementConfiguration& config = enhancements(*state);
    const bool bilinear = (rdp.otherModeH() & 0x3000u) == 0x2000u;
    // The extra row depends on bit 3 of the object render mode. With fixBilerpMismatch set, the
    // RDP's filter must be bilinear too.
    const int32_t bilerp =
        (state->rsp()->objRenderMode & 0x8u) && (!config.s2dex.fixBilerpMismatch || bilinear) ? 1 : 0;
    const bool wraps = ix + 32 * bilerp + spanS >= imageW * 8;

    // How many image rows a strip of TMEM holds.
    const bool rgba32 = bg.imageSiz == 3;
    // M is the strip width in 1/32 texels, L the TMEM words available (half for colour-indexed
    // images, whose palette takes the rest) and N one word's width in 1/32 texels.
    const int64_t M = rgba32 ? 10240 : std::min(frameW * sw / 128 + 32 * bilerp, imageW * 8);
    const int64_t L = rgba32 ? 480 : (bg.imageFmt == 2 ? 256 : 512);
    const int64_t N = 512 >> std::min<uint32_t>(bg.imageSiz, 3);
    // The extra word allows for a start in the middle of a word. For a 320-texel 16-bit image
    // drawn full width at scale 1024, M = 10240 and N = 128, so O = 81; 512 / 81 is 6 rows, or 5
    // when one is kept for filtering.
    const int64_t O = (M + N - 1) / N + 1;
    const int64_t P = L / O - bilerp;
    if (P <= 0) return sayOnce("with no image rows per strip");

    // Where the first strip starts in the image, in rows and a fraction.
    int64_t Q = floorDiv((iy - yo) * 32, sh) << 10;
    const int64_t U = (P << 20) / sh;
    if (U == 0) return sayOnce("with no frame rows per strip");
    const int64_t V = floorDiv(Q, U);
    Q -= (U * V) & ~int64_t{0x3FF};
    const int64_t F = sh * (Q >> 10);
    const int64_t tFrac = (F / 32) & 0x1F;

    const int64_t rowBytes = (imageW * 8 / N) * 8;
    const uint32_t base = state->rsp()->fromSegmented(bg.imagePtr);
    const int64_t x = (ix / N) * 8;
    const int64_t rows = imageH / 4;
    int32_t startRow = wrap16(P * V + (yo >> 5) + (F >> 10));
    // The row may lie one image height outside the image, since the origin and the grid offset are
    // added without wrapping.
    if (startRow < 0) startRow += static_cast<int32_t>(rows);
    if (startRow >= rows) startRow -= static_cast<int32_t>(rows);
    const int64_t rowAddress = startRow * rowBytes + base + x;

    const uint8_t loadSiz = rgba32 ? 3 : 2;
    // Tile 7 must sit at TMEM 0 before the first strip, as the feeder's direct load does not set
    // it.
    setPlainTile(rdp, 7, 0, loadSiz, O, 0);
    // Mirroring on both axes with a mask of 15 bits maps negative coordinates back onto the image,
    // which the flipped case depends on.
    rdp.setTile(0, bg.imageFmt, bg.imageSiz, static_cast<uint16_t>(O), 0, static_cast<uint8_t>(bg.imagePal & 0xFF),
                1, 1, 15, 15, 0, 0);
    // For a flipped image with an offset of 10 and a span of 10240, s runs from -10250 up to -10.
    // The mirror turns this into a walk back from 10250 to 10.
    const int64_t s0 = flipped ? -(ix & (N - 1)) - spanS : ix & (N - 1);
    const auto rect = [&](int64_t y0, int64_t y1, int64_t t) {
        rdp.drawTexRect(static_cast<int32_t>(leftEdge), static_cast<int32_t>(y0), static_cast<int32_t>(rightEdge),
                        static_cast<int32_t>(y1), 0, static_cast<int16_t>(s0), static_cast<int16_t>(t),
                        static_cast<int16_t>(sw), static_cast<int16_t>(sh), false);
    };

    if (config.s2dex.framebufferFastPath) {
        const uint16_t uls = static_cast<uint16_t>(s0), ult = static_cast<uint16_t>(tFrac);
        const uint16_t lrs = static_cast<uint16_t>(imageW + s0), lrt = static_cast<uint16_t>(imageH + tFrac);
        rdp.setTextureImage(0, loadSiz, static_cast<uint16_t>(rowBytes / 2), static_cast<uint32_t>(rowAddress));
        rdp.setTileSize(0, uls, ult, lrs, lrt);
        uint64_t hash = 0;
        if (rdp.hashLoadedImage(7, uls, ult, lrs, lrt, bg.imageSiz, bg.imageFmt, bg.imageLoad, bg.imagePal, &hash) ||
            rdp.loadFromFramebuffer(7, uls, ult, lrs, lrt)) {
            state->beginReplacementGroup(hash);
            rdp.setTileReplacement(0, hash);
            rdp.loadTile(7, uls, ult, lrs, lrt);
            const int64_t y0 = topEdge & 0xFFFC;
            rect(y0, y0 + visH, tFrac);
            rdp.clearTileReplacement(0);
            state->endReplacementGroup();
            return;
        }
        // No single-rectangle draw was possible. The group stays open over the strips and is
        // closed at the end of the function.
        state->beginReplacementGroup(hash);
    }

    // Strips of P image rows, each drawn over the frame rows it covers.
    rdp.setTileSize(0, 0, 0, 0, 0);
    StripFeeder feeder{rdp,  loadSiz, rgba32, O, rowBytes, x, rows, base, bilerp, wraps, rowAddress,
                       wrap16(rows - startRow)};
    const int32_t rowOffset = static_cast<int32_t>(F >> 10);
    const int32_t topRow = static_cast<int32_t>(topEdge / 4), visRows = wrap16(visH / 4);
    if (visH > 3) {
        // acc is where the strip ends below the visible top, in frame rows with 10 fraction bits.
        // In the example above a0 = 5120 and Q = 2048, so acc = 3072: the first strip covers 3
        // frame rows and loads n = 5 - 2 = 3 image rows.
        const int64_t a0 = ((U * V) & 0x3FF) + U;
        int64_t acc = a0 - Q;
        int64_t covered = acc >> 10;  // not wrapped: a wrapped count could stay 0 for ever
        int32_t n = wrap16(P - rowOffset);
        int64_t remaining = visRows, bottomRow = topRow;
        bool more = true;
        if (covered > 0) {
            remaining = visRows - covered;
            if (remaining < 0) {
                // The strip reaches below the visible part, so the image rows for the overshoot
                // are left out, plus one row to make up for rounding: n = 3 and remaining = -1 at
                // scale 1024 gives 3.
                n = static_cast<int32_t>(std::min<int64_t>(P, n + remaining * sh / 1024 + 1));
                covered = visRows;
            }
            feeder.load(n);
            rect(int64_t{topRow} * 4, int64_t{topRow + covered} * 4, tFrac);
            more = remaining >= 1;
            acc = a0 & 0x3FF;
            bottomRow = topRow + covered;
        } else {
            // The first strip ends before a full frame row is covered, so its rows are passed over
            // and the position stays in step.
            feeder.skip(n);
        }
        while (more) {
            const int64_t leftRows = remaining;
            // The fraction carries over from strip to strip: with U = 2560 (2.5 rows) and no
            // starting fraction, the strips cover 2 and 3 rows in turn, leaving no gaps.
            acc += U;
            covered = acc >> 10;
            if (covered > 0) {
                remaining = leftRows - covered;
                n = static_cast<int32_t>(P);
                if (remaining < 0) {
                    n = static_cast<int32_t>(std::min<int64_t>(P, P + 1 + remaining * sh / 1024));
                    covered = leftRows;
                }
                feeder.load(n);
                // Later strips begin on a whole image row, so t is 0; the first one needed tFrac.
                rect(int64_t{bottomRow} * 4, int64_t{bottomRow + covered} * 4, 0);
                bottomRow += covered;
                acc &= 0x3FF;
            } else {
                // A strongly shrunk image can have strips thinner than one frame row. At U = 256,
                // three of four are skipped while acc adds up to a full row.
                feeder.skip(static_cast<int32_t>(P));
                remaining = leftRows;
            }
            more = remaining >= 1;
        }
    }
    state->endReplacementGroup();
}

void objectRenderMode(State* state, const DisplayListCommand*& cursor) { state->rsp()->setObjRenderMode(cursor->w1); }

// 0xE4 is a texture rectangle only when the command after it is the first half
// word (`half1`); otherwise it does nothing and the walk goes on.
template <uint8_t half1>
void textureRectangleBeforeHalfWord(State* state, const DisplayListCommand*& cursor) {
    const uint32_t offset = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(cursor) - state->rdram());
    // Checks 16 bytes so that the next command can be read. The full 24-byte check is left to the
    // rectangle handler.
    if (!state->fromRDRAM(offset, 16) || (cursor[1].w0 >> 24) != half1) return;
    textureRectangleCommand(state, cursor);
}

// Fog does nothing here: the rest of the move words are the 3D sibling's.
template <uint32_t indexPosition>
GBIFunction moveWordWithoutFog(GBIFunction sibling) {
    // The returned handler is a plain function pointer and cannot capture, so the sibling is kept
    // in a static. There is one per indexPosition, which keeps the two families apart; another
    // call with the same position replaces it.
    static GBIFunction inner = nullptr;
    inner = sibling;
    return [](State* state, const DisplayListCommand*& cursor) {
        if (cursor->p0(indexPosition, 8) != 8 && inner) inner(state, cursor);
    };
}

}  // namespace
}  // namespace s2dex

void setUpS2DEXHandlers(GBI& gbi, GBIFamily family) {
    using namespace s2dex;
    if (family == GBIFamily::S2DEX) {
        // The other modes and move words of F3D, from a table of it.
        GBI f3d;
        // The temporary table can go out of scope afterwards, as its entries are copied as
        // function pointers.
        setUpF3DHandlers(f3d, GBIFamily::F3D);
        gbi.handlers[0x01] = &scaledBackground;
        gbi.handlers[0x02] = &copyBackground;
        gbi.handlers[0xB1] = &objectRenderMode;
        gbi.handlers[0xB9] = f3d.handlers[0xB9];
        gbi.handlers[0xBA] = f3d.handlers[0xBA];
        gbi.handlers[0xBC] = moveWordWithoutFog<0>(f3d.handlers[0xBC]);
        for (uint32_t op = 0xC1; op <= 0xC4; ++op) gbi.handlers[op] = &objectTextureLoad;
        // Replaces the plain rectangle handler, so it must be set after the RDP handlers are
        // installed.
        gbi.handlers[inDisplayList(kRDPTextureRectangle)] = &textureRectangleBeforeHalfWord<0xB4>;
        return;
    }
    // Families other than S2DEX take this numbering.
    GBI f3dex2;
    setUpF3DEX2Handlers(f3dex2, GBIFamily::F3DEX2);
    for (uint32_t op = 0x05; op <= 0x08; ++op) gbi.handlers[op] = &objectTextureLoad;
    gbi.handlers[0x09] = &scaledBackground;
    gbi.handlers[0x0A] = &copyBackground;
    gbi.handlers[0x0B] = &objectRenderMode;
    gbi.handlers[0xDB] = moveWordWithoutFog<16>(f3dex2.handlers[0xDB]);
    for (uint8_t op : {uint8_t{0xE2}, uint8_t{0xE3}, uint8_t{0xEF}}) gbi.handlers[op] = f3dex2.handlers[op];
    gbi.handlers[inDisplayList(kRDPTextureRectangle)] = &textureRectangleBeforeHalfWord<kF3DEX2RDPHalf1>;
}

}  // namespace VE64
