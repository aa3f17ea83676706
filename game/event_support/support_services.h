#pragma once
// Code file 100's services to the scene steps (support_services_routines.def):
// fades, the message sequence, text and message-value routines, the value
// sequences and the sounds; the forms of their families. Bodies in
// three_step_sequences.cpp, fades_and_messages.cpp, value_sequences.cpp and
// scene_sounds.cpp.
#include <cstdint>
#include <span>

#include "game/boot_section.h"
#include "game/event_support/support_records.h"
#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::event_support {

// The second part of the file's rows.
std::span<const RoutineRow> support_services_routines();

// The game state's words these routines use.
inline constexpr uint32_t kFadeByte = 0x801BBD54;     // nonzero while a screen fade runs
inline constexpr uint32_t kMessageValue = 0x801BBF42;  // u16, the message value halfword

// ---- Three-step sequences ------------------------------------------------------------
// Arms a sequence: its table = `steps`, its current step = 0.
void sequence_arm(uint8_t* rdram, const SequenceWords& s, const uint32_t (&steps)[3]);
// v0 = the result of the routine at word (current step) of the table, called
// through the lookup; a table word outside RDRAM is reported once (v0 = 0).
void sequence_step(uint8_t* rdram, vuderu_context* ctx, Site at, const SequenceWords& s);
// Counter = 0, current step = 1; v0 = 0.
void sequence_begin(uint8_t* rdram, vuderu_context* ctx, const SequenceWords& s, uint32_t counter);
// The busy word (0: none) = 0, the message value 0 when `clears_value`; v0 = 1.
void sequence_end(uint8_t* rdram, vuderu_context* ctx, uint32_t busy, bool clears_value);

// ---- Small forms -----------------------------------------------------------------------
// v0 = 1 while the byte at `at` is nonzero, else 0.
void byte_is_set(uint8_t* rdram, vuderu_context* ctx, uint32_t at);
// `callee`(a0 & mask), the other registers as the caller left them.
void pass_on(uint8_t* rdram, vuderu_context* ctx, uint32_t callee, uint32_t mask);
// v0 = 1 when `callee` answers nonzero for the sound id a0 (`with_id`) or for 0.
void call_is_nonzero(uint8_t* rdram, vuderu_context* ctx, uint32_t callee, bool with_id);

}  // namespace game::event_support
