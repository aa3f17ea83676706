// Growth: the level cap, the player's six stats rising from the opponent's
// values, the defending side's region levels rising from the regions an
// attack used, and the two readers of stats and levels.
#include <algorithm>

#include "game/encounter_module/module_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"

namespace game::encounter_module {

namespace {
constexpr uint32_t kCapSelector = gs::at(0x1D);
constexpr uint32_t kGrowthRecord = 0x801BC70C;  // word: the growth factors' record
constexpr uint32_t kMaxValue = 9999;

// One stat: its fields in the player stat record, the opponent's field that
// feeds it, its growth factor and its two tables (99 halfwords by level).
struct Stat {
    uint32_t value, experience, level, foe_field;
    bool foe_signed;
    uint32_t factor, thresholds, increments;
    bool increment_by_threshold;  // stat 1: 1 where the threshold is 0
    bool strength;                // stat 0: the companion and the player side's strengths rise too
};
constexpr Stat kStats[6] = {
    {0x00, 0x06, 0x04, 0x00, true, 0x08, 0x80388A40, 0x80388B06, false, true},
    {0x08, 0x0C, 0x0A, 0x08, true, 0x0A, 0x80388BCC, 0x80388C92, true, false},
    {0x40, 0x4A, 0x52, 0x58, false, 0x00, 0x80388410, 0x803884D6, false, false},
    {0x42, 0x4C, 0x53, 0x5A, false, 0x02, 0x8038859C, 0x80388662, false, false},
    {0x46, 0x50, 0x55, 0x5C, false, 0x06, 0x803888B4, 0x8038897A, false, false},
    {0x44, 0x4E, 0x54, 0x52, false, 0x04, 0x80388728, 0x803887EE, false, false},
};

// Region k's skill counter and level in a side record, its thresholds by level.
constexpr uint32_t kRegionCounters = 0x76, kRegionLevels = 0x8E;
constexpr uint32_t kRegionThresholds = 0x803891FA, kRegionTableSize = 0xC6;
constexpr uint32_t kMovePartCount = 0x2DF, kMovePartIds = 0x2E0, kMoveRegions = 0xC;
constexpr uint32_t kRegionRises = kResultRecord + 0x1A, kRisesTotal = kResultRecord + 0x22;

uint32_t level_cap_of(uint8_t* rdram) {
    const uint8_t selector = load_u8(rdram, kCapSelector);
    return selector == 0 ? 79 : selector == 1 ? 89 : 99;
}
uint16_t entry(uint8_t* rdram, uint32_t table, uint32_t i) { return load_u16(rdram, table + 2 * i); }
void add_u16(uint8_t* rdram, uint32_t at, uint32_t n) { store_u16(rdram, at, static_cast<uint16_t>(load_u16(rdram, at) + n)); }

// The region a part id belongs to.
uint32_t region_of_part(uint32_t id) {
    if (id == 6) return 0;
    if (id <= 5) return 1;
    if (id <= 9) return 3;
    if (id <= 12) return 2;
    if (id <= 15) return 5;
    return 4;
}

// What the growing side's answer earns each region hit: 0 for no defensive answer.
uint32_t region_amount(uint8_t* rdram, uint32_t s) {
    switch (load_u8(rdram, s + side::category)) {
    case 13: return load_u8(rdram, s + 0x2DB) != 0 ? 2 : 1;
    case 18: return load_u8(rdram, s + side::hit_flag) != 0 ? 2 : 1;
    case 14: case 15: case 17: return 1;
    case 16: return load_u8(rdram, s + side::hit_flag) == 0 ? 2 : 1;
    default: return 0;
    }
}
}  // namespace

// v0 the highest level: 79, 89 or 99 by the game state's cap selector.
void level_cap(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, level_cap_of(rdram)); }

// The player's stats gain experience from the opponent and rise level by
// level up to the cap; v0 the mask of the risen stats.
void player_stat_growth(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t factors = load_u32(rdram, kGrowthRecord);
    const uint32_t cap = call(rdram, ctx, vram::level_cap);
    uint32_t mask = 0;
    for (uint32_t k = 0; k < 6; ++k) {
        const Stat& st = kStats[k];
        const uint32_t rec = kPlayerStats;
        const float field = st.foe_signed ? static_cast<float>(load_s16(rdram, kOpponentSide + st.foe_field))
                                          : static_cast<float>(load_u16(rdram, kOpponentSide + st.foe_field));
        const float g = field * static_cast<float>(load_u16(rdram, factors + st.factor)) /
                        static_cast<float>(load_u16(rdram, rec + st.value));
        uint32_t gain = static_cast<uint16_t>(mips::trunc_w(static_cast<double>(g) + 0.5));
        if (gain == 0) gain = 1;
        const uint32_t experience = std::min<uint32_t>(load_u16(rdram, rec + st.experience) + gain, 0xFFFF);
        store_u16(rdram, rec + st.experience, static_cast<uint16_t>(experience));
        uint32_t level = load_u8(rdram, rec + st.level);
        if (experience < entry(rdram, st.thresholds, level)) continue;
        while (level < cap) {
            mask |= 1u << k;
            uint32_t inc = entry(rdram, st.increments, level);
            if (st.increment_by_threshold ? entry(rdram, st.thresholds, level) == 0 : inc == 0) inc = 1;
            level += 1;
            uint32_t value = load_u16(rdram, rec + st.value) + inc;
            if (value >= kMaxValue + 1) {
                inc = kMaxValue - load_u16(rdram, rec + st.value);
                value = kMaxValue;
            }
            store_u16(rdram, rec + st.value, static_cast<uint16_t>(value));
            store_u8(rdram, rec + st.level, static_cast<uint8_t>(level));
            if (st.strength) {
                add_u16(rdram, rec + 0x02, inc);
                add_u16(rdram, kPlayerSide + side::strength_max, inc);
                add_u16(rdram, kPlayerSide + side::strength, inc);
            }
            if (experience < entry(rdram, st.thresholds, level)) break;
        }
    }
    set_v0(ctx, mask);
}

// The side that did not act answers with a defensive action: the regions the
// attack used gain skill and rise a level each at their thresholds, counted in
// the encounter's result bytes; v0 the mask of the risen regions. Not in
// scenes 10 and 11.
void region_skill_growth(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, 0);
    if (scene_10_or_11(rdram)) return;
    const uint32_t acting = load_u8(rdram, kActingSide) == 0 ? kPlayerSide : kOpponentSide;
    const uint32_t grows = other_side(acting);
    const uint32_t amount = region_amount(rdram, grows);
    if (amount == 0) return;
    bool hit[6] = {};
    const uint32_t category = load_u8(rdram, acting + side::category);
    if (category < 2 || category == 10) {
        const uint32_t n = load_u8(rdram, acting + kMovePartCount);
        for (uint32_t i = 0; i < n; ++i) hit[region_of_part(load_u8(rdram, acting + kMovePartIds + i))] = true;
    } else {
        const uint32_t bits = load_u8(rdram, load_u32(rdram, acting + side::move_pointer) + kMoveRegions);
        for (uint32_t k = 0; k < 6; ++k) hit[k] = (bits >> k & 1) != 0;
    }
    for (uint32_t k = 0; k < 6; ++k) {
        const uint32_t counter = grows + kRegionCounters + 2 * k;
        if (load_u16(rdram, counter) < 0xFFFD) add_u16(rdram, counter, hit[k] ? amount : 0);
    }
    const uint32_t cap = call(rdram, ctx, vram::level_cap);
    uint32_t mask = 0;
    for (uint32_t k = 0; k < 6; ++k) {
        const uint32_t level_at = grows + kRegionLevels + 2 * k, level = load_u16(rdram, level_at);
        const uint32_t threshold = entry(rdram, kRegionThresholds + kRegionTableSize * k, level);
        if (load_u16(rdram, grows + kRegionCounters + 2 * k) < threshold || level >= cap + 1) continue;
        mask |= 1u << k;
        store_u16(rdram, level_at, static_cast<uint16_t>(level + 1));
        add_u8(rdram, kRegionRises + k, 1);
        add_u8(rdram, kRisesTotal, 1);
    }
    set_v0(ctx, mask);
}

// a0 stat index: v0 the stat's value (stat 0's for another index).
void player_stat_value(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx) & 0xFF;
    set_v0(ctx, load_u16(rdram, kPlayerStats + kStats[k < 6 ? k : 0].value));
}

// a0 side record: v0 the level its +0x52 corresponds to on stat 5's
// increments from 100, at most the cap.
void stat_level_from_value(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t v = load_u16(rdram, arg0(ctx) + 0x52);
    if (v <= 100) return set_v0(ctx, 0);
    const uint32_t cap = call(rdram, ctx, vram::level_cap);
    uint32_t sum = 100, i = 0;
    do {
        sum = (sum + entry(rdram, kStats[5].increments, i)) & 0xFFFF;
        i += 1;
    } while (sum < v && i < cap);
    set_v0(ctx, i);
}

}  // namespace game::encounter_module
