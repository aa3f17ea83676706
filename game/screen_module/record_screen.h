#pragma once
// The record screen's split of the play time (1/30 s units).
#include <cstdint>

namespace game::screen_module {

struct PlayTime {
    uint32_t hours, minutes, seconds;
};
// Hours (108000 units, each byte-masked; printed as 99 from 100 on), then
// minutes and seconds from the remainder.
PlayTime play_time_split(uint32_t t);

}  // namespace game::screen_module
