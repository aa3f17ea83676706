#pragma once
// Forms of the plug-in host's families (rows in encounter_routines.def).
#include <cstdint>

#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::encounter {

// The object's next state routine.
void install_state(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state);

// A host state that gives the code buffer back, reserves `bytes` and installs `next`.
struct BufferSwap {
    uint32_t bytes, next;
};
void code_buffer_swap_state(uint8_t* rdram, vuderu_context* ctx, const BufferSwap& swap);

// A host state that asks for code file `file` (to the code buffer) every frame
// until it is granted, then installs `next`.
struct FileGrant {
    uint32_t file, next;
};
void file_grant_state(uint8_t* rdram, vuderu_context* ctx, const FileGrant& grant);

// A closing state that asks for the change to `area` (transition 14, entry
// bytes 1 and 1) and destroys the host.
void encounter_leave_to(uint8_t* rdram, vuderu_context* ctx, uint32_t area);

// a0 kind object, a1 own side record: a move of the kind's group 10, drawn
// with `random_choice` over that group's count.
void ai_choose_group10_move(uint8_t* rdram, vuderu_context* ctx);

// A combatant state that only installs `next` on its combatant.
void installs_state(uint8_t* rdram, vuderu_context* ctx, uint32_t next);

// A combatant state that recovers with a blend of `frames` (`combatant_recover_state`).
void recover_with_blend(uint8_t* rdram, vuderu_context* ctx, uint32_t frames);

// a0 combatant: an action carried by a child object: the action byte, the
// child from the action template, the combatant held still meanwhile; with
// `with_bot`, a combatant whose actor record byte +0x74 is 2 gets file 12's
// command bot working that child.
void side_child_action(uint8_t* rdram, vuderu_context* ctx, bool with_bot);

// Stand-ins (stand_ins.cpp; support/stand_in.h), each saying once what it stands in for.

// An exchange step (a0 host): the exchange ends at once. The acting side's move
// does its damage (`move_damage_compute`) to the other side's strength, which
// stops at 0, and a side left without strength lies down (status bits 29-30),
// once an exchange; in categories 9 and 10, whose frames the host does not
// count (and a knock-out's closing waits for a counted one), no damage. Bit 24
// is cleared on both sides and the host is answered as the exchange object, so
// that the host counts the exchange.
void exchange_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at);

// a0 acting side record: its damage percentage +0x300 = 100 (the move's damage
// in full); the other action values are not known and stay.
void damage_percentage_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at);

// A command menu screen that is not known: it waits for the player at most
// `kScreenWaitFrames`, then takes the entry under its cursor; A takes it at
// once and B takes the screen's way back where it has one (stand_ins.cpp has
// each screen's way).
enum class Screen : uint8_t { list, slide_back, reaction_menu, direction_choice };
inline constexpr uint32_t kScreenWaitFrames = 90;
void screen_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at, Screen screen);

// a0 combatant, a1 part table: the released stick of kind sub-state 4 handled as
// the plain release (`side_stick_release`), the move decision installed.
void stick_release_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at);

// a0 combatant, a1 part table: a combatant's state after an action that is not
// known. Its side's status bit 24 is cleared (its part of the exchange is over);
// a side without strength lies down (status bits 29-30, what a knock-out's
// closing waits for); when the fight goes on (phase 5) a side with strength gets
// its saved status, state word and state routine back, as the dispatch gives them.
void after_action_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at);
// `side_action_finish_state`: a finished shatter set idle, then as above.
void action_finish_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at);

// A host state: the save dialog opened (`pak_save_menu_open`), `next` installed.
void message_start_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at, uint32_t next);

}  // namespace game::encounter
