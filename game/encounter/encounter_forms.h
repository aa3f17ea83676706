#pragma once
// Forms of the plug-in host's families (rows in encounter_routines.def).
#include <cstdint>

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

}  // namespace game::encounter
