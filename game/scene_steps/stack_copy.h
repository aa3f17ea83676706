#pragma once
// A service argument that is a copy of module data in the step's own frame on
// the emulated stack: `bytes` bytes from `from` (a multiple of 4, at most
// 1,920), copied word by word just before the call, the callee given the
// copy's address in a0.
//
//   call_with_copy(sv::lib::effect_tile_offset_set, stack_copy(0x801EA698, 16))
//
// A record list goes the same way with its count first: a0 the count, a1 the
// copy of count records of `bytes / count` bytes each.
//   call_with_list(sv::lib::spawn_sparkles, 20, stack_copy(0x801E8188, 560))
#include <cstdint>

#include "game/scene_steps/step_forms.h"

namespace game::steps {

inline constexpr uint32_t kMaxStackCopy = 1920;

struct StackCopy {
    uint32_t from = 0;
    uint32_t bytes = 0;
};
constexpr StackCopy stack_copy(uint32_t from, uint32_t bytes) {
    if (bytes == 0 || bytes % 4 != 0 || bytes > kMaxStackCopy) throw "a stack copy is 4 to 1,920 bytes in whole words";
    if (from <= 0x80000000u || from + bytes > 0x80800000u) throw "a stack copy's data lies inside RDRAM";
    return {from, bytes};
}

struct CopyCall {
    static constexpr int role = kAction;
    uint32_t service = 0;
    StackCopy copy{};
    bool counted = false;  // a0 the record count, a1 the copy
    uint32_t count = 0;
};
constexpr CopyCall call_with_copy(uint32_t service, StackCopy copy) { return {service, copy}; }
constexpr CopyCall call_with_list(uint32_t service, uint32_t count, StackCopy copy) {
    if (count == 0 || copy.bytes % count != 0) throw "a record list is whole records";
    return {service, copy, true, count};
}

void act(uint8_t* rdram, vuderu_context* ctx, const CopyCall& a);

}  // namespace game::steps
