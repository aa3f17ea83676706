#pragma once
// The audio thread's own records and globals, the sample DMA cache's, and the
// driver start-up's: used by the audio thread, the DMA cache and the tick, and
// read by their tests.
#include <cstdint>

#include "game/sdk/sdk_replaced.h"

namespace game::sound::mgr {

// ---- Runtime replacements of SDK routines the audio thread calls ----------
inline constexpr uint32_t osAiSetFrequency = sdk::osAiSetFrequency;
inline constexpr uint32_t osAiSetNextBuffer = sdk::osAiSetNextBuffer;
inline constexpr uint32_t osAiGetLength = sdk::osAiGetLength;
inline constexpr uint32_t osPiStartDma = sdk::osPiStartDma;

// ---- The audio thread ------------------------------------------------------
inline constexpr uint32_t kFrameCounter = 0x80047950;   // u32, advanced once per audio frame
inline constexpr uint32_t kListIndex = 0x80047958;      // u32 0/1: command list built next
inline constexpr uint32_t kAudioTaskQueue = 0x80091BD0;  // u32 the scheduler's audio task queue
inline constexpr uint32_t kCommandLists = 0x80091BD8;   // u32[2]
inline constexpr uint32_t kFrameInfos = 0x80091BE0;     // u32[3] AudioFrameInfo records
inline constexpr uint32_t kThread = 0x80091BF0;         // OSThread
inline constexpr uint32_t kFrameQueue = 0x80091DA0;     // scheduler messages
inline constexpr uint32_t kFrameSlots = 0x80091DB8;
inline constexpr uint32_t kReplyQueue = 0x80091EB8;     // finished audio tasks
inline constexpr uint32_t kReplySlots = 0x80091ED0;
inline constexpr uint32_t kQueueSlots = 64;
inline constexpr uint32_t kSynthGlobals = 0x80091FD0;   // the synthesizer's global record
inline constexpr uint32_t kThreadStackTop = 0x80096020;
inline constexpr uint32_t kThreadId = 3;
inline constexpr uint32_t kMinSamples = 0x8009633C;     // s32
inline constexpr uint32_t kFrameSamples = 0x80096340;   // s32
inline constexpr uint32_t kMaxSamples = 0x80096344;     // s32
inline constexpr uint32_t kListCapacity = 0x80096348;   // s32, in 8-byte commands

// Scheduler message kinds the audio thread reads.
inline constexpr int16_t kMsgRetrace = 1, kMsgStop = 32;

// AudioFrameInfo: a frame's sample buffer and its scheduler task (104 bytes).
namespace info {
inline constexpr uint32_t buffer = 0x00;       // u32 sample buffer, maximum samples x 4 bytes
inline constexpr uint32_t samples = 0x04;      // s16 samples synthesized into it
inline constexpr uint32_t task = 0x08;         // the scheduler task starts here
inline constexpr uint32_t os_task = 0x18;      // its 64-byte OSTask
inline constexpr uint32_t reply_queue = 0x58;  // u32
inline constexpr uint32_t reply_msg = 0x5C;    // u32 = address of +0x60
inline constexpr uint32_t kind = 0x60;         // u16 reply message kind (2)
inline constexpr uint32_t self = 0x64;         // u32 this record
inline constexpr uint32_t size = 104;
}  // namespace info

// The audio task as the port recognises it.
inline constexpr uint32_t kBootMicrocode = 0x800350D0, kBootMicrocodeEnd = 0x800351A0, kMicrocode = 0x80036530,
                          kMicrocodeData = 0x8004D910, kMicrocodeDataSize = 2048;

// ---- The sample DMA cache --------------------------------------------------
inline constexpr uint32_t kDmaState = 0x80096020;  // +0 u8 ready, +4 used list, +8 free list
inline constexpr uint32_t kDmaUsed = kDmaState + 4, kDmaFree = kDmaState + 8;
inline constexpr uint32_t kDmaBuffers = 0x80096030;  // 39 records of 20 bytes
inline constexpr uint32_t kDmaBufferCount = 39;
inline constexpr uint32_t kDmaRecordSize = 20;
inline constexpr uint32_t kDmaBufferBytes = 2560;
inline constexpr uint32_t dma_record(uint32_t i) { return kDmaBuffers + kDmaRecordSize * i; }
namespace dmab {
inline constexpr uint32_t next = 0x00, prev = 0x04, rom = 0x08, last_used = 0x0C, buffer = 0x10;
}
inline constexpr uint32_t kDmaCount = 0x80047954;  // u32 DMAs started this frame
inline constexpr uint32_t kIoMesgs = 0x80096350;   // 64 OSIoMesg of 24 bytes
inline constexpr uint32_t kIoMesgSize = 24;
inline constexpr uint32_t kMaxDmasPerFrame = 64;
inline constexpr uint32_t kDmaQueue = 0x80096950;  // DMA completions
inline constexpr uint32_t kDmaSlots = 0x80096968;
inline constexpr uint32_t kFramesResident = 4;     // a buffer is kept this many frames after its last use

// ---- Driver start-up and tick ------------------------------------------------
inline constexpr uint32_t kPlayer = 0x80096A70;     // the driver's player record
inline constexpr uint32_t kAudioHeap = 0x80096A88;  // the audio heap record
inline constexpr uint32_t kHeapBase = 0x80096AB0;
inline constexpr uint32_t kHeapSize = 0x35000;
inline constexpr uint32_t kBankArea = 0x80191520;   // the six bank files, back to back
inline constexpr uint32_t kBankCount = 6;
inline constexpr uint32_t kBankRomStart = 0x80047960;  // game data: u32[6] each
inline constexpr uint32_t kBankRomEnd = 0x80047978;
inline constexpr uint32_t kBankSampleTables = 0x80047990;
inline constexpr uint32_t kFxParamList = 0x800479C0;
inline constexpr uint32_t kCountdown = 0x800CBAB0;  // u8 start-up countdown
inline constexpr uint8_t kStartupTicks = 8;
inline constexpr uint32_t kTickMicroseconds = 5000;
inline constexpr uint32_t kOutputRate = 44100, kFramesPerField = 1, kCommandCapacity = 4096, kThreadPriority = 12;

}  // namespace game::sound::mgr
