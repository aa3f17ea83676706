// Side record set-up from the stats blocks, the copy of the player's record
// over the opponent's, the animation list chosen from a combatant's per-move
// totals, the level-gap counters and three small queries.
#include "game/encounter/encounter_callees.h"
#include "game/encounter/encounter_records.h"
#include "game/support/mips_math.h"
#include "game/vram/encounter.h"

namespace game::encounter {

namespace {

void copy_bytes(uint8_t* rdram, uint32_t to, uint32_t from, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) store_u8(rdram, to + i, load_u8(rdram, from + i));
}

void store_s16(uint8_t* rdram, uint32_t a, int32_t v) { store_u16(rdram, a, static_cast<uint16_t>(v)); }

}  // namespace

// a0 side record (a1 its stats block, not read): the six thresholds from
// +0x2B8 as vitality_max (+0x00) times the percentages from +0x2C4, over 100.
void side_record_setup_stats(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    const int32_t most = load_s16(rdram, r + 0x00);
    for (uint32_t i = 0; i < 6; ++i)
        store_s16(rdram, r + side::part_values + 2 * i,
                  mips::div_s32(most * load_s16(rdram, r + 0x2C4 + 2 * i), 100).lo);
}

// a0 side record: fills it from its stats block.
void side_record_load_stats(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    const uint32_t s = r == kPlayerSide ? kPlayerStats : kOpponentStats;
    const auto stat = [&](uint32_t off) { return load_u16(rdram, s + off); };
    store_u16(rdram, r + 0x00, stat(0x00));
    const uint16_t current = two_controller_scene(load_u16(rdram, kSceneId)) ? stat(0x00) : stat(0x02);
    store_u16(rdram, r + 0x46, current);
    store_u16(rdram, r + 0x02, current);
    for (uint32_t off : {0x06u, 0x40u, 0x42u, 0x44u, 0x48u, 0x4Cu, 0x5Eu, 0x60u, 0x66u, 0x68u, 0x9Eu, 0xA0u, 0x300u,
                         0x302u, 0x30Eu})
        store_u16(rdram, r + off, 0);
    for (uint32_t off : {0x08u, 0x0Au, 0x4Au}) store_u16(rdram, r + off, stat(0x08));
    store_s16(rdram, r + 0x04, 100 * static_cast<int16_t>(stat(0x0E)));
    for (uint32_t off : {0x4Eu, 0x58u}) store_u16(rdram, r + off, stat(0x40));
    for (uint32_t off : {0x50u, 0x5Au}) store_u16(rdram, r + off, stat(0x42));
    store_u16(rdram, r + 0x52, stat(0x44));
    for (uint32_t off : {0x54u, 0x5Cu}) store_u16(rdram, r + off, stat(0x46));
    store_u16(rdram, r + 0x62, 10);
    store_u16(rdram, r + 0x64, 10);
    store_u8(rdram, r + 0x384, 100);
    copy_bytes(rdram, r + 0x6A, s + 0x28, 24);
    copy_bytes(rdram, r + 0x82, s + 0x10, 24);
    store_u8(rdram, r + side::state_2f8, 0);
    for (uint32_t off : {0x10u, 0x14u, 0x18u, 0x1Cu, 0x20u}) store_f32(rdram, r + off, 1.0f);
    store_u8(rdram, r + side::facing_base, load_u8(rdram, s + 0x8C));
    for (uint32_t off : {0xA6u, 0x2FBu, 0x2FCu, 0x2FDu, 0x2FEu, 0x2FFu, 0x30Cu}) store_u8(rdram, r + off, 0);
    for (uint32_t g = 0; g < 9; ++g) store_u8(rdram, r + side::group_counts + g, 0);
    store_u8(rdram, r + 0x2D1, load_u8(rdram, s + 0x49));
    copy_bytes(rdram, r + 0x2C4, s + 0x56, 12);
    call(rdram, ctx, vram::side_record_setup_stats, r, s);
    store_u16(rdram, r + side::tolerance, 0x1000);
    store_u8(rdram, r + 0x30C, 0);
    store_u16(rdram, r + 0x30E, 0);
    store_u16(rdram, r + 0x4A, load_u16(rdram, r + 0x08));
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, r + 0xA2 + i, load_u8(rdram, s + 0x62 + i));
    store_u8(rdram, r + 0x399, 100);
    call(rdram, ctx, vram::side_record_setup_step_b, r);
    call(rdram, ctx, vram::side_record_setup_step_c, r);
    if (load_u8(rdram, kSetupSelector) == 0) call(rdram, ctx, callee::encounter_side_setup, r, 1);
}

// The player side record copied over the opponent's, three words a step.
void side_record_copy_player_to_opponent(uint8_t* rdram, vuderu_context*) {
    for (uint32_t off = 0; off < kSideRecordSize; off += 12)
        for (uint32_t w = 0; w < 12; w += 4) store_u32(rdram, kOpponentSide + off + w, load_u32(rdram, kPlayerSide + off + w));
}

// a0 combatant: its animation list from the totals of its per-move values.
void combatant_part_totals(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const bool player = c == load_u32(rdram, kPlayerCombatant);
    const uint32_t r = player ? kPlayerSide : kOpponentSide;
    const uint32_t x = load_u32(rdram, player ? kPlayerSlot : kOpponentSlot);
    switch (load_u16(rdram, c + 0x36)) {
        case 41: case 43: case 46: case 49: case 50: case 88: case 89: case 283: case 284: break;
        default: return;
    }
    const auto sum = [&](uint32_t first, uint32_t last) {
        uint16_t t = 0;
        for (uint32_t k = first; k <= last; ++k)
            t = static_cast<uint16_t>(t + load_s16(rdram, r + side::moves + 2 + side::kMoveEntry * k));
        return static_cast<uint32_t>(t);
    };
    const uint32_t a = sum(0, 13), b = sum(14, 33), cc = sum(37, 73);
    const uint32_t l = (a + b + cc) & 0xFFFF;
    constexpr uint32_t list = 0x75;
    if (l >= 100) {
        if (b < a && cc < a) {
            if (a * 100 / l > 40) return store_u8(rdram, x + list, 3);
        } else if (a < b && cc < b) {
            if (b * 100 / l > 40) return store_u8(rdram, x + list, 1);
        }
        if (a < cc && b < cc && cc * 100 / l > 40) return store_u8(rdram, x + list, 2);
    }
    store_u8(rdram, x + list, 0);
}

// Counts a level gap of ten or more between the sides' +0x2FC bytes.
void level_gap_counters_step(uint8_t* rdram, vuderu_context*) {
    const int32_t p = load_u8(rdram, kPlayerSide + side::mark_2fc), o = load_u8(rdram, kOpponentSide + side::mark_2fc);
    if (p - o >= 10) {
        if (load_u8(rdram, kGapBaseA) + load_u8(rdram, kGapCountA) < 5)
            store_u8(rdram, kGapCountA, static_cast<uint8_t>(load_u8(rdram, kGapCountA) + 1));
    } else if (o - p >= 10) {
        if (load_u8(rdram, kGapBaseB) + load_u8(rdram, kGapCountB) < 2)
            store_u8(rdram, kGapCountB, static_cast<uint8_t>(load_u8(rdram, kGapCountB) + 1));
    }
}

// v0 0 when either combatant is of one of the special kinds, else 1.
void encounter_kinds_ordinary(uint8_t* rdram, vuderu_context* ctx) {
    const auto special = [&](uint32_t combatant_word) {
        switch (load_u16(rdram, load_u32(rdram, combatant_word) + 0x36)) {
            case 245: case 246: case 250: case 251: case 252: case 253: case 285: case 326: case 327: case 328:
                return true;
            default: return false;
        }
    };
    set_v0(ctx, special(kPlayerCombatant) || special(kOpponentCombatant) ? 0 : 1);
}

// a0 side record: the opponent's kind profile byte +0x56 when its actor is of side byte 3.
void opponent_profile_byte_56(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t v = 0;
    if (arg0(ctx) == kOpponentSide && load_u8(rdram, load_u32(rdram, kOpponentSlot) + 0x74) == 3)
        v = load_u8(rdram, load_u32(rdram, kOpponentSide + side::profile) + profile::byte_56);
    set_v0(ctx, v);
}

// a0 side record, a1 index: 1 while that part value is not negative.
void side_part_intact(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_s16(rdram, arg0(ctx) + side::part_values + 2 * (arg1(ctx) & 0xFF)) >= 0 ? 1 : 0);
}

}  // namespace game::encounter
