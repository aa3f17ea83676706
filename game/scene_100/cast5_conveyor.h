#pragma once
// The five-member cast's cut, actor 3's row of five parts (kind 166) written
// by hand: scrolled along x with wrap until 5.5 s, run as a conveyor (each part
// released 187 units behind the one before, wrapping from a limit to -374)
// until 19.5 s, then run out to the parking x 5120; again from 119.42 s to
// 121.22 s. A part past actor 3's part count is reported once for the step and
// skipped (it counts as parked, so the row still ends).
#include "runtime/vuderu_context.h"

namespace game::scene_100 {

void parts_scroll_step(uint8_t* rdram, vuderu_context* ctx);          // step 2
void parts_conveyor_step(uint8_t* rdram, vuderu_context* ctx);        // step 3
void parts_row_reset_late_step(uint8_t* rdram, vuderu_context* ctx);  // step 4
void parts_conveyor_late_step(uint8_t* rdram, vuderu_context* ctx);   // step 5

}  // namespace game::scene_100
