// The three event flag arrays of 800 flags each: test, set, clear and clear-all,
// written once as forms, one listing row per array. Flag n is bit n % 8 of byte
// n / 8 (signed, truncating); the byte index is taken modulo 256, so every flag
// number stays inside the 256 bytes after its array's start.
#include "game/records/game_state.h"
#include "game/state/state_forms.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game {

namespace {

struct FlagBit {
    uint32_t byte;
    uint32_t mask;  // on 32 bits; the byte operation keeps the low 8
};

FlagBit flag_bit(uint32_t array, uint32_t n) {
    const int32_t s = static_cast<int32_t>(n);
    return {array + (static_cast<uint32_t>(s / 8) & 0xFF), mips::sllv(1, static_cast<uint32_t>(s % 8))};
}

}  // namespace

void event_flag_set_in(uint8_t* rdram, vuderu_context* ctx, uint32_t array) {
    const FlagBit f = flag_bit(array, arg0(ctx));
    store_u8(rdram, f.byte, static_cast<uint8_t>(load_u8(rdram, f.byte) | f.mask));
}

void event_flag_clear_in(uint8_t* rdram, vuderu_context* ctx, uint32_t array) {
    const FlagBit f = flag_bit(array, arg0(ctx));
    store_u8(rdram, f.byte, static_cast<uint8_t>(load_u8(rdram, f.byte) & ~f.mask));
}

void event_flag_test_in(uint8_t* rdram, vuderu_context* ctx, uint32_t array) {
    const FlagBit f = flag_bit(array, arg0(ctx));
    set_v0(ctx, load_u8(rdram, f.byte) & f.mask);
}

void event_flags_clear_all(uint8_t* rdram, vuderu_context*, uint32_t array) {
    for (uint32_t i = 0; i < event_flags::kBytes; i += 4) store_u32(rdram, array + i, 0);
}

}  // namespace game
