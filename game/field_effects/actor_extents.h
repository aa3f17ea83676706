#pragma once
// The model boxes an actor's slot record (object +0x5C) keeps: the origin
// they were measured from and the horizontal and full boxes, in the root
// part's own frame (u along its x axis, v along its z axis). Measured by
// model_extents.cpp, read by the wall correction and the shadow.
#include <cstdint>

namespace game::field_effects::extents {

inline constexpr uint32_t origin = 0xA4;  // f32 x 3, the root part's position
// The horizontal box: largest u, 0, largest v, smallest u, 0, smallest v.
inline constexpr uint32_t flat_max_u = 0xB0, flat_max_v = 0xB8, flat_min_u = 0xBC, flat_min_v = 0xC4;
// The full box: largest u, y, v, then smallest u, y, v (y in world units).
inline constexpr uint32_t full_max = 0xC8, full_min = 0xD4;
inline constexpr uint32_t first = 0xB0, floats = 12;  // both boxes, cleared together

inline constexpr uint32_t side_byte = 0x74;    // u8, 4: a neutral actor
inline constexpr uint32_t part_count = 0x0C;   // u16

// A part's point stored by the main segment's point pass (part state +0xA4).
inline constexpr uint32_t stored_point = 0xA4;

}  // namespace game::field_effects::extents
