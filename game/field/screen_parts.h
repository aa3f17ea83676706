#pragma once
// Screen parts of code file 10: the 52-byte parameter record a builder fills on
// the emulated stack (a screen part's compact state record, part +0x30, keeps
// the same fields at the same offsets), and the reach of a screen object's
// parts by their index in the gathered-part table.
#include <cstdint>

namespace game::field::screen_record {
inline constexpr uint32_t x = 0x00, y = 0x02, width = 0x04, height = 0x06, colour = 0x08, alpha = 0x0B,
                          colour2 = 0x0C, mode = 0x10, extra = 0x12, colour3 = 0x14, image_file = 0x18,
                          image = 0x1C, image_width = 0x28, image_height = 0x2A, cell_y = 0x2C, cell_x = 0x2E,
                          cell_width = 0x30, cell_height = 0x32, size = 0x34;
// The glyph's scale in its compact record.
inline constexpr uint32_t scale_y = 0x34, scale_x = 0x38;
}  // namespace game::field::screen_record

namespace game::field {

// The compact record of part `index` of `object`'s gathered-part table `parts`,
// or 0 (reported once for the routine at `vram`) when the object has fewer
// parts, as when the pools were empty while they were made: the caller then
// skips that part.
uint32_t owned_compact(uint8_t* rdram, uint32_t object, uint32_t parts, uint32_t index, const char* routine,
                       uint32_t vram);
// The part itself, under the same rule.
uint32_t owned_part(uint8_t* rdram, uint32_t object, uint32_t parts, uint32_t index, const char* routine,
                    uint32_t vram);

}  // namespace game::field
