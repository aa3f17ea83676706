#pragma once
// Game addresses of the main segment's start-up states and of the data they use.
#include <cstdint>

namespace game::vram {
inline constexpr uint32_t boot_state_sound_init = 0x80107830;  // func_80107830_1000000
inline constexpr uint32_t boot_state_resources = 0x80107864;   // func_80107864_1000034
inline constexpr uint32_t boot_state_pak_probe = 0x801078A4;   // func_801078A4_1000074
inline constexpr uint32_t boot_state_start_hold = 0x801078E0;  // func_801078E0_10000B0
inline constexpr uint32_t boot_wait_then_replace = 0x80107968; // func_80107968_1000138
inline constexpr uint32_t area_group_screen_start = 0x801079B0;
inline constexpr uint32_t main_objects_reset = 0x80107A50;     // func_80107A50_1000220
inline constexpr uint32_t pak_screen_init = 0x80107AC0;
inline constexpr uint32_t pak_screen_step = 0x80107B60;        // func_80107B60_1000330
inline constexpr uint32_t menu_wait_message_idle = 0x801081F8; // func_801081F8_10009C8
inline constexpr uint32_t pak_screen_exit = 0x80108244;
}  // namespace game::vram

namespace game::startup {
inline constexpr uint32_t kStartHoldCount = 0x801BB600;   // u8
inline constexpr uint32_t kPad0Held = 0x80089476;         // pad record 0 +2
inline constexpr uint32_t kBootResourceList = 0x80162DE4;
inline constexpr uint32_t kStartHeldTemplate = 0x80163504;
inline constexpr uint32_t kResetTemplate = 0x80163518;
inline constexpr uint32_t kFollowingTemplate = 0x80162FC0; // the object after the boot and the pak screen
inline constexpr uint32_t kBootObjectType = 0x30000010;
inline constexpr uint32_t kMainHeap = 0x801BF1A0, kMainHeapSize = 0x1D0660;
// The pak screen's five bytes.
inline constexpr uint32_t kRedraw = 0x801BBAC4, kReread = 0x801BBAC5, kSelected = 0x801BBAC6,
                          kChoice = 0x801BBAC7, kFrames = 0x801BBAC8;
}  // namespace game::startup
