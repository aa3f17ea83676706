#pragma once
// The forms of the collision folder's families (rows of collision_routines.def):
// the list type filters, one per list, and the segment query entries, one per
// filter. Their bodies are in type_filters.cpp.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game {

// a0 type byte: v0 = 0 when its surface type (a0 & 0x3F) is in the 0xFF-ended
// byte list at `list`, else 1.
void list_type_filter(uint8_t* rdram, vuderu_context* ctx, uint32_t list);
// Installs `filter` in the type filter word and runs segment_hit_test_core with
// the entry's own arguments (start f12, f14, a2; end a3 and two stack words).
void segment_query_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t filter);
// a0 camera controller: one step of the camera move; `main` once it has ended
// (camera_controllers.cpp).
void camera_blend_step(uint8_t* rdram, vuderu_context* ctx, uint32_t main);
// a0 camera object: its view part from `part_template`, registered as the
// camera, then `main`, or `wait` while a stepped move runs (camera_controllers.cpp).
void camera_object_start(uint8_t* rdram, vuderu_context* ctx, uint32_t part_template, uint32_t main, uint32_t wait);

}  // namespace game
