#pragma once
// The command menu object's fields, its row table and page words, and the
// forms of its list openers.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::encounter {

namespace menu {
// Command menu object fields.
inline constexpr uint32_t kPad = 0x94, kDeciding = 0x98, kOther = 0x9C, kPages = 0xA0, kPage = 0xA1, kSlide = 0xA2,
                          kEntries = 0xA3, rows_shown = 0xA3, kRowsOnShow = 0xA4, kCursor = 0xA5, kSavedCursor = 0xA6,
                          kListLength = 0xA7, kPairOffered = 0xA8, kPairBits = 0xA9, kChoiceCode = 0xAA,
                          kList = 0xB0;
// The row table: five rows of 12 bytes.
inline constexpr uint32_t kRowTable = 0x802407E8, kRowSize = 12, kRows = 5;
namespace row {
inline constexpr uint32_t x = 0x00, y = 0x02, label = 0x04, enabled = 0x08, selectable = 0x0B;
}
inline constexpr uint32_t row_at(uint32_t r) { return kRowTable + kRowSize * r; }
inline constexpr uint32_t kMarks = 0x802407E0;                             // a mark byte per row
inline constexpr uint32_t kFirstStrip = 0x80240864, kFirstLabel = 0x80240868;  // words after a build
inline constexpr uint32_t kShownStrips = 0x8024086C, kShownLabels = 0x80240870;  // the page on show
inline constexpr uint32_t kStyleBytes = 0x8023E400, kCategoryEntries = 0x8023E4F4, kResetEntries = 0x8023E4FC;
inline constexpr uint32_t kOnceByte = 0x8023E3A0;
inline constexpr uint32_t kOverlayTemplate = 0x8023E3EC;  // five words
inline constexpr uint32_t kGatheredParts = 0x8008DA88;
inline constexpr uint32_t kSideRowEnabled = 0x8013C8F0;  // a0 side record, a1 row: v0 the row's enabled byte
inline constexpr uint16_t kStickUp = 0x800, kStickDown = 0x400, kStickRight = 0x100, kStickLeft = 0x200;
inline constexpr uint16_t kButtonA = 0x8000, kButtonB = 0x4000;
}  // namespace menu

// A list opener's list: its choice code, record and page style.
struct ListOpen {
    uint8_t code;
    uint32_t record;
    uint8_t style;
};
inline constexpr ListOpen kListA{2, 0x8038CD70, 0}, kListB{3, 0x8038CE18, 0}, kListC{4, 0x8038CEC0, 1};
void command_open_list(uint8_t* rdram, vuderu_context* ctx, const ListOpen& list);

// One sprite part of a kind for `owner` (alpha 255, its counter byte on the
// emulated stack): `create_kind_part`'s result, 0 when made.
struct KindSprite {
    uint32_t flags;
    int32_t x, y;
    uint32_t width, height, extra_a, extra_b, kind, entry;
};
uint32_t kind_sprite_create(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const KindSprite& k);

// The side code (+0x74 of the actor slot record) of the menu's combatant (+0x90).
uint8_t menu_side_code(uint8_t* rdram, uint32_t menu_object);
// The pad repeat released and the menu's words cleared, when the side code is
// one of `codes` (a bit per code).
void menu_words_release(uint8_t* rdram, vuderu_context* ctx, uint32_t menu_object, uint32_t codes);

// A strip's colour preset: first and second colour ids.
void command_strip_colors(uint8_t* rdram, vuderu_context* ctx, uint32_t first, uint32_t second);

}  // namespace game::encounter
