#pragma once
// Code file 9 (linked at 0x801BF1A0), the field interface: its rows for the code
// section, and the addresses of its own data (from the dump, read at run time)
// and variables (0x801E4010..0x801E4A9F, zeroed on every load of the file).
// The field control block and the probe arrays it keeps in the game state
// record are named in game/records/game_state.h.
#include <span>

#include "game/boot_section.h"

namespace game::field_control {

inline constexpr uint32_t kFile = 9;

std::span<const RoutineRow> field_control_routines();

// ---- Data -------------------------------------------------------------------
inline constexpr uint32_t kActionAnimation = 0x801E0B10;  // 12-byte animation reference
inline constexpr uint32_t kActionAnimRate = 0x801E0B18;   // f32, its rate word
inline constexpr uint32_t kMarkerTemplate = 0x801E0BE4;  // part template of the probe markers
inline constexpr uint32_t kMarkerTable = 0x801E0C24;     // 16 rows {u16 kind id, u16 entry, u16}
inline constexpr uint32_t kMarkerScale = 0x801E3020;     // f32
inline constexpr uint32_t kZoneSoundPlayed = 0x801E0C84; // u8, 1 while the zone's sound has played
inline constexpr uint32_t kProbeDirections = 0x801E0B30;  // rows {u16 bit, u16 probe index}, ended by bit 0
inline constexpr uint32_t kTrackValid = 0x801E0B74;       // u8, 0: the next start-point build restarts the track
inline constexpr uint32_t kProbeDepthFactor = 0x801E2DC8; // f64, k1: depth of probes 0x400, 0x800 (end points)
inline constexpr uint32_t kProbeCornerFactor = 0x801E2DD0; // f64, k2: width of the corner probes
inline constexpr uint32_t kPlayerChildTemplate = 0x801E0960; // object template, the player's child
inline constexpr uint32_t kAreaChildTemplate = 0x801E0BD0;   // object template, the child of areas 77, 80, 81
// Start animations, 12-byte references.
inline constexpr uint32_t kStartAnimDefault = 0x801E0BF4, kStartAnimContact = 0x801E0C00;
inline constexpr uint32_t kStartAnimLedge = 0x801E0C0C, kStartAnimDefaultPose = 0x801E0C18;

// The field camera's constants (doubles unless noted) and its path tables.
inline constexpr uint32_t kMode2RiseEye = 0x801E25B0, kMode2RiseLook = 0x801E25B8;
inline constexpr uint32_t kMode2DropEye = 0x801E25C0, kMode2DropLook = 0x801E25C8;
inline constexpr uint32_t kSideEyeX = 0x801E25D0, kSideEyeZ = 0x801E25D8;  // mode 9
// The two resets (modes 12 and 13): test distance, eye distances x and z, f32 look-at speed.
struct ResetConstants {
    uint32_t test, eye_x, eye_z, look_speed;
};
inline constexpr ResetConstants kTimedReset{0x801E25E0, 0x801E25E8, 0x801E25F0, 0x801E25F8};
inline constexpr ResetConstants kQuickReset{0x801E2600, 0x801E2608, 0x801E2610, 0x801E2618};
inline constexpr uint32_t kPathTriggers = 0x801E0974;   // f32 x 3 a row, ended by x 0.0
inline constexpr uint32_t kPathSteps = 0x801E09B0;      // {u16 kind, u16 frames} per step
inline constexpr uint32_t kPathPositions = 0x801E09E0;  // f32 x 6 per step: eye, look-at

// ---- Game state and other code files ------------------------------------------
inline constexpr uint32_t kContactSnapshot = 0xEF2;  // game state u16: bits 0x100, 0x200 choose the start pose
inline constexpr uint32_t kAreaStage = 0x3A6;        // game state u8, tested for 19 in area 17
inline constexpr uint32_t kFile10LedgeHalf = 0x80216BFC;  // code file 10's halfword, cleared by the 0x200 pose
inline constexpr uint32_t kSurfaceEvents = 0x8017DC42;  // main segment u16: 0, type-26 surfaces mark the player
inline constexpr uint32_t kWallSlope = 0x801E2ED8;       // f64, the steepest wall slope that still counts as ground
inline constexpr uint32_t kFile10HeightStep = 0x8021AFC8; // code file 10's u8, the camera's height step (0-3)
// State routines of other code files the player is handed to.
inline constexpr uint32_t kFieldControlState = 0x801E5010, kFieldEventState = 0x801EFBEC;  // file 10
inline constexpr uint32_t kEncounterState = 0x8021D8D0;  // file 11
inline constexpr uint32_t kHandOverState = 0x803771E8;   // file 56, after transition type 24

// ---- Variables --------------------------------------------------------------
inline constexpr uint32_t kVariables = 0x801E4010, kVariablesEnd = 0x801E4AA0;
inline constexpr uint32_t kPlayerTrack = 0x801E4020;      // f32 x 3, the player at the last start-point build
inline constexpr uint32_t kPlayerTrackBefore = 0x801E402C; // f32 x 3, at the build before it
inline constexpr uint32_t kFieldCameraMode = 0x801E4010;   // u8
inline constexpr uint32_t kCameraSide = 0x801E4011;       // u8, 1 positive, 2 negative, else centred
inline constexpr uint32_t kPathStep = 0x801E4012;         // u8
inline constexpr uint32_t kStepSpeedsReady = 0x801E4013;  // u8
inline constexpr uint32_t kPathWord = 0x801E4014;         // u16, cleared when a path starts
inline constexpr uint32_t kStepEyeSpeed = 0x801E4018, kStepLookSpeed = 0x801E401C;  // f32
// The player state save block.
inline constexpr uint32_t kSavedStateBits = 0x801E4040;   // u16
inline constexpr uint32_t kSavedAnimation = 0x801E4048;   // 12-byte animation reference
inline constexpr uint32_t kSavedMask = 0x801E4054, kSavedFlags = 0x801E4058;

}  // namespace game::field_control
