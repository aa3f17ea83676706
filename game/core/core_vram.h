#pragma once
// Game addresses of the core services (heap, resource table, angles, flags, images) that game code calls.
#include <cstdint>

namespace game::vram {
inline constexpr uint32_t mem_clear = 0x8001F160;
inline constexpr uint32_t mem_copy = 0x8001F1D4;
inline constexpr uint32_t heap_init = 0x8001F204;
inline constexpr uint32_t heap_alloc = 0x8001F290;
inline constexpr uint32_t heap_alloc_top = 0x8001F364;
inline constexpr uint32_t heap_free = 0x8001F540;
inline constexpr uint32_t heap_relink = 0x8001F498;
inline constexpr uint32_t resource_table_clear = 0x80016DF0;
inline constexpr uint32_t resource_register = 0x80016EAC;
inline constexpr uint32_t resource_count = 0x80016F90;
inline constexpr uint32_t resource_entry_id = 0x80017014;
inline constexpr uint32_t resource_entry_address = 0x8001703C;
inline constexpr uint32_t resource_find = 0x80017064;
inline constexpr uint32_t resource_free = 0x800170C8;
inline constexpr uint32_t resource_remove = 0x800173E4;
inline constexpr uint32_t resource_find_address = 0x800174CC;
inline constexpr uint32_t id_list_contains = 0x80017480;
inline constexpr uint32_t file_reference_add = 0x8001752C;
inline constexpr uint32_t code_buffer_reserve = 0x80016E40;
inline constexpr uint32_t sdk_cache_routine_a = 0x800306C0;
inline constexpr uint32_t sdk_cache_routine_b = 0x80030640;
inline constexpr uint32_t angle_sin = 0x8001EAD0;
inline constexpr uint32_t angle_cos = 0x8001EB64;
inline constexpr uint32_t angle_asin = 0x8001EBF8;
inline constexpr uint32_t angle_acos = 0x8001ED68;
inline constexpr uint32_t angle_atan2 = 0x8001EF38;
inline constexpr uint32_t global_flags_touch = 0x8001F6D0;
inline constexpr uint32_t freeze_active = 0x8001F718;
inline constexpr uint32_t object_is_freezable = 0x8001F76C;
}  // namespace game::vram
