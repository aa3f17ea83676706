#pragma once
// The movers of code file 9 (doors, gates, lifts and the riser, their
// appearance and camera callbacks), the camera track, the free-walk actor and
// the object nudger (movers_routines.def), and the sound and flag hooks that the game's
// data names (hooks_routines.def). Both listings are joined with the field control's and
// the effects' rows as code file 9's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"
#include "game/support/family.h"
#include "game/shared/listed_objects.h"

namespace game::field_effects {

std::span<const RoutineRow> movers_routines();
std::span<const RoutineRow> hooks_routines();

// A door, gate, lift or riser routine is a row of `mover_answer`: its phase
// step advances the mover by one frame and answers 1 while busy, 0 once
// finished, and the form puts that in v0.
using MoverPhase = uint32_t (*)(uint8_t* rdram, vuderu_context* ctx);
void mover_answer(uint8_t* rdram, vuderu_context* ctx, MoverPhase phase);
// The two walk-through doors: one form, the camera request's tag and line the row's.
void door_walk_through_camera(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t tag, uint32_t line);

// One step of a mover (one call of its routine): its object, part table and the
// compact state record of its first part, read once.
namespace mover {

inline constexpr uint32_t kMode = listed::kRow, kFlags = listed::kFlags, kSide = listed::kSide,
                          kPhase = listed::kPhase, kCounter = listed::kTypeCounter, kSaved = listed::kSavedEntry,
                          kVariant = listed::kIndex, kEntry = listed::kEntry, kKind = listed::kKind;
inline constexpr uint32_t kHandOver = 0xA0;  // u16 set to 8 by a door that hands its object over

float counter(uint8_t* rdram, uint32_t object);
void set_counter(uint8_t* rdram, uint32_t object, float value);
// The phase, with the counter back to 0.0.
void set_phase(uint8_t* rdram, uint32_t object, uint8_t phase);
uint16_t travel(uint8_t* rdram, uint32_t object);
float speed(uint8_t* rdram, uint32_t object);
uint16_t row_sound(uint8_t* rdram, uint32_t object);

// The compact state record (part +0x30) of the part `part` (a part word), or 0
// reported once for the routine at `at`.
uint32_t compact_of(uint8_t* rdram, uint32_t part, const char* routine, uint32_t at);
// The compact record of the object's first part, or of entry i of the part table.
uint32_t first_record(uint8_t* rdram, uint32_t object, const char* routine, uint32_t at);
uint32_t entry_record(uint8_t* rdram, uint32_t parts, uint32_t i, const char* routine, uint32_t at);

// Moves the record along (+1) or back (-1) the heading h by factor x the row's
// speed s: x += sense*factor*cos(h)*s, z -= sense*factor*sin(h)*s in double
// precision, stored single.
void slide_record(uint8_t* rdram, vuderu_context* ctx, uint32_t record, int32_t h, int32_t sense, double by);
// Adds by x the speed to the counter; true once (float)travel <= counter.
bool advance(uint8_t* rdram, uint32_t object, double by);
// The slide of the object's first part along or back its heading by factor x
// the speed; true when it has ended (the counter then back to 0.0 is the
// caller's phase change).
bool slide(uint8_t* rdram, vuderu_context* ctx, uint32_t object, int32_t sense, double factor, const char* routine,
           uint32_t at);
// x and z of the first part back to the placement record's (tenths / 10.0).
void snap_shut(uint8_t* rdram, uint32_t object, const char* routine, uint32_t at);
// The sound at the placement point with range 500.0 (none for id 0).
void sound_at_mover(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t id);
// `player_request_action`(code, record) with the blend record {play flags,
// motion id, rate 1.0, blend frames 10} on the emulated stack; v0.
uint32_t request_blend(uint8_t* rdram, vuderu_context* ctx, uint32_t code, uint16_t play_flags, uint32_t motion);
bool flag_set(uint8_t* rdram, vuderu_context* ctx, uint32_t flag);

// The phase steps of the doors, gates, lift and riser (rows of `mover_answer`).
uint32_t door_slide_pass_flag_phase(uint8_t* rdram, vuderu_context* ctx);
uint32_t double_door_area_exit_phase(uint8_t* rdram, vuderu_context* ctx);
uint32_t door_walk_in_phase(uint8_t* rdram, vuderu_context* ctx);
uint32_t door_walk_in_sound_phase(uint8_t* rdram, vuderu_context* ctx);
uint32_t gate_event_word_slide_phase(uint8_t* rdram, vuderu_context* ctx);
uint32_t gate_event_word_lift_phase(uint8_t* rdram, vuderu_context* ctx);
uint32_t lift_three_stage_phase(uint8_t* rdram, vuderu_context* ctx);
uint32_t riser_three_stage_phase(uint8_t* rdram, vuderu_context* ctx);

}  // namespace mover
}  // namespace game::field_effects
