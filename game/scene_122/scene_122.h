#pragma once
// Scene 122's module (code file 48): its rows for the code section, a part per
// script; the module words its routines keep.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"

namespace game::scene_122 {

inline constexpr uint32_t kFile = 48;

// The kind-41 actor's x kept while the camera has it parked out of view.
inline constexpr uint32_t kParkedX = 0x801E9CA8;

// Set part k of the set object (actor 3's driver): the kit's support-part
// field of its compact record, and the part's own visible byte.
using ::game::steps::shapes::support_part_field;
using ::game::steps::shapes::support_visible;

// The texture-frame counters of set parts 6, 7 and 11, and their tables of
// kind-1133 and kind-1132 entry numbers.
inline constexpr uint32_t kFrames6 = 0x801E9E6C, kFrames7 = 0x801E9E70, kFrames11 = 0x801E9F18;
inline constexpr uint32_t kEntries1133 = 0x801EA420, kEntries1132 = 0x801EA440;
// Set part 9's bob frame and direction (1 rising, 0 falling); its saved y and z.
inline constexpr uint32_t kBobFrame = 0x801E9EB0, kBobDirection = 0x801E9EB4;
inline constexpr uint32_t kSavedY = 0x801EA5F4, kSavedZ = 0x801EA5F8;

// Set part k's texture frames stepped through a table, forwards or backwards.
constexpr steps::FrameCycler frames_of(uint32_t k, int32_t kind, uint32_t table, uint32_t counter, bool backwards = false) {
    return {steps::shapes::kActor3Pair, support_part_field(k, 0x40, steps::Width::u32), kind, steps::table_word(table, counter), backwards};
}
inline constexpr steps::FrameCycler kPart6Frames = frames_of(6, 1133, kEntries1133, kFrames6);
inline constexpr steps::FrameCycler kPart7Frames = frames_of(7, 1133, kEntries1133, kFrames7);
inline constexpr steps::FrameCycler kPart11Frames = frames_of(11, 1132, kEntries1132, kFrames11);
inline constexpr steps::FrameCycler kPart11FramesBack = frames_of(11, 1132, kEntries1132, kFrames11, true);

// By hand: set part 9's bobbing (a module subroutine).
void part9_bob(uint8_t* rdram, vuderu_context* ctx);

std::span<const std::span<const RoutineRow>> scene_122_routines();

}  // namespace game::scene_122
