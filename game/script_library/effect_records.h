#pragma once
// The library's effect objects: the words, tables and constants of the file's
// data they read and write, the effect part record's fields, and the routines
// of the file and of the support file (loaded beside it) that they call by
// address and that have no listing row of their own.
#include <cstdint>

namespace game::script_library::fx {

// ---- Neighbours called by address --------------------------------------------
namespace callee {
inline constexpr uint32_t camera_shake_push = 0x8038C4D8;  // the support file's
}  // namespace callee

// ---- Shared words -----------------------------------------------------------------
inline constexpr uint32_t kSupportObjectWord = 0x8038D8CC;  // every effect object's parent
inline constexpr uint32_t kRandomState = 0x801DA610;
inline constexpr uint32_t kRandomMultiplier = 0x5D588B65;
inline constexpr uint32_t kGatheredParts = 0x8008DA88;
inline constexpr uint32_t kCameraPartWord = 0x801BBCD8;

// ---- Effect part record (the part's compact record, part +0x30) -------------------
inline constexpr uint32_t kPartRecord = 0x30, kActorPartState = 0x2C, kVisible = 0x22;
namespace rec {
inline constexpr uint32_t head = 0x00, x = 0x04, y = 0x08, z = 0x0C, angle_x = 0x10, angle_y = 0x12, angle_z = 0x14,
                          scale_x = 0x18, scale_y = 0x1C, scale_z = 0x20, render = 0x24, own_list = 0x28,
                          tail = 0x2C, list = 0x30, texture = 0x40, colour1 = 0x48, alpha1 = 0x4B, colour2 = 0x4C;
}
inline constexpr uint32_t kDirectList = 0x40000000;  // an address ORed with it is drawn directly

// ---- Family words and tables --------------------------------------------------------
inline constexpr uint32_t kPointSpriteEntries = 0x801DA250, kPointSpriteScale = 0x801DD214;
inline constexpr uint32_t kSharedPoint = 0x801DEF80;  // three floats
inline constexpr uint32_t kFallSeconds = 0x801DA284, kFallMarker = 0x801DA288, kFallFactor = 0x801DD220;
inline constexpr uint32_t kFallMarkerRunning = 0xFC84;
inline constexpr uint32_t kFadeSecondsScale = 0x801DD228;  // f64: microseconds per second of the model fade
inline constexpr uint32_t kFadeColours = 0x801DF790, kFadeCounter = 0x801DF798, kFadeLength = 0x801DF79A;
inline constexpr uint32_t kFadeWritePointer = 0x801DA2AC, kFadeActive = 0x801DA2B0, kFadeRunning = 0x801DA2B4,
                          kFadeRestart = 0x801DA2B8, kFadeList = 0x801DEF90;
inline constexpr uint32_t kEffectModelEntries = 0x801DA304, kSinkingScale = 0x801DD230;
inline constexpr uint32_t kMapOffsetX = 0x801DA4F8, kMapOffsetZ = 0x801DA4FC, kMapScale = 0x801DA500;
inline constexpr uint32_t kMappedEntries[3] = {0x801DD16C, 0x801DD178, 0x801DD184};
inline constexpr uint32_t kMappedKinds[3] = {1084, 1084, 1085};
inline constexpr uint32_t kStripBuffers = 0x801DF7A0, kStripSlotBytes = 0x348, kStripVertices = 0x801DA3A0,
                          kStripList = 0x801DA400, kStripScale = 0x801DD234;
inline constexpr uint32_t kCaptureLevel = 0x801DA508, kCaptureList = 0x801DA50C, kCaptureWritePointer = 0x801DA510,
                          kCaptureRunning = 0x801DA514, kCaptureStep = 0x801DD238;
inline constexpr uint32_t kKernelHalfA = 0x80089354, kKernelHalfB = 0x80089356;
inline constexpr uint32_t kSparkleEnable = 0x801DA230;
inline constexpr uint32_t kListCScale = 0x801DD23C, kListCBase = 0x801DD240;
inline constexpr uint32_t kTripleRecords = 0x801E04E0, kTripleRecordBytes = 108;
inline constexpr uint32_t kTrackedFlagsA = 0x801E0550, kTrackedCountA = 0x801DA680;
inline constexpr uint32_t kTrackedFlagsB = 0x801E05D0, kTrackedCountB = 0x801DA698, kTrackedEntriesB = 0x801DA850;
inline constexpr uint32_t kBurstCentre = 0x801E0650, kBurstSpread = 0x801DA6EC, kBurstSize = 0x801DD2CC;
inline constexpr uint32_t kFlameKill = 0x801DA718;
inline constexpr uint32_t kArcSpeed = 0x801DA71C, kArcGravity = 0x801DA720;
inline constexpr uint32_t kSnowRecord = 0x801E04C0;
inline constexpr uint32_t kSpriteList = 0x801D9908, kModelList = 0x801D8FA0, kSnowList = 0x801D8E60;

inline constexpr uint32_t kTileRecord = 0x801D9FD8, kTileCommand = 0x801D9FC8;
inline constexpr uint32_t kEffectModelParams = 0x801DA234, kEffectModelPartTemplate = 0x801DA2F4,
                          kFlameModelEntries = 0x801DA37C;
inline constexpr uint32_t kCaptureBusy = 0x8005CD48, kCaptureTemplate = 0x801DA518;
inline constexpr uint32_t kSparkleEntries = 0x801DA560, kEmberEntries = 0x801DA5A4;
inline constexpr uint32_t kFlipbookEntries = 0x801DA960, kFlameEntries = 0x801DAA60;
inline constexpr uint32_t kSnowFloor = 0x801DD2D0, kSnowDriftX = 0x801DD2D4, kSnowDriftZ = 0x801DD2D8;
inline constexpr uint32_t kBubbleRiseScale = 0x801DD2C8, kBubbleAcceleration = 0x801DD300, kDebrisScale = 0x801DD2F8;
inline constexpr uint32_t kPairActive = 0x801DA614, kPairMode = 0x801DA618;
inline constexpr uint32_t kTripleActive = 0x801DA644, kTripleMode = 0x801DA648;
inline constexpr uint32_t kTripleSecondsScale = 0x801DD2C0;  // f64: microseconds per second of the blend
inline constexpr uint32_t kTripleTimerActor = 3, kTripleTimerId = 0x20F1;

// ---- Scene-125 dissolve -----------------------------------------------------------------
inline constexpr uint32_t kDissolveModelWord = 0x801E14A0, kDissolvePoint = 0x801E14C8, kDissolveState = 0x801DB390;
inline constexpr uint32_t kDissolveListMode21 = 0xC01D9360, kDissolveListOther = 0xC01D93B8;
inline constexpr uint32_t kCastFadeRunning = 0x801DB384, kDissolveFlag = 0x801DB388, kDissolveParts = 0x801DB394,
                          kDissolveCounter = 0x801E14D4, kDissolveSaved = 0x801E14D8;
inline constexpr uint32_t kDetachedScale = 0x801DD530, kShrinkStart = 0x801DD534, kShrinkChange = 0x801DD538;
inline constexpr uint32_t kBobBase = 0x801DB3F4, kBobOffset = 0x801DB3F8, kBobVelocity = 0x801DB3FC,
                          kBobDeceleration = 0x801DB400;
// Velocity and deceleration at the start, after crossing below the base and after crossing above it.
inline constexpr uint32_t kBobStart = 0x801DD53C, kBobBelow = 0x801DD544, kBobAbove = 0x801DD54C;
inline constexpr uint32_t kListedParts = 24;
// ---- Scene-125 assembly -----------------------------------------------------------------
inline constexpr uint32_t kAssemblyFlag = 0x801DBAEC, kAssemblyState = 0x801DBAF0, kAssemblyParts = 0x801DBAF4,
                          kAssemblySegment = 0x801DBB54, kAssemblyModelWord = 0x801E17B0, kAssemblyPoint = 0x801E17D8,
                          kAssemblyLocal = 0x801E17E8, kAssemblyWorld = 0x801E1908, kAssemblyWords = 0x801E1A28,
                          kAssemblyCounter = 0x801E1A88, kAssemblyPoints = 0x801E1A90;
inline constexpr uint32_t kAssemblySegments = 0x801DD5F0, kAssemblyFactor = 0x801DD65C, kWhiteList = 0xC01DA138;
inline constexpr uint32_t kRadiansPerHalfTurn = 0x801DD554;  // f32: 180 degrees in radians
inline constexpr uint32_t kDegenerateCosine = 0x801DD660;    // f32

// ---- User areas -------------------------------------------------------------------------
// Degrees (float) to angle units: trunc(d * 2048 / 90) in the low half.
inline constexpr float kUnitsPerDegreeNum = 2048.0f, kDegreesPerQuarter = 90.0f;

}  // namespace game::script_library::fx
