#pragma once
// What every kind module is made of: its sides found from its two objects,
// the low-vitality test, the stick, the probes from its root part, and the
// standard forms of its entries, hooks and parked planner. A module's listing
// names these forms in its rows; its own routines compose the helpers.
#include <cstdint>

#include "game/encounter/ai_support.h"
#include "game/encounter/encounter_records.h"
#include "game/support/routine.h"

namespace game::kind_modules {

using encounter::kind::approach;
using encounter::kind::clock;
using encounter::kind::countdown;
using encounter::kind::flags;
using encounter::kind::hook_result;
using encounter::kind::planned_category;
using encounter::kind::planned_move;
using encounter::kind::replan;

// A combatant's own side record and pad and the foe's side record.
struct Sides {
    uint32_t combatant, own, foe, pad;
    bool player;
};
Sides sides_of(uint8_t* rdram, uint32_t combatant);
// The sides of a driver (its combatant two parents up) and of a planner (one up).
Sides driver_sides(uint8_t* rdram, uint32_t driver);
Sides planner_sides(uint8_t* rdram, uint32_t planner);

// Vitality below a fifth of its maximum (the strict test some modules make).
bool vitality_below_fifth(uint8_t* rdram, uint32_t side);
// Vitality at most a fifth of its maximum (signed, truncated toward zero).
bool low_vitality(uint8_t* rdram, uint32_t side);
// The encounter phase.
uint8_t phase(uint8_t* rdram);
// The game's frame counter (u16).
uint16_t frame_counter(uint8_t* rdram);
// The combatant distance and the ground distance.
float combatant_distance(uint8_t* rdram);
float ground_distance(uint8_t* rdram);
// Status bits 19-20 (the stance) set, or the action kind in bits 25-28 equal to 2,
// with the byte +0x2D1 at 5 or more: a foe open to the stance move.
bool foe_in_stance(uint8_t* rdram, uint32_t foe);
bool foe_stance_ready(uint8_t* rdram, uint32_t foe);
// The stick of `pad` toward world heading `heading` (the view offset added), `length` long.
void stick_toward(uint8_t* rdram, vuderu_context* ctx, uint32_t pad, uint32_t heading, float length);
// True when the segment of `length` from the driver's root part along world
// heading `heading` meets a collision shape.
bool probe_blocked(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t heading, float length);

// Buttons a main state gives: newly pressed (pad +0x04) and held (+0x02).
inline constexpr uint16_t kButtonA = 0x8000, kButtonB = 0x4000, kButtonZ = 0x2000, kButtonR = 0x0010;
void press(uint8_t* rdram, uint32_t pad, uint16_t buttons);
void hold(uint8_t* rdram, uint32_t pad, uint16_t buttons);
// A side's gauge, its gauge at 100 or more, its action state, bit 31 of that
// (the side is in its move), its status bits 16-18 (it acts), the foe's
// stance bits 19-20 and the action kind in bits 25-28.
int16_t gauge(uint8_t* rdram, uint32_t side);
bool full_gauge(uint8_t* rdram, uint32_t side);
uint32_t action_state(uint8_t* rdram, uint32_t side);
bool in_move(uint8_t* rdram, uint32_t side);
bool acting(uint8_t* rdram, uint32_t side);
uint32_t stance_bits(uint8_t* rdram, uint32_t side);
uint32_t action_kind(uint8_t* rdram, uint32_t side);
// Status bits 8-9 of the own side (the move's buttons taken) cleared.
void clear_taken(uint8_t* rdram, uint32_t own);
// The driver's heading toward the foe (0 to 8191).
uint32_t angle_to_foe(uint8_t* rdram, vuderu_context* ctx, uint32_t driver);

// The driver's working bytes most main states share.
inline constexpr uint32_t kDriveMode = 0x91, kDriveStep = 0x92, kEngaged = 0x95, kAimAngle = 0x96;

// A main state's opening: with `track_mode`, a mode of 1 becomes 2 in phase 7;
// nothing while the own side may not move (status bits 21-22 clear, or action
// kind 1) or in phase 15; phases 7 and above drop the engagement and the step
// (and the halfword +0x98 with `clear_98`); with `rests_on_kind_4` the action
// kind 4 rests like 1. True when the frame is phase 5's and the main state goes on.
// With `keeps_steps` the phases 7 and above only end the frame.
// With `any_kind` the action kind 1 does not rest (kind 285 tests bits 21-22 only).
bool fight_frame(uint8_t* rdram, uint32_t driver, const Sides& s, bool track_mode, bool clear_98 = false,
                 bool rests_on_kind_4 = false, bool keeps_steps = false, bool any_kind = false);
// The opening of the main states that watch the foe's state B: the fight
// frame (with the mode tracked), the own side not acting, and no R press of
// `ai_press_when_foe_state_b` with `limit` frames. True when the state goes on.
// With `clear_98` the phases 7 and above clear the halfword +0x98 too.
bool press_b_opening(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, uint8_t limit,
                     bool track_mode = true, bool clear_98 = false);
// The same opening watching the foe's state A (`ai_press_when_foe_state_a`).
bool press_a_opening(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, uint8_t limit,
                     bool track_mode = true);

// The far branch's opening: a mode of 1 becomes 2 (with `track_mode`), buttons
// taken (status bits 8-9 equal to 2) are cleared.
void far_opening(uint8_t* rdram, uint32_t driver, uint32_t own, bool track_mode);

// The weave: trunc(base + 1024 x sin(128 c) + then), c the driver's clock, up
// to an eighth of a turn either side of `base`; the sums in double (the
// default module's) or in single precision, base first, `then` last.
enum class Sums : uint8_t { in_double, in_single };
// (Kind 50's sways at 64 c: `phase_step`.)
int32_t weave_heading(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, int32_t base, Sums sums, int32_t then,
                      uint32_t phase_step = 128);

// The heading request of the own side (+0x328 = 3, +0x329 = 0, +0x32A): the
// arctangent of the vector at the foe's direction turned by `turn`, its
// cosine's term passed first (which mirrors it), turned into view space.
void heading_request(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t own, uint32_t turn);
// Its vector: (80 x cos(b)) / 20.0 and (80 x sin(b)) / 20.0 of b the foe's
// direction turned by `turn` (fetched for each), the products in single, the
// quotients in double, back to single.
struct RequestVector {
    float x, y;
};
RequestVector request_vector(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t turn);

// Backing off: the first free of three ways (turns off the foe's heading),
// each probed 20 units out, the long stick along its own turn; with all three
// blocked the stick at the foe with `at_foe_when_blocked`, else none (no
// heading computed).
struct BackOff {
    uint32_t probe, stick;
};
void back_off(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t pad, const BackOff (&ways)[3],
              bool at_foe_when_blocked);

// The slowed approach: the driver's halfword +0x9A set to 30 while `far`,
// then counted down on every call (below zero too); true while it was positive.
bool slowed_step(uint8_t* rdram, uint32_t driver, bool far, int16_t frames = 30, uint32_t word = 0x9A);
// The run-in at the foe along `view_heading` (the view offset in it): Z with
// the half stick while slowed (`frames` after the foe was beyond 60, counted
// in the driver's halfword `slow_word`), else the long stick beyond 20 or on a
// foe action index of 21 or more, the half stick within (kinds 49 and 50).
void run_in(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t pad, uint32_t view_heading, float dist,
            uint32_t foe_index, int16_t frames, uint32_t slow_word);

// The close-range step that waits for a pressed move: in its move (action
// state bit 31) step `in_move_step` (and the press wait +0x90 cleared with
// `reset_wait`), then the move's buttons taken (status bits 8-9 equal to 2)
// step 4, none step 1.
void move_taken_step(uint8_t* rdram, uint32_t driver, uint32_t own, bool reset_wait, uint8_t in_move_step = 3);

// The slowed approach: at the foe, Z held with the half stick while slowed
// (30 frames for kinds 81, 85 and 87, 20 for 244, renewed beyond `slow_beyond`),
// then the long stick (beyond 30 only, unless `long_only`).
void slowed_approach(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t pad, float dist, double slow_beyond,
                     int16_t frames, bool long_only);

// A frame of the own move counted in the press wait +0x90: past `limit` (the
// count before it) step 4 with the wait cleared; true when so.
bool count_move_frame(uint8_t* rdram, uint32_t driver, uint8_t limit);

// The close-range step that waits out the own move: in it, a frame counted in
// the press wait +0x90, past `limit` step 4 (the wait cleared); out of it and
// not held (action state bits 29-30 clear), step 1.
// Without `held_waits` a held own move (bits 29-30) does not keep the step.
// The wait may go on to step `next` instead of 4.
void move_wait_step(uint8_t* rdram, uint32_t driver, uint32_t own, uint8_t limit, bool held_waits, uint8_t next = 4);
// The step that rides out the own move: in it, a frame counted (`count_move_frame`
// with `limit`); out of it, step 1 unless status bit 24 (the exchange) is set.
void ride_out_step(uint8_t* rdram, uint32_t driver, uint32_t own, uint8_t limit);
// The step after the move's buttons: in its move step 3 (the press wait
// cleared), else the buttons taken step 4, none step 1; false when neither.
bool pressed_move_step(uint8_t* rdram, uint32_t driver, uint32_t own);

// The close-range step of heading requests a quarter turn beside the foe: the
// press wait counted, the request made; out of its move step 1, in its move's
// second part (bit 28) step 4.
void quarter_request_step(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t own);

// The host's stick services for the driver's pad: circling the foe
// (`ai_stick_circle_foe`) and approaching and retreating
// (`ai_stick_approach_retreat`), each with the module's operand.
void circle_foe(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t pad, uint32_t operand);
void approach_retreat(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t pad, uint32_t operand);

// Close-range pieces: into the own move (action state bit 31), step 3 with the
// press wait cleared (true when so); the move's buttons given (L and its C
// button held, mode 1, step 2); the strike when facing the foe (on a full
// gauge with `needs_full`): the taken bits cleared, A, mode 0 (true when so).
bool into_move_step(uint8_t* rdram, uint32_t driver, uint32_t own);
void give_buttons(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s);
bool strike_when_facing(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, bool needs_full);
// The strike on a full gauge when facing the foe, else the stick circling
// the foe or approaching and retreating (with `operand`).
void strike_or_circle(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, uint32_t operand);
void strike_or_approach_retreat(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, uint32_t operand);

// The special of a full gauge (the gauge at its maximum, out of its move):
// category 10, the move drawn by `random_choice`(2); true when so.
bool full_gauge_special(uint8_t* rdram, vuderu_context* ctx, uint32_t own);

// The close branch's gate: not engaged yet, it engages at step 1; engaged
// beyond `leave`, it drops both to 0. True when the frame ends there.
bool close_gate(uint8_t* rdram, uint32_t driver, float dist, float leave);

// The foe open to an A press at close range: its stance (bits 19-20) or its
// action kind 2; with `standing`, the stance only with +0x312 above 10; with
// `standing_or_kind_1`, with +0x312 above 10 or its action kind 1.
enum class Open : uint8_t { stance, standing, standing_or_kind_1 };
bool foe_open(uint8_t* rdram, uint32_t foe, Open test);
// The foe open (by `test`): A on a full gauge (always without `needs_full`); true when open.
bool strike_open_foe(uint8_t* rdram, const Sides& s, Open test, bool needs_full);

// The main state of the close-range modules: the press-B opening; close to
// the foe (below `enter`, or engaged, with the gauge from `gauge_from`) the
// gate (left beyond `leave`), the open foe's A press, then the module's press
// cycle; otherwise its far branch.
using FarBranchFn = void(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float dist);
using CloseStepsFn = void(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s);
using FarBranch = FarBranchFn*;
using CloseSteps = CloseStepsFn*;
struct CloseRange {
    uint8_t press_limit;
    float enter, leave;
    int16_t gauge_from;
    Open open;
    bool open_needs_full, track_mode;
    bool watches_state_a = false;  // the opening of `press_a_opening` instead
    bool clear_98 = false;         // the phases 7 and above clear the halfword +0x98
};
void close_range_main(uint8_t* rdram, vuderu_context* ctx, const CloseRange& p, FarBranch far, CloseSteps steps);

// The short press cycle: the move's buttons from a gauge of `buttons_from`
// (step 2), their taking awaited, then A when facing on a full gauge (mode 0);
// with `drive_mode` 2 straight to step 3. Without a press steps 1 and 3 do
// their `idle` (nothing, circling or the approach-retreat stick).
enum class Idle : uint8_t { nothing, circle, approach_retreat };
struct ShortPress {
    int16_t buttons_from;
    Idle step1, step3;
};
void short_press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, const ShortPress& p);
// The short press cycle as a row's close-range steps (`close_range_main`).
template <ShortPress P>
void short_press_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s) {
    short_press_cycle(rdram, ctx, driver, s, P);
}

// The ground approach of step 0 (kinds 325 and 329): from a gauge of 70 below
// `close_below` on the ground it closes in (step 1; an open foe gets A on a
// full gauge instead); beyond `near_within` it runs at the foe with the long
// stick for the driver's 20 frames of +0x98, then with Z and the half stick;
// within it strafes a quarter turn off the foe, the side by the frame
// counter's bit 8, straight at the foe on every tenth counter frame beyond 14
// (and on a full gauge with `full_goes_straight`), after probing the way 20
// units out (blocked: no stick, the heading not computed), pressing B on the
// counter's low byte 145-152 or, with `b_from_241`, on a counter of 241 or more.
struct GroundApproach {
    float close_below, near_within;
    bool full_goes_straight, b_from_241;
};
void ground_approach(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float ground,
                     const GroundApproach& p);
// Its step after the move's buttons: in its move the press wait at 20 and
// step 3; the buttons taken, the long stick at the foe and step 3; none, step 1.
void ground_taken_step(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s);
// The main state of kinds 325 and 329 on the ground distance: the press-B
// opening (10 frames), then by the driver's step the ground approach (step 0),
// the module's set-up (1), the step after the move's buttons (2) and its
// strike (3).
using GroundStep = void (*)(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, const Sides& s, float ground);
void ground_main(uint8_t* rdram, vuderu_context* ctx, const GroundApproach& approach, GroundStep set_up,
                 GroundStep strike);
// The strafe heading trunc(float(a) -/+ k x 2048.0 + float(v)), minus while the
// counter's bit 8 is clear, in double from single values as the game forms it.
int32_t strafe_heading(uint32_t a, uint16_t counter, float k, uint32_t v);

// The foe action index: where the state routine of the foe combatant's linked
// actor (the object at its +0x5C) stands in the host's routine lists (0-37,
// 255 in none). A linked actor of 0 or outside RDRAM is reported once for
// `routine` and reads 255.
uint32_t foe_action_index(uint8_t* rdram, vuderu_context* ctx, const Sides& s, const char* routine, uint32_t vram);
// The own combatant's linked actor, or 0 (reported once for `routine`) when
// its word at +0x5C is 0 or outside RDRAM for `bytes` of record.
uint32_t linked_actor(uint8_t* rdram, uint32_t combatant, const char* routine, uint32_t vram, uint32_t bytes);
// The linked actor's link mode (+0x9C; 255 for a missing actor) and its
// write (skipped for a missing one); the bytes of record that takes.
inline constexpr uint32_t kLinkModeBytes = 0x9D;
uint8_t link_mode(uint8_t* rdram, uint32_t actor);
void set_link_mode(uint8_t* rdram, uint32_t actor, uint8_t mode);

// The close-range step that waits for the move's buttons to be taken (own
// status bits 8-9): 2 goes on to step 3, 0 back to step 1, 1 and 3 wait.
void buttons_taken_step(uint8_t* rdram, uint32_t driver, uint32_t own);

// Standard entry: the driver's fields reset, then its main state.
void standard_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t main_state);
// The entry with a step between: a halfword +0x98 preset, or the first aim at the foe.
// (byte_a0: the driver's byte +0xA0 set to the value).
enum class EntryStep : uint8_t { halfword_98, aim_at_foe, byte_a0 };
void preset_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t main_state, EntryStep step, uint16_t value);

// Second entry: the planner reset (or only its bytes +0x92 and +0x93
// cleared), an optional preset, a first choice, then its second state.
// (countdown_flags: the countdown preset and the flags cleared; replan_cleared: the replan byte cleared).
// (halfword_98_after: the halfword +0x98 set after the first choice).
// (countdown_98_cleared: the countdown preset and the halfword +0x98 cleared).
enum class Preset : uint8_t { none, countdown, halfword_98, countdown_flags, replan_cleared, halfword_98_after,
                              countdown_98_cleared };
struct SecondEntry {
    bool reset;
    Preset preset;
    uint16_t value;
    uint32_t chooser;
    uint32_t state;
};
void second_entry(uint8_t* rdram, vuderu_context* ctx, const SecondEntry& p);

// The move chooser called with the planner and its sides.
void choose(uint8_t* rdram, vuderu_context* ctx, uint32_t chooser, uint32_t planner, const Sides& s);
// A new choice with the planner's flags set to `f` first.
void rechoose(uint8_t* rdram, vuderu_context* ctx, uint32_t chooser, uint32_t planner, const Sides& s, uint16_t f);
// The choosers' common choices: on the foe's stance a move of the kind
// profile's stance list (`ai_choose_stance_move`) or of its random list, flag
// 8 set (or-ed with `or_flag`, else stored); in the own move category 2 with
// `ai_choose_move`'s selector (-1: drawn by `random_choice`(2)), flag 2 likewise.
enum class StanceList : uint8_t { stance, random };
void stance_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own, StanceList list, bool or_flag);
// A move of `category` chosen by the host's chooser with `selector` (drawn by
// `random_choice`(2) when negative).
void category_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own, uint8_t category,
                     int32_t selector = -1);
void own_move_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own, int32_t selector, bool or_flag);
// The two choices most choosers make in turn: the foe's stance answered
// (`stance_choice` with `list`, `stance_or`), else the own move followed
// (`own_move_choice` with `selector`, `own_or`). False when neither holds.
struct StanceOrOwnMove {
    StanceList list;
    bool stance_or;
    int32_t selector;
    bool own_or;
};
bool stance_or_own_move(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own, uint32_t foe,
                        const StanceOrOwnMove& p);
// The low-vitality move (below a fifth) while the planner's countdown lasts:
// category 11 and `move`, one counted off, flag 0x20; true when made.
bool low_move_choice(uint8_t* rdram, uint32_t planner, uint32_t own, uint8_t move);
// The other coin: category 1 with move 35, or category 0 by the host's chooser (selector 1).
void move35_or_host_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own);
// The drawn category's choice: category 0 with the host's selector 1, or
// category 1 with a selector drawn by `random_choice`(2).
void drawn_category_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own, bool category_0);
// The coin's choice: category 1 or 0 by one draw of `random_choice`(2), the
// host's chooser with a second draw.
void coin_category_choice(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t own);
// The chooser's last step: the own move category and move kept in the planner.
void keep_plan(uint8_t* rdram, uint32_t planner, uint32_t own);
// The second state's opening: a choice asked for (replan 2) made, held
// (replan 1) while the own side acts or in phase 6, parked in phase 7. True
// when the frame is done.
bool planner_opening(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser,
                     uint32_t self, bool keep_own);
// The low-vitality move not chosen yet while the planner still counts them
// (vitality below a fifth with `strict`, else at most a fifth): a new choice; true when so.
bool low_move_replan(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser, bool strict);
// A new direction mask: the planner's byte +0x91 cleared and a new choice; true when so.
bool mask_replan(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser);
// The second state's tail by the own action state and the flags the chooser
// left: out of the move, a flag of `out_test` clears the flags to `out_keep`
// (and copies P+0x93 to P+0x92 with `copy_93`) and chooses again; in the move,
// a choice when flag 2 (bit 28 clear) or 4 (bit 28 set) is missing, else with
// `stance_retry` a set flag 8 clears the flags and chooses.
// With `both_when_held`, in the move with bit 28 a missing flag 2 counts too.
// True when a choice was made.
struct MoveReplan {
    uint16_t out_test, out_keep;
    bool copy_93, stance_retry, both_when_held;
};
bool move_replan(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser,
                 const MoveReplan& p);

// The second state of the modules with a far plan (flag 0x100): the opening
// (resuming at `self`), a new direction mask, beyond 25 with no flags (and
// `far_allowed`, when given) the far plan chosen, at 20 or less the far plan
// dropped, the foe's stance answered once (flag 8), then after it flag 8
// cleared before a new choice (or toggled after it, `toggle_after`).
struct FarPlanSecond {
    uint32_t chooser, self;
    bool (*far_allowed)(uint8_t* rdram, uint32_t planner, const Sides& s);
    bool toggle_after;
};
void far_plan_second_state(uint8_t* rdram, vuderu_context* ctx, const FarPlanSecond& p);

// The second state of the modules that choose at once for an open foe
// (kinds 282, 324, 325, 329): the opening (resuming at `self`), the
// low-vitality move first with `low_move_first`, a new direction mask, the
// foe's stance or its action kind 2 chosen for, with `stance_flag` the stance
// over with flag 8 a new choice (`stance_flag_replan` with `copy_93`), then
// the own move's flags (`replan`).
struct OpenFoeSecond {
    uint32_t chooser, self;
    bool low_move_first, stance_flag, copy_93;
    MoveReplan replan;
};
void open_foe_second_state(uint8_t* rdram, vuderu_context* ctx, const OpenFoeSecond& p);

// The second state of kinds 92 and 242: the opening (resuming at `self`), a
// new direction mask, the foe open to the stance move chosen for, a stance
// move's flag 8 cleared (the other flags kept with `keeps_flags`, else all
// with it) before a new choice, then the own move's flags (`replan`).
struct StanceMoveSecond {
    uint32_t chooser, self;
    bool keeps_flags;
    MoveReplan replan;
};
void stance_move_second_state(uint8_t* rdram, vuderu_context* ctx, const StanceMoveSecond& p);

// The tail of those second states: the foe's stance answered once (flag 8),
// after it flag 8 cleared before a new choice (or toggled after it).
void stance_answer_tail(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser,
                        bool toggle_after);

// The second state of kinds 49 and 50: the opening (resuming at `self`), the
// low-vitality move, a new direction mask, the foe's stance without flag 8,
// beyond `far_beyond` with no flags a choice (the far plan's flag 0x100 set
// first with `far_flag_first`), at `drop_within` or less the far plan
// dropped, the own move's flags, then the stance over with flag 8 a choice
// with the flags cleared.
struct StancePlanSecond {
    uint32_t chooser, self;
    float far_beyond, drop_within;
    bool far_flag_first;
};
void stance_plan_second_state(uint8_t* rdram, vuderu_context* ctx, const StancePlanSecond& p);

// After the foe's stance: flag 8 set is cleared (the planner's +0x93 copied
// back to +0x92 with `copy_93`) and a new choice made; true when so.
bool stance_flag_replan(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, const Sides& s, uint32_t chooser,
                        bool copy_93);

// Parks the planner `planner` in the host's wait while the phase is 7, to come
// back to `self` (also kept in its word +0xAC when `keep_own`); true when parked.
bool park_planner(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t self, bool keep_own = true);

// The hooks (a0 the side's command-menu object, a1 the side record).
void evade_hook(uint8_t* rdram, vuderu_context* ctx);
void balance_hook(uint8_t* rdram, vuderu_context* ctx);
// The counted evade hook; with `evade_when_full` its third call evades on a full gauge instead of answering 2.
void counted_evade_hook(uint8_t* rdram, vuderu_context* ctx, bool evade_when_full);
void gauge_evade_hook(uint8_t* rdram, vuderu_context* ctx, uint8_t answer);
void twice_evade_hook(uint8_t* rdram, vuderu_context* ctx);
// The random evade hook: one draw of `random_choice`(3) answers 0 or evades
// (the hook counter counted on), or answers 2 on a full gauge (else 0) and
// clears the counter.
void random_evade_hook(uint8_t* rdram, vuderu_context* ctx);
// The gauge hook: 2 on a full gauge, else 0.
void full_gauge_hook(uint8_t* rdram, vuderu_context* ctx);
// A hook that only answers `answer`.
void answer_hook(uint8_t* rdram, vuderu_context* ctx, uint8_t answer);

}  // namespace game::kind_modules
