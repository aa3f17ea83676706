// The serial-interface layer of the pak routines: the access token of the
// shared command block, status queries of one and of all channels, the two CRCs
// of the pak protocol, and 32-byte block transfers with their retries.
#include "game/sdk/pak_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk/si_status_replies.h"
#include "game/support/routine.h"
#include "game/vram/sdk.h"

namespace game {

namespace {
// Carries the pak traffic through one shared 64-byte command block. A request is laid out in the
// block, exchange sends it and fetches the replies, and the caller reads the answer from the same
// bytes. The block, kLastCommand and kLastChannel are shared by all channels, so their users must
// hold the access token from si_access_acquire to si_access_release. Block transfers check a CRC
// on the 32 data bytes and turn to pak_status_query when it differs, which tells a removed or
// changed pak from a transfer error worth repeating.
constexpr uint32_t kBlock = pak::kSiCommandBlock;
constexpr uint32_t kLastCommand = 0x800CBFC0;    // u8
constexpr uint32_t kControllerCount = sdk::kSiControllerCount;
constexpr uint32_t kLastChannel = 0x8004AFE0;    // s32
constexpr uint32_t kAccessQueue = 0x800CBF68, kAccessBuffer = 0x800CBF60;
constexpr uint32_t kAccessReady = 0x80049950;
constexpr uint32_t kMesgNoBlock = 0, kMesgBlock = 1;
// 0xFE matches neither transfer command, so storing it in kLastCommand makes the next transfer lay
// out its frame again.
constexpr uint8_t kCommandRead = 2, kCommandWrite = 3, kCommandOther = 0xFE;

// Send the block, wait, fetch the replies, wait; the fetch's result.
uint32_t exchange(uint8_t* rdram, vuderu_context* ctx, uint32_t queue, uint32_t block) {
    // Each transfer posts its completion to the queue. Both messages are taken here, so none is
    // left over to satisfy a later wait too early.
    call(rdram, ctx, vram::si_raw_dma, 1u, block);
    call(rdram, ctx, vram::osRecvMesg, queue, 0u, kMesgBlock);
    const uint32_t r = call(rdram, ctx, vram::si_raw_dma, 0u, block);
    call(rdram, ctx, vram::osRecvMesg, queue, 0u, kMesgBlock);
    return r;
}

// The address bytes of a block: (block << 5) | crc, high byte first.
void put_address(uint8_t* rdram, vuderu_context* ctx, uint32_t frame, uint32_t block) {
    const uint32_t crc = call(rdram, ctx, vram::pak_address_crc, block);
    // The 11-bit block number and the 5-bit CRC fill 16 bits. Block 0x400 has CRC 1 and gives
    // 0x80, 0x01; block 1 has CRC 0x15 and gives 0x00, 0x35.
    store_u8(rdram, frame + 4, static_cast<uint8_t>(block >> 3));
    store_u8(rdram, frame + 5, static_cast<uint8_t>((block << 5) | crc));
}

// Builds the read or write frame for channel c unless it is already there.
void build_block_frame(uint8_t* rdram, uint32_t channel, uint8_t command) {
    // Consecutive transfers of the same kind on one channel keep the frame, and the caller
    // refreshes just the address and, for a write, the data. Code that puts something else in the
    // block must therefore change kLastCommand.
    if (load_u8(rdram, kLastCommand) == command && load_s32(rdram, kLastChannel) == static_cast<int32_t>(channel)) return;
    store_u8(rdram, kLastCommand, command);
    store_u32(rdram, kLastChannel, channel);
    // A zero byte makes the serial interface pass over one channel, so the frame for channel 2
    // starts at offset 2.
    for (uint32_t i = 0; i < channel; ++i) store_u8(rdram, kBlock + i, 0);
    store_u32(rdram, kBlock + 0x3C, 1);
    const uint32_t f = kBlock + channel;
    const bool read = command == kCommandRead;
    store_u8(rdram, f + 0, 0xFF);
    // Counts of bytes sent and received. A read sends 3 (command and address) and gets 0x21 = 33
    // (32 data bytes and their CRC); a write sends 0x23 = 35 and gets the CRC alone.
    store_u8(rdram, f + 1, read ? 0x03 : 0x23);
    store_u8(rdram, f + 2, read ? 0x21 : 0x01);
    store_u8(rdram, f + 3, command);
    // Offset 38 is where the CRC arrives in both directions: after the 32 data bytes of a read, or
    // as the single reply byte of a write.
    store_u8(rdram, f + 38, 0xFF);
    store_u8(rdram, f + 39, 0xFE);
}

// Feeds bits From down to 0 of value into the remainder, highest first. Bits above the CRC width
// are not cleared, so callers mask the result; the test looks at bit Bits alone and is not
// disturbed by them.
template <int From, int Bits, uint32_t Poly>
uint32_t crc_bits(uint32_t r, uint32_t value) {
    constexpr uint32_t top = 1u << Bits;
    for (int bit = From; bit >= 0; --bit) {
        r <<= 1;
        if ((value >> bit) & 1u) {
            // With a set message bit the low bit becomes 1 before the generator is applied. Poly
            // is odd, so adding 1 and then XORing Poly equals XORing Poly - 1.
            r = (r & top) ? r ^ (Poly - 1) : r + 1;
        } else if (r & top) {
            r ^= Poly;
        }
    }
    return r;
}
}  // namespace

// ---- The access token --------------------------------------------------------
void si_access_create(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, kAccessReady, 1);
    // The queue has room for one message, and that message is the token: whoever receives it owns
    // the command block.
    call(rdram, ctx, vram::osCreateMesgQueue, kAccessQueue, kAccessBuffer, 1u);
    call(rdram, ctx, vram::osSendMesg, kAccessQueue, 0u, kMesgNoBlock);
}
void si_access_acquire(uint8_t* rdram, vuderu_context* ctx) {
    // The first user creates the queue. The token is not recursive: a thread that acquires it
    // twice waits for a message that it alone could send.
    if (load_u32(rdram, kAccessReady) == 0) call(rdram, ctx, vram::si_access_create);
    call(rdram, ctx, vram::osRecvMesg, kAccessQueue, 0u, kMesgBlock);
}
void si_access_release(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::osSendMesg, kAccessQueue, 0u, kMesgNoBlock);
}

// ---- Status of one channel ---------------------------------------------------
// a0 message queue, a1 channel: 0, 1 no pak, 2 changed, 4 address-CRC error, or the fetch's result.
void pak_status_query(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t queue = arg0(ctx), channel = arg1(ctx);
    // Drops the cached page-link table before asking, since the pak on the channel may no longer
    // be the one the table came from.
    store_u8(rdram, pak::kInodeCacheBank, 250);
    call(rdram, ctx, vram::pak_status_request, channel, 0u);
    const uint32_t r = exchange(rdram, ctx, queue, kBlock);
    StackFrame frame(ctx, 8);
    const uint32_t status = frame.addr();
    call(rdram, ctx, vram::pak_status_decode, channel, status);
    const uint8_t error = load_u8(rdram, status + 3), bits = load_u8(rdram, status + 2);
    uint32_t result = r;
    // The error is tested first because pak_status_decode leaves the bits byte unwritten when
    // there is one. After that the order matters: bits 0x07 mean changed (2), 0x05 an address
    // error (4), 0x02 no pak (1).
    if (error != 0) result = 1;
    else if ((bits & 3) == 3) result = 2;
    else if ((bits & 1) == 0) result = 1;
    else if (bits & 4) result = 4;
    set_v0(ctx, result);
}

// a0 channel, a1 command byte.
void pak_status_request(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t channel = arg0(ctx);
    // This request overwrites any read or write frame in the block, so the next transfer must not
    // reuse it.
    store_u8(rdram, kLastCommand, kCommandOther);
    store_u32(rdram, kBlock + 0x3C, 1);
    uint32_t p = kBlock;
    for (uint32_t i = 0; i < channel; ++i) store_u8(rdram, p++, 0);
    // One byte sent, three expected. There is no leading 0xFF here, so the receive count is at
    // offset 1 and the replies at offsets 3 to 5, where pak_status_decode looks for them.
    const uint8_t frame[7] = {0x01, 0x03, static_cast<uint8_t>(arg1(ctx)), 0xFF, 0xFF, 0xFF, 0xFE};
    for (uint8_t b : frame) store_u8(rdram, p++, b);
}

// a0 channel, a1 OSContStatus.
void pak_status_decode(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = kBlock + arg0(ctx), status = arg1(ctx);
    // The top two bits of the receive count come back as error flags: 0x80 becomes 8 and 0x40
    // becomes 4.
    const uint8_t error = static_cast<uint8_t>((load_u8(rdram, f + 1) & 0xC0) >> 4);
    store_u8(rdram, status + 3, error);
    if (error == 0) {
        store_u16(rdram, status, static_cast<uint16_t>(load_u8(rdram, f + 4) << 8 | load_u8(rdram, f + 3)));
        store_u8(rdram, status + 2, load_u8(rdram, f + 5));
    }
}

// ---- Status of all channels --------------------------------------------------
// a0 message queue, a1 pattern byte: channels with a pak inserted.
void pak_probe_all(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t queue = arg0(ctx), pattern_at = arg1(ctx);
    StackFrame frame(ctx, 0x18);
    const uint32_t pattern = frame.addr(), records = frame.addr(8);
    call(rdram, ctx, vram::si_access_acquire);
    const uint32_t count = load_u8(rdram, kControllerCount);
    uint32_t r = 0;
    int passes = 3;
    do {
        call(rdram, ctx, vram::pak_probe_request, 0u);
        r = exchange(rdram, ctx, queue, kBlock);
        call(rdram, ctx, vram::pak_probe_decode, pattern, records);
        uint32_t i = 0;
        for (; i < count; ++i) {
            // One channel reporting an address-CRC error repeats the query for all, with at most
            // three passes. The last pass counts even if the error remains.
            if ((load_u8(rdram, records + 4 * i + 2) & 4) == 0) {
                --passes;
                break;
            }
        }
        if (i == count) passes = 0;
    } while (passes > 0);
    uint8_t result = 0;
    for (uint32_t i = 0; i < count && i < 4; ++i) {
        // A channel counts when it answered without error and reports a pak. Paks on channels 0
        // and 2 give 1 | 4 = 5.
        if (load_u8(rdram, records + 4 * i + 3) == 0 && (load_u8(rdram, records + 4 * i + 2) & 1)) {
            result = static_cast<uint8_t>(result | (1u << i));
        }
    }
    call(rdram, ctx, vram::si_access_release);
    store_u8(rdram, pattern_at, result);
    set_v0(ctx, r);
}

// a0 command byte.
void pak_probe_request(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t command = static_cast<uint8_t>(arg0(ctx));
    // pak_probe_all passes 0 here, which is no transfer command, so the next block transfer
    // rebuilds its frame.
    store_u8(rdram, kLastCommand, command);
    store_u32(rdram, kBlock + 0x3C, 1);
    const uint32_t count = load_u8(rdram, kControllerCount);
    uint32_t p = kBlock;
    for (uint32_t i = 0; i < count; ++i) {
        // The leading 0xFF pads each frame to 8 bytes; four controllers take offsets 0 to 31 and
        // the end mark goes to offset 32.
        const uint8_t f[8] = {0xFF, 0x01, 0x03, command, 0xFF, 0xFF, 0xFF, 0xFF};
        for (uint8_t b : f) store_u8(rdram, p++, b);
    }
    store_u8(rdram, p, 0xFE);
}

// a0 pattern byte, a1 array of OSContStatus.
void pak_probe_decode(uint8_t* rdram, vuderu_context* ctx) {
    sdk::decode_status_replies(rdram, kBlock, arg0(ctx), arg1(ctx));
}

// ---- Block transfers -----------------------------------------------------------
// a0 queue, a1 channel, a2 block, a3 source, fifth argument force.
void pak_block_write(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t queue = arg0(ctx), channel = arg1(ctx), block = arg2(ctx) & 0xFFFF, source = arg3(ctx);
    const uint32_t force = stack_arg(rdram, ctx, 4);
    // Blocks 1 to 6 include the four identity copies. A write to them without force returns 0 and
    // sends nothing, so the caller cannot tell from the result that it was dropped.
    if (force != 1 && block >= 1 && block <= 6) {
        set_v0(ctx, 0);
        return;
    }
    call(rdram, ctx, vram::si_access_acquire);
    // The countdown is tested after each attempt with 2, 1, 0 and -1, so a lasting result of 4
    // ends after four attempts. Other results end the loop at once.
    int retries = 2;
    uint32_t result = 0;
    const uint32_t f = kBlock + channel;
    do {
        // Must stay inside the loop: the status query after a failed attempt replaces the frame in
        // the block.
        build_block_frame(rdram, channel, kCommandWrite);
        put_address(rdram, ctx, f, block);
        for (uint32_t i = 0; i < 32; ++i) store_u8(rdram, f + 6 + i, load_u8(rdram, source + i));
        call(rdram, ctx, vram::si_raw_dma, 1u, kBlock);
        // The expected CRC is computed from the caller's bytes while the send is under way, and
        // before the replies overwrite the block.
        const uint32_t expected = call(rdram, ctx, vram::pak_data_crc8, source);
        call(rdram, ctx, vram::osRecvMesg, queue, 0u, kMesgBlock);
        call(rdram, ctx, vram::si_raw_dma, 0u, kBlock);
        call(rdram, ctx, vram::osRecvMesg, queue, 0u, kMesgBlock);
        if (load_u8(rdram, f + 2) & 0xC0) {
            result = 1;
            break;
        }
        if (load_u8(rdram, f + 38) != expected) {
            // The query runs under the token already held. If it finds nothing wrong with the pak,
            // the mismatch is put down to the transfer and becomes 4, which repeats the write.
            result = call(rdram, ctx, vram::pak_status_query, queue, channel);
            if (result == 0) result = 4;
        } else {
            result = 0;
        }
    } while (result == 4 && retries-- >= 0);
    call(rdram, ctx, vram::si_access_release);
    set_v0(ctx, result);
}

// a0 queue, a1 channel, a2 block, a3 destination.
void pak_block_read(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t queue = arg0(ctx), channel = arg1(ctx), block = arg2(ctx) & 0xFFFF, dest = arg3(ctx);
    call(rdram, ctx, vram::si_access_acquire);
    int retries = 2;
    uint32_t result = 0;
    const uint32_t f = kBlock + channel;
    do {
        build_block_frame(rdram, channel, kCommandRead);
        put_address(rdram, ctx, f, block);
        exchange(rdram, ctx, queue, kBlock);
        // Error flags in the receive count mean that no valid reply came, so the read ends with 1
        // and is not repeated.
        if (load_u8(rdram, f + 2) & 0xC0) {
            result = 1;
            break;
        }
        if (call(rdram, ctx, vram::pak_data_crc8, f + 6) == load_u8(rdram, f + 38)) {
            // The data reaches dest only after its CRC matched, so a failed read leaves the
            // caller's buffer as it was.
            for (uint32_t i = 0; i < 32; ++i) store_u8(rdram, dest + i, load_u8(rdram, f + 6 + i));
            result = 0;
        } else {
            result = call(rdram, ctx, vram::pak_status_query, queue, channel);
            if (result == 0) result = 4;
        }
    } while (result == 4 && retries-- >= 0);
    call(rdram, ctx, vram::si_access_release);
    set_v0(ctx, result);
}

// ---- CRCs ------------------------------------------------------------------------
// a0 block number: the 5-bit address CRC (generator 0x15) of its low 11 bits.
void pak_address_crc(uint8_t*, vuderu_context* ctx) {
    uint32_t r = crc_bits<10, 5, 0x15>(0, arg0(ctx) & 0x7FF);
    // Five zero bits push the last message bits through the remainder. Without them the result
    // would not be the CRC that the pak checks.
    r = crc_bits<4, 5, 0x15>(r, 0);
    set_v0(ctx, r & 0x1F);
}

// a0 address of 32 bytes: the 8-bit data CRC (generator 0x85).
void pak_data_crc8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t data = arg0(ctx);
    uint32_t r = 0;
    for (uint32_t i = 0; i < 32; ++i) r = crc_bits<7, 8, 0x85>(r, load_u8(rdram, data + i));
    // The closing zero byte does the same for the 8-bit CRC. Thirty-one zero bytes and a final
    // 0x01 give 0x85, the generator itself; 32 zero bytes give 0.
    r = crc_bits<7, 8, 0x85>(r, 0);
    set_v0(ctx, r & 0xFF);
}

}  // namespace game
