#pragma once
// Scene 120's module (code file 46): its rows for the code section, a part per
// script; the module words its routines keep, the support cast's fields and
// the pulse routines' records; the routines written by hand.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/pulse_shapes.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"

namespace game::scene_120 {

inline constexpr uint32_t kFile = 46;

// The light cycle's phase (0 dark, 1 rising, 2 falling), its counter, and the
// lowering counter of support part 8.
inline constexpr uint32_t kCyclePhase = 0x801EA628, kCycleCounter = 0x801EA62C, kLowering = 0x801EA630;
// The tile-scroll record handed to the library as a stack copy.
inline constexpr uint32_t kTileScroll = 0x801EA698;
// Phase of the kind-328 and of the kind-49 chained requests.
inline constexpr uint32_t kChain328 = 0x801EA990, kChain49 = 0x801EAA54;

// Support part k of actor 3's driver object: the kit's field of its compact
// record, its alpha, and the part's own visible byte.
using ::game::steps::shapes::support_alpha;
using ::game::steps::shapes::support_part_field;
using ::game::steps::shapes::support_visible;

// The part-1 glow's light part, with the glow's f (scene_120_steps.cpp).
void part1_glow_lights(uint8_t* rdram, vuderu_context* ctx, float f);

// The four pulse routines on their direction and counter words. Part 0's and
// part 1's glows: colour 1's alpha = f x 255 (part 1's also drives the lights
// once actor 0 has moved on); part 2's bob: y = the whole byte of 190 - 190 f;
// part 3's pulse: scale x, y, z = 4 f + 1.
inline constexpr steps::MirroredPulse kPart0Glow{0x801EA708, 0x801EA70C, 30, steps::shapes::part_alpha_values(0)};
inline constexpr steps::MirroredPulse kPart1Glow{0x801EA73C, 0x801EA740, 60, steps::shapes::part_alpha_values(1)};
inline constexpr steps::MirroredPulse kPart2Bob{0x801EA76C, 0x801EA770, 60, steps::shapes::part_bob_values(2)};
inline constexpr steps::MirroredPulse kPart3Pulse{0x801EA7A0, 0x801EA7A4, 60, steps::shapes::part_growth_values(3)};

// By hand: the light cycle (a module subroutine) and the kind-45 script's
// attachment alpha ramp (its step 19).
void light_cycle(uint8_t* rdram, vuderu_context* ctx);
void attachment_alpha_step(uint8_t* rdram, vuderu_context* ctx);

std::span<const std::span<const RoutineRow>> scene_120_routines();

}  // namespace game::scene_120
