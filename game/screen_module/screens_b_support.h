#pragma once
// What the destination, notice, record and staff-roll screens share: the wide
// picture's nine sprites, the banner's five, the text boxes they fade and the
// area-change request.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::screen_module {

// Game-state bytes these screens read or write.
inline constexpr uint32_t kResultsFollow = 0x801BBF3D;  // u8: 0 lets the results follow the staff roll
inline constexpr uint32_t kSaveBegun = 0x801BBBF0;      // u8: 1 once a screen has begun the save dialog
inline constexpr uint32_t kSaveChild = 0x80044090;      // template of the save dialog's child object
inline constexpr uint32_t kSpriteKind = 552;
inline constexpr uint32_t kSpriteLayer = 0x100;
inline constexpr uint32_t kPictureParts = 9;
// Text boxes: box 0 on layer 8 for the menus, box 5 on layer 4 for the roll.
inline constexpr uint32_t kMenuBoxLayer = 8, kRollBox = 5, kRollBoxLayer = 4;

// `text_box_set` (box, key; 8, 8, 304, 224, layer, 0, 0, 0, alpha, 0, 0, 0, alpha).
void screen_box(uint8_t* rdram, vuderu_context* ctx, uint32_t box, uint32_t key, uint32_t layer, uint32_t alpha);

// `func_8012FE50_1028620` (type, area, 1, 1, 0); its result is not tested.
void leave_for(uint8_t* rdram, vuderu_context* ctx, uint32_t type, uint32_t area);

// True when no screen fade runs and the root object is in its running state.
bool area_settled(uint8_t* rdram);

// The nine sprites of the wide picture on `object` (kind 552, entries 0-8,
// x = 24 + 32 i, y 86, 32 x 64, entry 8 16 x 64), each followed by
// `set_last_part_colors` (object, 13, 13) when `coloured`.
void wide_picture_create(uint8_t* rdram, vuderu_context* ctx, uint32_t object, bool coloured);

// A menu's picture state: the coloured wide picture, its nine sprites on the
// sprite layer, text box 0 opaque with `key`, then `next` installed.
void wide_picture_state(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t key, uint32_t next,
                        const char* routine, uint32_t address);

// Gathered part i (of `table`) for a write by `routine`: 0 (reported once) when
// the entry is 0 or outside RDRAM.
uint32_t gathered_part(uint8_t* rdram, uint32_t table, uint32_t i, const char* routine, uint32_t address);
// The compact record of gathered part i, or 0 (reported once).
uint32_t gathered_compact(uint8_t* rdram, uint32_t table, uint32_t i, const char* routine, uint32_t address);

// The u16 at `offset` of the first `count` gathered parts set to `value`.
void gathered_set_u16(uint8_t* rdram, uint32_t table, uint32_t count, uint32_t offset, uint16_t value,
                      const char* routine, uint32_t address);
// The visible byte (+0x22) of the first `count` gathered parts.
void gathered_set_visible(uint8_t* rdram, uint32_t table, uint32_t count, uint8_t visible, const char* routine,
                          uint32_t address);

// The banner's five sprites: the first one's alpha, and all five set to
// `alpha`. Without a first sprite (reported once) the fade reads `missing`, the
// value at its end, so the screen still moves on.
inline constexpr uint32_t kBannerParts = 5;
uint8_t banner_alpha(uint8_t* rdram, uint32_t table, uint8_t missing, const char* routine, uint32_t address);
void banner_set_alpha(uint8_t* rdram, uint32_t table, uint8_t alpha, const char* routine, uint32_t address);

}  // namespace game::screen_module
