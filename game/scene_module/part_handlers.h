#pragma once
// The frame handlers that animate their object's own part: the counter faders
// as one form with a record each (fader_rows below), and what they share with
// the hand-written part animators: the object's part record (0 reported once
// when the object owns no such part), 8-bit alpha steps, scale steps in double
// and the scene colour copy.
#include <cstdint>

#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::scene_module {

// A counter fader: c read and c + 1 stored; sx += D(sx_add), sz = sx when
// `sz_copy`, sx += D(sx_add2), sy += D(sy_add), the angles stepped (masked to a
// turn), or the converging placement; then alpha += `in` while c < 4, and from
// c = 5 alpha -= `out`, the object ending when the new alpha is below `limit`.
struct FaderRow {
    const char* name;
    bool scene_colour;
    uint32_t sx_add;
    bool sz_copy;
    uint32_t sx_add2, sy_add;
    int16_t angle_add[3];
    bool converge;
    uint8_t in, out, limit;
};
void counter_fader(uint8_t* rdram, vuderu_context* ctx, Site at, const FaderRow* row);

namespace fader_rows {
//                                              name                   scene  sx += D      sz=sx  sx += D     sy += D     angles x, y, z   converge  in  out limit
inline constexpr FaderRow flash{"flash_frame", false, 0x80389CE8, true, 0, 0, {0, 0, 0}, false, 60, 32, 32};
inline constexpr FaderRow scene_flash{"scene_flash_frame", true, 0x80389BF8, true, 0, 0, {0, 0, 0}, false, 60, 32, 32};
inline constexpr FaderRow tumble_flash{"tumble_flash_frame", false, 0x80389CF0, false, 0, 0x80389CF8, {341, 0, 341}, false, 50, 24, 24};
inline constexpr FaderRow spin_flash{"spin_flash_frame", false, 0x80389D58, true, 0x80389D60, 0, {0, 1365, 0}, false, 55, 16, 16};
inline constexpr FaderRow converge_spark{"converge_spark_frame", false, 0, false, 0, 0, {0, 0, 0}, true, 60, 24, 24};
}  // namespace fader_rows

// The compact record of the object's part `index`, or 0 (reported once for the
// routine) when the object owns no such part or the part has no record.
uint32_t part_record(uint8_t* rdram, uint32_t object, uint32_t gathered, uint32_t index, const char* name,
                     uint32_t vram);
// The part's alpha plus `step`, stored as 8 bits; the stored byte.
uint8_t alpha_add(uint8_t* rdram, uint32_t rec, int32_t step);
// Scale field `offset` of the record plus the double constant at `d` (`sign` -1 subtracts).
void scale_step(uint8_t* rdram, uint32_t rec, uint32_t offset, uint32_t d, double sign = 1.0);
// The object ended (`object_destroy`).
void end_object(uint8_t* rdram, vuderu_context* ctx, uint32_t object);
// Colour 1 and colour 2 RGB from the scene effect colours (the alpha stays).
void scene_colour_copy(uint8_t* rdram, uint32_t rec);

}  // namespace game::scene_module
