// The kernel's routines of the boot segment written so far, one row each.
#include "game/support/routine_table.h"

namespace game {

// Each row pairs a game address with the function that stands for it, and the list is expanded
// twice below, so a declaration and its table row cannot drift apart. Rows run in rising address
// order. Every row but the last ends in a backslash: a row added after part_is_visible needs one
// put on that line first, and a // comment inside the list would swallow the rows that follow it.
// Many of these addresses are repeated by hand in kernel_vram.h for callers, so file_load, for
// example, must be 0x8000469C in both places.
#define GAME_ROUTINES(X)                              \
    X(0x80000400, boot_entry)                         \
    X(0x80000460, sched_init)                         \
    X(0x800006F4, sched_audio_queue)                  \
    X(0x800006FC, sched_gfx_queue)                    \
    X(0x80000704, sched_fb_index)                     \
    X(0x8000070C, sched_stop)                         \
    X(0x80000774, sched_event_thread)                 \
    X(0x80000934, sched_add_client)                   \
    X(0x80000984, sched_remove_client)                \
    X(0x80000A0C, sched_broadcast)                    \
    X(0x80000A5C, sched_audio_thread)                 \
    X(0x80000BF0, sched_gfx_thread)                   \
    X(0x80000DC8, sched_swap_thread)                  \
    X(0x80000EC8, sched_pending_swaps)                \
    X(0x80000ED0, sched_submit)                       \
    X(0x80000F78, sched_hold_swaps)                   \
    X(0x80000F88, debug_print)                        \
    X(0x80000F9C, fault_report)                       \
    X(0x80001010, bit_table_match)                    \
    X(0x80001060, is_high_resolution)                 \
    X(0x8000106C, has_expansion_pak)                  \
    X(0x80001078, boot_main)                          \
    X(0x80001124, idle_thread_main)                   \
    X(0x800011B0, game_thread_main)                   \
    X(0x80001454, main_frame)                         \
    X(0x80001B30, func_80001B30_2730)                 \
    X(0x80001BB0, frame_skipped)                      \
    X(0x80001BC0, frame_tasks_init)                   \
    X(0x80001D5C, frame_close_and_submit)             \
    X(0x80001E70, pi_handles_init)                    \
    X(0x80001EA0, sram_handle_init)                   \
    X(0x80001F30, pi_dma)                             \
    X(0x80001FE8, rom_read)                           \
    X(0x80002028, sram_read)                          \
    X(0x80002068, sram_write)                         \
    X(0x80003824, lz_decompress)                      \
    X(0x80003D3C, lz_next_byte)                       \
    X(0x80003DB4, lz_refill)                          \
    X(0x80003E40, lz_stream_next_byte)                \
    X(0x80003EB8, lz_stream_refill)                   \
    X(0x80003F44, lz_stream_step)                     \
    X(0x80004310, pending_loads_add)                  \
    X(0x8000433C, pending_loads_run)                  \
    X(0x80004484, file_load_reserved)                 \
    X(0x800044BC, file_load_next)                     \
    X(0x800044FC, file_stream_reserved)               \
    X(0x80004560, file_stream_alloc)                  \
    X(0x800045E8, file_load_alloc)                    \
    X(0x80004664, file_load_at)                       \
    X(0x8000469C, file_load)                          \
    X(0x80004838, file_load_streamed)                 \
    X(0x80004ADC, asset_list_load)                    \
    X(0x80004BB0, asset_list_stream)                  \
    X(0x80004D20, asset_load)                         \
    X(0x80004EE8, asset_read)                         \
    X(0x80004F98, asset_rom_range)                    \
    X(0x8000511C, file_rom_start)                     \
    X(0x80005144, file_rom_end)                       \
    X(0x80005170, file_mem_size)                      \
    X(0x800051A4, file_segment)                       \
    X(0x80005204, resource_address)                   \
    X(0x8000522C, resource_resolve)                   \
    X(0x80005270, objects_run)                        \
    X(0x80005444, objects_init)                       \
    X(0x80005624, object_create)                      \
    X(0x80005670, object_create_child)                \
    X(0x80005700, object_destroy)                     \
    X(0x800057DC, object_replace)                     \
    X(0x8000582C, object_find_from)                   \
    X(0x800058B8, object_find)                        \
    X(0x800058DC, object_set_state)                   \
    X(0x800058E4, object_set_routine_a)               \
    X(0x800058EC, object_set_routine_c)               \
    X(0x800058F4, object_set_priority)                \
    X(0x800059B0, object_alloc_sorted)                \
    X(0x80005A04, object_insert_sorted)               \
    X(0x80005ACC, object_free)                        \
    X(0x80005B48, object_unlink)                      \
    X(0x80005B98, object_init_from_template)          \
    X(0x80005BF8, objects_capacity)                   \
    X(0x80005C24, objects_in_use)                     \
    X(0x80005C70, objects_free_count)                 \
    X(0x80005CB0, object_free_list_length)            \
    X(0x80005CDC, part_state_take_compact)            \
    X(0x80005D3C, part_state_take_full)               \
    X(0x80005D9C, part_state_alloc)                   \
    X(0x80005E44, part_create)                        \
    X(0x80005ED8, part_create_at_priority)            \
    X(0x80005F6C, part_create_b)                      \
    X(0x80005F8C, part_create_at_priority_b)          \
    X(0x80005FAC, part_create_child)                  \
    X(0x80006088, part_destroy)                       \
    X(0x80006148, part_replace)                       \
    X(0x80006214, object_gather_parts)                \
    X(0x80006248, part_find_from)                     \
    X(0x800062D4, part_find)                          \
    X(0x800062F8, part_set_priority)                  \
    X(0x80006370, object_attach_part)                 \
    X(0x800063BC, part_alloc_sorted)                  \
    X(0x80006414, part_insert_sorted)                 \
    X(0x800064C4, part_free)                          \
    X(0x8000659C, part_unlink)                        \
    X(0x800065EC, func_800065EC_71EC)                 \
    X(0x8000671C, frame_alloc_64)                     \
    X(0x80006754, frame_alloc_16)                     \
    X(0x80006790, parts_draw)                         \
    X(0x800068C0, parts_draw_subtree)                 \
    X(0x800069A8, part_draw)                          \
    X(0x80006AB4, part_is_visible)

// First pass over the list: a row such as X(0x80001454, main_frame) hands that address and name to
// GAME_DECLARE_ROUTINE. The rows stand side by side with no separator, so the macro has to end
// each declaration itself. This line must stay outside the unnamed namespace, because functions
// declared in there would be private to this file and not the ones defined in frame_loop.cpp or
// file_loading.cpp. It also comes before kRows, whose rows are made from the same names.
GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
// Second pass over the same list, with each row now an array element. GAME_ROUTINE_ROW has to
// bring its own trailing comma, because the list has none between its rows. The array's length is
// counted from the initializer, so no number needs changing when a row is added or taken out.
// Elements keep the order of the list, so the table is sorted by address just as long as the list
// is.
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW)};
}
#undef GAME_ROUTINES

// The span is a view of the whole array, its length taken from the array's type, and no row is
// copied. It stays valid after the return because kRows has static storage. The elements are
// const, so a caller can read rows but not change them. Other files reach the table through this
// function, as kRows itself is hidden in the unnamed namespace.
std::span<const RoutineRow> kernel_routines() { return kRows; }

}  // namespace game
