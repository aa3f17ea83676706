#pragma once
// Code file 24's variables shared by the title screen, the fade object and the
// area menu (in the file image up to 0x801CFCEF, reset at every load; the
// others are set before they are read), and the fields of the shared records
// the file's routines use.
#include <cstdint>

namespace game::screen_module {

inline constexpr uint32_t title_controller = 0x801CC8A0;
inline constexpr uint32_t fade_object = 0x801CC8A4;
inline constexpr uint32_t title_logo_object = 0x801CC8A8;
inline constexpr uint32_t title_intro_objects = 0x801CC8AC;  // two words
inline constexpr uint32_t title_scene_objects = 0x801CC8B4;  // two words
inline constexpr uint32_t title_menu_cursor = 0x801CC8C4;    // u8
inline constexpr uint32_t fade_status = 0x801CC8CC;          // u8: 1 moving, 2 at its limit, 0 removed
inline constexpr uint32_t title_skip_counter = 0x801CC8D0;   // u16
inline constexpr uint32_t area_menu_counters = 0x801CFCF0;
inline constexpr uint32_t area_menu_host = 0x801CFCF4;
inline constexpr uint32_t title_logo_tiles = 0x801CFD00;
inline constexpr uint32_t title_logo_letters = 0x801CFD04;
inline constexpr uint32_t title_caption_sprites = 0x801CFD08;

// The fade object's five template words and its class.
inline constexpr uint32_t kFadeTemplate = 0x801CC9D0;
inline constexpr uint32_t kFadeClass = 3;
// The game state's word that `fade_begin` hands the spawner first.
inline constexpr uint32_t kSpawnParent = 0x801BBC2C;
// The game-state bytes +0x17..+0x1C that `state_bytes_reset` sets.
inline constexpr uint32_t kStateBytes = 0x801BBC07;

// Object fields: +0x90 the screen's own byte (the fade's signed alpha step).
namespace screen_obj {
inline constexpr uint32_t own = 0x90, counter = 0x3C;
}
// Compact state record of a sprite part: alpha at +0x0B.
namespace compact {
inline constexpr uint32_t x = 0x00, y = 0x02, alpha = 0x0B;
}

}  // namespace game::screen_module
