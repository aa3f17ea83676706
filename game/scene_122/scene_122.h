#pragma once
// Scene 122's module (code file 48): its rows for the code section, a part per
// script; the module words its routines keep.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"

namespace game::scene_122 {

inline constexpr uint32_t kFile = 48;

// The kind-41 actor's x kept while the camera has it parked out of view.
inline constexpr uint32_t kParkedX = 0x801E9CA8;

// Set part k of the set object (actor 3's driver): a field of its compact
// record, and the part's own visible byte.
constexpr steps::Target set_field(uint32_t k, uint32_t field, steps::Width w = steps::Width::f32) {
    return steps::driver_part(steps::shapes::kActor3Pair, k, 0x30, field, w);
}
constexpr steps::Target set_visible(uint32_t k) {
    return steps::driver_part_own(steps::shapes::kActor3Pair, k, 0x22, steps::Width::u8);
}

std::span<const std::span<const RoutineRow>> scene_122_routines();

}  // namespace game::scene_122
