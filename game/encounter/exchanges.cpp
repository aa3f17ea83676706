// Exchange resolution: the contest by the pair of categories, the damage of a
// move and its spread over a side's parts, the loss at the end of an
// exchange, and the pacing of a side's gauge ticks.
#include "game/encounter/encounter_callees.h"
#include "game/encounter/encounter_records.h"
#include "game/support/mips_math.h"
#include "game/vram/encounter.h"

namespace game::encounter {

namespace {

// Works out the numbers of an exchange from the two side records and the move rows they point to.
// A contest weighs a defence total, scaled by the defender's guard, against an attack total, and
// leaves its outcome in the success bytes and +0x2DB, which the damage and loss routines read
// later. Damage goes to the other side's pending field, and a separate routine divides an amount
// among the parts that were hit. The gauge update is independent of this and runs for each side on
// every fight frame.
constexpr uint32_t kDamageDivisor = 0x8023FAE0;  // f64
constexpr uint32_t kGuard = 0x399, kCategoryByte = 0x2DB, kSuccess = 0x2DA;

// Per-move entries are 6 bytes long from +0xA8, with the signed value 2 bytes in; for k = 2 it is
// read at +0xB6.
int32_t per_move(uint8_t* rdram, uint32_t r, uint32_t k) { return load_s16(rdram, r + 0xAA + 6 * k); }

// The contests' rules: the defence bonus selector, the attack's factor, how a
// negative per-move value counts, and the outcome's guard changes.
enum class Contest : uint8_t { a, b, c };
struct ContestRule {
    uint32_t selector;
    int32_t factor;
    int32_t negative_times;
    uint8_t lose_at_least, lose_by, win_below, win_by;  // guard: -lose_by when >= lose_at_least, +win_by when < win_below
};
constexpr ContestRule kContests[3] = {
    {1, 2, 1, 6, 5, 235, 20},
    {2, 10, 2, 11, 10, 215, 40},
    {3, 10, 3, 21, 20, 175, 80},
};

// A successful defence lowers the guard and a failed one raises it, so repeated defences get
// harder. The limits keep the byte from wrapping: in contest a, 6 drops to 1 while 5 stays, and
// 234 rises to 254 while 235 becomes 255.
void set_guard(uint8_t* rdram, uint32_t d, bool defended, const ContestRule& rule) {
    const uint8_t g = load_u8(rdram, d + kGuard);
    if (defended) {
        if (g >= rule.lose_at_least) store_u8(rdram, d + kGuard, static_cast<uint8_t>(g - rule.lose_by));
    } else {
        store_u8(rdram, d + kGuard, g < rule.win_below ? static_cast<uint8_t>(g + rule.win_by) : 255);
    }
}

// Takes the defender in a0 and the attacker in a1. The attacker's move_data must already point to
// a row, since the move index and the power bytes are read through it.
void contest(uint8_t* rdram, vuderu_context* ctx, Contest which) {
    const uint32_t d = arg0(ctx), a = arg1(ctx);
    const ContestRule& rule = kContests[static_cast<int>(which)];
    const uint32_t row = load_u32(rdram, a + side::move_data);
    const uint32_t k = load_u8(rdram, row + 0x0A);
    const uint32_t s = (load_u32(rdram, a + side::state) >> 23) & 7;
    const int32_t b = static_cast<int16_t>(call(rdram, ctx, vram::defence_bonus, d, rule.selector));
    int32_t v = per_move(rdram, d, k);
    // A negative value counts once, twice or three times in contests a, b and c: -4 becomes -12 in
    // c.
    if (v < 0) v *= rule.negative_times;
    int32_t sum = v + (load_s16(rdram, d + 0x54) - load_s16(rdram, a + 0x54)) + ((load_u16(rdram, d + 0x56) >> 8) & 0x3F) +
                  (load_s16(rdram, d + 0x52) - load_s16(rdram, a + 0x52));
    const uint8_t c2 = load_u8(rdram, row + 0x1A);
    if (which == Contest::a) sum += load_u8(rdram, d + side::facing) + b;
    else sum += b & 0xFFFF;
    // Contest c also adds the defender's entry for the row's second move index, its byte times its
    // value, and then narrows the sum to 16 bits.
    if (which == Contest::c) sum = static_cast<int16_t>(sum + load_u8(rdram, d + 0xA8 + 6 * c2) * per_move(rdram, d, c2));
    // The guard is a percentage: a sum of 40 with guard 150 gives a defence of 60, and with guard
    // 50 gives 20. Adding 0.5 before truncation rounds a positive result to the nearest whole
    // number.
    const float product = static_cast<float>(sum) * static_cast<float>(load_u8(rdram, d + kGuard));
    const int16_t defence = static_cast<int16_t>(mips::trunc_w(static_cast<double>(product / 100.0f) + 0.5));
    const uint32_t g = call(rdram, ctx, vram::attack_bonus, a) & 0xFF;
    // The attacker's entry byte at +4 takes a percentage off the attack. A byte of 3 leaves 94 in
    // contest a, where the factor is 2, and 70 in b and c, where it is 10.
    const int32_t left = 100 - rule.factor * load_u8(rdram, a + 0xAC + 6 * k);
    const int32_t power = per_move(rdram, a, k) * static_cast<int32_t>(g) + load_u8(rdram, row + 0x04) + load_u8(rdram, row + 0x15 + s);
    const int32_t attack = mips::trunc_w(static_cast<float>(left) * static_cast<float>(power) / 100.0f);
    // Ties differ: equal totals go to the attacker in a and c, but to the defender in b.
    const bool defended = which == Contest::a ? defence > attack : which == Contest::b ? attack <= defence : attack < defence;
    store_u8(rdram, d + kSuccess, defended ? 1 : 0);
    // In contest a the attacker succeeds even when the defence holds; the defender's +0x2DB is
    // then 1, which makes move_damage_compute halve the damage.
    store_u8(rdram, a + kSuccess, which == Contest::a ? 1 : defended ? 0 : 1);
    store_u8(rdram, d + kCategoryByte, defended ? 1 : 0);
    // A held defence in contest c gives the defender a move of its own, the row numbered c2. The
    // attacker's +0x2DB goes to 0, so damage computed against it is not halved.
    if (which == Contest::c && defended) {
        store_u32(rdram, d + side::move_data, kMoveRows + kMoveRowSize * c2);
        store_u8(rdram, d + side::move, c2);
        store_u8(rdram, a + kCategoryByte, 0);
    }
    set_guard(rdram, d, defended, rule);
}

constexpr uint32_t kAttackBonuses = 0x8023E324;  // 100 bytes

// The side's level from its +0x52 (the encounter module's), at most 99.
uint32_t side_level(uint8_t* rdram, vuderu_context* ctx, uint32_t r) {
    const uint32_t level = call(rdram, ctx, callee::stat_level_from_value, r);
    // The cap keeps the index inside the 100-byte bonus table.
    return level > 99 ? 99 : level;
}

}  // namespace

// a0 attacking side record: v0 its bonus byte by level.
void attack_bonus(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, kAttackBonuses + side_level(rdram, ctx, arg0(ctx))));
}

// a0 defending side record, a1 selector: v0 the sum of as many draws as its
// level, each below 200 divided by that level.
void defence_bonus(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = side_level(rdram, ctx, arg0(ctx));
    // A level of 0 would divide by 0 where the game traps: no draws, 0.
    int32_t sum = 0;
    // The division truncates: level 30 makes 30 draws below 6, and level 99 makes 99 draws below
    // 2. The total stays under 200, while more draws pull it towards the middle.
    if (n != 0)
        for (uint32_t i = 0; i < n; ++i) sum += static_cast<int32_t>(call(rdram, ctx, vram::random_choice, 200 / n));
    set_v0(ctx, static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(sum))));
}

void exchange_contest_a(uint8_t* rdram, vuderu_context* ctx) { contest(rdram, ctx, Contest::a); }
void exchange_contest_b(uint8_t* rdram, vuderu_context* ctx) { contest(rdram, ctx, Contest::b); }
void exchange_contest_c(uint8_t* rdram, vuderu_context* ctx) { contest(rdram, ctx, Contest::c); }

// The contest of the acting side's category against the other's.
void exchange_prepare_values(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = load_u8(rdram, kActingSide) == 0 ? kPlayerSide : kOpponentSide, d = other_side(a);
    const uint8_t ca = load_u8(rdram, a + kCategoryByte), cd = load_u8(rdram, d + kCategoryByte);
    // The contests expect the defender first, hence d before a.
    const auto run_contest = [&](uint32_t routine) { call(rdram, ctx, routine, d, a); };
    if ((ca <= 1 || ca == 9 || ca == 10) && cd == 13) return (void)call(rdram, ctx, vram::exchange_resolve_c);
    if (ca == 2) {
        switch (cd) {
            case 18: return run_contest(vram::exchange_contest_a);
            case 17: return run_contest(vram::exchange_contest_b);
            case 16: return run_contest(vram::exchange_contest_c);
            case 13: return store_u8(rdram, d + kCategoryByte, 1);
            case 14: case 15: return store_u8(rdram, d + kCategoryByte, 0);
            default: return;
        }
    }
    if (ca >= 4 && ca <= 7 && cd == 14) return run_contest(vram::exchange_contest_b);
    if (ca >= 4 && ca <= 7 && cd == 15) return run_contest(vram::exchange_contest_c);
    if (ca == 8 && cd == 15) return run_contest(vram::exchange_contest_c);
    if (ca == 12 || ca == 19) call(rdram, ctx, vram::exchange_resolve_d);
}

// a1 attacking side record: the pending damage of its move on the other side.
void move_damage_compute(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg1(ctx), o = other_side(a);
    const uint32_t row = load_u32(rdram, a + side::move_data);
    const uint32_t p = load_u8(rdram, row + 0x08);
    // A row with no power returns early, leaving the pending damage as it was instead of setting
    // it to 0.
    if (p == 0) return;
    const int32_t pv = per_move(rdram, a, load_u8(rdram, row + 0x0A));
    const double v = static_cast<double>(pv < 0 ? -pv : pv);
    // Only the size of the per-move value matters: 10 and -10 both multiply the power by 16 before
    // the division.
    uint32_t dmg = static_cast<uint16_t>(mips::trunc_w(static_cast<double>(p) * (v * 1.5 + 1.0) / load_f64(rdram, kDamageDivisor)));
    // The shift has already dropped the odd point, so adding 0.5 changes nothing: 45 becomes 22.
    if (load_u8(rdram, o + kCategoryByte) != 0) dmg = static_cast<uint16_t>(mips::trunc_w(static_cast<double>(dmg >> 1) + 0.5));
    const uint32_t pct = load_u16(rdram, a + side::damage_percent);
    // The percentage can only reduce damage; 100 or more leaves it alone. At 50, a damage of 22
    // becomes 11.
    if (pct < 100) dmg = static_cast<uint16_t>(dmg * pct / 100);
    const int16_t cap = load_s16(rdram, o + 0x0A);
    // The stored damage is held to the other side's +0x0A: 11 against a value of 8 is stored as 8.
    store_u16(rdram, o + side::pending_damage, static_cast<int16_t>(dmg) < cap ? static_cast<uint16_t>(dmg) : static_cast<uint16_t>(cap));
}

// a0 side record, a1 amount: the parts of its hit mask lose the amount, the lightest the most.
void damage_spread_over_parts(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    const uint32_t amount = arg1(ctx) & 0xFFFF;
    const uint8_t mask = load_u8(rdram, r + 0x2F0);
    if (mask == 0) return;
    float w[6];
    float top = 0.0f;
    for (uint32_t i = 0; i < 6; ++i) {
        w[i] = static_cast<float>(load_s16(rdram, r + 0x8E + 2 * i));
        // The floor of 1 keeps the division below from meeting a zero or negative weight.
        if (w[i] < 1.0f) w[i] = 1.0f;
        if (((mask >> i) & 1) != 0 && w[i] > top) top = w[i];
    }
    float sum = 0.0f;
    for (uint32_t i = 0; i < 6; ++i) {
        // Shares are inverse to weight. With hit parts of weight 10 and 20 and an amount of 30,
        // the shares are 2 and 1, their sum 3 and q 10, so the parts lose 20 and 10.
        w[i] = top / w[i];
        if (((mask >> i) & 1) != 0) sum += w[i];
    }
    // The sum is 0 when the mask has only bits above the six parts; q is then harmless, as no part
    // is selected below.
    if (sum == 0.0f) sum = 1.0f;
    const float q = static_cast<float>(amount) / sum;
    for (uint32_t i = 0; i < 6; ++i)
        if (((mask >> i) & 1) != 0) {
            const uint32_t at = r + side::part_values + 2 * i;
            // Each loss is truncated, so together they can fall short of the amount. The part
            // value has no floor here and can go below 0.
            store_u16(rdram, at, static_cast<uint16_t>(load_s16(rdram, at) - mips::trunc_w(w[i] * q)));
        }
}

// a0 side record: its loss percentage at the end of an exchange.
void exchange_side_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), o = other_side(r);
    const uint8_t oc = load_u8(rdram, o + kCategoryByte);
    if ((oc >= 4 && oc <= 8) || load_u8(rdram, r + kCategoryByte) != 0) return store_u16(rdram, r + side::standing_timer, 0);
    const uint8_t state = load_u8(rdram, r + side::state_2f8);
    // Returning here keeps the standing timer's earlier value, unlike the zero stored above.
    if (oc != 2 && state != 3 && state != 4) return;
    const int32_t full = load_s16(rdram, r + 0x08);
    // A full value of 0 would stop the game with its division trap: the loss is 0.
    const int32_t loss = full == 0 ? 0 : mips::div_s32((full - load_s16(rdram, r + 0x0A)) * 100, full).lo;
    store_u16(rdram, r + side::standing_timer, static_cast<uint16_t>(loss));
}

// a0 side record: the gauge's tick for this frame and the pause at each hundred.
void side_update_action_values(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), o = other_side(r);
    const bool player = r == kPlayerSide;
    const uint32_t c = load_u32(rdram, player ? kPlayerCombatant : kOpponentCombatant);
    const uint32_t x = load_u32(rdram, player ? kPlayerSlot : kOpponentSlot);
    const uint32_t i = call(rdram, ctx, vram::state_routine_list_index, load_u32(rdram, load_u32(rdram, c + 0x5C) + 0x1C));
    const uint32_t rs = load_u32(rdram, r + side::state), os = load_u32(rdram, o + side::state);
    const uint16_t scene = load_u16(rdram, kSceneId);
    // m is the divisor for the tick test below: 1 passes on every value, and larger numbers pass
    // less often. The first matching case wins, so the flag or a nonzero stance overrides the
    // states that would slow the gauge.
    uint32_t m = 1;
    if ((load_u8(rdram, r + side::flags_a6) & 0x40) != 0 || ((load_u32(rdram, r + side::status) >> 19) & 3) != 0) {
        m = 1;
    } else if (((rs >> 29) & 3) == 1 || ((rs >> 29) & 3) == 2 || ((os >> 29) & 3) == 2) {
        // As a divisor of a 16-bit value this all but stops the gauge: only 0 and 65533 leave no
        // remainder.
        m = 0xFFFD;
    } else if ((rs >> 31) != 0) {
        m = 2;
    } else if (((load_u16(rdram, r + 0x32) >> 13) & 7) == 4 || i == 22 || i == 27 || i == 28) {
        switch (load_u16(rdram, c + 0x36)) {
            case 86: case 90: case 91: case 245: case 246: case 327: m = scene != 10 ? 1 : 8; break;
            default: m = 8; break;
        }
    }
    // Below 20 the divisor grows by 2, so even the fastest case passes only one value in three.
    if (load_s16(rdram, r + 0x0A) < 20) m += 2;
    if (load_u16(rdram, kBaseFacing) % m != 0) {
        store_u16(rdram, r + 0x5E, 0);
    } else {
        // The gauge's full hundreds are taken off the gain, so a fuller gauge ticks more slowly.
        // With 7 carried over, a gain of 5 and a gauge of 250, the sum is 7 + 5 - 2 = 10: one
        // tick, and 0 is carried.
        const uint16_t acc = static_cast<uint16_t>(load_u16(rdram, r + 0x66) + load_s16(rdram, r + 0x62) -
                                                   load_s16(rdram, r + side::gauge) / 100);
        const bool tick = acc >= 10;
        store_u16(rdram, r + 0x66, tick ? static_cast<uint16_t>(acc % 10) : acc);
        store_u16(rdram, r + 0x5E, tick ? 1 : 0);
    }
    const int16_t value = load_s16(rdram, r + side::gauge), limit = load_s16(rdram, r + side::gauge_base);
    const bool own_actor = load_u8(rdram, x + 0x74) == 0 && scene != 10;
    const uint8_t pause = load_u8(rdram, r + 0x398);
    // While the pause counts down, the tick worked out above is overridden with 0. Its last frame
    // forces a 1, because a gauge still on the hundred would start the pause again on the next
    // frame.
    if (pause != 0 && value < limit && own_actor) {
        store_u8(rdram, r + 0x398, static_cast<uint8_t>(pause - 1));
        store_u16(rdram, r + 0x5E, pause - 1 == 0 ? 1 : 0);
    } else if (value != 0 && value < limit && value % 100 == 0 && own_actor && pause == 0) {
        const uint8_t list = load_u8(rdram, x + 0x75);
        // A start value of 31 gives 30 frames without a tick and then the forced one; 8 gives 7.
        // Other list values set no pause.
        if (list == 1) store_u8(rdram, r + 0x398, 31);
        else if (list == 3) store_u8(rdram, r + 0x398, 15);
        else if (list == 0) store_u8(rdram, r + 0x398, 8);
    }
    if (limit == value) {
        const uint16_t n = load_u16(rdram, r + 0x30E);
        // Counts the frames spent with the gauge at its limit and holds at 0xFFFF instead of
        // wrapping.
        if (n != 0xFFFF) store_u16(rdram, r + 0x30E, static_cast<uint16_t>(n + 1));
    }
}

}  // namespace game::encounter
