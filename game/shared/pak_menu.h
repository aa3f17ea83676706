#pragma once
// The Controller Pak menus' state block (RDRAM), the panels' bytes in it, and the
// game data the menu screens read: layout tables, key strings and formats are
// read from the dump at these addresses.
#include <cstdint>

struct vuderu_context;

namespace game::pak_menu {

// The start of a two-panel screen's step (the copy and the two-controller load
// screens): true while a message shows or a panel's scroll runs, one scroll step
// taken.
bool two_panels_busy(uint8_t* rdram, vuderu_context* ctx);

// ---- The block ---------------------------------------------------------------
inline constexpr uint32_t kBlock = 0x801BEB80;          // three bytes cleared with directory A
inline constexpr uint32_t kDirectoryA = 0x801BEB84;     // four 8-byte entries of panel A
inline constexpr uint32_t kDirectoryB = 0x801BEBAC;     // four entries of panel B
inline constexpr uint32_t kState = 0x801BEBCC;          // menu state, or panel A's in the two-controller screen
inline constexpr uint32_t kStateB = 0x801BEBCD;         // panel B's state in the two-controller screen
inline constexpr uint32_t kDirectoryC = 0x801BEBDC;     // controller 1's entries, or the copy screen's pak choice
inline constexpr uint32_t kCopyDestinationPak = 0x801BEBFE;
inline constexpr uint32_t kController = 0x801BEC02;     // load and save menus; the copy screen's source pak
inline constexpr uint32_t kScrollKind = 0x801BEC50;     // u8: panel * 2 + direction (1 up, 0 down)
inline constexpr uint32_t kScrollOffset = 0x801BEC52;   // u16: how far the scrolling rows have moved

// A list panel's bytes: cursor row (0..3), window position (0 cursor on the
// upper visible row, 1 on the lower) and the scroll-running flag.
struct PanelBytes {
    uint32_t row, window, scrolling;
};
inline constexpr PanelBytes kPanels[2] = {{0x801BEC05, 0x801BEC04, 0x801BEC03},
                                          {0x801BEC01, 0x801BEC00, 0x801BEBFF}};
inline constexpr uint32_t kPanelARow = kPanels[0].row;
inline constexpr uint32_t kPanelAWindow = kPanels[0].window;
inline constexpr uint32_t kPanelAScroll = kPanels[0].scrolling;
inline constexpr uint32_t kPanelBRow = kPanels[1].row;

// ---- Game data -----------------------------------------------------------------
// Panel layouts, ten bytes a panel: +1 upper row box (u8), +3 lower row box (u8),
// +4 the rows' x (s16), +6 first message slot (u16, its low byte at +7 also read
// alone), +8 the status line's x (u16, drawn at x + 1000).
inline constexpr uint32_t kPanelLayouts = 0x801814B8;
inline constexpr uint32_t kRowsLayouts = 0x801814CC;    // the same shape, for redrawing the rows alone
namespace layout {
inline constexpr uint32_t upper_box = 1, lower_box = 3, x = 4, slot = 6, slot_byte = 7, message_x = 8, bytes = 10;
}
inline constexpr uint32_t kHighlightBoxes = 0x801814B0;  // u8 upper, lower row box of each panel
inline constexpr uint32_t kClearBoxes = 0x801814B4;      // the same for the highlight clear
inline constexpr uint32_t kPlaceTableA = 0x80181540;     // 8 bytes, indexed by an entry's byte +6
inline constexpr uint32_t kPlaceTableB = 0x80181560;     // 32 bytes, indexed the same way

// The rows of a list panel: every row box b owns text slots 4 b .. 4 b + 3; the
// scrolling row is drawn in box 5; rows are cut to the window between these.
inline constexpr uint32_t kScrollBox = 5;
inline constexpr int32_t kWindowTop = 66, kWindowBottom = 158;
inline constexpr uint32_t first_slot(uint32_t box) { return 4 * box; }

}  // namespace game::pak_menu
