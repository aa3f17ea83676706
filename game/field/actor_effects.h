#pragma once
// What the field's effect objects of kinds 549 and 551 share: a part made from
// the main segment's part template (as it stands, or with another priority)
// and gathered, its compact record drawn with a list of code file 10's data.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::field {

inline constexpr uint32_t kEffectPartTemplate = 0x80164F40;  // 16 bytes; word 1 the priority

// part_create(o, tmpl) and object_gather_parts(o).
void effect_part_add(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t tmpl);
// The same with a copy of the template on the stack whose priority is `priority`.
void effect_part_create(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t priority);
// The compact record `rec`: render word bits 0x300, the display list `list` (data, bit 0x40000000).
void effect_record_mark(uint8_t* rdram, uint32_t rec, uint32_t list);

}  // namespace game::field
