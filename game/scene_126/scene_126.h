#pragma once
// Scene 126's module (code file 52): its rows for the code section, a part per
// script; the module words its routines keep and the forms its rows take.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"

namespace game::scene_126 {

inline constexpr uint32_t kFile = 52;

// Set part k of the set object (actor 3's driver): the kit's support-part
// field of its compact record, and the part's own visible byte.
using ::game::steps::shapes::support_part_field;
using ::game::steps::shapes::support_visible;

// The set script's count before part 9 shows, the burst's frame counter, the
// kind-41 actor's delay count.
inline constexpr uint32_t kFlashCount = 0x801E57B8, kBurstCounter = 0x801E57E8, kKind41Delay = 0x801E583C;

// The three pulses (counter, then direction), 31 frames each way, t = counter
// / 30: set parts 6 and 7's alpha from 0 to 255 and back, and the ambient
// from (40, 40, 40) to (255, 0, 0) and back, its bytes also kept as floats.
inline constexpr uint32_t kPulse6 = 0x801E57FC, kPulse7 = 0x801E5804, kAmbientPulse = 0x801E580C;
inline constexpr uint32_t kAmbientFloats = 0x801E5814;
constexpr steps::DirectionPulse alpha_pulse(uint32_t words, uint32_t part) {
    using namespace ::game::steps;  // NOLINT: the forms
    return pulse_by_direction(words, words + 4, 31, values_of(ramp_to(support_part_field(part, 0x4B, Width::u8), 0.0f, 255.0f)),
                              values_of(ramp_to(support_part_field(part, 0x4B, Width::u8), 255.0f, -255.0f)));
}
constexpr steps::RampTargets ambient_bytes(float r0, float r, float gb0, float gb) {
    using namespace ::game::steps;  // NOLINT: the forms
    return storing_floats(recipe(Recipe::whole_byte, ramp_call(sv::scene_ambient_set, r0, r, gb0, gb, gb0, gb)), kAmbientFloats);
}
inline constexpr steps::DirectionPulse kPart6Pulse = alpha_pulse(kPulse6, 6);
inline constexpr steps::DirectionPulse kPart7Pulse = alpha_pulse(kPulse7, 7);
inline constexpr steps::DirectionPulse kAmbientCycle =
    steps::pulse_by_direction(kAmbientPulse, kAmbientPulse + 4, 31, steps::values_of(ambient_bytes(40.0f, 215.0f, 40.0f, -40.0f)),
                              steps::values_of(ambient_bytes(255.0f, -215.0f, 0.0f, 40.0f)));

// The kind-285 actor (cast member 1) trembles about the place captured at 10.3 s.
inline constexpr uint32_t kCaptured = 0x801E5A80;
inline constexpr steps::Trembler kTrembler{1, kCaptured};

// By hand: one frame of an effect burst, and the kind-285 actor's fade-out step.
void func_801E2CFC_12E1DCC(uint8_t* rdram, vuderu_context* ctx);
void func_801E43AC_12E347C(uint8_t* rdram, vuderu_context* ctx);

std::span<const std::span<const RoutineRow>> scene_126_routines();

}  // namespace game::scene_126
