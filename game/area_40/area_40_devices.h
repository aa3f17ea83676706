/*
 * Holds two constant records of one type, each joining a device's numbers to the addresses of its
 * own six routines, so that code handed a record can serve either device from data alone.
 */
#pragma once
// Code file 17's two exit devices, as its listing gives them.
#include "game/area_40/exit_devices.h"
#include "game/vram/area_40.h"

namespace game::area_40::devices {

// The values are matched by position, so their order must follow the fields of ExitDevice.
inline constexpr ExitDevice exit_door{"exit door", true, 0x9E, 8.0f, 682, 20.0f, 30.0f, 5.0f, 55.0f,
                                      vram::exit_door_wait_enable, vram::exit_door_walk_up, vram::exit_door_action3,
                                      vram::exit_door_face, vram::exit_door_leave, vram::exit_door_idle};
inline constexpr ExitDevice switch_device{"switch device", false, 0xA2, 6.0f, 0, 25.0f, 20.0f, 15.0f, 35.0f,
                                          vram::switch_device_wait_player, vram::switch_device_walk_up,
                                          vram::switch_device_action3, vram::switch_device_face,
                                          vram::switch_device_finish, vram::switch_device_idle};

}  // namespace game::area_40::devices
