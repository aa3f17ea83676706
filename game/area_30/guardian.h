#pragma once
// The guardian of areas 30-39 and its shots: moving objects of code file 10's
// framework (set-up once, an update every frame through its tables by the
// kind byte, moved by their velocity after an update that answers 1). What
// their routines share: the fields they use, the player's place, the sound
// that falls off with the eye's distance, and the calls they repeat.
#include <cstdint>

#include "game/field_objects/moving_object_calls.h"
#include "game/support/routine.h"

namespace game::area_30::guardian {

using Point = field_objects::update::Point;

// Moving-object fields.
namespace mo {
inline constexpr uint32_t timer = 0x3C, vx = 0x40, vy = 0x44, vz = 0x48;
inline constexpr uint32_t shape = 0x74, shape_x = 0x78, shape_angles = 0x84;
inline constexpr uint32_t state = 0x90, kind = 0x91, counter = 0x92, x = 0x94, y = 0x98, z = 0x9C;
inline constexpr uint32_t pitch = 0xA0, heading = 0xA2, roll = 0xA4, actor = 0xA8, hit_points = 0xB0;
}  // namespace mo

inline constexpr uint32_t kGuardianX = 0x8024F4F0;  // module word: the guardian's x after every frame step
inline constexpr uint32_t kFalloff = 0x8024F100;    // f32 k of play_sound_at_point
inline constexpr uint16_t kActorKind = 247;
inline constexpr uint32_t kDefeatFlag = 190, kBarrierFlag = 189;

// The player's root-part position; false (reported once for the routine) when
// there is no root part.
bool player_at(uint8_t* rdram, Point& p, const char* routine, uint32_t vram);
// play_sound_at_point at p.
void sound_at(uint8_t* rdram, vuderu_context* ctx, Point p, uint32_t id);
// spawn_moving_object_class1 at p (velocity v, rotation 0, heading, 0, byte and
// word 0): the object or 0.
uint32_t moving_object(uint8_t* rdram, vuderu_context* ctx, Point p, Point v, uint32_t heading, uint32_t kind);
// level_table_value of the object's kind times `factor` (in double), as the
// launch's unsigned value, then player_launch_on_contact at p with heading
// 0x800: nonzero on contact.
uint32_t launch(uint8_t* rdram, vuderu_context* ctx, uint32_t object, Point p, float radius, float vertical,
                float horizontal, double factor);
// The object's one part made from the main segment's part template with
// `priority`, gathered, kind/entry's animation set; its compact record (0 when
// the part is missing, reported once for the routine).
uint32_t shot_part(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t priority, uint16_t kind,
                   uint16_t entry, const char* routine, uint32_t vram);
// The first gathered part's compact record (0 reported once).
uint32_t first_compact(uint8_t* rdram, uint32_t object, const char* routine, uint32_t vram);
void place_compact(uint8_t* rdram, uint32_t compact, Point p);

}  // namespace game::area_30::guardian
