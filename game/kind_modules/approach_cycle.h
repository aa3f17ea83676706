#pragma once
// The approach cycle (the default module's main state, and kind 88's): close
// to the foe it circles, gives the planned move's buttons from gauge 71,
// circles until its gauge is full and it faces the foe, presses A; far away it
// approaches, weaving and steering round what blocks the way, or while its
// vitality is low and the planner still counts its low-vitality moves, flees
// and presses A to get away. One form, a row per kind.
#include <cstdint>

#include "game/kind_modules/kind_frame.h"
#include "game/support/routine.h"

namespace game::kind_modules {

inline constexpr float kNever = 1e30f;  // a distance no combatant is beyond

struct ApproachCycle {
    float enter, leave;
    bool rests_on_kind_4;          // own action kind 4 rests like 1
    bool stance_needs_ready;       // the foe's stance is open with +0x2D1 at 5 or more
    bool flight_needs_low_move;    // the flight's A presses need the low move (category 11) planned
    Sums weave;
    float blocked_slow_beyond;     // a blocked approach beyond this is slowed for 20 frames
    float slow_beyond;             // every far frame beyond this is slowed for 20 frames
};
void approach_cycle_main(uint8_t* rdram, vuderu_context* ctx, const ApproachCycle& p);
// This frame's stick toward the aim (the driver's +0x96, cleared after): at
// half length with Z held while its +0x9A counts down (renewed to 20 beyond
// `slow_beyond`), else the long stick; when not slowed, `hold_instead` may
// hold a button in the stick's place (true when it did).
using HoldInstead = bool (*)(uint8_t* rdram, vuderu_context* ctx, uint32_t driver);
void aim_stick(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t pad, float dist, float slow_beyond,
               HoldInstead hold_instead = nullptr);
// The flight: no slowing left, the aim half a turn off the foe, its stick.
void flee_stick(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t pad, float dist, float slow_beyond,
                HoldInstead hold_instead = nullptr);
// Its aim on the way in (the driver's +0x96): the weave toward the foe when
// the way 20 units out is free, else an eighth of a turn off it, to the side
// the 60-unit probe leaves free; a blocked way beyond `blocked_slow_beyond`
// slows the next 20 frames.
void approach_aim(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, float dist, Sums weave,
                  float blocked_slow_beyond);

// Its planner's second state: the low-vitality move chosen while counted, a
// new direction mask, the foe's stance (with +0x2D1 at 5 when `stance_needs_ready`,
// which then waits on bits 19-20 alone), and a stance choice made before
// (flag 8, flipped after the new choice).
struct ReservePlanner {
    uint32_t chooser, self;
    bool strict_low;  // vitality below a fifth (else at most a fifth)
    bool stance_needs_ready;
};
void reserve_planner_state(uint8_t* rdram, vuderu_context* ctx, const ReservePlanner& p);

}  // namespace game::kind_modules
