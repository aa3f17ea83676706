// The bit reader of the 'PIC' images: most significant bit first within each
// byte, bytes in ascending address order. It never reads past the end of
// RDRAM: from there on it reports once and gives zero bits.
#include "game/core/pic_globals.h"
#include "game/core/pic_reader.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"

namespace game {

namespace pic {
uint32_t next_byte(uint8_t* rdram) {
    const uint32_t at = load_u32(rdram, kNextByte);
    if (at - vuderu::kRdramVramBase >= vuderu::kRdramSize) {
        if (at != kReaderStopped) {
            game_report("%s: image data runs to 0x%08X, past the end of RDRAM; reading zeros", GAME_REPORT_NAME(bit_read), at);
            store_u32(rdram, kNextByte, kReaderStopped);
        }
        return 0;
    }
    store_u32(rdram, kNextByte, at + 1);
    return load_u8(rdram, at);
}
bool reader_stopped(uint8_t* rdram) { return load_u32(rdram, kNextByte) == kReaderStopped; }
}  // namespace pic

using namespace pic;

// a0 first byte: the next read loads it.
void bit_reader_init(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, kNextByte, arg0(ctx));
    store_u32(rdram, kBitsLeft, 0);
    store_u32(rdram, kCurrentByte, 0);
}

// a0 n: v0 = the next n bits, most significant first. Counts take MIPS shift
// semantics (low five bits), so a count beyond 31 reads bytes but never
// shifts the host out of range.
void bit_read(uint8_t* rdram, vuderu_context* ctx) {
    int32_t n = static_cast<int32_t>(arg0(ctx));
    int32_t left = load_s32(rdram, kBitsLeft);
    uint32_t byte = load_u32(rdram, kCurrentByte);
    uint32_t result = 0;
    while (left < n) {
        result |= mips::sllv(byte & (mips::sllv(1, static_cast<uint32_t>(left)) - 1), static_cast<uint32_t>(n - left));
        n -= left;
        byte = next_byte(rdram);
        left = 8;
    }
    result |= mips::srlv(byte, static_cast<uint32_t>(left - n)) & (mips::sllv(1, static_cast<uint32_t>(n)) - 1);
    store_u32(rdram, kBitsLeft, static_cast<uint32_t>(left - n));
    store_u32(rdram, kCurrentByte, byte);
    set_v0(ctx, result);
}

// v0 = the next bit.
void bit_read_flag(uint8_t* rdram, vuderu_context* ctx) {
    int32_t left = load_s32(rdram, kBitsLeft) - 1;
    uint32_t byte = load_u32(rdram, kCurrentByte);
    if (left < 0) {
        byte = next_byte(rdram);
        store_u32(rdram, kCurrentByte, byte);
        left = 7;
    }
    store_u32(rdram, kBitsLeft, static_cast<uint32_t>(left));
    set_v0(ctx, mips::srlv(byte, static_cast<uint32_t>(left)) & 1);
}

}  // namespace game
