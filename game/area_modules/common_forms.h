#pragma once
// The common routines that the area modules of areas 50-99 (code files 18-22)
// each carry in a copy of their own, at their own address: field-script
// drivers, the kind-actor path, the script signal and the fade under a cast
// member. Each copy is a row of its module's listing with the data it differs
// in. `state_idle` and `routine_empty` are rows of the kit's empty form
// (`routine_empty`, area_kit.h).
#include <cstdint>

#include "game/support/family.h"
#include "game/support/routine.h"

namespace game::area_modules {

// The words the common routines read and write.
namespace common {
inline constexpr uint32_t kClass0Parent = 0x801BBC30;  // cast slot 1 of state_script_start
inline constexpr uint32_t kCastSlot0 = 0x801BCC78;      // object word of cast slot i: + 24 i
inline constexpr uint32_t kCastSlotStride = 24;
inline constexpr uint32_t kSignalA = 0x801BCCF0, kSignalB = 0x801BCCF4;
inline constexpr uint32_t kParameter = 0x90, kCountdown = 0x92;  // object fields
inline constexpr uint32_t kRoutineA = 0x18, kRoutineC = 0x20;
inline constexpr uint16_t kSignalKind = 9;
constexpr uint32_t cast_slot(uint32_t i) { return kCastSlot0 + kCastSlotStride * i; }
}  // namespace common

// field_script_cast_ready(a0); once it answers nonzero, `next`.
void state_cast_wait(uint8_t* rdram, vuderu_context* ctx, uint32_t next);
// field_script_run(a0); once the script has ended, `next` (the same frame).
void state_script_run(uint8_t* rdram, vuderu_context* ctx, uint32_t next);
// Freezable, `script` started with the object in cast slot 0 and the class-0
// parent in slot 1, then `next` whatever the cast test answers.
void state_script_start(uint8_t* rdram, vuderu_context* ctx, uint32_t script, uint32_t next);
// `target` installed and nothing else.
void state_handover(uint8_t* rdram, vuderu_context* ctx, uint32_t target);
// The kind's files asked for (release routine release_kind_actor) until
// resident, then `next`.
void state_kind_files_wait(uint8_t* rdram, vuderu_context* ctx, uint16_t kind, uint32_t next);
// Freezable, actor routines A and C, then the object made the kind actor
// (flags 0, side 4) that runs `ready` once its model exists; no state of its own.
void state_kind_actor_create(uint8_t* rdram, vuderu_context* ctx, uint16_t kind, uint32_t ready);
// Nothing while the countdown is 0; then kind 9's files (release routine
// kind_release_routine) until resident, then `next`. The countdown stays.
void state_signal_kind_load(uint8_t* rdram, vuderu_context* ctx, uint32_t next);
// Called by a field script: 1 in the countdown of the object in `signal_word`.
// An empty word is reported once for the copy and nothing is written.
void script_object_signal(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t signal_word);
// Called by a field script: a black fade (15, 0, modes 2 and 0) under the
// object of the cast slot whose object word is `cast_word`. An empty slot is
// reported once for the copy and no fade begun.
void cast_fade_begin(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t cast_word);
// Once event flag `flag` is set: sound_play_twin(sound) and `next`.
void state_flag_sound_wait(uint8_t* rdram, vuderu_context* ctx, uint16_t flag, uint16_t sound, uint32_t next);


// The timed effect states (common_effects.cpp). The countdown is read and
// decremented as one halfword: a state entered with c runs its step c times
// and takes its last branch in frame c + 1. Steps add a double of the module's
// data to a float field as float(double(x) + d). Parts are entries of the
// gathered-part table; one the object lacks is skipped.
//
// The layered actor's ready routine: parts 1 .. n - 1 (n the model's part count)
// translucent green with the module's display list, the outer groups fainter,
// part 0 flat; then `next`.
struct LayeredParts {
    uint32_t display_list, next;
};
void actor_setup_layered_parts(uint8_t* rdram, vuderu_context* ctx, Site at, LayeredParts p);
// On the signal: part 0's scale (0, 0, [scale_at]), 200 frames, `next`.
void state_part0_scale_start(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t scale_at, uint32_t next);
// Part 0's scale x and y grow by [step_at] for the countdown; then `next`.
void state_part0_grow_xy(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t step_at, uint32_t next);
// Byte +0x94 counts frames (wrapping) until the signal; then 10 frames, `next`.
void state_count_until_signal(uint8_t* rdram, vuderu_context* ctx, uint32_t next);
// Part 0's scale x and z shrink by [step_at] for the countdown; then the first
// part hidden every frame.
void state_part0_shrink_xz(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t step_at);
// Part 6's alpha rises by 12 for the countdown; then 20 frames, `next`.
void state_part6_fade_in(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t next);
// Part 5's scale y grows by [step_at]; then 20 frames, sound 564, `next`.
void state_part5_grow_y(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t step_at, uint32_t next);
// Part 5's scale x and z grow by [step_at]; then the object of the cast slot
// whose object word is `cast_word` signalled, `next`, the countdown cleared.
struct GrowXz {
    uint32_t step_at, cast_word, next;
};
void state_part5_grow_xz(uint8_t* rdram, vuderu_context* ctx, Site at, GrowXz p);
// Parts 5 and 6 fade by 6 and 12 for the countdown; then part 5's alpha 0
// every frame.
void state_parts56_fade_out(uint8_t* rdram, vuderu_context* ctx, Site at);
// The same fade, then `next` once the countdown has run out.
void state_parts56_fade_out_then(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t next);

}  // namespace game::area_modules
