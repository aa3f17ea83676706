#pragma once
// Scene 121's module (code file 47): its rows for the code section, a part per
// script; the module words its routines keep, the set parts' fields and the
// pulse routines' records; the routines written by hand.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/pulse_shapes.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"

namespace game::scene_121 {

inline constexpr uint32_t kFile = 47;

// The ambient cycle's counter and phase (0-7), and its red, green and blue floats.
inline constexpr uint32_t kCycleCounter = 0x801E3C2C, kCyclePhase = 0x801E3C30, kCycleColour = 0x801E3C34;
// Part 4's fade-in done flag, growth phase (0 growing, 1 bouncing) and bounce direction.
inline constexpr uint32_t kFadeInDone = 0x801E3D38, kGrowthPhase = 0x801E3D3C, kBounceDirection = 0x801E3E50;
// Part 4's growth span and growth base, floats of the module's data.
inline constexpr uint32_t kGrowthSpan = 0x801E3E40, kGrowthBase = 0x801E3E44;

// Set part k of the set object (actor 3's driver): the kit's support-part
// field of its compact record, and the part's own visible byte.
using ::game::steps::shapes::support_part_field;
using ::game::steps::shapes::support_visible;

// The four pulse routines on their direction and counter words: parts 0 and
// 1's colour-1 alpha f x 255 (period 30); part 2's bob, y the whole byte of
// 190 - 190 f, and part 3's scale 4 f + 1 (period 60).
inline constexpr steps::MirroredPulse kPulseA{0x801E3CE4, 0x801E3CE8, 30, steps::shapes::part_alpha_values(0)};
inline constexpr steps::MirroredPulse kPulseB{0x801E3CFC, 0x801E3D00, 30, steps::shapes::part_alpha_values(1)};
inline constexpr steps::MirroredPulse kBobC{0x801E3D10, 0x801E3D14, 60, steps::shapes::part_bob_values(2)};
inline constexpr steps::MirroredPulse kPulseD{0x801E3D24, 0x801E3D28, 60, steps::shapes::part_growth_values(3)};

// By hand: the ambient cycle (a module subroutine) and part 4's script's
// fade-in, growth, bounce and spin (its step 2).
void func_801E1D74_12C8724(uint8_t* rdram, vuderu_context* ctx);
void part4_grow_step(uint8_t* rdram, vuderu_context* ctx);

std::span<const std::span<const RoutineRow>> scene_121_routines();

}  // namespace game::scene_121
