#pragma once
// What the pause menu's sub-screens of code file 56 share: their words in the
// module's data, the pause menu object's fields they use, the pad bits, and the
// picture pieces they make with `create_kind_part` (a counter byte on the
// emulated stack, the owner's parts gathered again after each piece).
#include <cstdint>

#include "game/support/routine.h"

namespace game::scene_module {

// The pause menu object's fields the sub-screens share.
namespace menu {
inline constexpr uint32_t glide_count = 0x3C;  // u16
inline constexpr uint32_t page = 0x91;         // s8: status page, counted-list count
inline constexpr uint32_t redraw = 0x94;       // u8
inline constexpr uint32_t entries = 0x95;      // u8: entry list length
inline constexpr uint32_t row = 0x96;          // s8: entry list scroll row, options row
inline constexpr uint32_t item = 0x97;         // s8: list menu item, submenu row
inline constexpr uint32_t pad = 0xA4;          // u32: the pad record obeyed
}  // namespace menu

// Pad record fields and bits.
namespace pad {
inline constexpr uint32_t pressed = 0x04, directions = 0x0C;
inline constexpr uint16_t a = 0x8000, b = 0x4000, start = 0x1000;
inline constexpr uint16_t up = 0x800, down = 0x400, left = 0x200, right = 0x100;
}  // namespace pad

// The module's words that hold parts of the screens.
namespace word {
inline constexpr uint32_t option_choices = 0x8038A950;  // six bytes
inline constexpr uint32_t entry_list = 0x8038A960;      // 60 bytes, to 0x8038A99C
inline constexpr uint32_t screen_title_part = 0x8038A99C;
inline constexpr uint32_t status_selector_part = 0x8038A9A0;
inline constexpr uint32_t status_page_part = 0x8038A9A4;
inline constexpr uint32_t status_box_part = 0x8038A9A8;
inline constexpr uint32_t entry_window_part = 0x8038A9AC;
inline constexpr uint32_t menu_frame_part = 0x8038A9B0;
inline constexpr uint32_t menu_label_part = 0x8038A9B4;
inline constexpr uint32_t submenu_frame_part = 0x8038A9B8;
inline constexpr uint32_t submenu_row_part = 0x8038A9BC;
inline constexpr uint32_t arrow_part = 0x8038A9C0;
inline constexpr uint32_t trail_anchor_part = 0x8038A9C4;
inline constexpr uint32_t option_frame_part = 0x8038A9C8;
}  // namespace word

// Sounds of the sub-screens.
inline constexpr uint32_t kSoundMove = 0x300, kSoundConfirm = 0x104;
// Leave-wait indexes of the release table and their second byte.
inline constexpr uint32_t kLeaveStatus = 3, kLeaveList = 4, kLeaveOptions = 5;

// Part record fields.
inline constexpr uint32_t kPartNext = 0x10, kPartPrev = 0x14, kPartVisible = 0x22, kPartCompact = 0x30;
// In a picture's compact record: screen y (s16) and colour 1's alpha.
inline constexpr uint32_t kCompactY = 0x02, kCompactAlpha = 0x0B;

// One picture: flags, position, size, kind and entry; source offset and alpha.
struct Piece {
    uint32_t flags;
    int32_t x, y;
    uint32_t width, height;
    uint32_t kind, entry;
    uint32_t source_x = 0, source_y = 0, alpha = 255;
};

// The pieces one routine makes for its owner, with the counter byte in its frame.
class Pieces {
public:
    Pieces(uint8_t* rdram, vuderu_context* ctx, uint32_t owner);
    // `create_kind_part`; its v0.
    uint32_t add(const Piece& p);
    // The same, then `set_last_part_colors` with the two entries.
    uint32_t add(const Piece& p, uint32_t color1, uint32_t color2);
    // `object_gather_parts` of the owner: its count.
    uint32_t gather();
    // The owner's last part (gathered again), 0 when it has none.
    uint32_t last();
    // The counter byte's address, for the other part creators.
    uint32_t counter() const { return frame_.addr(); }

private:
    uint8_t* rdram_;
    vuderu_context* ctx_;
    uint32_t owner_;
    StackFrame frame_;
};

// Entry i of the gathered-part table.
uint32_t gathered(uint8_t* rdram, uint32_t i);
// The part `steps` links after `part` along its owner's list (0 past the end).
uint32_t part_after(uint8_t* rdram, uint32_t part, uint32_t steps);
// The visible byte of a part, skipped with a report when the part is missing.
void set_visible(uint8_t* rdram, uint32_t part, bool shown, const char* routine, uint32_t at);
// The pad record the menu obeys and its two words.
uint16_t pad_directions(uint8_t* rdram, uint32_t object);
uint16_t pad_pressed(uint8_t* rdram, uint32_t object);
// `pulse_part_colors` (part, step, slot 0, colour-1 pair, colour-2 pair).
void pulse(uint8_t* rdram, vuderu_context* ctx, uint32_t part, int32_t step, uint32_t c1a, uint32_t c1b,
           uint32_t c2a, uint32_t c2b);
// The cursor pulse the arrows share: colour 1 between 26 and 1, colour 2 between 3 and 26.
inline void pulse_arrow(uint8_t* rdram, vuderu_context* ctx, uint32_t part, int32_t step) {
    pulse(rdram, ctx, part, step, 26, 1, 3, 26);
}
// `text_print` on a slot at (x, y) with a format and arguments.
void print(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, int32_t x, int32_t y, uint32_t format,
           std::initializer_list<uint32_t> args = {});
// START on a sub-screen: every text and part gone, then the leave wait into
// `pause_menu_close` with release bytes `index` and 1.
void close_pause_menu(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t index);

}  // namespace game::scene_module
