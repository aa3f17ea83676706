#pragma once
// The main segment's mode record routines that the mode menu calls, not
// written yet: reached through the address lookup like any other routine.
#include <cstdint>

namespace game::screen_module::callee {
inline constexpr uint32_t mode_variant_set = 0x80152CF8;
inline constexpr uint32_t mode_value_select = 0x80152D0C;
inline constexpr uint32_t mode_flag_set = 0x80152D3C;
inline constexpr uint32_t mode_sequence_shuffle = 0x80152D4C;
inline constexpr uint32_t mode_next_stage_set = 0x80152F7C;
inline constexpr uint32_t mode_stage_area = 0x80153008;
}  // namespace game::screen_module::callee
