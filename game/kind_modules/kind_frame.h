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

// Vitality at most a fifth of its maximum (signed, truncated toward zero).
bool low_vitality(uint8_t* rdram, uint32_t side);
// The encounter phase.
uint8_t phase(uint8_t* rdram);
// The combatant distance and the ground distance.
float combatant_distance(uint8_t* rdram);
// Status bits 19-20 (the stance) set, or the action kind in bits 25-28 equal to 2,
// with the byte +0x2D1 at 5 or more: a foe open to the stance move.
bool foe_in_stance(uint8_t* rdram, uint32_t foe);
bool foe_stance_ready(uint8_t* rdram, uint32_t foe);
// The stick of `pad` toward world heading `heading` (the view offset added), `length` long.
void stick_toward(uint8_t* rdram, vuderu_context* ctx, uint32_t pad, uint32_t heading, float length);
// True when the segment of `length` from the driver's root part along world
// heading `heading` meets a collision shape.
bool probe_blocked(uint8_t* rdram, vuderu_context* ctx, uint32_t driver, uint32_t heading, float length);

// The close-range step that waits for the move's buttons to be taken (own
// status bits 8-9): 2 goes on to step 3, 0 back to step 1, 1 and 3 wait.
void buttons_taken_step(uint8_t* rdram, uint32_t driver, uint32_t own);

// Standard entry: the driver's fields reset, then its main state.
void standard_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t main_state);

// Second entry: the planner reset (or only its bytes +0x92 and +0x93
// cleared), an optional preset, a first choice, then its second state.
enum class Preset : uint8_t { none, countdown, halfword_98 };
struct SecondEntry {
    bool reset;
    Preset preset;
    uint16_t value;
    uint32_t chooser;
    uint32_t state;
};
void second_entry(uint8_t* rdram, vuderu_context* ctx, const SecondEntry& p);

// Parks the planner `planner` in the host's wait while the phase is 7, to come
// back to `self` (also kept in its word +0xAC when `keep_own`); true when parked.
bool park_planner(uint8_t* rdram, vuderu_context* ctx, uint32_t planner, uint32_t self, bool keep_own = true);

// The hooks (a0 the side's command-menu object, a1 the side record).
void evade_hook(uint8_t* rdram, vuderu_context* ctx);
void balance_hook(uint8_t* rdram, vuderu_context* ctx);
void counted_evade_hook(uint8_t* rdram, vuderu_context* ctx);
void gauge_evade_hook(uint8_t* rdram, vuderu_context* ctx, uint8_t answer);
void twice_evade_hook(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game::kind_modules
