// Code file 57's routines that a combatant's state (or another object) waits
// on, as stand-ins (support/stand_in.h): what an action of a category does is
// not known, so it ends at once, each the way that lets its caller go on.
#include "game/encounter_module/module_forms.h"
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/support/stand_in.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"

namespace game::encounter_module {

namespace action_ways {
namespace host = ::game::encounter::vram;

constexpr uint32_t kRunning = 1u << 24;        // status bit 24: the side's part of the exchange runs
constexpr uint32_t kActionCode = 0xFu << 25;   // status bits 25-28
constexpr uint32_t kSustainedBits = 3u << 3;   // status bits 3-4

struct ActionWay {
    uint32_t clear;         // the status bits cleared on the combatant's side record
    bool sub_state_cleared; // the kind sub-state +0x390 set to 0
    uint32_t install;       // the combatant's next state, 0 for none
    const char* said;
};

// In the order of `ActionEnd`.
const ActionWay kActionWays[] = {
    {kRunning, false, 0,
     "the action of the side's category is not known: it ends at once, its side's status bit 24 cleared so the "
     "exchange can end; the dispatch gives the combatant its saved state when the fight goes on"},
    {kRunning, false, host::combatant_restore_saved_state,
     "the action's steps are not known: it ends at once, its side's status bit 24 cleared and the combatant's "
     "saved state given back (combatant_restore_saved_state), as a category-11 action ends"},
    {kActionCode, false, 0,
     "the continuation of a recovery with action code 1 or 4 is not known: the code is cleared, as code 2's is, "
     "and the recovery goes on the next frame"},
    {kSustainedBits, true, 0,
     "the kind-285 continuation is not known: its sub-state +0x390 and status bits 3-4 are cleared, and the "
     "recovery goes on the next frame as for other kinds"},
    {0, false, host::side_action_blend_state,
     "the kind-285 takeover is not known: the action goes on as for every other kind (side_action_blend_state)"},
    {0, false, host::combatant_recover_entry_state,
     "the hit reaction is not known: the struck combatant recovers at once (combatant_recover_entry_state)"},
};
}  // namespace action_ways

void action_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at, ActionEnd end) {
    const action_ways::ActionWay& w = action_ways::kActionWays[static_cast<uint32_t>(end)];
    stand_in_said(at, w.said);
    const uint32_t combatant = arg0(ctx), own = own_side(rdram, combatant);
    store_u32(rdram, own + side::status, load_u32(rdram, own + side::status) & ~w.clear);
    if (w.sub_state_cleared) store_u8(rdram, own + side::sustained, 0);
    if (w.install != 0) call(rdram, ctx, ::game::vram::object_set_state, combatant, w.install);
}

void other_way_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at, uint32_t state) {
    stand_in_said(at, "this way on is not known: the one its caller takes in the other case is installed");
    call(rdram, ctx, ::game::vram::object_set_state, arg0(ctx), state);
}

}  // namespace game::encounter_module
