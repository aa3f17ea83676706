#pragma once
// Forms of the screens' and displays' families (rows in shared_routines.def).
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game {

// a0 part, a1 colour number: the table's colour into the first (which 0) or
// second colour of a kind-12 or kind-13 part.
void set_part_color_number(uint8_t* rdram, vuderu_context* ctx, uint32_t which);
// a0 part, a1..a3 R, G, B, arg5 A: at `offset` of its full record, or of its
// compact one when it has none.
void set_part_state_color(uint8_t* rdram, vuderu_context* ctx, uint32_t offset);

// v0 1 when the scene id is a or b.
void scene_is(uint8_t* rdram, vuderu_context* ctx, uint32_t a, uint32_t b);
// a0 n: the text slots 0 .. n - 1 blanked, or (`from`) slots n .. 27.
void clear_text_slots(uint8_t* rdram, vuderu_context* ctx, bool from);

// a0 item number: v0 1 when it lies in first..last or first2..last2.
struct ItemSet {
    uint32_t first, last, first2, last2;
};
void item_in_set(uint8_t* rdram, vuderu_context* ctx, ItemSet set);

// v0 1 when file `file`'s reference was released (the file was resident).
void release_one_file(uint8_t* rdram, vuderu_context* ctx, uint32_t file);

}  // namespace game
