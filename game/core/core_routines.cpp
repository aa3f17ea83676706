// The core services of the boot segment written so far, one row each.
#include "game/support/routine_table.h"

namespace game {

#define GAME_ROUTINES(X)                                  \
    X(0x80015420, pic_read_header)                    \
    X(0x80015488, pic_decode)                         \
    X(0x8001559C, pic_decode_15)                      \
    X(0x80015680, pic_decode_16)                      \
    X(0x80015798, pic_decode_8)                       \
    X(0x800158C0, pic_decode_4)                       \
    X(0x80015A64, pic_read_palette)                   \
    X(0x80015B50, pic_parse_header)                   \
    X(0x80015D9C, pic_decode_runs)                    \
    X(0x80015F14, pic_chain_runs)                     \
    X(0x80016058, pic_decode_points)                  \
    X(0x800161A0, pic_chain_points)                   \
    X(0x800162EC, pic_read_length)                    \
    X(0x80016340, pic_read_colour)                    \
    X(0x800163BC, pic_cache_reset)                    \
    X(0x8001643C, pic_cache_insert)                   \
    X(0x80016500, pic_cache_hit)                      \
    X(0x800165CC, pic_get_pixel_16)                   \
    X(0x80016634, pic_put_pixel_15)                   \
    X(0x800166D4, pic_clear_pixel_16)                 \
    X(0x80016730, pic_put_pixel_16)                   \
    X(0x800167FC, pic_get_pixel_8)                    \
    X(0x80016828, pic_put_pixel_8)                    \
    X(0x800168C8, pic_get_pixel_4)                    \
    X(0x80016950, pic_put_pixel_4)                    \
    X(0x80016A24, pic_parse_hex4)                     \
    X(0x80016A9C, pic_apply_colour_key)               \
    X(0x80016B40, mark_bitmap_set)                    \
    X(0x80016B64, pic_unused_return)                  \
    X(0x80016B6C, mark_bitmap_test)                   \
    X(0x80016BA0, pic_alloc_work)                     \
    X(0x80016CB4, bit_reader_init)                    \
    X(0x80016CE4, bit_read_flag)                      \
    X(0x80016D50, bit_read)                           \
    X(0x80016DF0, resource_table_clear)               \
    X(0x80016E40, code_buffer_reserve)                \
    X(0x80016EAC, resource_register)                  \
    X(0x80016F34, resource_register_sized)            \
    X(0x80016F90, resource_count)                     \
    X(0x80017014, resource_entry_id)                  \
    X(0x8001703C, resource_entry_address)             \
    X(0x80017064, resource_find)                      \
    X(0x800170C8, resource_free)                      \
    X(0x80017120, resource_forget)                    \
    X(0x80017164, resource_free_list)                 \
    X(0x800171D0, resource_free_all_except)           \
    X(0x80017254, resource_free_unlisted)             \
    X(0x800172F4, code_buffer_release)                \
    X(0x80017344, resource_forget_address)            \
    X(0x80017384, resource_set_id)                    \
    X(0x800173B8, resource_set_address)               \
    X(0x800173E4, resource_remove)                    \
    X(0x80017480, id_list_contains)                   \
    X(0x800174CC, resource_find_address)              \
    X(0x8001752C, file_reference_add)                 \
    X(0x80017594, file_reference_retain)              \
    X(0x80017608, file_references_release_all)        \
    X(0x8001769C, file_reference_release)             \
    X(0x800177BC, resource_table_report)              \
    X(0x800177F8, file_reference_count)               \
    X(0x8001EAD0, angle_sin)                          \
    X(0x8001EB64, angle_cos)                          \
    X(0x8001EBF8, angle_asin)                         \
    X(0x8001ED68, angle_acos)                         \
    X(0x8001EF38, angle_atan2)                        \
    X(0x8001F160, mem_clear)                          \
    X(0x8001F1D4, mem_copy)                           \
    X(0x8001F204, heap_init)                          \
    X(0x8001F290, heap_alloc)                         \
    X(0x8001F334, heap_alloc_page_aligned)            \
    X(0x8001F364, heap_alloc_top)                     \
    X(0x8001F400, heap_alloc_top_page_aligned)        \
    X(0x8001F430, heap_alloc_clear)                   \
    X(0x8001F464, heap_alloc_top_clear)               \
    X(0x8001F498, heap_relink)                        \
    X(0x8001F540, heap_free)                          \
    X(0x8001F5D0, resource_find_address_alt)          \
    X(0x8001F630, heap_check)                         \
    X(0x8001F6D0, global_flags_touch)                 \
    X(0x8001F6E4, freeze_set)                         \
    X(0x8001F6FC, freeze_clear)                       \
    X(0x8001F718, freeze_active)                      \
    X(0x8001F740, object_flags_touch)                 \
    X(0x8001F74C, object_set_freezable)               \
    X(0x8001F75C, object_clear_freezable)             \
    X(0x8001F76C, object_is_freezable)                \
    X(0x8001F790, object_mark_actor)                  \
    X(0x8001F7A0, object_unmark_actor)                \
    X(0x8001F7B0, object_is_actor)                    \
    X(0x8001F7D4, object_set_flag2)                   \
    X(0x8001F7E4, object_clear_flag2)                 \
    X(0x8001F7F4, object_has_flag2)

GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW)};
}
#undef GAME_ROUTINES

std::span<const RoutineRow> core_routines() { return kRows; }

}  // namespace game
