#pragma once
// Scene 127's module (code file 53): its rows for the code section, a part per
// script; the module words its routines keep and the library's routines its
// scripts call under the names they have here.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/pulse_shapes.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"

namespace game::scene_127 {

inline constexpr uint32_t kFile = 53;
// The module's image: code, then data, to the last word of 0x801E998F.
inline constexpr uint32_t kImageStart = 0x801E1BE0, kImageEnd = 0x801E9990;

// Set part k of the set object (actor 3's driver): the kit's support-part
// field of its compact record.
using ::game::steps::shapes::support_part_field;

// The effect sequence's state word; the three pulses' counter and direction words.
inline constexpr uint32_t kEffectState = 0x801E8184;
inline constexpr uint32_t kPart6Pulse = 0x801E9238, kPart7Pulse = 0x801E9240, kAmbientPulse = 0x801E9248;
// The kind-286 placement's variant word; the actor's x kept when its second
// fade stage starts: the word just past the module's image, written before it
// is read.
inline constexpr uint32_t kVariant = 0x801E9434, kSavedX = kImageEnd;

// The library's routines as this module's scripts name them.
namespace lib = ::game::step_services::lib;
inline constexpr uint32_t effect_objects_enable = lib::sparkles_enable;
inline constexpr uint32_t effect_objects_disable = lib::sparkles_disable;
inline constexpr uint32_t effect_list_spawn = lib::spawn_sparkles;
inline constexpr uint32_t effect_list_spawn_b = lib::spawn_embers;
inline constexpr uint32_t effect_list_spawn_c = lib::effect_list_spawn_c;
inline constexpr uint32_t effect_list_seed_reset = lib::effect_random_seed_reset_c;  // the one beside the third list's spawn
inline constexpr uint32_t effect_burst_reset = lib::effect_burst_reset;
inline constexpr uint32_t effect_burst_spawn = lib::effect_burst_spawn;
inline constexpr uint32_t support_option_set = ::game::step_services::support_flag_set;

// The three pulses, 31 frames each way on t = counter / 30: set parts 6 and
// 7's alphas 255 t rising and 255 - 255 t falling, the ambient (40 + 215 t,
// 40 - 40 t, 40 - 40 t) rising and (255 - 215 t, 40 t, 40 t) falling.
inline constexpr steps::DirectionPulse kPart6PulseValues = steps::shapes::alpha_pulse(kPart6Pulse, 6);
inline constexpr steps::DirectionPulse kPart7PulseValues = steps::shapes::alpha_pulse(kPart7Pulse, 7);
inline constexpr steps::DirectionPulse kAmbientPulseValues = steps::pulse_by_direction(
    kAmbientPulse, kAmbientPulse + 4, 31,
    steps::values_of(steps::ramp_call(steps::sv::scene_ambient_set, 40.0f, 215.0f, 40.0f, -40.0f, 40.0f, -40.0f)),
    steps::values_of(steps::ramp_call(steps::sv::scene_ambient_set, 255.0f, -215.0f, 0.0f, 40.0f, 0.0f, 40.0f)));
// The kind-286 actor's x captured into the word past the image, and its tremble about it.
inline constexpr steps::Trembler kKind286Trembler{.member = 2, .saved = kSavedX, .whole_place = false};

// By hand: the kind-286 actor's second fade stage.
void kind286_second_fade(uint8_t* rdram, vuderu_context* ctx);

std::span<const std::span<const RoutineRow>> scene_127_routines();

}  // namespace game::scene_127
