#pragma once
// Scene 119's module (code file 45): two cuts, each with its own scripts
// (cut1_*.h, cut2_*.h); the module words its routines keep, the pulses its
// two module subroutines run and the routine written by hand.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/pulse_shapes.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"

namespace game::scene_119 {

inline constexpr uint32_t kFile = 45;

// The first cut's walk: the bob height (f32) and its direction flag; the
// eye's x and z and the look-at's x and z as the walk's first phase left
// them (four floats just past the file's image).
inline constexpr uint32_t kBobHeight = 0x801E8050, kBobRising = 0x801E8054;
inline constexpr uint32_t kSavedEyeX = 0x801E8D10, kSavedEyeZ = 0x801E8D14, kSavedLookX = 0x801E8D18, kSavedLookZ = 0x801E8D1C;
// The walk's floats in the file's data (0x801E8C40-0x801E8C84).
inline constexpr uint32_t kWalkFloats = 0x801E8C40;

// The first cut's ambient pulse, period 30: r = 87 f + 40, g = b = 215 f + 40.
inline constexpr steps::MirroredPulse kAmbientPulse{0x801E8084, 0x801E8088, 30, steps::shapes::kAmbientPulseValues};
// Support part 2's alpha (colour 1's alpha, compact record +0x4B): f x 255.
inline constexpr steps::MirroredPulse kAlphaPulse{0x801E8150, 0x801E8154, 30, steps::shapes::kPart2AlphaValues};

// The two kinds both cuts' cast scripts drive on request slots 0 and 1.
inline constexpr const step_services::CastKind& k41 = step_services::cast_k41;
inline constexpr const step_services::CastKind& k45 = step_services::cast_k45;

// The first cut's camera walk (step 1 of its camera script).
void walk_step(uint8_t* rdram, vuderu_context* ctx);

std::span<const std::span<const RoutineRow>> scene_119_routines();

}  // namespace game::scene_119
