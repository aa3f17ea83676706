// The gauge display's list: the library's list called, the render mode and
// combiner, image A (the label, 16 x 8) and image B (a tick, 4 x 16) loaded,
// the label and the ticks drawn as texture rectangles. The commands go into the
// buffer the renderer is not reading (the two alternate with the frame's
// buffer index). The last of the buffer's 64 commands is kept for the end
// command and a tick is drawn whole or not at all: once the buffer has no room
// the ticks stop with one report, so the list never leaves its buffer and
// always ends, whatever the tick period (a period of 0 asks for 0x7FFFFFFF
// ticks; the buffer holds 14).
#include "game/scene_100/gauge_display.h"

#include "game/scene_100/scene_100_words.h"
#include "game/core/kind_table.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"

namespace game::scene_100 {

namespace {

constexpr uint32_t kVram = 0x801E5848;

struct ListWriter {
    uint8_t* rdram;
    uint32_t buffer;
    bool full = false;

    // Room for n more commands besides the end command.
    bool fits(uint32_t n) {
        const uint32_t at = load_u32(rdram, gauge::kWritePointer);
        if (at - buffer + 8 * n <= gauge::kBufferBytes - 8) return true;
        full = true;
        present_or_skip(0, "gauge_display_step", kVram, "room for more commands in the 64-command buffer");
        return false;
    }
    void append(uint32_t w0, uint32_t w1, bool end = false) {
        if (!end && !fits(1)) return;
        const uint32_t at = load_u32(rdram, gauge::kWritePointer);
        store_u32(rdram, at, w0);
        store_u32(rdram, at + 4, w1);
        store_u32(rdram, gauge::kWritePointer, at + 8);
    }
    // G_TEXRECT with its corners in 10.2 fixed point, tile 0.
    void rectangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        const auto q = [](int32_t v) { return static_cast<uint32_t>(4 * v) & 0xFFF; };
        append(0xE4000000u | q(x1) << 12 | q(y1), q(x0) << 12 | q(y0));
    }
    // An image's load: its address, load tile 7, the block, tile 0 and its size.
    void image(uint32_t address, uint32_t block, uint32_t tile, uint32_t size) {
        append(0xFD100000, address);
        append(0xF5100000, 0x07080200);
        append(0xE6000000, 0);
        append(0xF3000000, block);
        append(0xE7000000, 0);
        append(tile, 0x00080200);
        append(0xF2000000, size);
    }
};

// n = trunc(T / D + 5.0) in double, the clock read again each time.
int32_t tick_count(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, step_services::scene_clock_elapsed_us);
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, step_services::ull_to_d, hi, lo);
    return mips::trunc_w(ctx->f0.d / load_f64(rdram, gauge::kTickPeriod) + 5.0);
}

}  // namespace

void gauge_display_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = kVram;
    const uint32_t buffer = gauge::kBuffers[load_u16(rdram, step_services::kFrameBufferIndex) != 0 ? 1 : 0];
    store_u32(rdram, gauge::kWritePointer, buffer);
    act(rdram, ctx, set_bits(driver_part(kActor5Pair, 1, 0x30, 0x30, Width::u32), buffer + 0x40000000));
    act(rdram, ctx, set_bits(driver_part(kActor5Pair, 1, 0x30, 0x28, Width::u32), 0));
    ListWriter list{rdram, buffer};
    if (call(rdram, ctx, step_services::scene_clock_passed, 0, static_cast<uint32_t>(gauge::kEnd)) != 0) {
        list.append(0xDF000000, 0, true);
        return set_v0(ctx, 3);
    }
    const bool option = call(rdram, ctx, step_services::high_resolution_option_set) != 0;
    const bool hr = call(rdram, ctx, step_services::is_high_resolution) != 0;
    const float cx = hr ? 320.0f : 160.0f, cy = hr ? 240.0f : 120.0f, s = hr ? 2.0f : 1.0f;
    list.append(0xDE000000, gauge::kLibraryList);
    list.append(0xE200001C, 0x0F0A7008);
    list.append(0xFCFFFFFF, 0xFFFCF279);
    const uint16_t file = kinds::file_a(rdram, gauge::kImageKind);
    const auto resolve = [&](uint32_t entry) {
        return call(rdram, ctx, step_services::resource_resolve, file, kinds::entry(rdram, gauge::kImageKind, entry));
    };
    list.image(resolve(0), 0x0707F200, 0xF5100800, 0x0003C01C);
    const int32_t top = mips::trunc_w(cy + 75.0f * s), height = mips::trunc_w(16.0f * s) - 1;
    if (!option) {
        const int32_t x0 = mips::trunc_w(cx - 105.0f * s);
        list.rectangle(x0, top, x0 + mips::trunc_w(32.0f * s) - 1, top + height);
        list.append(0xE1000000, 0);
        const uint32_t d = call(rdram, ctx, step_services::is_high_resolution) != 0 ? 0x100 : 0x200;
        list.append(0xF1000000, d << 16 | d);
    }
    list.image(resolve(1), 0x0703F800, 0xF5100200, 0x0000C03C);
    if (!option && tick_count(rdram, ctx) > 0) {
        for (int32_t i = 0; list.fits(3); ++i) {  // a tick whole or not at all
            const int32_t x0 = mips::trunc_w(cx + static_cast<float>(7 * i - 68) * s);
            list.rectangle(x0, top, x0 + mips::trunc_w(4.0f * s) - 1, top + height);
            list.append(0xE1000000, 0);
            list.append(0xF1000000, 0x04000400);
            if (list.full || !(i + 1 < tick_count(rdram, ctx))) break;
        }
    }
    list.append(0xDF000000, 0, true);
    set_v0(ctx, 2);
}

}  // namespace game::scene_100
