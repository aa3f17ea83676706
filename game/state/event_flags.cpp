// The three event flag arrays of 800 flags each: test, set, clear and clear-all,
// written once and made per array. Flag n is bit n % 8 of byte n / 8 (signed,
// truncating); the byte index is taken modulo 256, so every flag number stays
// inside the 256 bytes after its array's start.
#include "game/state/game_state.h"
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

template <uint32_t Array>
void flag_set(uint8_t* rdram, vuderu_context* ctx) {
    const FlagBit f = flag_bit(Array, arg0(ctx));
    store_u8(rdram, f.byte, static_cast<uint8_t>(load_u8(rdram, f.byte) | f.mask));
}

template <uint32_t Array>
void flag_clear(uint8_t* rdram, vuderu_context* ctx) {
    const FlagBit f = flag_bit(Array, arg0(ctx));
    store_u8(rdram, f.byte, static_cast<uint8_t>(load_u8(rdram, f.byte) & ~f.mask));
}

template <uint32_t Array>
void flag_test(uint8_t* rdram, vuderu_context* ctx) {
    const FlagBit f = flag_bit(Array, arg0(ctx));
    set_v0(ctx, load_u8(rdram, f.byte) & f.mask);
}

template <uint32_t Array>
void flags_clear_all(uint8_t* rdram, vuderu_context*) {
    for (uint32_t i = 0; i < event_flags::kBytes; i += 4) store_u32(rdram, Array + i, 0);
}

}  // namespace

using namespace event_flags;

void event_flag_set(uint8_t* r, vuderu_context* c) { flag_set<kFirst>(r, c); }
void event_flag_clear(uint8_t* r, vuderu_context* c) { flag_clear<kFirst>(r, c); }
void event_flag_test(uint8_t* r, vuderu_context* c) { flag_test<kFirst>(r, c); }
void clear_event_flags(uint8_t* r, vuderu_context* c) { flags_clear_all<kFirst>(r, c); }
void event_flag2_set(uint8_t* r, vuderu_context* c) { flag_set<kSecond>(r, c); }
void event_flag2_clear(uint8_t* r, vuderu_context* c) { flag_clear<kSecond>(r, c); }
void event_flag2_test(uint8_t* r, vuderu_context* c) { flag_test<kSecond>(r, c); }
void clear_event_flags2(uint8_t* r, vuderu_context* c) { flags_clear_all<kSecond>(r, c); }
void event_flag3_set(uint8_t* r, vuderu_context* c) { flag_set<kThird>(r, c); }
void event_flag3_clear(uint8_t* r, vuderu_context* c) { flag_clear<kThird>(r, c); }
void event_flag3_test(uint8_t* r, vuderu_context* c) { flag_test<kThird>(r, c); }
void clear_event_flags3(uint8_t* r, vuderu_context* c) { flags_clear_all<kThird>(r, c); }

}  // namespace game
