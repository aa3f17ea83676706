#pragma once
// Code file 56's shared records and words: the file's place, the main
// segment's words its routines share (the gathered-part table, the player, the
// player-state halfword, the class-4 parent and limit, the scene effect
// colours, the pause menu object's user fields, the item-use phase), the moving
// object's fields, the compact part record's fields and the module's data.
#include <cstdint>

#include "game/records/game_state.h"

namespace game::scene_module {

inline constexpr uint32_t kFile = 56;
inline constexpr uint32_t kLink = 0x803757E0;
inline constexpr uint32_t kCodeEnd = 0x80388D70;  // the module's data starts here (the moving-object template)

// ---- Main-segment words -------------------------------------------------------
inline constexpr uint32_t kGathered = 0x8008DA88;  // the gathered-part table of the running object
inline constexpr uint32_t kPlayerObject = gs::at(gs::player_object);    // 0x801BBCCC
inline constexpr uint32_t kPlayerRoot = gs::at(gs::player_root_part);   // 0x801BBCD0
inline constexpr uint32_t kPlayerState = gs::at(gs::player_state_bits); // 0x801BCAE0, u16
inline constexpr uint32_t kSpawnWord = gs::at(0x3C);                    // 0x801BBC2C: first argument of class spawns
inline constexpr uint32_t kClass4Parent = gs::at(gs::parent_class346);  // 0x801BBC34
inline constexpr uint32_t kClass4Limit = gs::at(gs::class4_limit);      // 0x801BBE1C, s32
inline constexpr uint32_t kItemUsePhase = gs::at(gs::panel_activity);   // 0x801BCC25, u8: 2 used, 1 shown, 0 closed
inline constexpr uint32_t kPadRecord = gs::at(0x9C);                    // 0x801BBC8C: the player side's pad record

// Bits of the player-state halfword.
namespace player_state {
inline constexpr uint16_t kPaused = 0x0010;          // set while the pause menu is open
inline constexpr uint16_t kInteraction = 0x0040;     // the interaction state runs
inline constexpr uint16_t kHitPending = 0x1000;
inline constexpr uint16_t kInvulnerable = 0x2000;    // after a hit
inline constexpr uint16_t kPostureSpot = 0x4000;     // the posture spot was reached
inline constexpr uint16_t kFallOut = 0x8000;
inline constexpr uint16_t kLaunchRefused = 0x1050;   // any of these refuses a hit
}  // namespace player_state

// The scene effect colours room code sets before it spawns moving objects:
// colour 1 RGB (+ its alpha, never copied) and colour 2 RGB.
inline constexpr uint32_t kSceneColour1 = gs::at(0x204), kSceneColour2 = gs::at(0x208);

// The pause menu object's user fields the sub-screens share.
namespace pause_menu {
inline constexpr uint32_t kByte3C = 0x3C, kByte91 = 0x91, kBytes94 = 0x94, kPad = 0xA4;
}  // namespace pause_menu

// The player's health (maximum, current) and attribute halfwords.
inline constexpr uint32_t kHealthMax = 0x8017DC40, kHealthNow = 0x8017DC42;
inline constexpr uint32_t kAttributes = 0x8017DC80;

// ---- The moving object (a class-4 object of the module) --------------------------
namespace moving {
inline constexpr uint32_t flags = 0x30;     // u32, bit 0x20 ends a cooling flash
inline constexpr uint32_t counter = 0x3C;   // u16: frame counter, phase or countdown
inline constexpr uint32_t vel_x = 0x40, vel_y = 0x44, vel_z = 0x48;  // f32
inline constexpr uint32_t type = 0x90;      // u8, 0 to 33
inline constexpr uint32_t pos_x = 0x94, pos_y = 0x98, pos_z = 0x9C;  // f32
inline constexpr uint32_t angle = 0xA0;     // s16
inline constexpr uint32_t field_a2 = 0xA2, field_a4 = 0xA4;  // u16, cleared at creation
inline constexpr uint32_t counter2 = 0xA6;  // u16
inline constexpr uint32_t phase = 0xA8;     // u8
inline constexpr uint32_t kEndFlag = 0x20;
}  // namespace moving

// ---- The compact part state record (a part's word +0x30) --------------------------
namespace compact {
inline constexpr uint32_t pos_x = 0x04, pos_y = 0x08, pos_z = 0x0C;        // f32
inline constexpr uint32_t angle_x = 0x10, angle_y = 0x12, angle_z = 0x14;  // s16
inline constexpr uint32_t scale_x = 0x18, scale_y = 0x1C, scale_z = 0x20;  // f32
inline constexpr uint32_t mode = 0x24;      // u32
inline constexpr uint32_t drawing = 0x30;   // u32, a data address | 0x40000000
inline constexpr uint32_t entry = 0x40;     // u32, second asset address
inline constexpr uint32_t colour1 = 0x48;   // u8 R, G, B, A
inline constexpr uint32_t alpha = 0x4B;
inline constexpr uint32_t colour2 = 0x4C;   // u8 R, G, B
}  // namespace compact
inline constexpr uint32_t kPartRecord = 0x30;  // a part's word: its state record

// ---- Module data (comes with the file) ----------------------------------------------
inline constexpr uint32_t kMovingTemplate = 0x80388D70;  // five words
inline constexpr uint32_t kStartHandlers = 0x80388D84;   // 34 words
inline constexpr uint32_t kFrameHandlers = 0x80388E0C;   // 34 words
inline constexpr uint32_t kHandlerCount = 34;
inline constexpr uint32_t kDrawingWord = 0xC0388E98;     // the start handlers' usual drawing word
inline constexpr uint32_t kAlternatingByte = 0x80388EF8; // u8, toggled by one start handler
inline constexpr uint32_t kItemEffectTemplate = 0x80388F00;  // five words
inline constexpr uint32_t kItemPieceTemplate = 0x80388F14;   // four words; the fourth takes the block address

// ---- Main-segment data the module reads ---------------------------------------------
inline constexpr uint32_t kParticlePartTemplate = 0x80164F40;  // four words
inline constexpr uint32_t kWindowPieceImages = 0x80172594;     // word: the window pieces' image record

}  // namespace game::scene_module
