#pragma once
// Scene 123's module (code file 49): its rows for the code section, a part per
// script; the module words its steps keep, the cast kinds it tests, and the
// steps written by hand.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"

namespace game::scene_123 {

inline constexpr uint32_t kFile = 49;

// The camera follow routine: the kind-41 actor's position plus the offsets below.
inline constexpr uint32_t kFollow = 0x801E2044;
// The eye's and the look-at point's offsets from the kind-41 actor (x, y, z each),
// stored by the camera's take-over.
inline constexpr uint32_t kEyeOffset = 0x801E7770, kLookOffset = 0x801E7780;
// The camera's frame counter of its steps 13 and 14; the fade script's counter.
inline constexpr uint32_t kCameraCount = 0x801E703C, kFadeCount = 0x801E72FC;
// The kind-41 script's stage or frame count; its z where the move off began.
inline constexpr uint32_t kKind41State = 0x801E7144, kMoveOffZ0 = 0x801E7768;

inline constexpr const steps::sv::CastKind& k41 = steps::sv::cast_k41;
inline constexpr const steps::sv::CastKind& k45 = steps::sv::cast_k45;
inline constexpr const steps::sv::CastKind& k47 = steps::sv::cast_k47;
inline constexpr const steps::sv::CastKind& k47b = steps::sv::cast_k47b;

// Set part k of the set object (actor 3's driver): the kit's support-part
// field of its compact record.
using ::game::steps::shapes::support_part_field;

// By hand: the follow routine; the camera's take-over (step 10); the kind-45
// actor's turn (step 20); the kind-41 actor's move off (step 22).
void camera_follow(uint8_t* rdram, vuderu_context* ctx);
void camera_take_over_step(uint8_t* rdram, vuderu_context* ctx);
void kind45_turn_step(uint8_t* rdram, vuderu_context* ctx);
void kind41_move_off_step(uint8_t* rdram, vuderu_context* ctx);

std::span<const std::span<const RoutineRow>> scene_123_routines();

}  // namespace game::scene_123
