/*
 * Holds the constant rows that `moving_start` interprets, together with small builders that keep
 * each row short. The builders for scales, parts and fields fill the `StartRow` types, setting
 * zeros where a form does not use a member, and those zeros matter: a zero scale address selects
 * the literal, and a zero random range selects the constant form. Module constants are kept as
 * addresses and not as values, so a row can be built at compile time while the numbers are loaded
 * from memory at each start. A row is positional, so its values must stay in the member order of
 * `StartRow`.
 */
#pragma once
// The start handlers' records, as the handlers' tables give them: priority,
// `set_part_animation` (kind, entry) and the second asset call, then the compact
// record of each part (mode word, drawing word, position, angles, scale, colour
// 1, colour 2) and the object fields. F(a) and D(a) are the module's constants
// at a, read when the handler runs.
#include "game/scene_module/module_records.h"
#include "game/scene_module/start_handlers.h"

namespace game::scene_module::start_rows {

using S = StartRow;
using A = StartRow::Angle;
using C2 = StartRow::Colour2;
using Src = StartRow::Source;
// Either word replaces the second word of the part template, for all parts of the row.
constexpr uint32_t kPrioHigh = 0x80000600, kPrioLow = 0x80000300;

// Scales: F(a) on each axis, literals where an address is 0, or a random scale.
constexpr S::Scale f3(uint32_t a) { return {{a, a, a}, {}, 0, 0, 0, false}; }
// x, y and z may name different constants; an address of 0 would fall back to a literal of 0.
constexpr S::Scale fxyz(uint32_t x, uint32_t y, uint32_t z) { return {{x, y, z}, {}, 0, 0, 0, false}; }
// The zero addresses for x and z select the literal `xz`, while y is loaded from its constant. The
// 0.0f in the middle is a filler that is not read as long as y is nonzero.
constexpr S::Scale lit_y(float xz, uint32_t y) { return {{0, y, 0}, {xz, 0.0f, xz}, 0, 0, 0, false}; }
// n must not be 0: `fill_scale` takes 0 to mean the constant form, and would then store the zero
// literals. The divisor's address comes first and the added base second.
constexpr S::Scale rs(uint16_t n, uint32_t a, uint32_t b, bool single_first) {
    return {{}, {}, n, a, b, single_first};
}
// A part: its animation, second asset call (kind, entry, flag word), angles and scale.
constexpr S::PartRow part(uint16_t kind, uint16_t entry, S::Second second, uint16_t sk, uint16_t se,
                           uint32_t flag, S::Scale scale, A ax = A::keep, int16_t vx = 0, A ay = A::keep,
                           int16_t vy = 0, A az = A::keep, int16_t vz = 0) {
    // Angles left out default to `keep`, and a value counts only beside `fixed`. The arguments
    // come as mode and value pairs, but are stored as two arrays.
    return {kind, entry, second, sk, se, flag, {ax, ay, az}, {vx, vy, vz}, scale};
}
constexpr auto none = S::Second::none, kind_entry = S::Second::kind_entry,
               model_anim = S::Second::model_animation, entry_ptr = S::Second::entry_pointer;
// The field builders fix the width, 1 byte here and 2 bytes for `u16f` and `rnd16`, so the offset
// is a byte offset into the object.
constexpr S::Field u8f(uint8_t off, uint16_t v) { return {Src::value, off, 1, 0, v}; }
constexpr S::Field u16f(uint8_t off, uint16_t v) { return {Src::value, off, 2, 0, v}; }
// The sum is the roll plus `add`: `rnd16(0x3C, 4, 4)` stores 6 for a roll of 2.
constexpr S::Field rnd16(uint8_t off, uint16_t n, uint16_t add) { return {Src::random, off, 2, n, add}; }
constexpr S::Field alternating(uint8_t off) { return {Src::alternating, off, 1, 0, 0}; }

//                                    name               priority  parts
inline constexpr StartRow a{"moving_start_a", kPrioHigh, 1,
    {part(207, 7, none, 0, 0, 0, fxyz(0x80389AC8, 0x80389AC8, 0x80389ACC), A::fixed, 0x1800, A::fixed, 0, A::fixed, 0)},
    true, 0x100, 0xC017B5A8, false, false, {0x40, 0x80, 0xFF, 0xAC}, C2::none, {}, {}};
// The scene supplies colour 1's RGB, so the three zeros are unused and just the alpha of 0x80 is
// taken.
inline constexpr StartRow b{"moving_start_b", kPrioHigh, 1, {part(3, 0, kind_entry, 884, 0, 0, f3(0x80389AD0))},
    false, 0x60300, kDrawingWord, false, true, {0, 0, 0, 0x80}, C2::scene, {}, {}};
// The mode bits are added to what the record holds, and the scale is rolled in 150 steps.
inline constexpr StartRow c{"moving_start_c", kPrioLow, 1,
    {part(3, 2, model_anim, 1201, 0, 1, rs(150, 0x80389AD8, 0x80389AE0, true))},
    true, 0x60300, 0xC0175C58, false, false, {0xFF, 0xFF, 0xFF, 0}, C2::fixed, {0xFF, 0x1A, 0x40}, {u8f(0xA8, 0)}};
inline constexpr StartRow d{"moving_start_d", kPrioHigh, 1, {part(3, 0, kind_entry, 884, 0, 0, f3(0x80389AE8))},
    false, 0x60300, kDrawingWord, false, false, {0xFF, 0xFF, 0xFF, 0xFF}, C2::fixed, {0xFF, 0, 0}, {}};
inline constexpr StartRow e{"moving_start_e", kPrioHigh, 1, {part(1202, 0, model_anim, 1202, 1, 1, f3(0x80389AEC))},
    false, 0x60300, kDrawingWord, false, true, {0, 0, 0, 0}, C2::scene, {},
    {u8f(0xA8, 0), rnd16(0x3C, 4, 4), u16f(0xA6, 0)}};
// x and z are scaled by 1.0 and y by a module constant. The byte at 0xA8 takes turns between
// successive objects.
inline constexpr StartRow f{"moving_start_f", kPrioLow, 1, {part(1204, 0, kind_entry, 1204, 1, 0, lit_y(1.0f, 0x80389AF0))},
    false, 0x300, kDrawingWord, false, true, {0, 0, 0, 0}, C2::scene, {},
    {u16f(0x3C, 0), u16f(0xA6, 0), alternating(0xA8)}};
inline constexpr StartRow g{"moving_start_g", kPrioLow, 1,
    {part(3, 3, none, 0, 0, 0, fxyz(0x80389AF4, 0x80389AF8, 0x80389AF4))},
    false, 0x300, kDrawingWord, false, true, {0, 0, 0, 0}, C2::scene, {}, {u16f(0x3C, 0)}};
inline constexpr StartRow h{"moving_start_h", kPrioLow, 1,
    {part(3, 3, none, 0, 0, 0, fxyz(0x80389AFC, 0x80389B00, 0x80389AFC))},
    false, 0x300, kDrawingWord, false, false, {0x40, 0x40, 0x40, 0}, C2::fixed, {0, 0, 0}, {u16f(0x3C, 0)}};
// The zeros beside the random angles are ignored; each axis gets its own roll over the full turn
// of 8192.
inline constexpr StartRow i{"moving_start_i", kPrioLow, 1,
    {part(3, 2, entry_ptr, 1, 0, 0, f3(0x80389B04), A::random, 0, A::random, 0, A::random, 0)},
    false, 0x300, kDrawingWord, false, false, {0, 0, 0, 0}, C2::fixed, {0, 0, 0}, {u16f(0x3C, 0)}};
inline constexpr StartRow j{"moving_start_j", kPrioLow, 1,
    {part(3, 4, model_anim, 1, 1, 0, rs(60, 0x80389B08, 0x80389B10, false))},
    false, 0x60300, kDrawingWord, false, false, {0xFF, 0xFF, 0xFF, 0x8C}, C2::fixed, {0x40, 0x40, 0x40},
    {u16f(0x3C, 0)}};
// Copies x alone from the object, so the record's y and z keep the values they had. Colour 2 is
// rolled per channel, which is why its fixed bytes are empty.
inline constexpr StartRow k{"moving_start_k", kPrioHigh, 1, {part(3, 0, kind_entry, 884, 0, 0, f3(0x80389B18))},
    false, 0x60300, kDrawingWord, true, false, {0xFF, 0xFF, 0xFF, 0}, C2::random, {}, {rnd16(0xA0, 8192, 0)}};
inline constexpr StartRow l{"moving_start_l", kPrioLow, 1, {part(3, 2, model_anim, 1201, 0, 1, f3(0x80389B1C))},
    true, 0x60300, kDrawingWord, false, false, {0xFF, 0xFF, 0xFF, 0}, C2::fixed, {0, 0x19, 0xFF}, {}};
inline constexpr StartRow m{"moving_start_m", kPrioHigh, 1, {part(1205, 0, entry_ptr, 1205, 1, 0, f3(0x80389B20))},
    false, 0x300, kDrawingWord, false, false, {0xFF, 0xF3, 0x22, 0xC0}, C2::fixed, {0xFF, 0x66, 0}, {}};
// Differs from row m in the second entry, the scale constant and the alpha, which is 0 here and
// 0xC0 there.
inline constexpr StartRow n{"moving_start_n", kPrioHigh, 1, {part(1205, 0, entry_ptr, 1205, 2, 0, f3(0x80389B24))},
    false, 0x300, kDrawingWord, false, false, {0xFF, 0xF3, 0x22, 0}, C2::fixed, {0xFF, 0x66, 0}, {}};
// With 8192 to a full turn, the z angle of 0x800 is 2048, a quarter turn.
inline constexpr StartRow o{"moving_start_o", kPrioHigh, 1,
    {part(1204, 0, entry_ptr, 1204, 1, 0, lit_y(0.5f, 0x80389B28), A::keep, 0, A::keep, 0, A::fixed, 0x800)},
    false, 0x300, kDrawingWord, false, false, {0xFF, 0xFF, 0xFF, 0}, C2::fixed, {0xFF, 0x40, 0}, {}};
// The two parts have their own animation, angles and scale but share mode, drawing word and both
// colours, which belong to the row. The first is turned a quarter about y (0x800) and the second
// three quarters about z (0x1800).
inline constexpr StartRow p{"moving_start_p", kPrioLow, 2,
    {part(3, 2, entry_ptr, 1, 0, 0, f3(0x80389B2C), A::keep, 0, A::fixed, 0x800),
     part(1205, 0, entry_ptr, 1205, 1, 0, f3(0x80389B30), A::keep, 0, A::keep, 0, A::fixed, 0x1800)},
    false, 0x300, kDrawingWord, false, false, {0xC8, 0xC8, 0xFF, 0xDC}, C2::fixed, {0, 0x64, 0xFF}, {}};
inline constexpr StartRow q{"moving_start_q", kPrioHigh, 1,
    {part(3, 3, none, 0, 0, 0, fxyz(0x80389B34, 0x80389B38, 0x80389B34))},
    false, 0x300, kDrawingWord, false, false, {0xFF, 0xFF, 0xFF, 0xC0}, C2::fixed, {0, 0x40, 0xFF}, {}};

}  // namespace game::scene_module::start_rows
