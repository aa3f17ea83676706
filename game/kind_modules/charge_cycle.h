#pragma once
// The close-range cycle with a charge (kinds 81 and 82): circle, give the
// move's buttons once the gauge allows, wait for them to be taken, press A;
// the R press of a foe's long state turns into a charge at the foe. Far away
// an approach. One form per routine, a row per kind.
#include <cstdint>

#include "game/support/routine.h"

namespace game::kind_modules {

struct ChargeCycle {
    float enter, leave, charge_near;
    uint8_t press_limit;
    uint32_t foe_count;                       // the foe's move-group count byte the thresholds read
    int16_t gauge_buttons, gauge_buttons_few;  // step 1: from this gauge, or the lower one with few moves
    uint8_t few_at_most, no_full_below;        // "few": count <= this; step 3 needs no full gauge below that
    bool stance_needs_ready;                   // stance test: (19-20 or kind 2) and +0x2D1 >= 5 (else 19-20 and ready, or kind 2)
    bool paused;                               // kind 81: far-branch pauses, the slowed approach; the charge kept at any distance
};
void charge_cycle_main(uint8_t* rdram, vuderu_context* ctx, const ChargeCycle& p);

// The move chooser: a random move on the foe's stance, else `ai_choose_move` in `category`.
struct RandomOnStance {
    bool stance_needs_ready;  // the foe's stance with +0x2D1 >= 5 (else bits 19-20 alone)
    bool or_flag;             // flags |= 8 (else flags = 8)
    uint8_t category;
    uint32_t foe_count;
    uint8_t clear_from;  // count at which P+0x92 and P+0x93 are cleared after the choice
};
void random_on_stance_chooser(uint8_t* rdram, vuderu_context* ctx, const RandomOnStance& p);

// The second state: choose again when asked, hold in phase 6, park in phase 7,
// on a new direction mask, and by bit 8 of the flags and the foe's stance.
struct StanceReplan {
    uint32_t chooser, self;
    bool action_kind_counts;  // the foe's action kind 2 counts as a stance
};
void stance_replan_state(uint8_t* rdram, vuderu_context* ctx, const StanceReplan& p);

}  // namespace game::kind_modules
