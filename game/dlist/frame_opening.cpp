// The head of every frame's display list (depth clear, colour image, colour
// clear) and the start-up reset of the kernel's drawing state.
#include "game/core/core_vram.h"
#include "game/kernel/kernel_vram.h"
#include "game/support/routine.h"

namespace game {

namespace {
constexpr uint32_t kKernelState = 0x800892B0;
constexpr uint32_t kDisplayListPtr = 0x8008D5BC;
constexpr uint32_t kIsHighResolution = vram::is_high_resolution;
constexpr uint32_t kFramebufferIndex = vram::sched_fb_index;
constexpr uint32_t kFramebufferQuery = 0x8005C4B0;

void emit(uint8_t* rdram, uint32_t w0, uint32_t w1) {
    const uint32_t dl = load_u32(rdram, kDisplayListPtr);
    store_u32(rdram, dl, w0);
    store_u32(rdram, dl + 4, w1);
    store_u32(rdram, kDisplayListPtr, dl + 8);
}
void pipe_sync(uint8_t* rdram) { emit(rdram, 0xE7000000, 0); }
void fill_cycle(uint8_t* rdram) { emit(rdram, 0xE3000A01, 0x00300000); }
void full_scissor(uint8_t* rdram, bool high) { emit(rdram, 0xED000000, high ? 0x00A00780 : 0x005003C0); }
void full_fill_rect(uint8_t* rdram, bool high) { emit(rdram, high ? 0xF69FC77C : 0xF64FC3BC, 0); }
bool high_resolution(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, kIsHighResolution) != 0; }
}  // namespace

// Start-up: both frame records and the kernel block cleared, clear-colour alpha
// 1, pixel size 2, both tree sentinels at the top priority.
void func_80007B70_8770(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::mem_clear, 0x800692B0u, 0x24308u);
    store_u16(rdram, kKernelState + 0x98, 1);
    store_u16(rdram, kKernelState + 0x9A, 2);
    store_u32(rdram, kKernelState + 0xDC, 0xFFFFFFFF);
    store_u32(rdram, kKernelState + 0x1A0, 0xFFFFFFFF);
    call(rdram, ctx, vram::global_flags_touch);
}

// Depth clear: the depth buffer filled with the largest depth.
void func_800079B0_85B0(uint8_t* rdram, vuderu_context* ctx) {
    pipe_sync(rdram);
    fill_cycle(rdram);
    const bool high = high_resolution(rdram, ctx);
    full_scissor(rdram, high);
    emit(rdram, high ? 0xFF10027F : 0xFF10013F, high ? 0x00700000 : 0x000CE9C0);
    emit(rdram, 0xFE000000, high ? 0x00700000 : 0x000CE9C0);
    emit(rdram, 0xF7000000, 0xFFFCFFFC);
    full_fill_rect(rdram, high);
    pipe_sync(rdram);
}

// Colour image: the frame buffer being drawn.
void func_80007750_8350(uint8_t* rdram, vuderu_context* ctx) {
    pipe_sync(rdram);
    const bool high = high_resolution(rdram, ctx);
    full_scissor(rdram, high);
    const uint32_t size = load_u16(rdram, kKernelState + 0x9A) & 3;
    const uint32_t n = call(rdram, ctx, kFramebufferIndex, kFramebufferQuery);
    emit(rdram, 0xFF000000 | size << 19 | (high ? 0x27F : 0x13F),
         high ? 0x00400000 + n * 0x100000 : 0x0038F800 + n * 0x25800);
}

// Colour clear: the frame filled with the clear colour.
void func_800078AC_84AC(uint8_t* rdram, vuderu_context* ctx) {
    fill_cycle(rdram);
    const uint32_t red = load_u16(rdram, kKernelState + 0x92), green = load_u16(rdram, kKernelState + 0x94);
    const uint32_t blue = load_u16(rdram, kKernelState + 0x96), alpha = load_u16(rdram, kKernelState + 0x98);
    const uint32_t c = ((red << 8) & 0xF800) | ((green & 0xF8) << 3) | ((blue >> 2) & 0x3E) | (alpha & 1);
    emit(rdram, 0xF7000000, c << 16 | c);
    full_fill_rect(rdram, high_resolution(rdram, ctx));
    pipe_sync(rdram);
}

}  // namespace game
