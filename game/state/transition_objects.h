#pragma once
// The screen transition objects: the panel (slide) object, the snapshot of the
// last frame and the strips (pieces) it is cut into. Their words in the boot
// segment, their user-area fields and the main segment's data they read.
#include <cstdint>

#include "game/records/game_state.h"
#include "game/support/routine.h"

namespace game::transition {

inline constexpr uint32_t kDisplayHold = 0x80089354;  // u16: 2, no new frame is built and shown
inline constexpr uint32_t kSkipLock = 0x80089356;     // u16: nonzero while a picture fades; blocks scene skips
inline constexpr uint32_t kHoldWait = 0x8005CD48;     // word the hold endings wait to become 0
inline constexpr uint32_t kFadeRunning = gs::at(gs::transition_running);

// Templates and data of the main segment.
inline constexpr uint32_t kPicturePart = 0x80164F40;  // compact picture part
inline constexpr uint32_t kPanelHoldPart = 0x80178C94;
inline constexpr uint32_t kStripHoldPart = 0x80178CA4;
inline constexpr uint32_t kSnapshotFadeStep = 0x8018D760;  // double
inline constexpr uint32_t kGathered = 0x8008DA88;

// User-area fields.
inline constexpr uint32_t kFlags = 0x2C;       // u32, bit 0x20 set by the set-ups
inline constexpr uint32_t kMode = 0x90;        // u8 mode (snapshot, strips) or s16 countdown
inline constexpr uint32_t kCountdown = 0x90;   // s16
inline constexpr uint32_t kStripCount = 0x91;  // u8: strips minus 1
inline constexpr uint32_t kNoReport = 0x92;    // s16 (panel)
inline constexpr uint32_t kLevel = 0x94;       // panel offset s16, snapshot f32, strips s16
inline constexpr uint32_t kStep = 0x96;        // panel step s16, strips frame counter s16
inline constexpr uint32_t kVariant = 0x98;     // panel variant s16
inline constexpr uint32_t kBlock = 0x98;       // u32, display-list block (snapshot, strips)

// Part and compact state record fields.
inline constexpr uint32_t kPartVisible = 0x22, kPartPriority = 0x24, kPartLayers = 0x28, kPartCompact = 0x30;
inline constexpr uint32_t kRecX = 0x04, kRecY = 0x08, kRecZ = 0x0C, kRecAngles = 0x10, kRecHeading = 0x12;
inline constexpr uint32_t kRecScale = 0x18, kRecRenderMode = 0x24, kRecList = 0x28, kRecListWord = 0x30;
inline constexpr uint32_t kRecAlpha = 0x4B;

inline uint32_t compact(uint8_t* rdram, uint32_t part) { return load_u32(rdram, part + kPartCompact); }

// A command of two words at `at`; the address after it.
inline uint32_t emit(uint8_t* rdram, uint32_t at, uint32_t w0, uint32_t w1) {
    store_u32(rdram, at, w0);
    store_u32(rdram, at + 4, w1);
    return at + 8;
}

// The hold ending shared by the hold states: once the boot segment's word is 0,
// the skip lock and the display hold are set, the fade byte released, the object gone.
void hold_then_end(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game::transition
