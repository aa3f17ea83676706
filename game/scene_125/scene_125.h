#pragma once
// Scene 125's module (code file 51): its rows for the code section, a part per
// script; the module words its routines keep and the helpers its tables share.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/pulse_shapes.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"

namespace game::scene_125 {

inline constexpr uint32_t kFile = 51;

// The camera bob: its base height, offset, velocity and acceleration, and the
// module's data it loads them from (the start pair, then the pair taken when
// the offset turns negative and the pair when it turns positive).
inline constexpr uint32_t kBobBase = 0x801E7144, kBobOffset = 0x801E7148, kBobVelocity = 0x801E714C,
                          kBobAcceleration = 0x801E7150;
inline constexpr uint32_t kBobStartPair = 0x801E77F0, kBobNegativePair = 0x801E77F8, kBobPositivePair = 0x801E7800;

// The camera pose the first two paths leave for the next: eye x, y, z, then look-at x, y, z.
inline constexpr uint32_t kSavedEye = 0x801E7950, kSavedLook = 0x801E7960;

// The open-hold counter of panel pair 2/3; the kind-41 and kind-45 counters.
inline constexpr uint32_t kPanelHold = 0x801E72AC, kKind41Counter = 0x801E732C, kKind45Delay = 0x801E73AC;

// The pulses' counter and direction words: set part 6's alpha, set part 7's, the ambient.
inline constexpr uint32_t kPulseA = 0x801E72DC, kPulseB = 0x801E72E4, kAmbientPulse = 0x801E72EC;

// Set part k of the set object (actor 3's driver): the kit's support-part
// field of its compact record.
using ::game::steps::shapes::support_part_field;

// The pulses' steps, t = the counter / 30.0, each direction 31 calls: set
// part 6's (and 7's) alpha t x 255.0 rising and t x -255.0 + 255.0 falling;
// the ambient rising (t x 215.0 + 40.0, t x -40.0 + 40.0 twice) and falling
// (t x -215.0 + 255.0, t x 40.0 twice), each a whole byte kept as a float in
// the module's words from 0x801E72F4 before scene_ambient_set.
inline constexpr uint32_t kAmbientFloats = 0x801E72F4;
constexpr steps::RampTargets ambient_values(float r0, float r, float gb0, float gb) {
    return steps::recipe(steps::Recipe::whole_byte,
                         steps::storing_floats(steps::ramp_call(steps::sv::scene_ambient_set, r0, r, gb0, gb, gb0, gb), kAmbientFloats));
}
inline constexpr steps::DirectionPulse kPulseASteps = steps::shapes::alpha_pulse(kPulseA, 6);
inline constexpr steps::DirectionPulse kPulseBSteps = steps::shapes::alpha_pulse(kPulseB, 7);
inline constexpr steps::DirectionPulse kAmbientPulseSteps =
    steps::pulse_by_direction(kAmbientPulse, kAmbientPulse + 4, 31, steps::values_of(ambient_values(40.0f, 215.0f, 40.0f, -40.0f)),
                              steps::values_of(ambient_values(255.0f, -215.0f, 0.0f, 40.0f)));

// By hand: the camera bob's start and its step (module subroutines of the camera script).
void bob_start(uint8_t* rdram, vuderu_context* ctx);
void bob_step(uint8_t* rdram, vuderu_context* ctx);

std::span<const std::span<const RoutineRow>> scene_125_routines();

}  // namespace game::scene_125
