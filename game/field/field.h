#pragma once
// The field code (code file 10): its rows for the code section.
#include <span>

#include "game/boot_section.h"

namespace game::field {

inline constexpr uint32_t kFile = 10;

std::span<const RoutineRow> field_routines();
// field_services_routines.def: the sound service, angle and point routines, projectiles
// and the sinking platform.
std::span<const RoutineRow> field_services_routines();
// field_services_b_routines.def: panels, gauge, moving objects, drops, screen parts, end
// screen and number pop-up.
std::span<const RoutineRow> field_services_b_routines();
// The field actors: objects placed from a room's placement records that show a
// kind's model, talk with the player and start an encounter. Their listings:
// field_actors_a_routines.def (proximity, heading and services, the flag counter, entry,
// creation and type set-up), field_actors_b_routines.def (the resident, leaping,
// orbiting, greeting, about-face, hopping and dropping actors).
std::span<const RoutineRow> field_actors_a_routines();
std::span<const RoutineRow> field_actors_b_routines();
// field_actors_c_routines.def: the talk camera, the light shows, the flash child, the
// effect anchor and pair, the actor effect and its pulses.
std::span<const RoutineRow> field_actors_c_routines();

// Variables of code file 10 that several of the actors' routines share.
namespace actor_var {
inline constexpr uint32_t field_near_flag = 0x80216F24;      // u8: 1 after a proximity test succeeded
inline constexpr uint32_t pending_word = 0x8021B0C4;         // u32: an encounter started without flag C
inline constexpr uint32_t field_current_actor = 0x8021AFE0;  // u32: the actor whose entry state ran last
inline constexpr uint32_t actor_type_table = 0x80216D10;     // u32 per type byte: its set-up routine, 0 = none
inline constexpr uint32_t field_camera_offset = 0x8021B028;  // f32 x, y, z: the talk camera's side point
inline constexpr uint32_t light_show_child = 0x8021AFE4;     // u32: the light-show child object, or 0
inline constexpr uint32_t effect_anchor = 0x802170B0;        // u32: the effect anchor object, or 0
inline constexpr uint32_t effect_a = 0x802170B8;             // u32: the linked pair's effect A
inline constexpr uint32_t effect_b = 0x802170BC;             // u32: the linked pair's effect B
inline constexpr uint32_t parts_vector = 0x80216ED0;         // three words; its halfword +6 is toggled 1/0
inline constexpr uint32_t greet_parts_vector = 0x80216EC4;   // three words; the third set by the set-up
inline constexpr uint32_t idle_anim_template = 0x80216EE8;   // 12-byte animation reference, word 0 per actor
inline constexpr uint32_t actor_idle_anim = 0x8021B018;      // 12-byte animation reference
inline constexpr uint32_t counter_base = 0x8021B0D2;         // u16: the selected flag counter's base number
inline constexpr uint32_t counter_low = 0x8021B0D0;          // u8: the low byte of the same placement word
}  // namespace actor_var

// A field actor's object fields (beyond the object record's own).
namespace actor_field {
inline constexpr uint32_t placement = 0x38;  // word: its placement record
inline constexpr uint32_t gravity = 0x3E;    // u8, 1/25 unit per frame per frame
inline constexpr uint32_t speed_y = 0x44;    // f32 vertical speed
inline constexpr uint32_t slot = 0x5C;       // word: its actor slot record (model header)
inline constexpr uint32_t ready = 0x64;      // word: the ready routine
inline constexpr uint32_t notice = 0x92;     // u8 notice countdown (s16 height for the dropping type)
inline constexpr uint32_t noticing = 0x93;   // u8
inline constexpr uint32_t home_x = 0x94, home_z = 0x96;  // s16 wander target / home point
inline constexpr uint32_t wander_count = 0x98;           // s16
inline constexpr uint32_t linked = 0xA8;     // word: the previous sibling of type word 2
inline constexpr uint32_t busy = 0xAD;       // u8: its flash child runs
inline constexpr uint32_t radius = 0xAE;     // u8 talk radius
inline constexpr uint32_t relation = 0xAF;   // u8 facing relation at the talk start
inline constexpr uint32_t next_state = 0xB0; // word: the type's first behaviour state
}  // namespace actor_field

// A field actor's placement record (object +0x38).
namespace placement {
inline constexpr uint32_t kind = 0x02;                  // u16
inline constexpr uint32_t x = 0x06, y = 0x08, z = 0x0A;  // s16 tenths of a unit
inline constexpr uint32_t heading = 0x0C;               // s16
inline constexpr uint32_t flag_a = 0x10;                // u16; the word +0x10 selects the flag counter
inline constexpr uint32_t count = 0x13;                 // u8 initial count of A+1..A+5
inline constexpr uint32_t flag_b = 0x14, flag_c = 0x16;  // u16
inline constexpr uint32_t type = 0x18, mode = 0x19, parameter = 0x1A, radius = 0x1B;  // u8
inline constexpr uint32_t mask = 0x1E;                  // u16 selection mask
}  // namespace placement

}  // namespace game::field
