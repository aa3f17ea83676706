#pragma once
// The records the plug-in host works on, named once: the two side records and
// their fields, the encounter phase and flag bytes of the game state, the host
// object's working fields, the stats blocks, and code file 11's own variables
// and data.
#include <cstdint>

#include "game/records/game_state.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"

namespace game::encounter {

// ---- The two sides ---------------------------------------------------------
inline constexpr uint32_t kPlayerSide = 0x801BC03C, kOpponentSide = 0x801BC3D8;  // side records
inline constexpr uint32_t kSideRecordSize = 0x39C;
inline constexpr uint32_t kPlayerCombatant = gs::at(gs::player_object);  // words: the combatant objects
inline constexpr uint32_t kOpponentCombatant = gs::at(gs::other_object);
inline constexpr uint32_t kPlayerSlot = gs::at(gs::player_slot_record);  // words: their actor slot records
inline constexpr uint32_t kOpponentSlot = gs::at(gs::other_slot_record);
inline constexpr uint32_t kPlayerPad = gs::at(gs::player_pad), kOpponentPad = gs::at(gs::other_pad);

inline uint32_t other_side(uint32_t side) { return side == kPlayerSide ? kOpponentSide : kPlayerSide; }

// Side record fields.
namespace side {
inline constexpr uint32_t strength_max = 0x00, strength = 0x02, gauge_base = 0x04, gauge = 0x06, level = 0x0A,
                          speed = 0x10, facing = 0x2D, status = 0x30, status_saved = 0x34, state = 0x38,
                          state_saved = 0x3C, special_a = 0x42, special_b = 0x44, strength_copy = 0x46,
                          derived = 0x56, pair_86 = 0x86, pair_88 = 0x88, pair_8a = 0x8A, pair_8c = 0x8C,
                          value_9a = 0x9A, counter_9e = 0x9E, flags_a6 = 0xA6, moves = 0xA8, part_values = 0x2B8,
                          move_data = 0x2D4, category = 0x2D8, move = 0x2D9, hit = 0x2DA, marked = 0x2DB,
                          effect = 0x2DE, exchange_bytes = 0x2E0, exchange_flag = 0x2E8, state_2f8 = 0x2F8,
                          facing_base = 0x2F9, special_2fa = 0x2FA, mark_2fb = 0x2FB, mark_2fc = 0x2FC,
                          exchanges = 0x2FD, tolerance = 0x310, standing_timer = 0x312, profile = 0x334,
                          index_bytes = 0x338, byte_375 = 0x375, group_counts = 0x385, kind_state = 0x390,
                          second_speed = 0x14, push_state = 0x392,
                          direction_values = 0x2BC, foe_marked = 0x2DD, mode = 0x332, hook_counter = 0x333,
                          damage_percent = 0x300;
// +0x42 of the other side: the pending damage `move_damage_compute` writes (the
// special-move counter `special_a` of the side's own action).
inline constexpr uint32_t pending_damage = special_a;
inline constexpr uint32_t kIndexBytes = 45;     // +0x338..+0x364
inline constexpr uint32_t kMoveEntry = 6;       // per-move entry: byte +0, s16 value +2
inline constexpr uint32_t kKnockedOut = 5;      // +0x2F8
inline constexpr uint32_t kExchangeRunning = 1u << 24, kActionChosen = 1u << 23;  // status bits
inline constexpr uint32_t kStanceShift = 19;    // status bits 19-20
}  // namespace side

// ---- Game state bytes of an encounter -------------------------------------
inline constexpr uint32_t kPhase = gs::at(gs::encounter_phase);       // u8
inline constexpr uint32_t kActingSide = gs::at(gs::acting_side);      // u8, 0: the player side acts
inline constexpr uint32_t kExchangeBegun = 0x801BCC22;                // u8
inline constexpr uint32_t kCopySelector = 0x801BCC24;                 // u8
inline constexpr uint32_t kSpecialMode = gs::at(gs::special_mode);    // u8
inline constexpr uint32_t kSceneId = gs::at(gs::scene_id);            // u16
inline constexpr uint32_t kBaseFacing = 0x801BBC20;                   // u16
inline constexpr uint32_t kLoaderBusyA = 0x801BBD71, kLoaderBusyB = 0x801BBD72;  // u8
inline constexpr uint32_t kResourceOwner = gs::at(gs::resource_owner);           // word
inline constexpr uint32_t kMoveRows = 0x801842A0, kMoveRowSize = 28;  // the move table
inline constexpr uint32_t kStreamedThisFrame = 0x8008D580;          // word: bytes the loader read this frame
inline constexpr uint32_t kReadyByte = 0x801BBE89;                    // u8
inline constexpr uint32_t kSideMeasures = gs::at(0xB84);              // floats +0xB84..+0xB94
inline constexpr uint32_t kCombatantReady = 0x63;                     // combatant object byte
inline constexpr uint32_t kAnimationLists = 0x8023C8D0;  // ten words: the actors' animation lists
inline constexpr uint32_t kEncounterAxis = 0x801BC788;  // s16: the player side faces along it
inline constexpr uint32_t kShatterStatus = 0x801BC78A;  // u16: 0 idle, 1 a shatter running, 2 finished
inline constexpr uint32_t kPlayerActionByte = 0x801BBE20, kOpponentActionByte = 0x801BBE21;  // u8

namespace phase {
inline constexpr uint8_t start = 0, set_up = 1, loading = 2, loading_files = 3, ready = 4, fighting = 5,
                         exchange_requested = 6, exchange_running = 7, exchange_over = 8, leaving = 14, paused = 15;
}

// ---- Stats area (main segment data) ---------------------------------------
inline constexpr uint32_t kPlayerStats = 0x8017DC40, kOpponentStats = 0x8017DCDE;
inline constexpr uint32_t kGapBaseA = 0x8017DCC8, kGapBaseB = 0x8017DCC9;   // u8
inline constexpr uint32_t kGapCountA = 0x8017DDA6, kGapCountB = 0x8017DDA7; // u8
inline constexpr uint32_t kSetupHalf = 0x8017DD90;     // u16, set from T
inline constexpr uint32_t kSetupSelector = 0x8017DD92; // u8 T
inline constexpr uint32_t kCountEnable = 0x8017DD93;   // u8
inline constexpr uint32_t kNoRefill = 0x8017DD9E;      // u8
inline constexpr uint32_t kEncounterCount = 0x8017DDA8;  // u16, saturating

// ---- The encounter host object --------------------------------------------
namespace host {
inline constexpr uint32_t load_step = 0x90, byte_95 = 0x95, foe_stance = 0x98, byte_9b = 0x9B, child = 0x9C,
                          end_x = 0xA0, end_y = 0xA4, end_z = 0xA8, choice = 0xA4, end_angle = 0xAC,
                          fight_over = 0xAE, byte_af = 0xAF, end_timer = 0xB0, byte_b2 = 0xB2, frames = 0xB3;
}

// The host's preparation child: nonzero byte once ready.
inline constexpr uint32_t kChildReady = 0x90;

// ---- Code file 11's variables and data ------------------------------------
inline constexpr uint32_t kEncounterBytes = 0x80240730, kEncounterBytesCount = 35;  // cleared at set-up
inline constexpr uint32_t kStartTime = 0x80240758;       // u64, osGetTime units
inline constexpr uint32_t kLoadFilesStep = 0x8023C264;   // u8
inline constexpr uint32_t kIntroDivisor = 0x8023E948;    // f64
inline constexpr uint32_t kProfiles = 0x8023C940, kProfileSize = 160;  // kind profiles
inline constexpr uint32_t kProfileRows = 64;             // rows searched for a kind
inline constexpr uint32_t kPrepTemplate = 0x8023C924;    // the host's preparation child
inline constexpr uint32_t kKind80Template = 0x8023E2E0;  // kind 80's third object
inline constexpr uint32_t kExitTemplate = 0x8023C268;    // the exit object after the fade
inline constexpr uint32_t kHostTemplate = 0x8023C250;    // the encounter host
// The command menu's words.
inline constexpr uint32_t kMenuActive = 0x8023E3A0, kMenuMode = 0x8023E3A4, kSlideBack = 0x8023E3A8,
                          kCommandRunning = 0x8023E3B4, kMenuWordB8 = 0x8023E3B8, kMenuObject = 0x8023E3BC,
                          kOverlayObject = 0x8023E3C0;

// Kind profile fields.
namespace profile {
inline constexpr uint32_t strength_cap = 0x1C, strength = 0x1E, handedness = 0x4C, kind = 0x4E, byte_56 = 0x56,
                          groups = 0x66;
inline constexpr uint32_t kGroupCount = 11, kMoveBytes = 29;
inline constexpr uint8_t kNoMove = 0xFF;  // a move byte that holds no move
// Capacity of each move group, in profile order.
inline constexpr uint8_t kGroupSizes[kGroupCount] = {3, 3, 1, 5, 4, 1, 3, 2, 1, 2, 4};
}  // namespace profile

// An object the pool could not make (0): its fields are not written, and the
// routine says so once (`said`, one per call site).
inline bool made(uint32_t object, cvlog::Limiter& said, const char* routine) {
    if (object != 0) return true;
    if (said.allow()) game_report("%s: the object pool is full: the new object's fields are not written", routine);
    return false;
}

// A game angle difference as a signed 13-bit value (bit 12 the sign).
inline int32_t signed13(uint32_t v) { return static_cast<int32_t>(v << 19) >> 19; }

// Scenes with two controllers.
inline bool two_controller_scene(uint16_t scene) { return scene == 10 || scene == 11; }

}  // namespace game::encounter
