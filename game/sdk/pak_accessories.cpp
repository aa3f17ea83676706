// The Rumble Pak (probe, motor frame, motor command) and the probe of the
// accessory that answers 0x84 at the bank register.
#include "game/sdk/pak_internal.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/sdk.h"

namespace game {

using namespace pak;

namespace {
constexpr uint32_t kLastCommand = 0x800CBFC0;
constexpr uint32_t kProbeTimer = 0x800CD6B0, kProbeQueue = 0x800CD6D0, kProbeBuffer = 0x800CD6E8;
// Blocks are 32 bytes long, so block 0x400 lies at accessory address 0x400 * 32 = 0x8000.
constexpr uint32_t kRegisterBlock = 0x400;

// Both probes answer a 2 from their first access with a second attempt; from the later steps,
// which have no second attempt, a 2 is passed on as 4.
uint32_t two_as_four(uint32_t r) { return r == 2 ? 4 : r; }

// Reads the register block into t; byte 31 of it.
uint32_t read_register(uint8_t* rdram, vuderu_context* ctx, uint32_t p, uint32_t t, uint32_t& r) {
    // The byte is returned even when the read failed, so callers must test r before they use it.
    r = two_as_four(read_block(rdram, ctx, p, kRegisterBlock, t));
    return load_u8(rdram, t + 31);
}
}  // namespace

// a0 record, a1 value (non-zero on).
void rumble_pak_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), value = arg1(ctx);
    // The ready bit is set at the end of rumble_pak_init, so a record whose probe failed or never
    // ran gets 5 and no transfer starts.
    if ((load_u32(rdram, p + kStatus) & kRumbleReady) == 0) return set_v0(ctx, 5);
    call(rdram, ctx, vram::si_access_acquire);
    // The blocks lie 64 bytes apart, one per channel; channel 2 uses kRumbleBlocks + 128. The
    // frame inside must already have been laid out by rumble_frame_build, since just its 32 data
    // bytes are replaced below.
    const uint32_t channel = channel_of(rdram, p), k = kRumbleBlocks + 64 * channel, q = queue_of(rdram, p);
    store_u32(rdram, k + 0x3C, 1);
    for (uint32_t i = 0; i < 32; ++i) store_u8(rdram, k + channel + 6 + i, static_cast<uint8_t>(value));
    store_u8(rdram, kLastCommand, 0xFE);
    // Sends the block, then reads the reply back into the same 64 bytes. The blocking receive
    // after each transfer is needed because the DMA finishes asynchronously: without the first the
    // read could start too early, without the second the reply bytes could be stale.
    call(rdram, ctx, vram::si_raw_dma, 1u, k);
    call(rdram, ctx, vram::osRecvMesg, q, 0u, 1u);
    call(rdram, ctx, vram::si_raw_dma, 0u, k);
    call(rdram, ctx, vram::osRecvMesg, q, 0u, 1u);
    // The top two bits of this byte of the reply report a transfer error and become the result as
    // they stand, 0x40, 0x80 or 0xC0.
    uint32_t r = load_u8(rdram, k + channel + 2) & 0xC0;
    // Offset 38 is the byte just after the 32 data bytes at 6 to 37. With no transfer error it
    // must read 0xEB for a non-zero value and 0 for zero; otherwise the result is 4.
    if (r == 0) r = load_u8(rdram, k + channel + 38) == (value != 0 ? 0xEB : 0x00) ? 0 : 4;
    call(rdram, ctx, vram::si_access_release);
    set_v0(ctx, r);
}

// a0 channel, a1 the channel's block.
void rumble_frame_build(uint8_t* rdram, vuderu_context* ctx) {
    // Leading zeros, one per lower channel, shift the frame to its own channel. For channel 3,
    // bytes 0 to 2 are zero, the head takes 3 to 8, 0xFF fills 9 to 41 and 0xFE closes the frame
    // at 42.
    const uint32_t channel = arg0(ctx), k = arg1(ctx);
    for (uint32_t i = 0; i < channel; ++i) store_u8(rdram, k + i, 0);
    const uint8_t head[6] = {0xFF, 0x23, 0x01, 0x03, 0xC0, 0x1B};
    for (uint32_t i = 0; i < 6; ++i) store_u8(rdram, k + channel + i, head[i]);
    for (uint32_t i = 6; i < 39; ++i) store_u8(rdram, k + channel + i, 0xFF);
    store_u8(rdram, k + channel + 39, 0xFE);
}

// a0 queue, a1 record, a2 channel.
void rumble_pak_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t q = arg0(ctx), p = arg1(ctx), channel = arg2(ctx);
    StackFrame frame(ctx, 32);
    const uint32_t t = frame.addr();
    store_u32(rdram, p + kQueue, q);
    store_u8(rdram, p + kSelectedBank, 0xFF);
    // Cleared before probing, so an early return leaves the record not ready for rumble_pak_set.
    store_u32(rdram, p + kStatus, 0);
    store_u32(rdram, p + kChannel, channel);
    uint32_t r = select_bank(rdram, ctx, p, 0xFE);
    if (r == 2) r = select_bank(rdram, ctx, p, 0x80);
    if (r != 0) return set_v0(ctx, r);
    uint32_t last = read_register(rdram, ctx, p, t, r);
    if (r != 0) return set_v0(ctx, r);
    // An accessory that gives back the 0xFE just selected is not taken for a Rumble Pak; the one
    // accepted must give back 0x80 in the second round.
    if (last == 0xFE) return set_v0(ctx, 11);
    if ((r = two_as_four(select_bank(rdram, ctx, p, 0x80))) != 0) return set_v0(ctx, r);
    last = read_register(rdram, ctx, p, t, r);
    if (r != 0) return set_v0(ctx, r);
    if (last != 0x80) return set_v0(ctx, 11);
    if ((load_u32(rdram, p + kStatus) & kRumbleReady) == 0) {
        // Lays out the channel's frame once, ahead of the ready status, because rumble_pak_set
        // relies on its head and end bytes.
        call(rdram, ctx, vram::rumble_frame_build, channel, kRumbleBlocks + 64 * channel);
    }
    store_u32(rdram, p + kStatus, kRumbleReady);
    set_v0(ctx, 0);
}

// a0 queue, a1 record, a2 channel.
void accessory84_init(uint8_t* rdram, vuderu_context* ctx) {
    // Probes in two rounds: 0xFE is written and must not read back, then 0x84 is written and must
    // read back. Either mismatch gives 11. The ready status is stored after both rounds, the
    // status query and the timed wait.
    const uint32_t q = arg0(ctx), p = arg1(ctx), channel = arg2(ctx);
    StackFrame frame(ctx, 32);
    const uint32_t t = frame.addr();
    store_u32(rdram, p + kStatus, 0);
    for (uint32_t i = 0; i < 32; ++i) store_u8(rdram, t + i, 0xFE);
    uint32_t r = write_block(rdram, ctx, p, kRegisterBlock, t);
    if (r == 2) r = write_block(rdram, ctx, p, kRegisterBlock, t);
    if (r != 0) return set_v0(ctx, r);
    uint32_t last = read_register(rdram, ctx, p, t, r);
    if (r != 0) return set_v0(ctx, r);
    if (last == 0xFE) return set_v0(ctx, 11);
    for (uint32_t i = 0; i < 32; ++i) store_u8(rdram, t + i, 0x84);
    if ((r = two_as_four(write_block(rdram, ctx, p, kRegisterBlock, t))) != 0) return set_v0(ctx, r);
    last = read_register(rdram, ctx, p, t, r);
    if (r != 0) return set_v0(ctx, r);
    if (last != 0x84) return set_v0(ctx, 11);
    if ((r = call(rdram, ctx, vram::pak_status_query, q, channel)) != 0) return set_v0(ctx, r);
    // The queue has room for one message, which is enough for the single timer message awaited
    // below.
    call(rdram, ctx, vram::osCreateMesgQueue, kProbeQueue, kProbeBuffer, 1u);
    // osSetTimer(timer, countdown (a2:a3), interval, queue, message).
    call_args(rdram, ctx, vram::osSetTimer, {kProbeTimer, 0u, 0u, 9000000u, 0u, 0u, kProbeQueue, kProbeBuffer});
    // Blocks until the timer fires. 9,000,000 ticks of the 46.875 MHz counter are 0.192 seconds,
    // and the interval of 0 makes it fire once.
    call(rdram, ctx, vram::osRecvMesg, kProbeQueue, 0u, 1u);
    store_u32(rdram, p + kStatus, kAccessory84Ready);
    store_u32(rdram, p + kQueue, q);
    store_u32(rdram, p + kChannel, channel);
    store_u8(rdram, p + kSelectedBank, 0x84);
    store_u8(rdram, p + kBanks, 0xFF);
    store_u32(rdram, p + kVersion, 0xFF);
    store_u32(rdram, p + kDirEntries, 0xFF);
    set_v0(ctx, 0);
}

}  // namespace game
