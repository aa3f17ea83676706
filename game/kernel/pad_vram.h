#pragma once
// Game addresses of the pad, rumble and pak-save routines of the kernel, and
// the neighbours they call.
#include <cstdint>

namespace game::vram {
inline constexpr uint32_t pads_init = 0x800020B0;
inline constexpr uint32_t pad_read = 0x800021B4;
inline constexpr uint32_t pad_set_repeat = 0x80002364;
inline constexpr uint32_t pad_reset_repeat = 0x800023A8;
inline constexpr uint32_t pads_reset_repeat = 0x800023EC;
inline constexpr uint32_t pad_update_repeat = 0x8000242C;
// Runtime replacements.
inline constexpr uint32_t osSetEventMesg = 0x8002FB60;
inline constexpr uint32_t osContInit = 0x80027F20;
inline constexpr uint32_t osContStartReadData = 0x800283B0;
inline constexpr uint32_t osContGetReadData = 0x80028434;
// Demo drivers of the main segment.
inline constexpr uint32_t get_demo_mode = 0x80151BC4;
inline constexpr uint32_t get_demo_variant = 0x80151BFC;
inline constexpr uint32_t demo_playback_step = 0x80151DA4;
inline constexpr uint32_t demo_frame_counter_step = 0x801521C8;
}  // namespace game::vram

namespace game::pad {
inline constexpr uint32_t kPadRecords = 0x80089474;  // 4 x 32 bytes
}  // namespace game::pad

namespace game::vram {
inline constexpr uint32_t pak_mount_all = 0x800024D0;
inline constexpr uint32_t pak_port_mount = 0x8000257C;
inline constexpr uint32_t pak_port_repair_id = 0x800025C8;
inline constexpr uint32_t pak_port_allocate = 0x8000260C;
inline constexpr uint32_t pak_port_delete = 0x80002684;
inline constexpr uint32_t pak_port_find = 0x800026E4;
inline constexpr uint32_t pak_port_file_state = 0x80002750;
inline constexpr uint32_t pak_port_file_count = 0x80002794;
inline constexpr uint32_t pak_port_free_bytes = 0x800027D8;
inline constexpr uint32_t pak_port_probe_all = 0x8000281C;
inline constexpr uint32_t pak_port_read = 0x80002844;
inline constexpr uint32_t pak_port_write = 0x800028A8;
inline constexpr uint32_t rumble_update = 0x8000290C;
inline constexpr uint32_t rumble_init_all = 0x80002A04;
inline constexpr uint32_t rumble_init = 0x80002A94;
inline constexpr uint32_t rumble_motor_on = 0x80002B44;
inline constexpr uint32_t rumble_motor_stop = 0x80002BAC;
inline constexpr uint32_t pak_open = 0x80002BE0;
inline constexpr uint32_t pak_mount_repair = 0x80002D00;
inline constexpr uint32_t save_file_find = 0x80002DBC;
inline constexpr uint32_t save_file_create = 0x80002EF0;
inline constexpr uint32_t save_file_delete = 0x8000303C;
inline constexpr uint32_t pak_free_pages = 0x80003118;
inline constexpr uint32_t save_file_read = 0x800031EC;
inline constexpr uint32_t save_file_write = 0x800032E0;
inline constexpr uint32_t save_list_entry = 0x800033CC;
inline constexpr uint32_t save_list_blank = 0x80003550;
inline constexpr uint32_t save_list_build = 0x800035C4;
inline constexpr uint32_t unpack_stream = 0x800036D0;
}  // namespace game::vram

namespace game::pad {
inline constexpr uint32_t kSiQueue = 0x8005CE20;
inline constexpr uint32_t kPakRecords = 0x8005CE70;  // 104 bytes per port
inline constexpr uint32_t kRumbleCounters = 0x80037770, kRumblePresent = 0x80037780;
inline constexpr uint32_t kSaveTemplate = 0x80037790, kTextTable = 0x800377B0;
}  // namespace game::pad
