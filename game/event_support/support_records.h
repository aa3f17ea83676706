#pragma once
// The event-script support module's words (code file 100, data from
// 0x8038D810): its six actor drivers, resource arrays, camera constants,
// camera-shake stack, message and value sequences and moving sound. Each word
// is named here once; the routines of the folder read these names.
#include <cstdint>

namespace game::event_support {

// ---- Actor drivers -----------------------------------------------------------------
// A driver of an event actor: its actor, the function table of its commands
// 0x50000.. (three words), the buffer its current command is copied into, its
// ready flag and its two words (for a driver object: the object and its
// gathered-part table; for a director-run driver: its argument words).
struct DriverWords {
    uint32_t actor, table, buffer, ready, first, second;
};
inline constexpr DriverWords kActor0{0, 0x8038D8E0, 0x8038E0F0, 0x8038D8EC, 0x8038DB50, 0x8038DB54};
inline constexpr DriverWords kActor2{2, 0x8038D810, 0x8038DD80, 0x8038DD60, 0x8038D850, 0x8038D854};
inline constexpr DriverWords kActor3{3, 0x8038D860, 0x8038E060, 0x8038D86C, 0x8038D8CC, 0x8038D8D0};
inline constexpr DriverWords kActor6{6, 0x8038DB60, 0x8038E100, 0x8038DB6C, 0x8038DB70, 0x8038DB74};
inline constexpr DriverWords kActor7{7, 0x8038DB80, 0x8038E118, 0x8038E110, 0x8038DB90, 0x8038DB94};
inline constexpr DriverWords kActor8{8, 0x8038DBF0, 0x8038E190, 0x8038E150, 0x8038DBFC, 0x8038DC00};
inline constexpr uint32_t kCommandBufferSize = 12;

// The driver objects' templates (20 bytes each) and the part templates the scene
// modules create parts of the driver objects from.
inline constexpr uint32_t kActor2Template = 0x8038D81C, kActor3Template = 0x8038D878;
inline constexpr uint32_t kActor2PartTemplate = 0x8038D830;
inline constexpr uint32_t kActor3PartTemplates[] = {0x8038D88C, 0x8038D89C, 0x8038D8AC};

// ---- Resource arrays ---------------------------------------------------------------
namespace resources {
inline constexpr uint32_t kCastCount = 0x8038D870;  // s32: counted records of kCast
inline constexpr uint32_t kFileCount = 0x8038D874;  // s32: counted records of kFiles
inline constexpr uint32_t kCast = 0x8038DD90, kCastSize = 24;   // 20 cast_resource_records
inline constexpr uint32_t kFiles = 0x8038DF70, kFileSize = 12;  // 20 file records
inline constexpr uint32_t kCapacity = 20;
inline constexpr uint32_t kActor2Record = 0x8038DD68;  // actor 2's own cast_resource_record
}  // namespace resources

// ---- Camera ------------------------------------------------------------------------
namespace camera {
inline constexpr uint32_t kRequestWord = 0x8038DCB8;  // a0 of the reset's camera request
inline constexpr uint32_t kInitialFovy = 0x8038DCF0;  // float
// Doubles: microseconds per unit of the timed paths' times.
inline constexpr uint32_t kPathScale = 0x8038DCF8, kFovyOnlyScale = 0x8038DD00, kPathFovyScale = 0x8038DD08;
// Actor timers (actor 0) of the paths.
inline constexpr uint32_t kPathTimer = 8000, kFovyOnlyTimer = 9000, kFramePathTimer = 8444;
}  // namespace camera

// ---- Camera-shake stack ------------------------------------------------------------
namespace shake {
inline constexpr uint32_t kDepth = 0x8038D8F0;     // s32: entries on the stack
inline constexpr uint32_t kStack = 0x8038E070;     // 8 entries of 16 bytes; top = depth - 1
inline constexpr uint32_t kEntries = 8, kEntrySize = 16;
inline constexpr uint32_t pattern = 0x0, frame = 0x4, saved_pattern = 0x8, saved_frame = 0xC;  // entry fields
inline constexpr uint32_t kPatterns = 0x8038DB34;  // pattern addresses, ended by a zero word
inline constexpr uint32_t kScaleOption = 0x8038DB48;
inline constexpr uint32_t kAuxWord = 0x8038DB4C;
// A pattern: 16-byte entries {end word, dx, dy, dz}; end word 1 ends it.
inline constexpr uint32_t kPatternEntrySize = 16;
}  // namespace shake

// ---- Messages ----------------------------------------------------------------------
namespace message {
inline constexpr uint32_t kOpenWord = 0x8038DB8C;  // 1 after support_message_open
}  // namespace message

// ---- Three-step sequences ----------------------------------------------------------
// Each sequence keeps a table of three step routines and its current step (0-2);
// the fields after them are the sequence's own.
struct SequenceWords {
    uint32_t table, step;
};
namespace message_sequence {
inline constexpr SequenceWords kWords{0x8038E128, 0x8038E138};
inline constexpr uint32_t kBusy = 0x8038E134;     // 0x65C816 while armed
inline constexpr uint32_t kDelay = 0x8038E13C;    // float
inline constexpr uint32_t kMessage = 0x8038E140;  // message source address
}  // namespace message_sequence
namespace value_ramp {
inline constexpr SequenceWords kWords{0x8038DB98, 0x8038DBA4};
inline constexpr uint32_t kFramesPerValue = 0x8038DBA8, kValue = 0x8038DBAC, kLast = 0x8038DBB0,
                          kCounter = 0x8038DBB4, kBusy = 0x8038DBB8;  // busy: 0x22222 while armed
}  // namespace value_ramp
namespace value_hold {
inline constexpr SequenceWords kWords{0x8038DBBC, 0x8038DBC8};
inline constexpr uint32_t kCounter = 0x8038DBCC, kLimit = 0x8038DBD0;
}  // namespace value_hold
namespace value_count {
inline constexpr SequenceWords kWords{0x8038DBD4, 0x8038DBE0};
inline constexpr uint32_t kValue = 0x8038DBE4, kLast = 0x8038DBE8, kBusy = 0x8038DBEC;  // busy: 0x22355
}  // namespace value_count

// ---- Sounds ------------------------------------------------------------------------
namespace sound {
inline constexpr uint32_t kVolumeNumerator = 0x8038DD4C;  // float K
inline constexpr uint32_t kPanAmplitude = 0x8038DD50;     // double P
inline constexpr uint32_t kBeatScaleA = 0x8038DD58, kBeatScaleB = 0x8038DD5C;  // floats
// The moving sound's record (52 bytes).
inline constexpr uint32_t kMoving = 0x8038E158;
inline constexpr uint32_t start = 0x00, end = 0x0C, frames = 0x18, id = 0x1C, beat_a = 0x20, beat_b = 0x24,
                          period = 0x28, frame = 0x2C, beat = 0x30;
}  // namespace sound

}  // namespace game::event_support
