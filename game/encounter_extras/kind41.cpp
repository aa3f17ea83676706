// Kind 41's behaviour, the one kind without a module file: its driver and
// planner states on the kind objects' frame, its hook, and the demo overlay
// its main state runs every frame (the blinking text, and the demo's end on a
// press of the first controller).
#include "game/encounter/encounter_records.h"
#include "game/kernel/frame_loop.h"
#include "game/kind_modules/approach_cycle.h"
#include "game/kind_modules/kind_frame.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/demo_end.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_extras.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::encounter_extras {

using namespace kind_modules;
namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

// The fractions the file's data holds (doubles).
constexpr uint32_t c1 = 0x80249190, c2 = 0x80249198, c3 = 0x802491A0, c4 = 0x802491A8, c5 = 0x802491B0,
                   c6 = 0x802491B8, c7 = 0x802491C0, c8 = 0x802491D0, c9 = 0x802491D8, c10 = 0x802491E0,
                   c11 = 0x802491E8;
// Byte tables of move numbers indexed by a random draw. The draw's limit, 9 or 3, has to stay
// equal to the table's length.
constexpr uint32_t kNineMoves = 0x80248F08, kThreeMoves = 0x80248F14;
constexpr uint32_t kBlinkOn = 0x8024917C, kBlinkOff = 0x80249188;
constexpr uint32_t kTextSlot = 19;

// Side record halfwords.
constexpr uint32_t kMax = 0x00, kCur = 0x02, kGaugeMax = 0x04, kPoolMax = 0x08, kPool = 0x0A;
// The driver's fields beyond the frame's.
constexpr uint32_t kCleared90 = 0x90;

double half(uint8_t* rdram, uint32_t s, uint32_t at) { return static_cast<double>(load_s16(rdram, s + at)); }
// c is the address of a double in game memory, not a value. Products stay in double, so thresholds
// are not rounded to whole points before they are compared.
double frac(uint8_t* rdram, uint32_t c, uint32_t s, uint32_t at) { return load_f64(rdram, c) * half(rdram, s, at); }
uint32_t status(uint8_t* rdram, uint32_t s) { return load_u32(rdram, s + side::status); }
uint32_t bits_21_22(uint8_t* rdram, uint32_t s) { return (status(rdram, s) >> 21) & 3; }
bool kind_1_or_4(uint8_t* rdram, uint32_t s) { return action_kind(rdram, s) == 1 || action_kind(rdram, s) == 4; }
uint8_t category(uint8_t* rdram, uint32_t s) { return load_u8(rdram, s + side::category); }
uint32_t draw(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, game::vram::random_number, n); }
void set_state(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    call(rdram, ctx, game::vram::object_set_state, o, state);
}

void step_to(uint8_t* rdram, uint32_t d, uint8_t engaged, uint8_t step) {
    store_u8(rdram, d + kEngaged, engaged);
    store_u8(rdram, d + kDriveStep, step);
}

// The R hold in the stick's place: own gauge 200 with the pool high enough,
// out of its move, three draws in ten.
bool r_instead(uint8_t* rdram, vuderu_context* ctx, uint32_t d) {
    const Sides s = driver_sides(rdram, d);
    // The draw stands last so that a random number is used up only when the other conditions hold.
    // Moving it forward would shift the results of later draws.
    if (in_move(rdram, s.own) || gauge(rdram, s.own) < 200 ||
        half(rdram, s.own, kPool) < frac(rdram, c8, s.own, kPoolMax) || draw(rdram, ctx, 10) >= 3)
        return false;
    hold(rdram, s.pad, kButtonR);
    return true;
}

// The stick toward the aim, slowed beyond 30.
void stick_output(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    aim_stick(rdram, ctx, d, s.pad, dist, 30.0f, r_instead);
}

void flee(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    flee_stick(rdram, ctx, d, s.pad, dist, 30.0f, r_instead);
}

// The low path: with the low-vitality move under way, A presses to get
// away (beyond 30, or with the way behind blocked), each one counted off.
void low_path(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    // A presses need category 11 in the side record and a gauge of at least 31. Until then the
    // driver only backs away with the stick.
    if (category(rdram, s.own) != 11 || gauge(rdram, s.own) < 31) return flee(rdram, ctx, d, s, dist);
    if (dist <= 30.0f) {
        // A full turn is 0x2000 here, so flipping 0x1000 turns the angle half way round: 0x0400
        // becomes 0x1400, directly away from the foe.
        const uint32_t back = (angle_to_foe(rdram, ctx, d) & 0x1FFF) ^ 0x1000;
        if (!probe_blocked(rdram, ctx, d, back, 20.0f)) return flee(rdram, ctx, d, s, dist);
    }
    press(rdram, s.pad, kButtonA);
    const uint32_t p = load_u32(rdram, d + kernel::obj::parent);
    // The countdown is in the planner, the driver's parent. The main state takes this path only
    // while it is nonzero, so the subtraction can't wrap to 255.
    store_u8(rdram, p + countdown, static_cast<uint8_t>(load_u8(rdram, p + countdown) - 1));
}

// Step 3's wait for the strike: true when the driver goes on to step 4.
bool strike_due(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    const uint32_t st = action_state(rdram, s.own);
    const int16_t g = gauge(rdram, s.own);
    // During the side's own move, with enough pool, only the gauge decides and facing isn't
    // checked. This applies when bit 28 is clear or the two bits at 26 read 1.
    if (in_move(rdram, s.own) && half(rdram, s.own, kPool) > frac(rdram, c2, s.own, kPoolMax) &&
        ((st & 1u << 28) == 0 || ((st >> 26) & 3) == 1))
        return g > 99;
    if (call(rdram, ctx, ev::side_facing_within_tolerance, d) == 0 || g < 30) return false;
    const double cur = half(rdram, s.own, kCur), foe_cur = half(rdram, s.foe, kCur);
    // From 100 upward one reason is enough: a weak foe, a foe in a stance within 19, a foe with a
    // nonzero action kind, or low vitality of its own. A gauge of 150 with a stanced foe at 18
    // strikes; at 25 it needs another reason.
    if (g >= 100 && (foe_cur < frac(rdram, c4, s.foe, kMax) || (stance_bits(rdram, s.foe) != 0 && dist <= 19.0f) ||
                     action_kind(rdram, s.foe) != 0 || frac(rdram, c5, s.own, kMax) >= cur))
        return true;
    if (g >= 200 && (frac(rdram, c6, s.foe, kMax) > foe_cur || frac(rdram, c7, s.own, kMax) > cur)) return true;
    // With none of those reasons the driver holds out for a completely full gauge.
    return g == load_s16(rdram, s.own + kGaugeMax);
}

void close_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    // This comes before the switch so that category 11 reaches step 4 in the same call, skipping
    // the circling and the wait for the strike.
    if (category(rdram, s.own) == 11) step_to(rdram, d, 0, 4);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 0:
        case 1:
        case 2:
            // The step was already read by the switch, so step 3 takes effect on the next call and
            // this one still circles.
            if (in_move(rdram, s.own)) step_to(rdram, d, 1, 3);
            call(rdram, ctx, ev::ai_stick_circle_foe_flip, d, s.pad, 30, std::bit_cast<uint32_t>(0.0f));
            return;
        case 3:
            if (!strike_due(rdram, ctx, d, s, dist)) {
                call(rdram, ctx, ev::ai_stick_circle_foe, d, s.pad, 4);
                return;
            }
            store_u8(rdram, d + kCleared90, 0);
            store_u8(rdram, d + kDriveStep, 4);
            return;
        case 4: {
            const bool facing = call(rdram, ctx, ev::side_facing_within_half_tolerance, s.combatant) != 0;
            const bool foe_stance = stance_bits(rdram, s.foe) != 0;
            // A foe in a stance has to be within 19 as well as faced. Being in the move or holding
            // category 11 skips both tests. If nothing applies, step 4 stays and no button is
            // pressed.
            if ((facing && !foe_stance) || (facing && foe_stance && dist <= 19.0f) || in_move(rdram, s.own) ||
                category(rdram, s.own) == 11) {
                press(rdram, s.pad, kButtonA);
                store_u8(rdram, d + kDriveMode, 0);
                store_u8(rdram, d + kDriveStep, 5);
            }
            return;
        }
        case 5:
            // Step 5 gives no input, which leaves a frame without A before the driver circles
            // again.
            store_u8(rdram, d + kDriveStep, 2);
            return;
        default:
            return;
    }
}

}  // namespace

// The entry's main state (a0 the driver).
void func_802417E4_110B544(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    // The overlay runs ahead of every early return, so the text keeps blinking and the ending
    // press is noticed whatever the driver is doing.
    call(rdram, ctx, vram::demo_overlay_step);
    // Mode 2 is the default set afresh on each call; only the strike in close_steps changes it to
    // 0.
    store_u8(rdram, d + kDriveMode, 2);
    const Sides s = driver_sides(rdram, d);
    if (bits_21_22(rdram, s.own) == 0 || kind_1_or_4(rdram, s.own)) return;
    // From phase 6 on the driver is reset to disengaged at step 3, ready for the next time phase 5
    // comes round. The driving below happens in phase 5 alone.
    if (phase(rdram) >= 6) step_to(rdram, d, 0, 3);
    if (phase(rdram) != 5) return;
    if (call(rdram, ctx, ev::ai_press_when_foe_state_b, d, s.own, s.pad, 5) != 0) return;
    const uint32_t p = load_u32(rdram, d + kernel::obj::parent);
    // The second helper is called only with a low pool or with planner flags of exactly 0x20, the
    // value the choosing state stores with category 11. If it returns nonzero, this frame's input
    // is done.
    if ((frac(rdram, c1, s.own, kPoolMax) >= half(rdram, s.own, kPool) || load_u16(rdram, p + flags) == 0x20) &&
        call(rdram, ctx, ev::ai_press_when_foe_state_a, d, s.own, s.pad, 10) != 0)
        return;
    const float dist = combatant_distance(rdram);
    const bool counting = load_u8(rdram, p + countdown) != 0;
    const bool low = half(rdram, s.own, kCur) <= frac(rdram, c2, s.own, kMax) && counting;
    // Closing in starts below 20 but is given up only beyond 25. At 22 an engaged driver therefore
    // stays engaged while a disengaged one keeps approaching, which stops it switching back and
    // forth at a single limit.
    if (!(dist < 20.0f || load_u8(rdram, d + kEngaged) == 1 || in_move(rdram, s.own))) {
        if (!low) {
            approach_aim(rdram, ctx, d, dist, Sums::in_double, kNever);
            return stick_output(rdram, ctx, d, s, dist);
        }
        return low_path(rdram, ctx, d, s, dist);
    }
    if (low) return low_path(rdram, ctx, d, s, dist);
    // The first close frame only records the engagement and gives no stick or button input.
    if (load_u8(rdram, d + kEngaged) == 0) return step_to(rdram, d, 1, 3);
    if (!in_move(rdram, s.own)) {
        const int16_t g = gauge(rdram, s.own);
        // Outside its move the side also breaks off with a gauge under 100, or under 200 while its
        // vitality is still high. Once in the move, none of these limits apply.
        if (dist > 25.0f || g < 100 || (half(rdram, s.own, kCur) >= frac(rdram, c3, s.own, kMax) && g < 200))
            return step_to(rdram, d, 0, 2);
    }
    close_steps(rdram, ctx, d, s, dist);
}

// The second entry (a0 the planner): the countdown of three low-vitality
// moves, then the choosing state (no reset of the object's fields).
void func_80242328_110C088(uint8_t* rdram, vuderu_context* ctx) {
    // The countdown is set only here and lowered by the driver's A presses on the low path. When
    // it reaches zero, neither the planner nor the driver takes the low-vitality course any more.
    const uint32_t p = arg0(ctx);
    store_u8(rdram, p + 0x92, 3);
    store_u8(rdram, p + 0x93, 0);
    store_u16(rdram, p + flags, 0);
    store_u8(rdram, p + countdown, 3);
    set_state(rdram, ctx, p, vram::func_80242364_110C0C4);
}

// The choosing state (a0 the planner).
void func_80242364_110C0C4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const uint32_t own = s.own;
    // Returning without a state change keeps the planner here, so it tries again on its next call.
    if ((load_u16(rdram, own + side::status) & 7) != 0 || phase(rdram) >= 6) return;
    const auto choice = [&](uint8_t cat, uint8_t move) {
        store_u8(rdram, own + side::category, cat);
        store_u8(rdram, own + side::move, move);
    };
    const uint32_t st = action_state(rdram, own);
    const uint32_t stance = stance_bits(rdram, s.foe);
    // This test comes first, so the low-vitality choice wins over a foe in a stance. It is never
    // made during the side's own move.
    if (half(rdram, own, kCur) <= frac(rdram, c9, own, kMax) && load_u8(rdram, p + countdown) != 0 &&
        !in_move(rdram, own)) {
        choice(11, 10);
        store_u16(rdram, p + flags, 0x20);
    } else if (stance != 0) {
        // A low pool settles on one choice against a stance. Otherwise the pair depends on which
        // stance the foe has and on the facing test: stance 1 with the test true gives category 5,
        // move 70.
        if (half(rdram, own, kPool) <= frac(rdram, c9, own, kPoolMax)) {
            choice(8, 62);
        } else {
            const bool f = call(rdram, ctx, encounter_module::vram::side_foe_facing, own) != 0;
            if (stance == 1) choice(f ? 5 : 4, f ? 70 : 65);
            else choice(f ? 6 : 7, f ? 68 : 76);
        }
        store_u16(rdram, p + flags, 8);
    } else if (in_move(rdram, own)) {
        store_u8(rdram, own + side::category, 2);
        // With bit 28 set and the bits at 26 not equal to 1, only the category is written; the
        // previous move and flags stay.
        if ((st & 1u << 28) != 0) {
            if (((st >> 26) & 3) == 1) {
                store_u8(rdram, own + side::move, load_u8(rdram, kThreeMoves + draw(rdram, ctx, 3)));
                store_u16(rdram, p + flags, 4);
            }
        } else {
            store_u8(rdram, own + side::move, load_u8(rdram, kNineMoves + draw(rdram, ctx, 9)));
            store_u16(rdram, p + flags, 2);
        }
    } else {
        const int16_t g = gauge(rdram, own);
        int16_t dir[4];
        for (uint32_t i = 0; i < 4; ++i) dir[i] = load_s16(rdram, own + side::direction_values + 2 * i);
        // The gauge moves of category 10 need at least 200 and no negative direction value. A
        // single negative value sends the choice to categories 0 and 1.
        if (g < 200 || dir[0] < 0 || dir[1] < 0 || dir[2] < 0 || dir[3] < 0) {
            // Category 0 goes with the first two direction values and category 1 with the last
            // two. Nearer than 10 the side prefers 0 unless both of its values are negative;
            // farther away it prefers 1 on the same terms.
            const bool cat1 = combatant_distance(rdram) < 10.0f ? (dir[0] < 0 && dir[1] < 0) : !(dir[2] < 0 && dir[3] < 0);
            uint32_t move;
            if (cat1) {
                move = 14 + draw(rdram, ctx, 18);
                // A negative value forces the move's parity: a draw of 4 gives 18, and a negative
                // dir[2] makes it 19. The range 14 to 31 starts even and ends odd, so the change
                // can't leave it. The same holds for 8 to 13 below.
                if (dir[2] < 0) move |= 1;
                else if (dir[3] < 0) move &= ~1u;
            } else {
                move = 8 + draw(rdram, ctx, 6);
                if (dir[0] < 0) move |= 1;
                else if (dir[1] < 0) move &= ~1u;
            }
            choice(cat1 ? 1 : 0, static_cast<uint8_t>(move));
        } else {
            uint32_t move;
            if (g == load_s16(rdram, own + kGaugeMax)) {
                // The remainder weights the choice. Draws 0 to 8 give 0, 1 and 2 twice each and 3,
                // 4 and 5 once; with 5 folded into 2, move 2 comes up three times in nine.
                move = draw(rdram, ctx, 9) % 6;
                if (move == 5) move = 2;
            } else if (g >= 400) {
                // Move 2 is left out at this level: remainders 2 and 3 become moves 3 and 4, so
                // draws 0 to 6 yield 0, 1, 3, 4, 0, 1, 3.
                const uint32_t r = draw(rdram, ctx, 7) % 4;
                move = r < 2 ? r : r + 1;
            } else if (g >= 300) {
                // Below 400 the choice is among moves 0, 1 and 4, and below 300 only 0 and 1
                // remain.
                const uint32_t r = draw(rdram, ctx, 3);
                move = r == 2 ? 4 : r;
            } else {
                move = draw(rdram, ctx, 2);
            }
            choice(10, static_cast<uint8_t>(move));
        }
    }
    // The plan is copied from the side record rather than from the choice, so it also covers the
    // branch that kept the earlier move.
    store_u8(rdram, p + planned_category, category(rdram, own));
    store_u8(rdram, p + planned_move, load_u8(rdram, own + side::move));
    // Flags of 8 mark an answer to a stance. The planner then stays in this state and decides
    // again on its next call.
    if (load_u16(rdram, p + flags) != 8) set_state(rdram, ctx, p, vram::func_80242874_110C5D4);
}

// The second state (a0 the planner): back to the choosing state on its
// conditions, parked through the exchange.
void func_80242874_110C5D4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const uint32_t chooser = vram::func_80242364_110C0C4;
    // Phase 6 only leaves a mark; the mark is cleared on the first call in another phase.
    if (phase(rdram) == 6) return store_u8(rdram, p + replan, 1);
    if (load_u8(rdram, p + replan) != 0) store_u8(rdram, p + replan, 0);
    if (phase(rdram) == 7) {
        // Both routines are stored before the state changes. The resume routine is the chooser, so
        // a fresh choice follows the exchange.
        store_u32(rdram, p + encounter::kind::saved_routine, vram::func_80242874_110C5D4);
        store_u32(rdram, p + encounter::kind::resume_routine, chooser);
        return set_state(rdram, ctx, p, ev::planner_wait_for_turn);
    }
    const uint16_t fl = load_u16(rdram, p + flags);
    // The 0x20 flag keeps a low-vitality choice that was just made from sending the planner
    // straight back to make it again.
    if (half(rdram, s.own, kCur) <= frac(rdram, c10, s.own, kMax) && (fl & 0x20) == 0 &&
        load_u8(rdram, p + countdown) != 0)
        return set_state(rdram, ctx, p, chooser);
    if (call(rdram, ctx, ev::ai_direction_mask_changed, p, s.own) == 1) {
        store_u8(rdram, p + 0x91, 0);
        return set_state(rdram, ctx, p, chooser);
    }
    const bool stance = stance_bits(rdram, s.foe) != 0;
    if (!in_move(rdram, s.own)) {
        if (stance) return set_state(rdram, ctx, p, chooser);
        // A plan that left flags behind is over once the side is out of its move, so the flags are
        // cleared before the next choice.
        if (fl != 0) {
            store_u8(rdram, p + 0x92, load_u8(rdram, p + 0x93));
            store_u16(rdram, p + flags, 0);
            return set_state(rdram, ctx, p, chooser);
        }
    } else {
        const bool held = (action_state(rdram, s.own) & 1u << 28) != 0;
        // During the move the plan is kept only while it carries flag 2, the foe has no stance,
        // and bit 28 is clear or flag 4 is set.
        if ((fl & 2) == 0 || (held && (fl & 4) == 0) || stance) return set_state(rdram, ctx, p, chooser);
        if (fl != 0) return;
    }
    // This point is reached only out of the move, with flags of 0 and no stance, so just the gauge
    // can still prompt a new choice.
    const int16_t g = gauge(rdram, s.own);
    if (g == load_s16(rdram, s.own + kGaugeMax) && category(rdram, s.own) != 10) return set_state(rdram, ctx, p, chooser);
    // The draw is made only at a gauge of exactly 200, where roughly one call in four chooses
    // again.
    if (g == 200 && draw(rdram, ctx, 4) == 0) set_state(rdram, ctx, p, chooser);
}

// The hook (a0 the side's command-menu object, a1 its side record).
void func_80242B2C_110C88C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t x = arg0(ctx), sr = arg1(ctx);
    const auto answer = [&](uint8_t v) { store_u8(rdram, x + hook_result, v); };
    // The half is taken in double: 50 out of 101 counts as below half because 50 < 50.5, which
    // integer division would miss.
    const bool below_half = half(rdram, sr, kCur) < 0.5 * half(rdram, sr, kMax);
    const int16_t g = gauge(rdram, sr);
    // The result goes into the menu object, where the command bot's reaction check turns 0, 1 or 2
    // into a category. The order of the tests below matters, since the first one that applies
    // settles the answer.
    if (in_move(rdram, sr)) return answer(below_half ? 0 : g >= 100 ? 1 : 2);
    if (stance_bits(rdram, sr) != 0) return answer(below_half && g >= 100 ? 1 : 2);
    // When the side can't use a directed answer, because of its kind, the bit at 0x33 or its
    // facing, it gets 2 with move 0, so an old move number isn't carried along.
    if (kind_1_or_4(rdram, sr) || (load_u8(rdram, sr + 0x33) & 0x80) != 0 ||
        call(rdram, ctx, ev::side_facing_within_half_tolerance, load_u32(rdram, x + kernel::obj::parent)) == 0) {
        answer(2);
        return store_u8(rdram, sr + side::move, 0);
    }
    if (half(rdram, sr, kCur) < frac(rdram, c11, sr, kMax) && g >= 100 && bits_21_22(rdram, sr) != 0) return answer(1);
    if (below_half) return answer(0);
    answer(2);
    const float dist = combatant_distance(rdram);
    // With answer 2 the move matters as well, since the bot steers its ring by the low bits.
    // Distance 10 gives move 0, 18 gives move 4, and from 22 on the balance routine chooses.
    if (dist < 15.0f) return store_u8(rdram, sr + side::move, 0);
    if (dist < 22.0f) return store_u8(rdram, sr + side::move, 4);
    call(rdram, ctx, ev::ai_choose_move_by_balance, x, sr);
}

// The demo overlay: the text blinking with bit 4 of the frame counter, and
// the demo's end on a press.
void demo_overlay_step(uint8_t* rdram, vuderu_context* ctx) {
    // Bit 4 changes every 16 frames, so the text shows for 16 and is off for 16. Both branches
    // print to the same slot, so one text takes the other's place.
    if ((load_u16(rdram, frame::kFrameCounter) & 0x10) != 0)
        call(rdram, ctx, game::vram::text_print, kTextSlot, 24, 208, kBlinkOn);
    else
        call(rdram, ctx, game::vram::text_print, kTextSlot, 0, 0, kBlinkOff);
    demo_end_on_press(rdram, ctx);
}

}  // namespace game::encounter_extras
