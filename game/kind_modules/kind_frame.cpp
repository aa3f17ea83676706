// The kind modules' shared pieces and standard forms.
#include "game/kind_modules/kind_frame.h"

#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"

namespace game::kind_modules {

namespace enc = encounter;
namespace side = encounter::side;

namespace {
// Drives computer-controlled fighters through routines that the kind modules share, all working on
// records in emulated game memory. A driver frame enters by close_range_main or ground_main,
// passes the press opening, and then either steers for distance or advances a small step machine
// that presses buttons, waits for the own move and strikes. A planner frame enters by one of the
// second states, which decide whether the current plan still holds and call the kind's chooser
// when it does not. Flag bits in the planner remember what a plan was made for, so that a lasting
// condition does not restart it. Most helpers return true when they have used up the frame, and
// their callers must then return.
constexpr uint32_t kDistance = gs::at(0xB90);        // f32
constexpr uint32_t kGroundDistance = gs::at(0xB94);  // f32
constexpr uint16_t kGaugeFull = 100;
// The step machines look at the low two bits only: 0 sends them back to step 1, 2 sends them on
// towards the strike, and 1 or 3 leaves them waiting.
constexpr uint32_t kTakenByte = 0x32;  // status bits 8-15
constexpr uint32_t kFrameCounter = 0x801BBC20;  // u16, the game's frames
}  // namespace

Sides sides_of(uint8_t* rdram, uint32_t combatant) {
    // A combatant that is not the player's counts as the opponent without a further check, so a
    // wrong pointer silently yields the opponent's records and pad.
    const bool player = combatant == load_u32(rdram, enc::kPlayerCombatant);
    return player ? Sides{combatant, enc::kPlayerSide, enc::kOpponentSide, enc::kPlayerPad, true}
                  : Sides{combatant, enc::kOpponentSide, enc::kPlayerSide, enc::kOpponentPad, false};
}
Sides driver_sides(uint8_t* rdram, uint32_t driver) { return sides_of(rdram, enc::kind_owner(rdram, driver)); }
Sides planner_sides(uint8_t* rdram, uint32_t planner) {
    return sides_of(rdram, load_u32(rdram, planner + kernel::obj::parent));
}

bool low_vitality(uint8_t* rdram, uint32_t s) {
    // The fifth is an integer division and the limit itself counts as low. With a maximum of 104
    // the limit is 20, so a strength of 20 is low here but not in vitality_below_fifth.
    return load_s16(rdram, s + side::strength) <= load_s16(rdram, s + side::strength_max) / 5;
}
bool vitality_below_fifth(uint8_t* rdram, uint32_t s) {
    return load_s16(rdram, s + side::strength) < load_s16(rdram, s + side::strength_max) / 5;
}
uint8_t phase(uint8_t* rdram) { return load_u8(rdram, enc::kPhase); }
uint16_t frame_counter(uint8_t* rdram) { return load_u16(rdram, kFrameCounter); }
float combatant_distance(uint8_t* rdram) { return load_f32(rdram, kDistance); }
float ground_distance(uint8_t* rdram) { return load_f32(rdram, kGroundDistance); }

// Goes through foe_open, so a foe whose action kind is 2 counts as well, even with its stance bits
// at zero.
bool foe_in_stance(uint8_t* rdram, uint32_t foe) { return foe_open(rdram, foe, Open::stance); }
bool foe_stance_ready(uint8_t* rdram, uint32_t foe) {
    return foe_in_stance(rdram, foe) && load_u8(rdram, foe + 0x2D1) >= 5;
}

void stick_toward(uint8_t* rdram, vuderu_context* ctx, uint32_t pad, uint32_t heading, float length) {
    // The heading comes in without the view offset; it is added here and the sum wrapped to 13
    // bits, where 0x2000 is a full turn. A heading that already holds the offset must go to
    // stick_vector directly, or it would be turned twice.
    enc::stick_vector(rdram, ctx, pad, (heading + enc::view_offset(rdram)) & 0x1FFF, length);
}

bool probe_blocked(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t heading, float length) {
    // The start point is read through two pointers, from the owner to its +0x24 record and from
    // there to +0x2C; neither is tested for zero here.
    const uint32_t root = load_u32(rdram, enc::kind_owner(rdram, driver) + 0x24);
    const uint32_t st = load_u32(rdram, root + 0x2C);
    const float x = load_f32(rdram, st + 0x04), y = load_f32(rdram, st + 0x08), z = load_f32(rdram, st + 0x0C);
    call(rdram, ctx, game::vram::angle_cos, heading);
    // Both angle routines answer in f0, so the cosine has to be copied out before the sine call
    // overwrites it.
    const float c = ctx->f0.fl;
    call(rdram, ctx, game::vram::angle_sin, heading);
    const float s = ctx->f0.fl;
    // The start's x and y travel in f12 and f14 and are set after the angle calls, which could
    // disturb them. The two leading zeros below only hold their argument places. The end point
    // keeps the start's y, so the probe runs level: length 20 with cosine 1 and sine 0 ends at x +
    // 20 and the same z.
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    return call_args(rdram, ctx, game::vram::segment_hit_test,
                     {0, 0, f32_bits(z), f32_bits(x + length * c), f32_bits(y), f32_bits(z + length * s)}) != 0;
}

// Stores the whole halfword, so a second press in the same frame replaces the first instead of
// adding to it. The same holds for hold and its own halfword.
void press(uint8_t* rdram, uint32_t pad, uint16_t buttons) { store_u16(rdram, pad + 0x04, buttons); }
void hold(uint8_t* rdram, uint32_t pad, uint16_t buttons) { store_u16(rdram, pad + 0x02, buttons); }
int16_t gauge(uint8_t* rdram, uint32_t s) { return load_s16(rdram, s + side::gauge); }
bool full_gauge(uint8_t* rdram, uint32_t s) { return gauge(rdram, s) >= kGaugeFull; }
uint32_t action_state(uint8_t* rdram, uint32_t s) { return load_u32(rdram, s + side::state); }
// The top bit of the state word marks a move in progress. Other routines here read bit 28 of the
// same word as the move's second part and bits 29-30 as a hold.
bool in_move(uint8_t* rdram, uint32_t s) { return (action_state(rdram, s) >> 31) != 0; }
// The halfword load takes the upper half of the big-endian status word, so these are bits 16-18 of
// the word that stance_bits and action_kind read in full.
bool acting(uint8_t* rdram, uint32_t s) { return (load_u16(rdram, s + side::status) & 7) != 0; }
uint32_t stance_bits(uint8_t* rdram, uint32_t s) { return (load_u32(rdram, s + side::status) >> 19) & 3; }
uint32_t action_kind(uint8_t* rdram, uint32_t s) { return (load_u32(rdram, s + side::status) >> 25) & 0xF; }
// Clears the low two bits only; the upper six bits of the byte belong to other status and must
// survive.
void clear_taken(uint8_t* rdram, uint32_t own) { store_u8(rdram, own + kTakenByte, load_u8(rdram, own + kTakenByte) & 0xFC); }
uint32_t angle_to_foe(uint8_t* rdram, vuderu_context* ctx, uint32_t d) {
    return call(rdram, ctx, enc::vram::side_angle_to_foe, d);
}

// Tells whether the driver may act this frame, and on the way keeps its mode and steps in line
// with the fight's phase. It has side effects even when it answers false, so it must run before
// other tests that could cut the frame short.
bool fight_frame(uint8_t* rdram, uint32_t d, const Sides& s, bool track_mode, bool clear_98, bool rests_on_kind_4,
                 bool keeps_steps, bool any_kind) {
    const uint8_t ph = phase(rdram);
    // Mode 1, set by give_buttons, becomes 2 once the exchange runs. This comes ahead of the early
    // returns so that the change is not lost on a frame that is otherwise skipped.
    if (track_mode && load_u8(rdram, d + kDriveMode) == 1 && ph == enc::phase::exchange_running)
        store_u8(rdram, d + kDriveMode, 2);
    const uint32_t st = load_u32(rdram, s.own + side::status);
    const uint32_t kind = (st >> 25) & 0xF;
    // The driver rests while status bits 21-22 are zero, while its action kind is 1 unless
    // any_kind is set, and on request while the kind is 4.
    if (((st >> 21) & 3) == 0 || (kind == 1 && !any_kind) || (rests_on_kind_4 && kind == 4)) return false;
    // A pause leaves before the reset below, so engagement and step are still there when the fight
    // goes on.
    if (ph == enc::phase::paused) return false;
    // From the running exchange onwards the approach starts afresh: not engaged, step 0. With
    // keeps_steps the frame is still refused by the last line, but the step machine stays where it
    // was.
    if (ph >= enc::phase::exchange_running && !keeps_steps) {
        if (clear_98) store_u16(rdram, d + 0x98, 0);
        store_u8(rdram, d + kEngaged, 0);
        store_u8(rdram, d + kDriveStep, 0);
        return false;
    }
    return ph == enc::phase::fighting;
}

void far_opening(uint8_t* rdram, uint32_t d, uint32_t own, bool track_mode) {
    // The far branch can be reached with the buttons already given, so mode 1 is moved on here
    // too; the press cycles turn mode 2 into their strike step.
    if (track_mode && load_u8(rdram, d + kDriveMode) == 1) store_u8(rdram, d + kDriveMode, 2);
    if ((load_u8(rdram, own + kTakenByte) & 3) == 2) clear_taken(rdram, own);
}

int32_t weave_heading(uint8_t* rdram, vuderu_context* ctx, uint32_t d, int32_t base, Sums sums, int32_t then,
                      uint32_t phase_step) {
    // The driver's clock times phase_step gives the place in the wave, wrapped to a full turn
    // before the sine is taken.
    call(rdram, ctx, game::vram::angle_sin, (load_u32(rdram, d + clock) * phase_step) & 0x1FFF);
    const float s = ctx->f0.fl;
    // The sine swings the heading by up to 1024, an eighth of a turn, to either side. With base
    // 4096, sine 0.5 and then 100 the result is 4096 + 512 + 100 = 4708. Float and double sums can
    // round differently before the truncation, so a caller has to keep its own form. The result is
    // not wrapped.
    if (sums == Sums::in_double)
        return mips::trunc_w(static_cast<double>(base) + 1024.0 * static_cast<double>(s) + static_cast<double>(then));
    return mips::trunc_w(static_cast<float>(base) + s * 1024.0f + static_cast<float>(then));
}

RequestVector request_vector(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t turn) {
    // The sum is cut to 16 bits and sign-extended before it goes to the angle routine. The lambda
    // runs once for each component, so the angle to the foe is asked for twice.
    const auto beside = [&] {
        return static_cast<uint32_t>(static_cast<int16_t>(angle_to_foe(rdram, ctx, d) + turn));
    };
    call(rdram, ctx, game::vram::angle_cos, beside());
    // The product with 80 is formed in float and the division by 20 in double, which fixes the
    // rounding. A cosine of 0.5 gives 40 / 20 = 2.
    const float x = static_cast<float>(static_cast<double>(ctx->f0.fl * 80.0f) / 20.0);
    call(rdram, ctx, game::vram::angle_sin, beside());
    const float y = static_cast<float>(static_cast<double>(ctx->f0.fl * 80.0f) / 20.0);
    return {x, y};
}

void heading_request(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t own, uint32_t turn) {
    // These two bytes and the heading at +0x32A together form the request in the own side record.
    // A turn of 0 asks for the foe's direction, 0x800 for a quarter turn beside it and 0x1000 for
    // the way away from it.
    store_u8(rdram, own + 0x328, 3);
    store_u8(rdram, own + 0x329, 0);
    const RequestVector v = request_vector(rdram, ctx, d, turn);
    ctx->f12.fl = v.x;  // the cosine's term first, as the game passes them
    ctx->f14.fl = v.y;
    const uint32_t h = call(rdram, ctx, game::vram::angle_atan2);
    // The view offset is subtracted here, whereas stick_toward adds it. The mask brings negative
    // differences back into range: 0x100 - 0x300 becomes 0x1E00.
    store_u16(rdram, own + 0x32A, static_cast<uint16_t>((h - enc::view_offset(rdram)) & 0x1FFF));
}

void back_off(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, const BackOff (&ways)[3],
              bool at_foe_when_blocked) {
    // The ways are tried in the order given and the first with a clear probe wins, so the array's
    // order is the preference. The probed angle and the stick's angle are separate values and may
    // differ. If all three are blocked, the stick is left unwritten unless at_foe_when_blocked is
    // set.
    for (const BackOff& b : ways) {
        if (probe_blocked(rdram, ctx, d, (angle_to_foe(rdram, ctx, d) + b.probe) & 0x1FFF, 20.0f)) continue;
        return stick_toward(rdram, ctx, pad, angle_to_foe(rdram, ctx, d) + b.stick, 80.0f);
    }
    if (at_foe_when_blocked) stick_toward(rdram, ctx, pad, angle_to_foe(rdram, ctx, d), 80.0f);
}

bool slowed_step(uint8_t* rdram, uint32_t d, bool far, int16_t frames, uint32_t word) {
    // While far the countdown is reloaded on each call, so it starts to run out only when the
    // fighter comes near. With 20 frames, the last far call answers true and leaves 19; the next
    // 19 calls are true and the one after them is false.
    if (far) store_u16(rdram, d + word, static_cast<uint16_t>(frames));
    // The signed read matters: counting down from 0 stores 0xFFFF, which must read as -1 and not
    // as a large time left.
    const int16_t t = load_s16(rdram, d + word);
    store_u16(rdram, d + word, static_cast<uint16_t>(t - 1));
    return t > 0;
}

void run_in(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, uint32_t view_heading, float dist,
            uint32_t foe_index, int16_t frames, uint32_t slow_word) {
    // Beyond 60 and for some frames after, the approach is the half stick with Z held. The heading
    // already includes the view offset, hence stick_vector and not stick_toward.
    if (slowed_step(rdram, d, dist > 60.0f, frames, slow_word)) {
        hold(rdram, pad, kButtonZ);
        return enc::stick_vector(rdram, ctx, pad, view_heading & 0x1FFF, 40.0f);
    }
    // The long stick is kept at any distance when the foe's index is 21 or more; below that it
    // shortens to 40 within a distance of 20. The 255 that foe_action_index gives for an absent
    // actor therefore counts as long.
    enc::stick_vector(rdram, ctx, pad, view_heading & 0x1FFF, (foe_index >= 21 || dist > 20.0f) ? 80.0f : 40.0f);
}

void slowed_approach(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, float dist, double slow_beyond,
                     int16_t frames, bool long_only) {
    const uint32_t h = angle_to_foe(rdram, ctx, d);
    // The distance is widened to double for this comparison, since the threshold is a double;
    // narrowing the threshold instead could change the outcome right at the limit.
    if (slowed_step(rdram, d, static_cast<double>(dist) > slow_beyond, frames)) {
        hold(rdram, pad, kButtonZ);
        return stick_toward(rdram, ctx, pad, h, 40.0f);
    }
    stick_toward(rdram, ctx, pad, h, long_only || dist > 30.0f ? 80.0f : 40.0f);
}

bool count_move_frame(uint8_t* rdram, uint32_t d, uint8_t limit) {
    // The count is compared as it was before this frame's increment. With limit 30, counting from
    // 0, the first 31 calls see 0 to 30 and answer false; the 32nd sees 31, moves to step 4 and
    // clears the count.
    const uint8_t c = load_u8(rdram, d + 0x90);
    store_u8(rdram, d + 0x90, static_cast<uint8_t>(c + 1));
    if (c <= limit) return false;
    store_u8(rdram, d + kDriveStep, 4);
    store_u8(rdram, d + 0x90, 0);
    return true;
}

void ride_out_step(uint8_t* rdram, uint32_t d, uint32_t own, uint8_t limit) {
    if (in_move(rdram, own)) {
        count_move_frame(rdram, d, limit);
    } else if ((load_u8(rdram, own + side::status) & 1) == 0) {
        store_u8(rdram, d + kDriveStep, 1);
    }
}

void move_taken_step(uint8_t* rdram, uint32_t d, uint32_t own, bool reset_wait, uint8_t in_move_step) {
    // The taken bits are tested after this block and can override its step: in_move_step stands
    // only when they read 1 or 3. pressed_move_step differs, since there a running move ends the
    // test at once.
    if (in_move(rdram, own)) {
        store_u8(rdram, d + kDriveStep, in_move_step);
        if (reset_wait) store_u8(rdram, d + 0x90, 0);
    }
    const uint8_t b = load_u8(rdram, own + kTakenByte) & 3;
    if (b == 2) store_u8(rdram, d + kDriveStep, 4);
    if (b == 0) store_u8(rdram, d + kDriveStep, 1);
}

bool pressed_move_step(uint8_t* rdram, uint32_t d, uint32_t own) {
    if (into_move_step(rdram, d, own)) return true;
    const uint8_t b = load_u8(rdram, own + kTakenByte) & 3;
    if (b == 2) store_u8(rdram, d + kDriveStep, 4);
    if (b == 0) store_u8(rdram, d + kDriveStep, 1);
    // True means that the step has changed. With bits of 1 or 3 the buttons are still pending and
    // the caller may go on with its own work for this frame.
    return b == 0 || b == 2;
}

void move_wait_step(uint8_t* rdram, uint32_t d, uint32_t own, uint8_t limit, bool held_waits, uint8_t next) {
    // A move that outlasts the limit goes to the next step, and the return keeps the test below
    // from running on the same frame.
    if (in_move(rdram, own)) {
        const uint8_t c = load_u8(rdram, d + 0x90);
        store_u8(rdram, d + 0x90, static_cast<uint8_t>(c + 1));
        if (c > limit) {
            store_u8(rdram, d + kDriveStep, next);
            return store_u8(rdram, d + 0x90, 0);
        }
    }
    // With held_waits, bits 29-30 of the state must also be clear before the cycle returns to step
    // 1, so a fighter that has left its move but is still held keeps waiting.
    if (!in_move(rdram, own) && (!held_waits || ((action_state(rdram, own) >> 29) & 3) == 0))
        store_u8(rdram, d + kDriveStep, 1);
}

void quarter_request_step(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t own) {
    store_u8(rdram, d + 0x90, static_cast<uint8_t>(load_u8(rdram, d + 0x90) + 1));
    // The request is renewed on each frame of this step, so it follows the foe as the angle
    // changes. Leaving the move goes back to step 1, the move's second part goes on to step 4, and
    // its first part stays here.
    heading_request(rdram, ctx, d, own, 0x800);
    const uint32_t a = action_state(rdram, own);
    if ((a >> 31) == 0) return store_u8(rdram, d + kDriveStep, 1);
    if (((a >> 28) & 1) != 0) store_u8(rdram, d + kDriveStep, 4);
}

namespace {
bool press_opening(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, uint8_t limit, bool track_mode,
                   uint32_t press_when, bool clear_98 = false) {
    // fight_frame has to come first because it also tracks the mode and resets the steps; acting
    // is asked only when the frame is open.
    if (!fight_frame(rdram, d, s, track_mode, clear_98) || acting(rdram, s.own)) return false;
    // The game's routine may press on its own account. Any answer but 0 ends the driver's frame,
    // so that later code does not overwrite that press.
    return call(rdram, ctx, press_when, d, s.own, s.pad, limit) == 0;
}
}  // namespace

bool press_b_opening(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, uint8_t limit, bool track_mode,
                     bool clear_98) {
    return press_opening(rdram, ctx, d, s, limit, track_mode, enc::vram::ai_press_when_foe_state_b, clear_98);
}
bool press_a_opening(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, uint8_t limit, bool track_mode) {
    return press_opening(rdram, ctx, d, s, limit, track_mode, enc::vram::ai_press_when_foe_state_a);
}

void close_range_main(uint8_t* rdram, vuderu_context* ctx, const CloseRange& p, FarBranch far, CloseSteps steps) {
    // The argument is read before any game call, because calls share the same register context and
    // may overwrite it.
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    const bool goes_on = p.watches_state_a ? press_a_opening(rdram, ctx, d, s, p.press_limit, p.track_mode)
                                           : press_b_opening(rdram, ctx, d, s, p.press_limit, p.track_mode, p.clear_98);
    if (!goes_on) return;
    const float dist = combatant_distance(rdram);
    // Engagement widens the close range: with enter 20 and leave 25, a distance of 22 is far for a
    // driver not yet engaged and close for an engaged one. Too low a gauge goes far in both cases
    // but leaves kEngaged set.
    if (!((dist < p.enter || load_u8(rdram, d + kEngaged) == 1) && gauge(rdram, s.own) >= p.gauge_from))
        return far(rdram, ctx, d, s, dist);
    // Entering or leaving uses up the frame, so the steps start on the frame after the driver
    // became engaged.
    if (close_gate(rdram, d, dist, p.leave)) return;
    if (strike_open_foe(rdram, s, p.open, p.open_needs_full)) return;
    steps(rdram, ctx, d, s);
}

bool into_move_step(uint8_t* rdram, uint32_t d, uint32_t own) {
    // Steps that call this first let a move already under way win over new presses. The wait count
    // is cleared because step 3 counts up from it.
    if (!in_move(rdram, own)) return false;
    store_u8(rdram, d + kDriveStep, 3);
    store_u8(rdram, d + 0x90, 0);
    return true;
}

void give_buttons(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    call(rdram, ctx, enc::vram::move_class_flags, s.pad, s.own);
    // Mode 1 records that buttons were given and an exchange is awaited. It later turns to 2, and
    // the press cycle then jumps to its strike step.
    store_u8(rdram, d + kDriveMode, 1);
    store_u8(rdram, d + kDriveStep, 2);
}

void circle_foe(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, uint32_t operand) {
    call(rdram, ctx, enc::vram::ai_stick_circle_foe, d, pad, operand);
}

void approach_retreat(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, uint32_t operand) {
    call(rdram, ctx, enc::vram::ai_stick_approach_retreat, d, pad, operand);
}

bool strike_when_facing(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, bool needs_full) {
    // The gauge is tested before the game is asked, and only an answer of exactly 1 counts as
    // facing.
    if (needs_full && !full_gauge(rdram, s.own)) return false;
    if (call(rdram, ctx, enc::vram::side_facing_within_tolerance, d) != 1) return false;
    clear_taken(rdram, s.own);
    press(rdram, s.pad, kButtonA);
    // Mode 0 releases the press cycle. Left at 2, the mode would force the strike step again on
    // the next frame.
    store_u8(rdram, d + kDriveMode, 0);
    return true;
}

void strike_or_circle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, uint32_t operand) {
    if (!strike_when_facing(rdram, ctx, d, s, true)) circle_foe(rdram, ctx, d, s.pad, operand);
}

void strike_or_approach_retreat(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, uint32_t operand) {
    if (!strike_when_facing(rdram, ctx, d, s, true)) approach_retreat(rdram, ctx, d, s.pad, operand);
}

bool full_gauge_special(uint8_t* rdram, vuderu_context* ctx, uint32_t own) {
    // The gauge must equal its base value exactly; being above it does not count. The random draw
    // comes after these tests, so a refusal uses up no draw.
    if (gauge(rdram, own) != load_s16(rdram, own + side::gauge_base) || in_move(rdram, own)) return false;
    store_u8(rdram, own + side::category, 10);
    store_u8(rdram, own + side::move, static_cast<uint8_t>(call(rdram, ctx, enc::vram::random_choice, 2)));
    return true;
}

bool strike_open_foe(uint8_t* rdram, const Sides& s, Open test, bool needs_full) {
    if (!foe_open(rdram, s.foe, test)) return false;
    // An open foe ends the frame even when the gauge is too low to strike: the answer is true and
    // nothing is pressed, so the driver waits for the gauge instead of going on with its steps.
    if (!needs_full || full_gauge(rdram, s.own)) press(rdram, s.pad, kButtonA);
    return true;
}

bool close_gate(uint8_t* rdram, uint32_t d, float dist, float leave) {
    const bool entering = load_u8(rdram, d + kEngaged) == 0;
    // When engaged, a distance equal to leave still counts as close. When not engaged, the
    // distance is not tested at all, so the caller must have checked the entry range before.
    if (!entering && !(dist > leave)) return false;
    store_u8(rdram, d + kEngaged, entering ? 1 : 0);
    store_u8(rdram, d + kDriveStep, entering ? 1 : 0);
    return true;
}

bool foe_open(uint8_t* rdram, uint32_t foe, Open test) {
    // Action kind 2 is open under all of the tests, whatever the stance bits say. Otherwise a
    // stance is required, and the stricter tests also want the standing timer above 10: a timer of
    // 10 is still closed, unless kind 1 is accepted and present.
    if (action_kind(rdram, foe) == 2) return true;
    if (stance_bits(rdram, foe) == 0) return false;
    if (test == Open::stance) return true;
    return load_s16(rdram, foe + side::standing_timer) > 10 || (test == Open::standing_or_kind_1 && action_kind(rdram, foe) == 1);
}

void buttons_taken_step(uint8_t* rdram, uint32_t driver, uint32_t own) {
    const uint8_t b = load_u8(rdram, own + 0x32) & 3;  // status bits 8-15
    if (b == 2) store_u8(rdram, driver + 0x92, 3);
    if (b == 0) store_u8(rdram, driver + 0x92, 1);
}

namespace {
void idle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, Idle how) {
    // Any other Idle value leaves the stick alone.
    if (how == Idle::circle) circle_foe(rdram, ctx, d, pad, 4);
    if (how == Idle::approach_retreat) approach_retreat(rdram, ctx, d, pad, 4);
}
}  // namespace

void short_press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, const ShortPress& p) {
    // Mode 2 overrides the stored step on each frame until a strike sets the mode back to 0. Step
    // 0 does nothing here; close_gate provides the move to step 1.
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 3);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (gauge(rdram, s.own) >= p.buttons_from) return give_buttons(rdram, ctx, d, s);
            return idle(rdram, ctx, d, s.pad, p.step1);
        case 2:
            return buttons_taken_step(rdram, d, s.own);
        case 3:
            if (!strike_when_facing(rdram, ctx, d, s, true)) idle(rdram, ctx, d, s.pad, p.step3);
            return;
        default:
            return;
    }
}

int32_t strafe_heading(uint32_t a, uint16_t counter, float k, uint32_t v) {
    // A k of 1 turns the heading by 2048, a quarter turn, and a k of 0 leaves it straight. Bit 8
    // of the counter picks the side, so it changes every 256 frames: from 4096 with v 0, counter 0
    // gives 2048 and counter 0x100 gives 6144.
    const double turn = static_cast<double>(k) * 2048.0;
    const double fa = static_cast<double>(static_cast<float>(static_cast<int32_t>(a)));
    const double side_turned = (counter & 0x100) == 0 ? fa - turn : fa + turn;
    return mips::trunc_w(side_turned + static_cast<double>(static_cast<float>(static_cast<int32_t>(v))));
}

namespace {
constexpr uint32_t kCounterLow = 0x801BBC21;  // its low byte

void tidy(uint8_t* rdram, uint32_t own) {
    if ((load_u8(rdram, own + kTakenByte) & 3) == 2) clear_taken(rdram, own);
}

void strafe(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float g, const GroundApproach& p) {
    // Loads the timer that ground_approach counts down, so the first 20 frames after the foe gets
    // out of near range are run with the long stick.
    store_u16(rdram, d + 0x98, 20);
    const uint16_t counter = load_u16(rdram, kFrameCounter);
    // Beyond 14, every tenth frame goes straight at the foe, which closes the distance bit by bit
    // while the rest circles.
    const bool straight = (g > 14.0f && counter % 10 == 0) || (p.full_goes_straight && full_gauge(rdram, s.own));
    const float k = straight ? 0.0f : 1.0f;
    // The probe works in the world's directions, so its heading leaves out the view offset; the
    // stick's heading further down includes it.
    const uint32_t t = static_cast<uint32_t>(strafe_heading(angle_to_foe(rdram, ctx, d), counter, k, 0)) & 0x1FFF;
    const bool blocked = probe_blocked(rdram, ctx, d, t, 20.0f);
    // A blocked way leaves the strafe heading uncomputed: no stick that frame.
    const int32_t h = blocked ? 0 : strafe_heading(angle_to_foe(rdram, ctx, d), counter, k, enc::view_offset(rdram));
    // The low byte repeats every 256 frames, so the range 145 to 152 opens for eight frames in
    // each round. A press of B takes the place of the stick on its frame.
    const uint8_t b = load_u8(rdram, kCounterLow);
    if (p.b_from_241 ? counter >= 241 : (b >= 145 && b <= 152))
        press(rdram, s.pad, kButtonB);
    else if (!blocked)
        enc::stick_vector(rdram, ctx, s.pad, static_cast<uint32_t>(h) & 0x1FFF, 80.0f);
    tidy(rdram, s.own);
}
}  // namespace

void ground_approach(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float g, const GroundApproach& p) {
    if (load_u8(rdram, d + kDriveMode) == 1) store_u8(rdram, d + kDriveMode, 2);
    // Close enough and with at least 70 in the gauge, the driver hands over to step 1. An open foe
    // is dealt with first and leaves the step as it is, so this branch comes up again next frame.
    if (gauge(rdram, s.own) >= 70 && g < p.close_below) {
        if (foe_open(rdram, s.foe, Open::standing)) {
            if (full_gauge(rdram, s.own)) press(rdram, s.pad, kButtonA);
            return;
        }
        stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 80.0f);
        store_u8(rdram, d + kDriveStep, 1);
        store_u8(rdram, d + 0x90, 0);
        return tidy(rdram, s.own);
    }
    store_u8(rdram, d + kDriveStep, 0);
    if (!(g > p.near_within)) return strafe(rdram, ctx, d, s, g, p);
    const uint16_t timer = load_u16(rdram, d + 0x98);
    const uint32_t h = angle_to_foe(rdram, ctx, d);
    // Once the timer set by strafe has run out, the approach slows to the half stick with Z held.
    if (timer == 0) {
        hold(rdram, s.pad, kButtonZ);
        stick_toward(rdram, ctx, s.pad, h, 40.0f);
    } else {
        stick_toward(rdram, ctx, s.pad, h, 80.0f);
        store_u16(rdram, d + 0x98, static_cast<uint16_t>(timer - 1));
    }
    tidy(rdram, s.own);
}

void ground_taken_step(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (in_move(rdram, s.own)) {
        // Step 3 receives 20 in the byte at +0x90. The tests of the taken bits come after this and
        // can still change the step: bits of 0 send it back to 1 even during a move.
        store_u8(rdram, d + 0x90, 20);
        store_u8(rdram, d + kDriveStep, 3);
    }
    if ((load_u8(rdram, s.own + kTakenByte) & 3) == 2) {
        stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 80.0f);
        store_u8(rdram, d + kDriveStep, 3);
    }
    if ((load_u8(rdram, s.own + kTakenByte) & 3) == 0) store_u8(rdram, d + kDriveStep, 1);
}

void ground_main(uint8_t* rdram, vuderu_context* ctx, const GroundApproach& approach, GroundStep set_up,
                 GroundStep strike) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_b_opening(rdram, ctx, d, s, 10)) return;
    const float g = ground_distance(rdram);
    // Step 0 closes in, step 1 is the kind's own set-up, step 2 waits for the given buttons and
    // step 3 is the kind's own strike. ground_approach writes step 0 or 1 itself.
    switch (load_u8(rdram, d + kDriveStep)) {
        case 0:
            return ground_approach(rdram, ctx, d, s, g, approach);
        case 1:
            return set_up(rdram, ctx, d, s, g);
        case 2:
            return ground_taken_step(rdram, ctx, d, s);
        case 3:
            return strike(rdram, ctx, d, s, g);
        default:
            return;
    }
}

uint32_t linked_actor(uint8_t* rdram, uint32_t combatant, const char* routine, uint32_t vram, uint32_t bytes) {
    const uint32_t actor = load_u32(rdram, combatant + 0x5C);
    // Answers 0 when the actor is not present, so callers must test for it; link_mode and
    // set_link_mode accept that 0.
    return present_or_skip(actor, routine, vram, "the combatant's linked actor (+0x5C)", bytes) ? actor : 0;
}

uint8_t link_mode(uint8_t* rdram, uint32_t actor) { return actor != 0 ? load_u8(rdram, actor + 0x9C) : 255; }
void set_link_mode(uint8_t* rdram, uint32_t actor, uint8_t mode) {
    if (actor != 0) store_u8(rdram, actor + 0x9C, mode);
}

uint32_t foe_action_index(uint8_t* rdram, vuderu_context* ctx, const Sides& s, const char* routine, uint32_t vram) {
    const uint32_t foe = load_u32(rdram, s.foe == enc::kPlayerSide ? enc::kPlayerCombatant : enc::kOpponentCombatant);
    // The size asked for reaches to the end of the 32-bit state word, the furthest field read
    // below.
    const uint32_t actor = linked_actor(rdram, foe, routine, vram, kernel::obj::state + 4);
    if (actor == 0) return 255;
    return call(rdram, ctx, enc::vram::state_routine_list_index, load_u32(rdram, actor + kernel::obj::state));
}

void standard_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t main_state) {
    const uint32_t d = arg0(ctx);
    call(rdram, ctx, enc::vram::kind_state_reset, d);
    call(rdram, ctx, game::vram::object_set_state, d, main_state);
}

void preset_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t main_state, EntryStep step, uint16_t value) {
    const uint32_t d = arg0(ctx);
    call(rdram, ctx, enc::vram::kind_state_reset, d);
    // The preset is written after the reset so that the reset cannot wipe it, and before the main
    // state is set.
    if (step == EntryStep::halfword_98) store_u16(rdram, d + 0x98, value);
    if (step == EntryStep::byte_a0) store_u8(rdram, d + 0xA0, static_cast<uint8_t>(value));
    if (step == EntryStep::aim_at_foe) store_u16(rdram, d + kAimAngle, static_cast<uint16_t>(angle_to_foe(rdram, ctx, d)));
    call(rdram, ctx, game::vram::object_set_state, d, main_state);
}

void second_entry(uint8_t* rdram, vuderu_context* ctx, const SecondEntry& p) {
    const uint32_t planner = arg0(ctx);
    const Sides s = planner_sides(rdram, planner);
    if (p.reset) {
        // The full reset is optional; without it only the bytes at +0x92 and +0x93 are cleared and
        // the planner's other fields keep their values.
        call(rdram, ctx, enc::vram::kind_state_reset, planner);
    } else {
        store_u8(rdram, planner + 0x92, 0);
        store_u8(rdram, planner + 0x93, 0);
    }
    // Presets come before the chooser because it may read them: low_move_choice, for example,
    // declines when the countdown is 0. halfword_98_after is stored afterwards, so its value
    // stands whatever the chooser wrote there.
    if (p.preset == Preset::countdown_flags) store_u16(rdram, planner + flags, 0);
    if (p.preset == Preset::countdown_98_cleared) store_u16(rdram, planner + 0x98, 0);
    if (p.preset == Preset::countdown || p.preset == Preset::countdown_flags || p.preset == Preset::countdown_98_cleared)
        store_u8(rdram, planner + countdown, static_cast<uint8_t>(p.value));
    if (p.preset == Preset::replan_cleared) store_u8(rdram, planner + replan, 0);
    if (p.preset == Preset::halfword_98) store_u16(rdram, planner + 0x98, p.value);
    call(rdram, ctx, p.chooser, planner, s.own, s.foe);
    if (p.preset == Preset::halfword_98_after) store_u16(rdram, planner + 0x98, p.value);
    call(rdram, ctx, game::vram::object_set_state, planner, p.state);
}

bool park_planner(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t self, bool keep_own) {
    if (phase(rdram) != enc::phase::exchange_running) return false;
    if (keep_own) store_u32(rdram, planner + enc::kind::saved_routine, self);
    // The routine's own address is left as the place to resume, so the wait state can come back to
    // the caller. That is why self must be the address of the state that is running.
    store_u32(rdram, planner + enc::kind::resume_routine, self);
    call(rdram, ctx, game::vram::object_set_state, planner, enc::vram::planner_wait_for_turn);
    return true;
}

void choose(uint8_t* rdram, vuderu_context* ctx, uint32_t chooser, uint32_t planner, const Sides& s) {
    call(rdram, ctx, chooser, planner, s.own, s.foe);
}

namespace {
void set_flag(uint8_t* rdram, uint32_t planner, uint16_t bit, bool or_flag) {
    // Without or_flag the stored bit replaces all the other flags, dropping a far plan or low-move
    // mark as well.
    store_u16(rdram, planner + flags, static_cast<uint16_t>((or_flag ? load_u16(rdram, planner + flags) : 0) | bit));
}
}  // namespace

void stance_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own, StanceList list, bool or_flag) {
    call(rdram, ctx, list == StanceList::stance ? enc::vram::ai_choose_stance_move : enc::vram::ai_choose_random_move, own);
    set_flag(rdram, planner, 8, or_flag);
}

void category_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own, uint8_t category,
                     int32_t selector) {
    // The category is stored before the move is chosen. A negative selector asks for a random
    // draw; 0 and above is passed on as it is.
    store_u8(rdram, own + side::category, category);
    const uint32_t sel = selector < 0 ? call(rdram, ctx, enc::vram::random_choice, 2) : static_cast<uint32_t>(selector);
    call(rdram, ctx, enc::vram::ai_choose_move, planner, own, sel);
}

void own_move_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own, int32_t selector, bool or_flag) {
    set_flag(rdram, planner, 2, or_flag);
    category_choice(rdram, ctx, planner, own, 2, selector);
}

bool stance_or_own_move(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own, uint32_t foe,
                        const StanceOrOwnMove& p) {
    // The foe's stance comes before the own move when both hold. False means that neither applied
    // and nothing was chosen, so the caller has to pick a category itself.
    if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, planner, own, p.list, p.stance_or);
        return true;
    }
    if (!in_move(rdram, own)) return false;
    own_move_choice(rdram, ctx, planner, own, p.selector, p.own_or);
    return true;
}

bool low_move_choice(uint8_t* rdram, uint32_t planner, uint32_t own, uint8_t move) {
    const uint8_t left = load_u8(rdram, planner + countdown);
    // The countdown is a budget of such choices: a preset of 2 allows two, and at 0 the answer is
    // false with nothing written.
    if (!vitality_below_fifth(rdram, own) || left == 0) return false;
    store_u8(rdram, own + side::category, 11);
    store_u8(rdram, own + side::move, move);
    store_u8(rdram, planner + countdown, static_cast<uint8_t>(left - 1));
    // This flag keeps low_move_replan from choosing again while the present low-vitality plan
    // stands.
    store_u16(rdram, planner + flags, load_u16(rdram, planner + flags) | 0x20);
    return true;
}

void move35_or_host_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own) {
    if (call(rdram, ctx, enc::vram::random_choice, 2) != 0) {
        store_u8(rdram, own + side::category, 1);
        store_u8(rdram, own + side::move, 35);
        return;
    }
    store_u8(rdram, own + side::category, 0);
    call(rdram, ctx, enc::vram::ai_choose_move, planner, own, 1);
}

void drawn_category_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own, bool category_0) {
    category_choice(rdram, ctx, planner, own, category_0 ? 0 : 1, category_0 ? 1 : -1);
}

void coin_category_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own) {
    category_choice(rdram, ctx, planner, own, call(rdram, ctx, enc::vram::random_choice, 2) != 0 ? 1 : 0);
}

void keep_plan(uint8_t* rdram, uint32_t planner, uint32_t own) {
    // Copies the choice out of the side record, so it has to run after the choosing is done;
    // called earlier it would keep the previous plan.
    store_u8(rdram, planner + planned_category, load_u8(rdram, own + side::category));
    store_u8(rdram, planner + planned_move, load_u8(rdram, own + side::move));
}

void rechoose(uint8_t* rdram, vuderu_context* ctx, uint32_t chooser, uint32_t planner, const Sides& s, uint16_t f) {
    // The flags go in first because the chooser may read them or add its own bits to them.
    store_u16(rdram, planner + flags, f);
    choose(rdram, ctx, chooser, planner, s);
}

bool planner_opening(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser,
                     uint32_t self, bool keep_own) {
    // A replan value of 2 means that a new choice is due: the chooser runs, then the mark is
    // cleared. While the fighter acts or an exchange is requested the mark is 1 and the planner
    // does nothing else.
    if (load_u8(rdram, planner + replan) == 2) {
        choose(rdram, ctx, chooser, planner, s);
        store_u8(rdram, planner + replan, 0);
        return true;
    }
    if (acting(rdram, s.own) || phase(rdram) == enc::phase::exchange_requested) {
        store_u8(rdram, planner + replan, 1);
        return true;
    }
    return park_planner(rdram, ctx, planner, self, keep_own);
}

bool low_move_replan(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser, bool strict) {
    const bool low = strict ? vitality_below_fifth(rdram, s.own) : low_vitality(rdram, s.own);
    // With strict the vitality test is the one low_move_choice applies. An empty budget or a set
    // 0x20 flag stops the replan, which would otherwise repeat on each frame of low vitality.
    if (!low || load_u8(rdram, planner + countdown) == 0 || (load_u16(rdram, planner + flags) & 0x20) != 0) return false;
    choose(rdram, ctx, chooser, planner, s);
    return true;
}

bool mask_replan(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser) {
    if (call(rdram, ctx, enc::vram::ai_direction_mask_changed, planner, s.own) == 0) return false;
    store_u8(rdram, planner + 0x91, 0);
    choose(rdram, ctx, chooser, planner, s);
    return true;
}

bool move_replan(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser,
                 const MoveReplan& p) {
    const uint16_t f = load_u16(rdram, planner + flags);
    const uint32_t a = action_state(rdram, s.own);
    if ((a >> 31) == 0) {
        // Out of the move, only the bits in out_test call for a new plan. With out_test 6 and
        // flags 2 the plan made for the own move is dropped; with flags 0 nothing happens.
        // out_keep then selects the bits that survive.
        if ((f & p.out_test) == 0) return false;
        store_u16(rdram, planner + flags, static_cast<uint16_t>(f & p.out_keep));
        if (p.copy_93) store_u8(rdram, planner + 0x92, load_u8(rdram, planner + 0x93));
        choose(rdram, ctx, chooser, planner, s);
        return true;
    }
    const bool second_part = ((a >> 28) & 1) != 0;
    // Flag 2 answers the move's first part and flag 4 its second. Flags of 2 are enough in the
    // first part, but when bit 28 comes on flag 4 is missing and the chooser runs again.
    // both_when_held asks for both flags in the second part.
    const bool missing = (f & (second_part ? 4 : 2)) == 0 || (p.both_when_held && second_part && (f & 2) == 0);
    if (!missing && !(p.stance_retry && (f & 8) != 0)) return false;
    if (!missing) store_u16(rdram, planner + flags, 0);
    choose(rdram, ctx, chooser, planner, s);
    return true;
}

void far_plan_second_state(uint8_t* rdram, vuderu_context* ctx, const FarPlanSecond& p) {
    constexpr uint16_t kFarPlan = 0x100;
    const uint32_t planner = arg0(ctx);
    const Sides s = planner_sides(rdram, planner);
    if (planner_opening(rdram, ctx, planner, s, p.chooser, p.self, false)) return;
    if (mask_replan(rdram, ctx, planner, s, p.chooser)) return;
    const float dist = combatant_distance(rdram);
    const uint16_t fl = load_u16(rdram, planner + flags);
    // A far plan starts beyond 25 only when no flag at all is set, so it does not displace a
    // stance plan. It is dropped at 20 or less, and between the two the plan stays, which keeps it
    // from flickering around one limit. A null far_allowed permits it.
    if (dist > 25.0f && fl == 0 && (p.far_allowed == nullptr || p.far_allowed(rdram, planner, s)))
        return rechoose(rdram, ctx, p.chooser, planner, s, kFarPlan);
    if (dist <= 20.0f && (fl & kFarPlan) != 0) return rechoose(rdram, ctx, p.chooser, planner, s, fl & ~kFarPlan);
    stance_answer_tail(rdram, ctx, planner, s, p.chooser, p.toggle_after);
}

void open_foe_second_state(uint8_t* rdram, vuderu_context* ctx, const OpenFoeSecond& p) {
    const uint32_t planner = arg0(ctx);
    const Sides s = planner_sides(rdram, planner);
    if (planner_opening(rdram, ctx, planner, s, p.chooser, p.self, false)) return;
    if (p.low_move_first && low_move_replan(rdram, ctx, planner, s, p.chooser, true)) return;
    if (mask_replan(rdram, ctx, planner, s, p.chooser)) return;
    // No flag guards this line, so the chooser runs on each frame that gets here while the foe is
    // open.
    if (stance_bits(rdram, s.foe) != 0 || action_kind(rdram, s.foe) == 2) return choose(rdram, ctx, p.chooser, planner, s);
    if (p.stance_flag && stance_flag_replan(rdram, ctx, planner, s, p.chooser, p.copy_93)) return;
    move_replan(rdram, ctx, planner, s, p.chooser, p.replan);
}

void stance_move_second_state(uint8_t* rdram, vuderu_context* ctx, const StanceMoveSecond& p) {
    constexpr uint16_t kStanceMove = 8;
    const uint32_t planner = arg0(ctx);
    const Sides s = planner_sides(rdram, planner);
    if (planner_opening(rdram, ctx, planner, s, p.chooser, p.self, false)) return;
    if (mask_replan(rdram, ctx, planner, s, p.chooser)) return;
    if (foe_open(rdram, s.foe, Open::stance)) return choose(rdram, ctx, p.chooser, planner, s);
    const uint16_t f = load_u16(rdram, planner + flags);
    // Reached only with the foe no longer open, so a remaining stance flag marks an outdated plan.
    // It is cleared before the chooser runs, which could otherwise repeat this on the next frame.
    if ((f & kStanceMove) != 0) {
        store_u16(rdram, planner + flags, p.keeps_flags ? static_cast<uint16_t>(f & ~kStanceMove) : 0);
        return choose(rdram, ctx, p.chooser, planner, s);
    }
    move_replan(rdram, ctx, planner, s, p.chooser, p.replan);
}

void stance_plan_second_state(uint8_t* rdram, vuderu_context* ctx, const StancePlanSecond& p) {
    constexpr uint16_t kFarPlan = 0x100, kStanceMove = 8;
    const uint32_t planner = arg0(ctx);
    const Sides s = planner_sides(rdram, planner);
    if (planner_opening(rdram, ctx, planner, s, p.chooser, p.self, false)) return;
    if (low_move_replan(rdram, ctx, planner, s, p.chooser, true)) return;
    if (mask_replan(rdram, ctx, planner, s, p.chooser)) return;
    const uint16_t fl = load_u16(rdram, planner + flags);
    const bool stance = stance_bits(rdram, s.foe) != 0;
    // The flag test limits the answer to a stance to one choice, provided the chooser sets bit 8
    // as stance_choice does.
    if (stance && (fl & kStanceMove) == 0) return choose(rdram, ctx, p.chooser, planner, s);
    const float dist = combatant_distance(rdram);
    if (dist > p.far_beyond && fl == 0) {
        // With far_flag_first the chooser finds the far mark already set; otherwise it is called
        // with flags of 0 and has to judge the distance itself.
        if (p.far_flag_first) return rechoose(rdram, ctx, p.chooser, planner, s, kFarPlan);
        return choose(rdram, ctx, p.chooser, planner, s);
    }
    if (dist <= p.drop_within && (fl & kFarPlan) != 0) return rechoose(rdram, ctx, p.chooser, planner, s, fl & ~kFarPlan);
    const uint32_t a = action_state(rdram, s.own);
    if ((a >> 31) == 0 && (fl & 6) != 0) return rechoose(rdram, ctx, p.chooser, planner, s, 0);
    // The flag looked for depends on the part of the move: 4 when bit 28 is set, 2 when it is not.
    // Flags of 2 in the second part therefore bring a new choice.
    if ((a >> 31) != 0 && (fl & (((a >> 28) & 1) != 0 ? 4 : 2)) == 0) return choose(rdram, ctx, p.chooser, planner, s);
    if (!stance && (fl & kStanceMove) != 0) rechoose(rdram, ctx, p.chooser, planner, s, 0);
}

bool stance_flag_replan(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser,
                        bool copy_93) {
    const uint16_t f = load_u16(rdram, planner + flags);
    if ((f & 8) == 0) return false;
    // Only bit 8 is removed, so flags of 0x0A become 2 and the mark for the own move is kept.
    store_u16(rdram, planner + flags, static_cast<uint16_t>(f & ~8));
    if (copy_93) store_u8(rdram, planner + 0x92, load_u8(rdram, planner + 0x93));
    choose(rdram, ctx, chooser, planner, s);
    return true;
}

void stance_answer_tail(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser,
                        bool toggle_after) {
    constexpr uint16_t kStanceMove = 8;
    const uint16_t fl = load_u16(rdram, planner + flags);
    if (stance_bits(rdram, s.foe) != 0) {
        if ((fl & kStanceMove) == 0) choose(rdram, ctx, chooser, planner, s);
        return;
    }
    if ((fl & kStanceMove) == 0) return;
    // Normally the stance mark is gone before the chooser runs. With toggle_after the chooser
    // still sees it, and the bit is flipped in whatever flags it leaves: 0x108 becomes 0x100.
    if (!toggle_after) return rechoose(rdram, ctx, chooser, planner, s, fl & ~kStanceMove);
    choose(rdram, ctx, chooser, planner, s);
    store_u16(rdram, planner + flags, load_u16(rdram, planner + flags) ^ kStanceMove);
}

void evade_hook(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, enc::vram::ai_choose_evade_move, arg0(ctx), arg1(ctx));
}

void balance_hook(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, enc::vram::ai_choose_move_by_balance, arg0(ctx), arg1(ctx));
}

void counted_evade_hook(uint8_t* rdram, vuderu_context* ctx, bool evade_when_full) {
    const uint32_t m = arg0(ctx), s = arg1(ctx);
    const uint8_t c = load_u8(rdram, s + side::hook_counter);
    // The answers go round in three turns: 0, then an evade choice, then one that depends on the
    // gauge. The counter runs 0, 1, 2 and back to 0; above 2 neither the result nor the counter is
    // written.
    if (c == 0) {
        store_u8(rdram, m + hook_result, 0);
    } else if (c == 1) {
        call(rdram, ctx, enc::vram::ai_choose_evade_move, m, s);
    } else if (c == 2) {
        if (gauge(rdram, s) < kGaugeFull)
            store_u8(rdram, m + hook_result, 0);
        else if (evade_when_full)
            call(rdram, ctx, enc::vram::ai_choose_evade_move, m, s);
        else
            store_u8(rdram, m + hook_result, 2);
    } else {
        return;
    }
    store_u8(rdram, s + side::hook_counter, static_cast<uint8_t>(c == 2 ? 0 : c + 1));
}

void gauge_evade_hook(uint8_t* rdram, vuderu_context* ctx, uint8_t answer) {
    const uint32_t m = arg0(ctx), s = arg1(ctx);
    // The limit of 100 counts as full; the evade routine is asked only below it.
    if (gauge(rdram, s) >= kGaugeFull) return store_u8(rdram, m + hook_result, answer);
    call(rdram, ctx, enc::vram::ai_choose_evade_move, m, s);
}

void twice_evade_hook(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), s = arg1(ctx);
    const uint8_t c = load_u8(rdram, s + side::hook_counter);
    // The first two calls choose an evade move; the third answers 1 with a full gauge or evades
    // once more, then restarts the count.
    if (c < 2) {
        call(rdram, ctx, enc::vram::ai_choose_evade_move, m, s);
        store_u8(rdram, s + side::hook_counter, static_cast<uint8_t>(c + 1));
    } else if (c == 2) {
        if (gauge(rdram, s) >= kGaugeFull)
            store_u8(rdram, m + hook_result, 1);
        else
            call(rdram, ctx, enc::vram::ai_choose_evade_move, m, s);
        store_u8(rdram, s + side::hook_counter, 0);
    }
}

void random_evade_hook(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), s = arg1(ctx);
    const uint32_t r = call(rdram, ctx, enc::vram::random_choice, 3);
    // The counter is read before the evade call and written from this copy afterwards, so a change
    // made to it inside the call would be lost.
    const uint8_t c = load_u8(rdram, s + side::hook_counter);
    if (r == 0) store_u8(rdram, m + hook_result, 0);
    if (r == 1) call(rdram, ctx, enc::vram::ai_choose_evade_move, m, s);
    if (r == 2) store_u8(rdram, m + hook_result, full_gauge(rdram, s) ? 2 : 0);
    // A draw of 2 clears the counter and the others add one, wrapping from 255 to 0. The counter
    // does not influence the answer here.
    if (r <= 2) store_u8(rdram, s + side::hook_counter, static_cast<uint8_t>(r == 2 ? 0 : c + 1));
}

void full_gauge_hook(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, arg0(ctx) + hook_result, full_gauge(rdram, arg1(ctx)) ? 2 : 0);
}

void answer_hook(uint8_t* rdram, vuderu_context* ctx, uint8_t answer) { store_u8(rdram, arg0(ctx) + hook_result, answer); }

}  // namespace game::kind_modules
