#pragma once
// The controller calls of the SDK: status, reads and the Rumble Pak motor.
#include <cstdint>

namespace n64os {

int32_t controller_init(uint8_t* rdram, uint32_t queue, uint32_t bit_pattern_out, uint32_t status_array);
int32_t controller_start_read(uint8_t* rdram, uint32_t queue);
int32_t controller_get_read_data(uint8_t* rdram, uint32_t pad_array);
int32_t controller_start_query(uint8_t* rdram, uint32_t queue);
int32_t controller_get_query(uint8_t* rdram, uint32_t status_array);
void controller_set_channels(uint32_t n);
uint32_t controller_count();

// Motor results: 0 success, 1 no accessory, 4 no answering controller,
// 5 motor not initialised, 11 not a Rumble Pak.
int32_t motor_init(uint8_t* rdram, uint32_t queue, uint32_t pfs, int32_t channel);
int32_t motor_set(uint8_t* rdram, uint32_t pfs, bool on);

// The stick of a pad from a direction (nominally -1..1 each way), on the N64
// stick's octagonal gate of about 80 units.
struct StickPosition {
    int8_t x;
    int8_t y;
};
StickPosition map_stick(float x, float y);

}  // namespace n64os
