// Part frame sequences: a flip-book of frames in a kind's files, each naming its
// data and how long it stays; the stepper points the part's state record at the
// current frame's data.
#include "game/core/kind_table.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
// The sequence fields of a part's state record (full or compact).
constexpr uint32_t kKind = 0x38, kSequence = 0x3A, kFrame = 0x3B, kLeft = 0x3C, kScale = 0x3D, kFlags = 0x3E,
                   kData = 0x40;
constexpr uint16_t kLoopAtEnd = 1, kEnded = 2, kHideAtEnd = 4;
constexpr uint32_t kVisible = 0x22;
constexpr uint32_t kObjectFlags2 = 0x30;
constexpr uint8_t kRestart = 0xFF, kEnd = 0;

uint32_t sequence_state(uint8_t* rdram, uint32_t part) {
    const uint32_t full = load_u32(rdram, part + 0x2C);
    return full != 0 ? full : load_u32(rdram, part + 0x30);
}
uint32_t gathered(uint8_t* rdram, uint32_t index) { return load_u32(rdram, kernel::kGatheredParts + 4 * index); }
void mark_object(uint8_t* rdram, uint32_t object) {
    store_u32(rdram, object + kObjectFlags2, load_u32(rdram, object + kObjectFlags2) | 0x20);
}
}  // namespace

// a0 object, a1 part index into the gathered-part table: one game frame of the
// part's sequence.
void part_frame_sequence_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), index = arg1(ctx) & 0xFF;
    const uint32_t s = sequence_state(rdram, gathered(rdram, index));
    const uint8_t sequence = load_u8(rdram, s + kSequence);
    if (sequence == 0) return;
    const uint8_t left = load_u8(rdram, s + kLeft);
    if (left != 1) {
        store_u8(rdram, s + kLeft, static_cast<uint8_t>(left - 1));
        return;
    }
    store_u8(rdram, s + kLeft, 0);
    store_u8(rdram, s + kFrame, static_cast<uint8_t>(load_u8(rdram, s + kFrame) + 1));

    const uint32_t kind = load_u16(rdram, s + kKind);
    if (kind > 0x1000) {
        call(rdram, ctx, vram::object_gather_parts, object);
        store_u8(rdram, gathered(rdram, index) + kVisible, 0);
        mark_object(rdram, object);
        return;
    }
    const uint32_t list = kinds::entry(rdram, kind, sequence - 1u);
    uint32_t record = list + 8 * load_u8(rdram, s + kFrame);
    uint8_t duration = load_u8(rdram, record + 4);
    const uint16_t flags = load_u16(rdram, s + kFlags);
    if (duration == kRestart || (duration == kEnd && (flags & kLoopAtEnd))) {
        store_u8(rdram, s + kFrame, 0);
        record = list;
        duration = load_u8(rdram, record + 4);
    } else if (duration == kEnd) {
        store_u8(rdram, s + kSequence, 0);
        mark_object(rdram, object);
        store_u16(rdram, s + kFlags, static_cast<uint16_t>(flags | kEnded));
        if (flags & kHideAtEnd) store_u8(rdram, gathered(rdram, index) + kVisible, 0);
        return;
    }

    const float frames = static_cast<float>(load_u8(rdram, s + kScale)) * static_cast<float>(duration);
    const uint8_t t = static_cast<uint8_t>(mips::trunc_w(static_cast<double>(frames) / 10.0));
    store_u8(rdram, s + kLeft, t != 0 ? t : 1);

    const uint32_t segmented = load_u32(rdram, record);
    const uint32_t file = ((segmented >> 24) & 0xF) == kinds::kSegmentFileB ? kinds::file_b(rdram, kind)
                                                                            : kinds::file_a(rdram, kind);
    call(rdram, ctx, vram::resource_find, file);
    const uint32_t base = call(rdram, ctx, vram::resource_address, file);
    store_u32(rdram, s + kData, (segmented + base) & 0xFFFFFF);
}

// a0 object, a1 kind, a2 entry: the entry's physical address into the root
// part's state +0x40.
void set_root_part_entry_pointer(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = load_u32(rdram, load_u32(rdram, arg0(ctx) + 0x24) + 0x2C);
    call(rdram, ctx, vram::kind_entry_address, arg0(ctx), state + kData, arg1(ctx) & 0xFFFF, arg2(ctx));
}

}  // namespace game
