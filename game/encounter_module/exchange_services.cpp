// Small services of the exchanges: a player stat's level, a side's scaled
// amount and the side records' flag 0x10.
#include "game/encounter_module/module_forms.h"
#include "game/encounter_module/module_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::encounter_module {

namespace {
constexpr uint32_t kStatLevels[6] = {0x04, 0x0A, 0x52, 0x53, 0x55, 0x54};
constexpr uint32_t kOpponentFactor = 0x8038BA70;  // float: the opponent's factor at level 1
constexpr uint8_t kNoOpponentAmounts = 0x08;      // bit 3 of the acting side byte
constexpr uint8_t kFlag10 = 0x10;
}  // namespace

// a0 stat 0-5: v0 1 + its level byte (other values read stat 0's).
void player_stat_level(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t stat = arg0(ctx);
    set_v0(ctx, 1u + load_u8(rdram, kPlayerStats + (stat < 6 ? kStatLevels[stat] : kStatLevels[0])));
}

// a0 side record, a1 value (u16), a2 percentage (u8), a3 factor (bits): v0 =
// u16 of k x (value x percentage) / 100 x factor in single precision.
void side_scaled_amount(uint8_t* rdram, vuderu_context* ctx) {
    const bool opponent = arg0(ctx) == kOpponentSide;
    if (opponent && (load_u8(rdram, kActingSide) & kNoOpponentAmounts) != 0) return set_v0(ctx, 0);
    float k = 1.0f;
    if (opponent && load_u16(rdram, gs::at(gs::scene_id)) != 10) {
        const uint32_t level = load_u8(rdram, gs::at(gs::level));
        if (level == 2) k = 1.5f;
        else if (level == 1) k = load_f32(rdram, kOpponentFactor);
    }
    const int32_t product = static_cast<int32_t>((arg1(ctx) & 0xFFFF) * (arg2(ctx) & 0xFF));
    const float amount = k * static_cast<float>(product) / 100.0f * std::bit_cast<float>(arg3(ctx));
    set_v0(ctx, static_cast<uint16_t>(mips::trunc_w(amount)));
}

// Bit 0x10 of both side records' byte +0x2D0 set.
void sides_set_flag_10(uint8_t* rdram, vuderu_context*) {
    for (uint32_t s : {kPlayerSide, kOpponentSide})
        store_u8(rdram, s + side::flags_2d0, static_cast<uint8_t>(load_u8(rdram, s + side::flags_2d0) | kFlag10));
}

// Bit 0x10 of both side records' byte +0x2D0 cleared.
void sides_clear_flag_10(uint8_t* rdram, vuderu_context*) {
    for (uint32_t s : {kPlayerSide, kOpponentSide})
        store_u8(rdram, s + side::flags_2d0, static_cast<uint8_t>(load_u8(rdram, s + side::flags_2d0) & ~kFlag10));
}

}  // namespace game::encounter_module
