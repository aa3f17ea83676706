// The image rectangle part (kind 13): a screen rectangle filled flat, textured
// with one scaled image, or cross-fading two images, with an optional border.
#include <bit>

#include "game/dlist/display_list.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"

namespace game {

namespace {
using dlist::emit;
// Draws a rectangle from the part's compact record, which the setup routine fills and the draw
// routine reads each time. Drawing scales and rounds the size, doubles the corners in high
// resolution, then emits either a textured rectangle or a flat fill, and last the border on top.
// Textures are loaded by one of two helpers, depending on whether one image or two are blended,
// and those loads must precede the rectangle that samples them.
constexpr uint32_t kSingleList = 0x80043790, kCrossFadeList = 0x800437E0;
constexpr uint32_t kOpaque = 0x0F0A4000, kTranslucent = 0x00504240, kTranslucentSaved = 0x00504340,
                   kAlphaCut = 0x0F0A7008;

void other_mode(uint8_t* rdram, uint32_t w1) { emit(rdram, 0xE200001C, w1); }
void prim_combine(uint8_t* rdram) { emit(rdram, 0xFCFFFFFF, 0xFFFDF6FB); }

// Takes whole pixels: the shifts by 14 and 2 place them in 10.2 fields. Negative edges become 0,
// because the fields are unsigned.
void fill_rect(uint8_t* rdram, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const auto f = [](int32_t c) { return static_cast<uint32_t>(c > 0 ? c : 0) & 0x3FF; };
    emit(rdram, 0xF6000000 | f(right) << 14 | f(bottom) << 2, f(left) << 14 | f(top) << 2);
}

// Tile mask exponent of an image side: 32 gives 5. A side that is not a power of two repeats at
// its largest power-of-two factor, so 48 gives 4, a period of 16.
uint32_t ctz4(uint32_t v) { return v == 0 ? 0 : static_cast<uint32_t>(std::countr_zero(v)) & 0xF; }

struct Image {
    uint32_t flags, iw, ih;
};

void single_image_load(uint8_t* rdram, uint32_t a0, const Image& im) {
    // Clamping is the default. Flag 0x10 wraps and takes precedence; 0x80 mirrors, but only
    // together with 0x20, the 8-bit intensity-alpha format.
    uint32_t cm = 2, masks = 0, maskt = 0;
    if (im.flags & 0x10) {
        cm = 0, masks = ctz4(im.iw), maskt = ctz4(im.ih);
    } else if ((im.flags & 0x20) && (im.flags & 0x80)) {
        cm = 1, masks = ctz4(im.iw), maskt = ctz4(im.ih);
    }
    const uint32_t bits = cm << 18 | maskt << 14 | cm << 8 | masks << 4;
    const bool ia = im.flags & 0x20;
    const int32_t texels = static_cast<int32_t>(im.iw * im.ih);
    const int32_t words = ia ? ((texels + 1) >> 1) - 1 : texels - 1;
    const uint32_t n = ia ? im.iw >> 3 : im.iw >> 2;
    const uint32_t dxt = (n == 0 ? 2048 : (2048 + n - 1) / n) & 0xFFF;
    const uint32_t line = ia ? (im.iw + 7) >> 3 : (2 * im.iw + 7) >> 3;
    emit(rdram, ia ? 0xFD700000 : 0xFD100000, a0);
    emit(rdram, ia ? 0xF5700000 : 0xF5100000, 0x07000000 | bits);
    emit(rdram, 0xE6000000, 0);
    emit(rdram, 0xF3000000, 0x07000000 | static_cast<uint32_t>(words < 2047 ? words : 2047) << 12 | dxt);
    dlist::pipe_sync(rdram);
    emit(rdram, (ia ? 0xF5680000 : 0xF5100000) | line << 9, bits);
    emit(rdram, 0xF2000000, ((im.iw - 1) * 4) << 12 | (im.ih - 1) * 4);
}

void cross_fade_load(uint8_t* rdram, const uint32_t a[2], const Image& im) {
    const bool ia = im.flags & 0x20;
    const uint32_t line = ia ? (im.iw + 7) >> 3 : (2 * im.iw + 7) >> 3;
    const uint32_t size = ((im.iw - 1) * 4) << 12 | (im.ih - 1) * 4;
    // Both images share one size and format. Each gets half of texture memory, the second starting
    // at word 256, so 32 x 32 at 16 bits fills its half exactly. Tile 7 does the load, then tile k
    // is set up for drawing.
    for (uint32_t k = 0; k < 2; ++k) {
        const uint32_t tile = (ia ? 0xF5680000 : 0xF5100000) | line << 9 | (k == 0 ? 0 : 256);
        emit(rdram, (ia ? 0xFD680000 : 0xFD100000) | (im.iw - 1), a[k]);
        emit(rdram, tile, 0x07000000);
        emit(rdram, 0xE6000000, 0);
        emit(rdram, 0xF4000000, 0x07000000 | size);
        dlist::pipe_sync(rdram);
        emit(rdram, tile, k << 24);
        emit(rdram, 0xF2000000, k << 24 | size);
    }
}
}  // namespace

// a0 part, a1 parameter block: 60 bytes into the compact record, both scales 1.
void part_kind13_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx), params = arg1(ctx);
    store_u8(rdram, part + 0x22, 1);
    const uint32_t r = load_u32(rdram, part + 0x30);
    call(rdram, ctx, vram::block_copy, params, r, 60);
    // The scales lie inside the 60 bytes just copied, so they must be stored after the copy or the
    // block would overwrite them.
    store_f32(rdram, r + 0x34, 1.0f);
    store_f32(rdram, r + 0x38, 1.0f);
}

// a0 part.
void image_rect_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = load_u32(rdram, arg0(ctx) + 0x30);
    const float hs = load_f32(rdram, r + 0x34), vs = load_f32(rdram, r + 0x38);
    // Rounds to the nearest pixel: 33 at scale 0.5 is 16.5 and becomes 17.
    const int32_t w = static_cast<int16_t>(mips::trunc_w(static_cast<double>(static_cast<float>(load_s16(rdram, r + 4)) * hs) + 0.5));
    const int32_t h = static_cast<int16_t>(mips::trunc_w(static_cast<double>(static_cast<float>(load_s16(rdram, r + 6)) * vs) + 0.5));
    if (w == 0 || h == 0) return;
    const int32_t x = load_s16(rdram, r + 0), y = load_s16(rdram, r + 2);
    int32_t left = x, top = y, right = static_cast<int16_t>(x + w), bottom = static_cast<int16_t>(y + h);
    // Texture step per pixel at scale 1, with 10 fraction bits: 1024 is one texel. High resolution
    // halves it because the corners are doubled.
    float k = 1024.0f;
    if (dlist::high_resolution(rdram, ctx)) {
        left *= 2, top *= 2, right *= 2, bottom *= 2;
        k = 512.0f;
        if (left >= 640 || top >= 480) return;
    } else if (left >= 320 || top >= 240) {
        return;
    }
    const uint32_t flags = load_u16(rdram, r + 0x10);
    const Image im{flags, load_u16(rdram, r + 0x28), load_u16(rdram, r + 0x2A)};
    // An image with a zero side falls through to the flat fill, which keeps iw - 1 and ih - 1 from
    // wrapping in the loaders.
    if ((flags & 4) && im.iw != 0 && im.ih != 0) {
        const bool fade = flags & 0x2000;
        dlist::call_list(rdram, fade ? kCrossFadeList : kSingleList);
        emit(rdram, 0xFA000000, load_u32(rdram, r + 0x08));
        emit(rdram, 0xFB000000, load_u32(rdram, r + 0x0C));
        other_mode(rdram, flags & 2 ? kTranslucent : kAlphaCut);
        if (fade)
            emit(rdram, 0xFC2527FF, 0x1FFC9238);
        else if (!(flags & 2))
            emit(rdram, 0xFCFFFFFF, 0xFFFCF279);
        else
            emit(rdram, 0xFC30B261, flags & 0x40 ? 0x5566FF7F : 0xFF67FFFF);
        const uint32_t a0 = call(rdram, ctx, vram::resource_resolve, load_u16(rdram, r + 0x18), load_u32(rdram, r + 0x1C));
        if (fade) {
            const uint32_t a[2] = {
                a0, call(rdram, ctx, vram::resource_resolve, load_u16(rdram, r + 0x20), load_u32(rdram, r + 0x24))};
            cross_fade_load(rdram, a, im);
        } else {
            single_image_load(rdram, a0, im);
        }
        const int32_t xl = 4 * left, yl = 4 * top, xh = 4 * right, yh = 4 * bottom;
        const auto pos = [](int32_t c) { return static_cast<uint32_t>(c > 0 ? c : 0) & 0xFFF; };
        emit(rdram, 0xE4000000 | pos(xh) << 12 | pos(yh), pos(xl) << 12 | pos(yl));
        // Scale 2 in low resolution gives a step of 512, half a texel per pixel. A zero scale
        // never gets here, since it makes w or h 0.
        const uint32_t dsdx = mips::trunc_uw(k / hs) & 0xFFFF, dtdy = mips::trunc_uw(k / vs) & 0xFFFF;
        // Texture starts have 5 fraction bits, hence the 32. With left = -10 and a step of 1024,
        // clip_adjust returns -320, moving s on by 10 texels.
        const int32_t s = load_u16(rdram, r + 0x2E) * 32 - dlist::clip_adjust(xl, static_cast<int16_t>(dsdx));
        const int32_t t = load_u16(rdram, r + 0x2C) * 32 - dlist::clip_adjust(yl, static_cast<int16_t>(dtdy));
        // This command and the next carry the rectangle's start and steps, and must directly
        // follow the 0xE4 command.
        emit(rdram, 0xE1000000, (static_cast<uint32_t>(s) & 0xFFFF) << 16 | (static_cast<uint32_t>(t) & 0xFFFF));
        emit(rdram, 0xF1000000, dsdx << 16 | dtdy);
    } else if (!(flags & 2) || load_u8(rdram, r + 0x0B) >= 8) {
        // Byte +0x0B is the alpha of the colour word at +0x08; a translucent fill with alpha below
        // 8 is skipped, though its border is still drawn.
        prim_combine(rdram);
        other_mode(rdram, !(flags & 2) ? kOpaque : flags & 0x1000 ? kTranslucentSaved : kTranslucent);
        emit(rdram, 0xFA000000, load_u32(rdram, r + 0x08));
        fill_rect(rdram, left, top, right, bottom);
    }
    // The border width is in output pixels, neither scaled nor doubled.
    const int32_t bw = load_u16(rdram, r + 0x12);
    if ((flags & 1) && bw != 0) {
        other_mode(rdram, flags & 8 ? kTranslucent : kOpaque);
        prim_combine(rdram);
        emit(rdram, 0xFA000000, load_u32(rdram, r + 0x14));
        fill_rect(rdram, left, top, left + bw, bottom);
        fill_rect(rdram, right - bw, top, right, bottom);
        // The horizontal strips stop short of the vertical ones, so a translucent border does not
        // blend its corners twice.
        fill_rect(rdram, left + bw, top, right - bw, top + bw);
        fill_rect(rdram, left + bw, bottom - bw, right - bw, bottom);
    }
    dlist::pipe_sync(rdram);
}

}  // namespace game
