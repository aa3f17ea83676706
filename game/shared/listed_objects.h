#pragma once
// What the listed objects (doors, lifts and event points of the field) share:
// their fields, their row of the listed-object table, the game state's list and
// passage fields, the routine tables A to F of the game data, the field
// interface routines of code file 9 they call, and the camera request that the
// passage cameras and the engagement make.
#include <array>
#include <cstdint>

#include "game/records/game_state.h"
#include "game/state/object_parts.h"
#include "game/support/routine.h"
#include "game/vram/field_control.h"

namespace game::listed {

// Fields of a listed object.
inline constexpr uint32_t kFlagsWord = 0x2C, kKind = 0x36, kSpawn = 0x38;
inline constexpr uint32_t kEntry = 0x74, kCopy = 0x78, kAngleCopy = 0x84;
inline constexpr uint32_t kRow = 0x90, kFlags = 0x91, kSide = 0x92, kPhase = 0x93, kTypeCounter = 0x94;
inline constexpr uint32_t kSavedEntry = 0x98, kIndex = 0x9C, kTargetArea = 0x9E, kEvent1 = 0xA0, kEvent2 = 0xA2;
inline constexpr uint32_t kOwnPassage = 0xA4, kTargetPassage = 0xA5, kRequiredLevel = 0xA6;
// Flag bits (+0x91).
inline constexpr uint8_t kCloseAfter = 0x01, kSecondEntry = 0x02, kEntrySix = 0x04, kSoundTen = 0x08,
                         kStartRunning = 0x10, kGuarded = 0x20, kIgnoreEngage = 0x40;

// The listed-object table: 20-byte rows.
inline constexpr uint32_t kTable = 0x8018294C, kRowSize = 20;
inline constexpr uint32_t kRowParts = 0x00, kRowType = 0x04, kRowTravel = 0x06, kRowSpeed = 0x08, kRowWidth = 0x0C,
                          kRowEntry = 0x0E, kRowEntry2 = 0x10, kRowSound = 0x12;
// Routine tables A to F (words indexed by the type, or by spawn word +0x10 bits 8-15 for F).
inline constexpr uint32_t kIdleTable = 0x80181FA0, kWaitTable = 0x80182104, kPassTable = 0x80182268,
                          kRunTable = 0x801823CC, kEndTable = 0x80182530, kArrivalTable = 0x80182694;

// The game state's list and passage fields.
inline constexpr uint32_t kListLength = 0x801BBFA8, kList = 0x801BBFAC, kCapacity = 30;
inline constexpr uint32_t kEngaged = 0x801BC025, kEngagedIndex = 0x801BBDA0;
inline constexpr uint32_t kWalkTarget = 0x801BBD88, kReturnEye = 0x801BBF18;
inline constexpr uint32_t kEntryEvent = 0x801BBBF6, kSavedPassage = 0x801BBF96, kSavedSide = 0x801BBF97;
inline constexpr uint32_t kLockA = 0x801BBD72, kLockB = 0x801BBD77;
inline constexpr uint32_t kEventCamera = 0x801BF180, kLiftState = 0x801BC024;
inline constexpr uint32_t kPartColour = 0x801BCB22;
// The passage cameras' record.
inline constexpr uint32_t kViewEye = 0x801BBDD8, kViewLook = 0x801BBDE4, kDuration = 0x801BBDF0;
inline constexpr uint32_t kTargetEye = 0x801BBF24, kTargetLook = 0x801BBF30, kArrivalAnchor = 0x801BBF98;
inline constexpr uint32_t kCameraDone = 0x801BBE9C, kArrivalHeading = 0x801BBC22;

// The field interface of code file 9, by its addresses.
using namespace field_control::vram;

using Vec = std::array<float, 3>;
inline Vec load_vec(uint8_t* rdram, uint32_t a) {
    return {load_f32(rdram, a), load_f32(rdram, a + 4), load_f32(rdram, a + 8)};
}
inline void store_vec(uint8_t* rdram, uint32_t a, const Vec& v) {
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, a + 4 * i, v[i]);
}

// The object's row of the listed-object table.
inline uint32_t row(uint8_t* rdram, uint32_t object) { return kTable + kRowSize * load_u8(rdram, object + kRow); }
inline uint32_t type_of(uint8_t* rdram, uint32_t object) { return load_u16(rdram, row(rdram, object) + kRowType); }
inline bool no_door(uint32_t type) { return type == 0 || type == 34; }

// The spawn record's position (tenths of a unit) as doubles.
struct SpawnPoint {
    double x, y, z;
};
inline SpawnPoint spawn_point(uint8_t* rdram, uint32_t object) {
    const uint32_t s = load_u32(rdram, object + kSpawn);
    return {load_s16(rdram, s + 6) / 10.0, load_s16(rdram, s + 8) / 10.0, load_s16(rdram, s + 0xA) / 10.0};
}

// The compact state record of the object's root part, or 0 (reported).
inline uint32_t root(uint8_t* rdram, uint32_t object, const char* routine) {
    return root_state(rdram, object, routine);
}

// The routine of table `table` at `index` with (object, parts), when there is
// one: the word is read from RDRAM and called through the lookup. False when
// the entry is 0; `result` gets its v0.
inline bool call_table(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t index, uint32_t object,
                       uint32_t parts, uint32_t* result = nullptr) {
    const uint32_t routine = load_u32(rdram, table + 4 * index);
    if (routine == 0) return false;
    const uint32_t v = call(rdram, ctx, routine, object, parts);
    if (result) *result = v;
    return true;
}

// `camera_move_request` with an owner tag and line, the owner, the mode, arg5,
// the eye time and eye, the look-at time and look-at, then 0.0, the field of
// view (35.0 unless given), -1, -1.
uint32_t camera_request(uint8_t* rdram, vuderu_context* ctx, uint32_t tag, uint32_t line, uint32_t owner,
                        uint32_t mode, uint32_t arg5, float eye_time, const Vec& eye, float look_time,
                        const Vec& look, float fov = 35.0f);
// The camera's current eye and look-at (the camera view part's state record).
Vec camera_eye(uint8_t* rdram);
Vec camera_look(uint8_t* rdram);

}  // namespace game::listed
