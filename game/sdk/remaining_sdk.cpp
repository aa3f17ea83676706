// The SDK routines of the boot segment beside the pak, audio and math families
// that are reached in this system (PI handle list, pre-NMI and faulted-thread
// queries), and the unreached ones that need no hardware.
#include "game/sdk/sdk_replaced.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/sdk.h"

namespace game {

namespace {
constexpr uint32_t kPiHandleListHead = 0x8004AB2C;
constexpr uint32_t kFaultedThread = 0x80049944;
constexpr uint32_t kTaskBuffer = 0x800CBE20;

// Stores a0..a3 in the caller's argument area, as the routines compiled with
// their arguments spilled do.
void spill_arguments(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = sp(ctx);
    store_u32(rdram, s + 0x0, arg0(ctx));
    store_u32(rdram, s + 0x4, arg1(ctx));
    store_u32(rdram, s + 0x8, arg2(ctx));
    store_u32(rdram, s + 0xC, arg3(ctx));
}

void u64_rem(uint8_t* rdram, vuderu_context* ctx) {
    spill_arguments(rdram, ctx);
    const uint64_t a = (uint64_t{arg0(ctx)} << 32) | arg1(ctx);
    const uint64_t b = (uint64_t{arg2(ctx)} << 32) | arg3(ctx);
    const uint64_t r = mips::div_u64(a, b).hi;  // a divisor of 0 leaves the dividend
    ctx->r2 = sext(static_cast<uint32_t>(r >> 32));
    ctx->r3 = sext(static_cast<uint32_t>(r));
}
}  // namespace

// a0 PI handle: links it at the head of the PI handle list; v0 = 0.
void osEPiLinkHandle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t handle = arg0(ctx);
    const uint32_t saved = call(rdram, ctx, vram::interrupt_disable);
    store_u32(rdram, handle, load_u32(rdram, kPiHandleListHead));
    store_u32(rdram, kPiHandleListHead, handle);
    call(rdram, ctx, vram::interrupt_restore, saved);
    set_v0(ctx, 0);
}

// v0 = whatever the pre-NMI hook leaves there, called with a0 = 0.
void osAfterPreNMI(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::after_pre_nmi_hook, 0u);
}

// v0 = the faulted-thread word.
void __osGetCurrFaultedThread(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, kFaultedThread));
}

// (v0:v1) = (a0:a1) mod (a2:a3), unsigned 64-bit.
void u64_rem_a(uint8_t* rdram, vuderu_context* ctx) { u64_rem(rdram, ctx); }
void u64_rem_b(uint8_t* rdram, vuderu_context* ctx) { u64_rem(rdram, ctx); }

// Routines that return at once.
void func_80028590_29190(uint8_t*, vuderu_context*) {}
void func_80028598_29198(uint8_t*, vuderu_context*) {}
void func_8002868C_2928C(uint8_t*, vuderu_context*) {}
void func_800304A0_310A0(uint8_t*, vuderu_context*) {}

// Print routines with nothing to print.
void func_80030440_31040(uint8_t* rdram, vuderu_context* ctx) { spill_arguments(rdram, ctx); }
void func_8003045C_3105C(uint8_t* rdram, vuderu_context* ctx) { spill_arguments(rdram, ctx); }

// a0 table (s16 count at +2, 8-byte entries from +4), a1 offset added to each entry's first word.
void seq_file_relocate(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx);
    const uint32_t offset = arg1(ctx);
    const int16_t count = load_s16(rdram, table + 2);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t entry = table + 4 + 8 * i;
        store_u32(rdram, entry, load_u32(rdram, entry) + offset);
    }
}

// a0 OSTask: copies it to the static buffer with physical addresses; v0 = the buffer.
void sp_task_to_physical(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::block_copy, arg0(ctx), kTaskBuffer, 0x40u);
    for (uint32_t offset : {0x10u, 0x18u, 0x20u, 0x28u, 0x2Cu, 0x30u, 0x38u}) {
        const uint32_t word = load_u32(rdram, kTaskBuffer + offset);
        if (word != 0) store_u32(rdram, kTaskBuffer + offset, call(rdram, ctx, vram::osVirtualToPhysical, word));
    }
    set_v0(ctx, kTaskBuffer);
}

}  // namespace game
