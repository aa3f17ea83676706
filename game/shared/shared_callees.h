#pragma once
// Routines of the pak menus that the shared services call but that are not
// written yet (calls reach them through the lookup; tests fake them), and the
// pak menu block's fields they read. A routine moves into a listing when it is
// written.
#include <cstdint>

namespace game::vram {
inline constexpr uint32_t pak_list_cursor_a = 0x80140E88;     // a0 pad, a1 row count, a2 directory
inline constexpr uint32_t pak_layout_load = 0x801426B0;
inline constexpr uint32_t pak_layout_save = 0x80142778;
inline constexpr uint32_t pak_row_highlight = 0x80142B28;     // a0 panel, a1 window position
inline constexpr uint32_t pak_row_boxes_reset = 0x80142FC4;
inline constexpr uint32_t pak_list_panel_draw = 0x8014307C;   // a0 panel, a1 pak status, a2 entry of the upper row
inline constexpr uint32_t pak_list_rows_draw = 0x801439C0;    // a0 panel, a1 flag, a2 entry of the upper row
inline constexpr uint32_t pak_scroll_step = 0x80143B5C;       // v0 1 when the scroll has ended
}  // namespace game::vram

namespace game::pak_menu {
inline constexpr uint32_t kBlock = 0x801BEB80;          // three bytes, then directory A
inline constexpr uint32_t kDirectoryA = 0x801BEB84;     // four 8-byte entries
inline constexpr uint32_t kDirectoryB = 0x801BEBAC;     // four 8-byte entries
inline constexpr uint32_t kState = 0x801BEBCC;          // u8: the menu's state
inline constexpr uint32_t kPanelBRow = 0x801BEC01;      // u8
inline constexpr uint32_t kController = 0x801BEC02;     // u8: 1 or 2 in the load and save menus
inline constexpr uint32_t kPanelAScroll = 0x801BEC03;   // u8: 1 while panel A's rows scroll
inline constexpr uint32_t kPanelAWindow = 0x801BEC04;  // u8: 0 cursor on the upper visible row, 1 the lower
inline constexpr uint32_t kPanelARow = 0x801BEC05;     // u8: the cursor row
}  // namespace game::pak_menu
