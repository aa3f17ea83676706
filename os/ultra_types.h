#pragma once
// The game's OS records as the emulation sees them in RDRAM. RDRAM holds each
// big-endian word as a host word, so records made of 32-bit words can be
// viewed in place through these structs; halfwords sit at their address XOR 2.
#include <cstddef>
#include <cstdint>

#include "runtime/os_task.h"

namespace n64os {

inline constexpr uint32_t kRunningQueue = 0xFFFFFFFFu;  // name of the host-side running queue

struct UltraThreadContext;

// OSThread (only the fields the emulation uses).
struct OSThread {
    uint32_t next;        // +0x00 next thread in the queue it stands in
    int32_t priority;     // +0x04
    uint32_t queue;       // +0x08 queue word it was last inserted into
    uint32_t unused_0c;   // +0x0C
    uint16_t unused_10;   // +0x10 (the low half of the word as the host holds it)
    uint16_t state;       // +0x10 as the game reads it (u16 at address XOR 2)
    int32_t id;           // +0x14
    uint32_t unused_18[2];
    UltraThreadContext* context;  // +0x20 host pointer, null once destroyed or returned
    uint32_t sp;          // +0x28 initial stack pointer - 16
};
static_assert(offsetof(OSThread, priority) == 0x04);
static_assert(offsetof(OSThread, queue) == 0x08);
static_assert(offsetof(OSThread, state) == 0x12);  // = 0x10 ^ 2
static_assert(offsetof(OSThread, id) == 0x14);
static_assert(offsetof(OSThread, context) == 0x20);
static_assert(offsetof(OSThread, sp) == 0x28);

inline constexpr uint16_t kThreadStopped = 1;
inline constexpr uint16_t kThreadRunnable = 2;

// OSMesgQueue (24 bytes).
struct OSMesgQueue {
    uint32_t receivers;  // thread queue waiting for a message
    uint32_t senders;    // thread queue waiting for room
    int32_t count;
    int32_t first;
    int32_t capacity;
    uint32_t messages;   // N64 address of `capacity` u32 slots
};
static_assert(sizeof(OSMesgQueue) == 24);

// OSTask: the runtime's record (64 bytes of u32 words), shared so that its
// task runner takes the emulation's task pointers as they are.
using ::OSTask;
inline constexpr uint32_t kGraphicsTask = kOSTaskTypeGraphics;
inline constexpr uint32_t kAudioTask = kOSTaskTypeAudio;

// OSViMode: 0x50 bytes of u32 words.
struct OSViFieldRegs {
    uint32_t origin, y_scale, v_start, v_burst, v_intr;
};
struct OSViMode {
    uint32_t type;
    uint32_t ctrl, width, burst, v_sync, h_sync, leap, h_start, x_scale, v_current;
    OSViFieldRegs field[2];
};
static_assert(sizeof(OSViMode) == 0x50);
static_assert(offsetof(OSViMode, field) == 0x28);

}  // namespace n64os
