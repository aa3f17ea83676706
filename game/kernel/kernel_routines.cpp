// The kernel's routines of the boot segment written so far, one row each.
#include "game/support/routine_table.h"

namespace game {

#define GAME_ROUTINES(X)                              \
    X(0x80001E70, pi_handles_init)                    \
    X(0x80001EA0, sram_handle_init)                   \
    X(0x80001F30, pi_dma)                             \
    X(0x80001FE8, rom_read)                           \
    X(0x80002028, sram_read)                          \
    X(0x80002068, sram_write)                         \
    X(0x800020B0, pads_init)                          \
    X(0x800021B4, pad_read)                           \
    X(0x80002364, pad_set_repeat)                     \
    X(0x800023A8, pad_reset_repeat)                   \
    X(0x800023EC, pads_reset_repeat)                  \
    X(0x8000242C, pad_update_repeat)                  \
    X(0x800024D0, pak_mount_all)                      \
    X(0x8000257C, pak_port_mount)                     \
    X(0x800025C8, pak_port_repair_id)                 \
    X(0x8000260C, pak_port_allocate)                  \
    X(0x80002684, pak_port_delete)                    \
    X(0x800026E4, pak_port_find)                      \
    X(0x80002750, pak_port_file_state)                \
    X(0x80002794, pak_port_file_count)                \
    X(0x800027D8, pak_port_free_bytes)                \
    X(0x8000281C, pak_port_probe_all)                 \
    X(0x80002844, pak_port_read)                      \
    X(0x800028A8, pak_port_write)                     \
    X(0x8000290C, rumble_update)                      \
    X(0x80002A04, rumble_init_all)                    \
    X(0x80002A94, rumble_init)                        \
    X(0x80002B44, rumble_motor_on)                    \
    X(0x80002BAC, rumble_motor_stop)                  \
    X(0x80002BE0, pak_open)                           \
    X(0x80002D00, pak_mount_repair)                   \
    X(0x80002DBC, save_file_find)                     \
    X(0x80002EF0, save_file_create)                   \
    X(0x8000303C, save_file_delete)                   \
    X(0x80003118, pak_free_pages)                     \
    X(0x800031EC, save_file_read)                     \
    X(0x800032E0, save_file_write)                    \
    X(0x800033CC, save_list_entry)                    \
    X(0x80003550, save_list_blank)                    \
    X(0x800035C4, save_list_build)                    \
    X(0x800036D0, unpack_stream)                      \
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

GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW)};
}
#undef GAME_ROUTINES

std::span<const RoutineRow> kernel_routines() { return kRows; }

}  // namespace game
