// The kind modules' move choosers: a move group by category, the foe's state
// and the caller's preference, a weighted pick inside the group, and the
// mirrored variant by the kind's handedness rule.
#include "game/encounter/ai_support.h"
#include "game/encounter/encounter_forms.h"
#include "game/encounter/encounter_records.h"
#include "game/vram/encounter.h"

namespace game::encounter {

namespace {

// Upper bounds of the entries of a group of n moves (n = 1..10).
constexpr uint8_t kWeights[10][10] = {
    {100},
    {67, 100},
    {50, 84, 100},
    {40, 70, 90, 100},
    {33, 60, 80, 93, 100},
    {50, 70, 80, 88, 95, 100},
    {25, 46, 64, 78, 89, 96, 100},
    {22, 41, 58, 72, 83, 91, 97, 100},
    {20, 38, 54, 67, 78, 87, 94, 98, 100},
    {18, 34, 49, 62, 73, 82, 89, 94, 98, 100},
};

// Profile offsets of the eleven groups.
constexpr uint32_t kGroupAt[11] = {0x66, 0x69, 0x6C, 0x6D, 0x72, 0x76, 0x77, 0x7A, 0x7C, 0x7D, 0x7F};
// The one-entry lists used when a category's first and second groups are empty.
constexpr uint32_t kDefaultList[3] = {0x801842AA, 0x80184432, 0x801846D2};

// First, second and finisher group of categories 0, 1 and 2.
struct CategoryGroups {
    uint8_t first, second, finisher;
};
constexpr CategoryGroups kGroups[3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};

uint32_t draw(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, vram::random_choice, n); }

// The list and count chosen; count 0 with list 0: no group.
struct Pick {
    uint32_t list, count;
};

Pick group_pick(uint8_t* rdram, uint32_t own, uint8_t g) {
    return {load_u32(rdram, own + side::profile) + kGroupAt[g], load_u8(rdram, own + side::group_counts + g)};
}

// The group by the finisher test and the preference.
Pick choose_group(uint8_t* rdram, uint32_t own, uint8_t cat, bool finisher, uint8_t pref) {
    const CategoryGroups& g = kGroups[cat];
    const auto count = [&](uint8_t grp) { return load_u8(rdram, own + side::group_counts + grp); };
    if ((finisher && count(g.finisher) != 0) || pref == 2) return group_pick(rdram, own, g.finisher);
    const uint8_t a = pref == 0 ? g.first : g.second, b = pref == 0 ? g.second : g.first;
    if (count(a) != 0) return group_pick(rdram, own, a);
    if (count(b) != 0) return group_pick(rdram, own, b);
    return {kDefaultList[cat], 1};
}

void weighted_pick(uint8_t* rdram, vuderu_context* ctx, uint32_t own, Pick p) {
    const uint8_t r = static_cast<uint8_t>(draw(rdram, ctx, 100));
    if (p.count == 0 || p.count > 10) return;
    for (uint32_t k = 0; k < p.count; ++k)
        if (kWeights[p.count - 1][k] > r) return store_u8(rdram, own + side::move, load_u8(rdram, p.list + k));
}

void handedness(uint8_t* rdram, vuderu_context* ctx, uint32_t own, uint8_t cat) {
    const uint32_t a = cat == 0 ? 0x2BC : 0x2C0, b = a + 2;
    const uint32_t lo = cat == 0 ? side::pair_86 : side::pair_8a, hi = lo + 2;
    uint8_t move = load_u8(rdram, own + side::move);
    const auto put = [&](uint32_t m) { store_u8(rdram, own + side::move, static_cast<uint8_t>(m)); };
    if (load_s16(rdram, own + a) < 0) return put(move + 1u);
    if (load_s16(rdram, own + b) < 0) return;
    const uint32_t flag = load_u16(rdram, own + lo) < load_u16(rdram, own + hi) ? 1 : 0;
    const uint8_t rule = load_u8(rdram, load_u32(rdram, own + side::profile) + profile::handedness);
    const auto by_draw = [&](uint32_t n, uint32_t below) {
        put(draw(rdram, ctx, n) < below ? move + flag : move + 1 - flag);
    };
    switch (rule) {
        case 0: return put(move + flag);
        case 1: return by_draw(4, 3);
        case 2: return by_draw(5, 3);
        case 3: return by_draw(5, 4);
        case 4:
            if ((load_u8(rdram, own + side::mark_2fc) & 1) != 0) put(move + 1u);
            return;
        case 5:
            if (draw(rdram, ctx, 2) != 0) put(move + 1u);
            return;
        case 6: {
            const uint32_t v = (load_u32(rdram, own + side::status) >> 21) & 3;
            if (v == 2) move |= 1;
            else if (v == 3) move &= 0xFE;
            return put(move);
        }
        default: return;
    }
}

}  // namespace

// a0 kind object, a1 own side record, a2 preference.
void ai_choose_move(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx), own = arg1(ctx);
    const uint8_t pref = static_cast<uint8_t>(arg2(ctx));
    const uint32_t foe = other_side(own);
    uint8_t cat = load_u8(rdram, own + side::category);
    if (cat == 2) {
        const uint32_t state = load_u32(rdram, own + side::state);
        if ((state >> 31) != 0 && ((state >> 28) & 1) != 0) {
            const uint32_t i = draw(rdram, ctx, load_u8(rdram, own + side::group_counts + 9));
            store_u8(rdram, own + side::move, load_u8(rdram, load_u32(rdram, own + side::profile) + kGroupAt[9] + i));
            store_u16(rdram, k + kind::flags, static_cast<uint16_t>(load_u16(rdram, k + kind::flags) | kind::kStanceUsed));
            return;
        }
        // The game compares the other way round in this category: the foe's
        // maximum against a fifth of its current strength.
        const bool finisher = load_s16(rdram, foe + side::strength_max) < load_s16(rdram, foe + side::strength) / 5;
        weighted_pick(rdram, ctx, own, choose_group(rdram, own, 2, finisher, pref));
        return;
    }
    if (load_s16(rdram, own + 0x2BC) < 0 && load_s16(rdram, own + 0x2BE) < 0) store_u8(rdram, own + side::category, cat = 1);
    if (load_s16(rdram, own + 0x2C0) < 0 && load_s16(rdram, own + 0x2C2) < 0) store_u8(rdram, own + side::category, cat = 0);
    if (cat > 1) {
        draw(rdram, ctx, 100);
        return;
    }
    const bool finisher = load_s16(rdram, foe + side::strength) < load_s16(rdram, foe + side::strength_max) / 5;
    weighted_pick(rdram, ctx, own, choose_group(rdram, own, cat, finisher, pref));
    handedness(rdram, ctx, own, cat);
}

// a0 kind object, a1 own side record: a move of 1..3, 5..7 or 0..7 by the foe's balance.
void ai_choose_move_by_balance(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx), own = arg1(ctx), foe = other_side(own);
    store_u8(rdram, k + kind::hook_result, 2);
    const uint16_t a = load_u16(rdram, foe + side::pair_86), b = load_u16(rdram, foe + side::pair_88);
    const uint32_t move = a > b ? draw(rdram, ctx, 3) + 1 : a < b ? draw(rdram, ctx, 3) + 5 : draw(rdram, ctx, 8);
    store_u8(rdram, own + side::move, static_cast<uint8_t>(move));
}

// A move of group 10, drawn over its count.
void ai_choose_group10_move(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t own = arg1(ctx);
    const uint32_t i = draw(rdram, ctx, load_u8(rdram, own + side::group_counts + 10));
    store_u8(rdram, own + side::move, load_u8(rdram, load_u32(rdram, own + side::profile) + kGroupAt[10] + i));
}

// a0 side record: category 8 and a random move of its profile's group 10.
void ai_choose_random_move(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t own = arg0(ctx);
    store_u8(rdram, own + side::category, 8);
    const uint32_t i = draw(rdram, ctx, load_u8(rdram, own + side::group_counts + 10));
    store_u8(rdram, own + side::move, load_u8(rdram, load_u32(rdram, own + side::profile) + kGroupAt[10] + i));
}

// An evasive move: the hook result says a move was set.
void ai_choose_evade_move(uint8_t* rdram, vuderu_context* ctx) { store_u8(rdram, arg0(ctx) + kind::hook_result, 2); }

}  // namespace game::encounter
