#pragma once
// The script library's records and globals (code file 25's data, big-endian in
// RDRAM): the director's words and cue format, the actor script records and
// commands, the clock, timers, pause and prompt, the hand-over lists and script
// phases, the kind-file and file records, the cast manager's words, request
// slots and part animators, the scene light block and light manager, and the
// scene asset manager. Offsets are as the game sees them. Sections are appended
// as more of the file is written.
#include <cstdint>

namespace game::script_library {

// ---- Director ------------------------------------------------------------------
namespace director {
inline constexpr uint32_t kSceneNumber = 0x801D8CE4;  // 0-27 = scene id - 100
inline constexpr uint32_t kCutNumber = 0x801D8CE8;
inline constexpr uint32_t kRunning = 0x801D8CEC;      // 1 from the first run-state frame on
inline constexpr uint32_t kCueIndex = 0x801D8CF0;     // the next cue of the current cut
inline constexpr uint32_t kEndCutMask = 0x801D8CF4;   // bits 0-8 = actors
inline constexpr uint32_t kLastCut = 0x801D8CF8;
inline constexpr uint32_t kSkipped = 0x801D8CFC;
inline constexpr uint32_t kSkipLatch = 0x801D8D00;
inline constexpr uint32_t kEndCutRoutines = 0x801D8D28;  // nine words, routine per actor or 0
inline constexpr uint32_t kDirectorObject = 0x801D8D60;
inline constexpr uint32_t kDirectorParts = 0x801D8D64;
inline constexpr uint32_t kPhaseStartCommand = 0x801D8D68;  // 12-byte actor command
inline constexpr uint32_t kModeCues = 0x801DE828;           // not 0: timeline cues, 0: script phases
inline constexpr uint32_t kCueLists = 0x801D8C00;            // [scene] -> [cut] -> cue list or 0
inline constexpr uint32_t kExitAreas = 0x801DC930;           // word per scene
inline constexpr uint32_t kExitNumbers = 0x801DCD54;         // word per scene
inline constexpr uint32_t kActorCount = 9;
}  // namespace director

// Timeline cue (24 bytes, consecutive in a cue list).
namespace cue {
inline constexpr uint32_t time_high = 0x00, time_low = 0x04, mask = 0x08, command = 0x0C, kSize = 24;
inline constexpr uint32_t kEndBit = 0x80000000;  // in the low time word: the cut's end cue
}  // namespace cue

// Game state and other code files the director uses.
namespace director_uses {
inline constexpr uint32_t kSkipHalfword = 0x80089354;   // START may skip only while 0
inline constexpr uint32_t kFadeHalfword = 0x80089356;
inline constexpr uint32_t kPad0Held = 0x80089476;       // pad 0's held buttons
inline constexpr uint32_t kPad0Pressed = 0x80089478;    // pad 0's newly pressed buttons
inline constexpr uint16_t kStart = 0x1000;
inline constexpr uint32_t kStateFlagsByte = 0x801BBD4D; // bit 7: skipping not possible
inline constexpr uint32_t kFadeByte = 0x801BBD54;       // not 0 while a screen fade runs
inline constexpr uint32_t kAreaHalf = 0x801BBBF4;
inline constexpr uint32_t kExitNumberHalf = 0x801BBBF6;
inline constexpr uint32_t kExitFlagByte = 0x801BBF3D;
}  // namespace director_uses

// The event-script support's routines (code file 100) the director calls.
namespace support {
inline constexpr uint32_t kInit = 0x8038BC00;
inline constexpr uint32_t kResets[] = {0x8038C8D0, 0x8038CA40, 0x8038D1E0};  // after kInit, in this order
inline constexpr uint32_t kTicks[] = {0x8038BCE0, 0x8038C914, 0x8038CA8C, 0x8038D224};  // each running frame
inline constexpr uint32_t kFadeBegin = 0x8038C97C;
// Readiness tests: init done, ready words a and b, then (after the light and
// asset managers') the actor 6, 7 and 8 drivers'.
inline constexpr uint32_t kReady[] = {0x8038BD3C, 0x8038B8C0, 0x8038BA64, 0x8038C968, 0x8038CAE0, 0x8038D278};
// The driver objects' templates among the scene's base objects.
inline constexpr uint32_t kDriverTemplates[] = {0x8038D81C, 0x8038D878};
}  // namespace support

// ---- Actor script records and commands --------------------------------------------
namespace actor {
inline constexpr uint32_t kRecordTable = 0x801D8D04;  // nine words: record of actor n
inline constexpr uint32_t kRecordSize = 504;
inline constexpr uint32_t index = 0x000, slots = 0x008, command = 0x1E8;
inline constexpr uint32_t kSlots = 20, kSlotSize = 24;
inline constexpr uint32_t slot_actor = 0x00, slot_step = 0x04, slot_saved = 0x08;
inline constexpr uint32_t slot_at(uint32_t slot) { return slots + kSlotSize * slot; }
inline constexpr uint32_t kStepTables = 0x801D8C74;  // [scene] -> [cut] -> [actor] -> list ended by 0
}  // namespace actor

// Actor command (12 bytes): word, argument A (u16 at +4), argument B.
namespace command {
inline constexpr uint32_t word = 0x0, arg_a = 0x4, arg_b = 0x8, kSize = 12;
inline constexpr uint32_t kRun = 0x00010000, kSuspend = 0x00020000, kResume = 0x00030000, kIdle = 0x00040000,
                          kTable = 0x00050000, kForce = 0x80000000;
}  // namespace command

// ---- Clock, timers, pause and prompt ----------------------------------------------
namespace clock {
inline constexpr uint32_t kSceneStart = 0x801D8D80;   // u64 ticks
inline constexpr uint32_t kPausedTotal = 0x801D8D88;  // u64 OS ticks
inline constexpr uint32_t kPaused = 0x801D8D90;
inline constexpr uint32_t kPausePrevious = 0x801D8D94, kPauseCurrent = 0x801D8D98;
inline constexpr uint32_t kPauseMark = 0x801D8DA0;    // u64
inline constexpr uint32_t kFrames = 0x801D8DA8;
inline constexpr uint32_t kTimerScale = 0x801DCED8;   // f64: microseconds per duration unit
inline constexpr uint32_t kPauseTextHeld = 0x801DCE70, kPauseText = 0x801DCE90;
inline constexpr uint32_t kPauseTimeOutUs = 10000000;
}  // namespace clock

namespace prompt {
inline constexpr uint32_t kCount = 0x801D8DD0, kActive = 0x801D8DD4, kPrevious = 0x801D8DD8, kCurrent = 0x801D8DDC,
                          kMark = 0x801D8DE0;  // u64
inline constexpr uint32_t kTextHeld = 0x801DCF20, kText = 0x801DCF3C;
inline constexpr uint32_t kTextSlot = 7, kTextX = 20, kTextY = 40;
inline constexpr uint32_t kTimeOutUs = 200000000;
}  // namespace prompt

// Actor timer: 32 records {actor, id, u64 start ticks}; frame timer: 32 records {actor, id, start frame}.
namespace timers {
inline constexpr uint32_t kActorCount = 0x801DE830, kActor = 0x801DE838, kActorSize = 16;
inline constexpr uint32_t kFrameCount = 0x801DEA38, kFrame = 0x801DEA40, kFrameSize = 12;
inline constexpr uint32_t kRecords = 32;
inline constexpr uint32_t actor = 0x0, id = 0x4, start = 0x8;
}  // namespace timers

// ---- Hand-over: signals, checkpoints, step waits, script phases --------------------
namespace handover {
inline constexpr uint32_t kSignals = 0x801DEBC0;  // nine words
inline constexpr uint32_t kCheckpoints = 0x801DEBF0, kCheckpointSize = 12, kCheckpointCount = 0x801D8DB0;
inline constexpr uint32_t checkpoint_done = 0x8;
inline constexpr uint32_t kStepWaits = 0x801DED70, kStepWaitSize = 16, kStepWaitCount = 0x801D8DC0;
inline constexpr uint32_t wait_actor = 0x0, wait_slot = 0x4, wait_step = 0x8, wait_done = 0xC;
inline constexpr uint32_t kRecords = 32;
inline constexpr uint32_t kPhaseNumber = 0x801DEF70;
inline constexpr uint32_t kPhaseLists = 0x801D8DF0;  // [scene] -> [cut] -> 32-byte records or 0
}  // namespace handover

// Script phase record (32 bytes).
namespace phase {
inline constexpr uint32_t lists = 0x00, kind = 0x04, checkpoints = 0x08, time = 0x10, mask = 0x18, kSize = 32;
inline constexpr int32_t kEnd = -1, kTimed = 0;
}  // namespace phase

// ---- Kind files and resource files ----------------------------------------------
// cast_resource_record (24 bytes) and file record (12 bytes).
namespace cast_resource {
inline constexpr uint32_t id_a = 0x00, id_b = 0x04, address_a = 0x0C, address_b = 0x10, kSize = 24;
}  // namespace cast_resource
namespace file_record {
inline constexpr uint32_t id = 0x0, size = 0x4, address = 0x8, kSize = 12;
}  // namespace file_record

// ---- Cast manager, requests and part animators ----------------------------------
namespace cast {
inline constexpr uint32_t kRoutineTable = 0x801DAAB0;  // actor 4's
inline constexpr uint32_t kStateWord = 0x801DAABC;
inline constexpr uint32_t kResourceCount = 0x801DAAC0, kFileCount = 0x801DAAC4;
inline constexpr uint32_t kUpdatesEnabled = 0x801DAAC8;
inline constexpr uint32_t kTwoStepStates = 0x801DAACC;  // ten words
inline constexpr uint32_t kAnimatorSequences = 0x801DAAF4;  // two words
inline constexpr uint32_t kAnimatorCount = 0x801DAAFC;
inline constexpr uint32_t kManagerObject = 0x801DAB14, kManagerParts = 0x801DAB18;
inline constexpr uint32_t kCommandBuffer = 0x801E0BB0;
inline constexpr uint32_t kResources = 0x801E0A48, kFiles = 0x801E0B38, kRecords = 10;
inline constexpr uint32_t kRequests = 0x801E0660, kRequestWords = 0x801E06D8;
inline constexpr uint32_t kTransitions = 0x801E0700, kTransitionWords = 0x801E0778;
inline constexpr uint32_t kSlots = 10, kRequestSize = 12;
// The main segment's 20 actor slots: slot bytes and 224-byte actor records.
inline constexpr uint32_t kActorSlotBytes = 0x801BEB00, kActorRecords = 0x801BD980;
inline constexpr uint32_t kActorSlots = 20, kActorRecordSize = 224;
}  // namespace cast

// Animation request (12 bytes).
namespace request {
inline constexpr uint32_t id = 0x0, first = 0x4, second = 0x6, third = 0x8;
}  // namespace request

// Part animator (68 bytes; ten records, numbered from 1).
namespace animator {
inline constexpr uint32_t kRecords = 0x801E07A0, kSize = 68, kCount = 10;
inline constexpr uint32_t object = 0x00, pose_entries = 0x04, target = 0x24, sequence = 0x28, variant = 0x2C,
                          active = 0x30, running = 0x34, next = 0x38, pose = 0x3C, frames = 0x40;
// Kind and entry of pose p (0, 1) in variant v (0, 1).
inline constexpr uint32_t kind_of(uint32_t v, uint32_t p) { return 0x04 + 16 * v + 8 * p; }
inline constexpr uint32_t entry_of(uint32_t v, uint32_t p) { return kind_of(v, p) + 4; }
}  // namespace animator

// ---- Scene lights --------------------------------------------------------------
namespace lights {
inline constexpr uint32_t kBlock = 0x801E0BC0, kBlockSize = 88;
inline constexpr uint32_t ambient = 0x00, ambient_copy = 0x04;
inline constexpr uint32_t light_colour(uint32_t i) { return 0x08 + 16 * i; }
inline constexpr uint32_t light_colour_copy(uint32_t i) { return 0x0C + 16 * i; }
inline constexpr uint32_t light_direction(uint32_t i) { return 0x10 + 16 * i; }
inline constexpr uint32_t kLights = 5;
inline constexpr uint32_t kCount = 0x801DAB20;
inline constexpr uint32_t kDisplayList = 0x801DAB28;
inline constexpr uint32_t kCountSlotWord = 0x801DAB80;  // address of the 8-byte light-count command slot
inline constexpr uint32_t kRoutineTable = 0x801DAB88;   // actor 1's
inline constexpr uint32_t kPartTemplate = 0x801DABA8;
inline constexpr uint32_t kManagerObject = 0x801DABB8, kManagerParts = 0x801DABBC;
inline constexpr uint32_t kCountCommands = 0x801DD3B0;  // 8-byte commands by light count
inline constexpr uint32_t kReady = 0x801E0C38;
inline constexpr uint32_t kCommandBuffer = 0x801E0CF8;
inline constexpr uint32_t kFadeScale = 0x801DD3F8;      // f64, ambient fade
inline constexpr uint32_t kAmbientFadeTimer = 0x56D8;   // its actor-1 timer id
// The game state's environment colour bytes the scenes clear.
inline constexpr uint32_t kFogBytes[] = {0x801BCB10, 0x801BCB11, 0x801BCB12, 0x801BCB13, 0x801BCB14,
                                         0x801BCB15, 0x801BCB19, 0x801BCB1A, 0x801BCB1B};
}  // namespace lights

// Light-change record (36 bytes, five at 0x801E0C40).
namespace light_change {
inline constexpr uint32_t kRecords = 0x801E0C40, kSize = 36;
inline constexpr uint32_t active(uint32_t axis) { return 4 * axis; }
inline constexpr uint32_t start(uint32_t axis) { return 0x0C + 8 * axis; }
inline constexpr uint32_t target(uint32_t axis) { return 0x10 + 8 * axis; }
}  // namespace light_change

// ---- Scene asset manager -------------------------------------------------------
namespace assets {
inline constexpr uint32_t kRoutineTable = 0x801DABC0;  // actor 5's
inline constexpr uint32_t kReady = 0x801DABCC;
inline constexpr uint32_t kCount = 0x801DABD0;
inline constexpr uint32_t kWritePointer = 0x801DABE8;
inline constexpr uint32_t kManagerObject = 0x801DAC48, kManagerParts = 0x801DAC4C;
inline constexpr uint32_t kList1 = 0x801E0D10, kList2 = 0x801E0F10, kListSize = 0x200;
inline constexpr uint32_t kFiles = 0x801E1110, kRecords = 10;
inline constexpr uint32_t kCommandBuffer = 0x801E1188;
inline constexpr uint32_t kEndDl = 0xDF000000;  // G_ENDDL, then a 0 word
}  // namespace assets

}  // namespace game::script_library
