#pragma once
// The exit door and the switch device of areas 40-49 share one use sequence:
// wait for the player at the front point, walk up, two more actions while
// turning toward the device, then the device's own finish. One set of forms;
// a row per device gives its differences.
#include <cstdint>

#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::area_40 {

struct ExitDevice {
    const char* name;  // in reports
    bool door;
    uint32_t used_flag;  // the user-area halfword naming the used flag
    float radius;        // around the front point, inclusive
    uint16_t camera_turn;
    float distance, eye_height, look_height, fov;
    // The next states: after an unused set-up, after the wait for the player,
    // after the walk, after the second action, after the third; the idle state.
    uint32_t after_setup, walk_up, action3, face, finish, idle;
};

// The part and its look (entry 16 unused, 9 used; the exit door's placed at the
// door, turned half a turn once used); a used device goes idle.
void device_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const ExitDevice* d);
// The player within the radius of the front point: the field taken, the camera
// set onto the device.
void device_wait_player(uint8_t* rdram, vuderu_context* ctx, const ExitDevice* d);
// Once the field takes requests: the walk to the device (action 2).
void device_walk_up(uint8_t* rdram, vuderu_context* ctx, const ExitDevice* d);
// The walk over: the second action (3).
void device_action3(uint8_t* rdram, vuderu_context* ctx, const ExitDevice* d);
// The player turned a tenth of the way toward the device every frame; the
// action over: the third action (4).
void device_face(uint8_t* rdram, vuderu_context* ctx, const ExitDevice* d);

}  // namespace game::area_40
