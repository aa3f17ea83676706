#pragma once
// The player camera: its variables in the main segment's data, the tuning
// constants it reads from the code file's read-only data on every use, and the
// frame record its phases share (player_camera.cpp).
#include <cstdint>

namespace game::player_camera {

// ---- Variables (RDRAM) --------------------------------------------------------
inline constexpr uint32_t kDebugWord = 0x801636F4;     // word: the debug hook and the inactive-frame count
inline constexpr uint32_t kSettle = 0x80163870;        // u8: the normal mode holds while set
inline constexpr uint32_t kEyeSettling = 0x80163874;   // u8
inline constexpr uint32_t kLookSettling = 0x80163878;  // u8
inline constexpr uint32_t kFirstFrame = 0x8016387C;    // u8
inline constexpr uint32_t kClimb = 0x80163880;         // u8: the look-at rises at most 0.5 a frame
inline constexpr uint32_t kSide = 0x80163884;          // f32: the side value
inline constexpr uint32_t kYawBias = 0x80163888;       // s16
inline constexpr uint32_t kZoomPrevious = 0x8016388C;  // u8
inline constexpr uint32_t kZoom = 0x80163890;          // u8: 0, 1 or 2
inline constexpr uint32_t kPassSelect = 0x80163894;    // u8: nonzero the clearance push, else the eye clearance
inline constexpr uint32_t kSecondPass = 0x80163898;    // u8
inline constexpr uint32_t kEyeSnapshot = 0x8016389C;   // u8
inline constexpr uint32_t kPushX = 0x8016390C, kPushZ = 0x80163910, kPushLength = 0x80163914;  // f32
inline constexpr uint32_t kSavedX = 0x80163918, kSavedY = 0x8016391C, kSavedZ = 0x80163920;    // f32
inline constexpr uint32_t kHeadingDelay = 0x80163924;  // word
inline constexpr uint32_t kHoldTimer = 0x80163928;     // word
inline constexpr uint32_t kSideX = 0x8016392C, kSideZ = 0x80163930;  // f32
inline constexpr uint32_t kCloseView = 0x80163934;     // u8
inline constexpr uint32_t kRecentre = 0x80163938;      // u8: the eye height re-centres
inline constexpr uint32_t kPushGain = 0x8016393C;      // f32
inline constexpr uint32_t kInactiveFrames = 0x80163944;  // word
inline constexpr uint32_t kCloseGain1 = 0x80163948, kCloseGain2 = 0x8016394C;  // f32
inline constexpr uint32_t kSideRun = 0x80163950;       // word: frames the side value kept its direction
inline constexpr uint32_t kSideDirection = 0x80163954; // word: +1 or -1
inline constexpr uint32_t kReversals = 0x80163958;     // word
inline constexpr uint32_t kIntervals = 0x8016395C;     // 6 words, frames between reversals, newest first
inline constexpr uint32_t kDelaySwitch = 0x80163974;   // word
inline constexpr uint32_t kPreviousHeading = 0x801BBAE0;  // s16
inline constexpr uint32_t kCloseDistance = 0x801BBAE4;    // f32: 37.5 in close view, else 75.0
inline constexpr uint32_t kPreviousYaw = 0x801BBAE8, kPreviousPitch = 0x801BBAEA;  // s16
inline constexpr uint32_t kMoveDirection = 0x801BBAEC, kMoveDirectionCopy = 0x801BBAEE;  // s16
inline constexpr uint32_t kLabelFormat = 0x80186834;   // the close view's label of its two gains
inline constexpr uint32_t kPad0Pressed = 0x80089478;   // u16, pad record 0 +4

// ---- Tuning constants (doubles) -------------------------------------------------
inline constexpr uint32_t kFirstFrameLimit = 0x80187428;
inline constexpr uint32_t kRecentreEndNormal = 0x80187430;
inline constexpr uint32_t kLookDeadZone = 0x80187438;
inline constexpr uint32_t kDistanceTarget = 0x80187440;
inline constexpr uint32_t kDistanceBehindObstacle = 0x80187448;
inline constexpr uint32_t kWakeMovement = 0x80187450;
inline constexpr uint32_t kEyeGainSettling = 0x80187458, kEyeGain = 0x80187460;
inline constexpr uint32_t kRecentreEndAction = 0x80187468;
inline constexpr uint32_t kLookHeightGain = 0x80187470;
inline constexpr uint32_t kSideDivisor = 0x80187478;
inline constexpr uint32_t kSideStep = 0x80187480, kSideStepHeld = 0x80187488;
inline constexpr uint32_t kSkipDistance = 0x80187490;
inline constexpr uint32_t kClampStart = 0x80187498, kClampTarget = 0x801874A0;
inline constexpr uint32_t kSwingBase = 0x801874A8;
inline constexpr uint32_t kPushReset = 0x801874B0, kPushLimit = 0x801874B8, kPushHold = 0x801874C0;
inline constexpr uint32_t kHideDistance = 0x801874C8;
inline constexpr uint32_t kHeadingLagMove = 0x801874D0;

// ---- The clearance push -----------------------------------------------------------
inline constexpr uint32_t kProbeDistance = 0x80164E00;  // f32
inline constexpr uint32_t kAboveThreshold1 = 0x8018A690, kAboveThreshold2 = 0x8018A698;  // doubles
inline constexpr uint32_t kBelowThreshold1 = 0x8018A6A0, kBelowThreshold2 = 0x8018A6A8;
inline constexpr uint32_t kPushAzimuth = 0x801BBBD0, kPushAzimuthCopy = 0x801BBBD2;  // s16

// Motion words of the player's model record (+0x1C).
inline constexpr bool close_view_word(uint32_t m) { return m >= 0x01680048 && m <= 0x0168004B; }

// The signed 13-bit angle of x: -0x1000..0x0FFF.
inline constexpr int32_t wrap13(int32_t x) {
    return (x & 0x1000) ? static_cast<int32_t>(static_cast<uint32_t>(x) | ~0x1FFFu) : x & 0x0FFF;
}

}  // namespace game::player_camera
