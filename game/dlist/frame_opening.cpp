// The head of every frame's display list (depth clear, colour image, colour
// clear) and the start-up reset of the kernel's drawing state.
#include "game/dlist/display_list.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using dlist::emit;
using dlist::pipe_sync;
constexpr uint32_t kKernelState = dlist::kKernelState;
constexpr uint32_t kFramebufferQuery = 0x8005C4B0;

void fill_cycle(uint8_t* rdram) { emit(rdram, 0xE3000A01, 0x00300000); }
void full_scissor(uint8_t* rdram, bool high) { emit(rdram, 0xED000000, high ? 0x00A00780 : 0x005003C0); }
void full_fill_rect(uint8_t* rdram, bool high) { emit(rdram, high ? 0xF69FC77C : 0xF64FC3BC, 0); }
}  // namespace

// Start-up: both frame records and the kernel block cleared, clear-colour alpha
// 1, pixel size 2, both tree sentinels at the top priority.
void frame_state_init(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::mem_clear, 0x800692B0u, 0x24308u);
    store_u16(rdram, kKernelState + 0x98, 1);
    store_u16(rdram, kKernelState + 0x9A, 2);
    store_u32(rdram, kKernelState + 0xDC, 0xFFFFFFFF);
    store_u32(rdram, kKernelState + 0x1A0, 0xFFFFFFFF);
    call(rdram, ctx, vram::global_flags_touch);
}

// Depth clear: the depth buffer filled with the largest depth.
void frame_zbuffer_clear(uint8_t* rdram, vuderu_context* ctx) {
    pipe_sync(rdram);
    fill_cycle(rdram);
    const bool high = dlist::high_resolution(rdram, ctx);
    full_scissor(rdram, high);
    emit(rdram, high ? 0xFF10027F : 0xFF10013F, high ? 0x00700000 : 0x000CE9C0);
    emit(rdram, 0xFE000000, high ? 0x00700000 : 0x000CE9C0);
    emit(rdram, 0xF7000000, 0xFFFCFFFC);
    full_fill_rect(rdram, high);
    pipe_sync(rdram);
}

// Colour image: the frame buffer being drawn.
void frame_color_image_set(uint8_t* rdram, vuderu_context* ctx) {
    pipe_sync(rdram);
    const bool high = dlist::high_resolution(rdram, ctx);
    full_scissor(rdram, high);
    const uint32_t size = load_u16(rdram, kKernelState + 0x9A) & 3;
    const uint32_t n = call(rdram, ctx, vram::sched_fb_index, kFramebufferQuery);
    emit(rdram, 0xFF000000 | size << 19 | (high ? 0x27F : 0x13F),
         high ? 0x00400000 + n * 0x100000 : 0x0038F800 + n * 0x25800);
}

// Colour clear: the frame filled with the clear colour.
void frame_color_clear(uint8_t* rdram, vuderu_context* ctx) {
    fill_cycle(rdram);
    const uint32_t red = load_u16(rdram, kKernelState + 0x92), green = load_u16(rdram, kKernelState + 0x94);
    const uint32_t blue = load_u16(rdram, kKernelState + 0x96), alpha = load_u16(rdram, kKernelState + 0x98);
    const uint32_t c = ((red << 8) & 0xF800) | ((green & 0xF8) << 3) | ((blue >> 2) & 0x3E) | (alpha & 1);
    emit(rdram, 0xF7000000, c << 16 | c);
    full_fill_rect(rdram, dlist::high_resolution(rdram, ctx));
    pipe_sync(rdram);
}

}  // namespace game
