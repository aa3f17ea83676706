#pragma once
// Routines of the pak menus that the shared services call but that are not
// written yet (calls reach them through the lookup; tests fake them), and the
// pak menu block's fields they read. A routine moves into a listing when it is
// written.
#include <cstdint>

namespace game::vram {
inline constexpr uint32_t pak_list_rows_draw = 0x801439C0;    // a0 panel, a1 flag, a2 entry of the upper row
}  // namespace game::vram

namespace game::pak_menu {
inline constexpr uint32_t kDirectoryA = 0x801BEB84;     // four 8-byte entries
inline constexpr uint32_t kPanelAWindow = 0x801BEC04;  // u8: 0 cursor on the upper visible row, 1 the lower
inline constexpr uint32_t kPanelARow = 0x801BEC05;     // u8: the cursor row
}  // namespace game::pak_menu
