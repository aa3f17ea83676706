// The SDK routines of the boot segment written so far, one row each.
#include "game/support/routine.h"
#include "game/support/routine_table.h"

namespace game {

namespace {
// The routines that drive the PI, SP and VI hardware directly. Nothing reaches
// them here (the runtime replaces their callers); they are registered so the
// lookup stays complete, and reaching one is reported and ends the process.
// (A body that only ends the process counts as cold for the compiler, which then
// drops the function alignment: it is asked for here.)
template <uint32_t Vram>
[[gnu::aligned(16)]] void hardware_routine(uint8_t*, vuderu_context*) {
    // The address is a template argument because a routine receives just RDRAM and the context,
    // neither of which names the entry that was reached. Each row instantiates its own function,
    // so the one at 0x80029440 reports exactly that address.
    game_fatal("SDK routine 0x%08X drives the PI, SP or VI hardware directly, which is not emulated", Vram);
}
}  // namespace

// The names serve the reader: HARDWARE_ROW drops them, and no function is declared under them. A
// new entry needs its address and a label, with a backslash on every line but the last.
#define HARDWARE_ROUTINES(X)                      \
    X(0x80028DB8, pi_read_domain_timings)         \
    X(0x80029440, sp_raw_dma)                     \
    X(0x80029640, pi_raw_read_io)                 \
    X(0x8002AEA0, pi_device_manager_thread)       \
    X(0x8002B2B0, pi_raw_dma)                     \
    X(0x80030C60, epi_raw_read_io)                \
    X(0x80030E10, epi_raw_dma)                    \
    X(0x80034400, epi_raw_write_io)               \
    X(0x80034640, pi_raw_write_io)                \
    X(0x80034840, vi_manager_thread)
// The address is used twice, as the key of the row and as the template argument, so the message
// cannot disagree with the table. The trailing comma lets the rows follow one another without
// separators.
#define HARDWARE_ROW(vram, name) ::game::RoutineRow{vram, hardware_routine<vram>, 0},

// One list feeds both the declarations and the table rows below, so a routine added here gets
// both. The name must match a function defined in namespace game. Entries are kept in ascending
// address order, and an address must not appear twice here or in HARDWARE_ROUTINES, or two rows
// would claim it.
#define GAME_ROUTINES(X)                          \
    X(0x80026450, pak_free_bytes)                 \
    X(0x800269F0, sp_task_to_physical)            \
    X(0x80026E1C, u64_rem_a)                      \
    X(0x80026EC0, u64_rem_b)                      \
    X(0x800279F0, block_zero)                     \
    X(0x80027A90, rumble_pak_set)                 \
    X(0x80027BF8, rumble_frame_build)             \
    X(0x80027D04, rumble_pak_init)                \
    X(0x80027E60, si_access_create)               \
    X(0x80027EB0, si_access_acquire)              \
    X(0x80027EF4, si_access_release)              \
    X(0x80028090, si_parse_status_replies)        \
    X(0x80028160, si_pack_request)                \
    X(0x800284C0, si_pack_read_request)           \
    X(0x80028590, func_80028590_29190)            \
    X(0x80028598, func_80028598_29198)            \
    X(0x8002868C, func_8002868C_2928C)            \
    X(0x80028798, seq_file_relocate)              \
    X(0x80029580, osEPiLinkHandle)                \
    X(0x800296B0, pak_next_page)                  \
    X(0x80029784, pak_file_read_write)            \
    X(0x80029B00, pak_status_query)               \
    X(0x80029BD0, pak_status_request)             \
    X(0x80029C94, pak_status_decode)              \
    X(0x8002A350, pak_file_allocate)              \
    X(0x8002A684, pak_claim_pages)                \
    X(0x8002A7D0, pak_probe_all)                  \
    X(0x8002A970, pak_probe_request)              \
    X(0x8002AA40, pak_probe_decode)               \
    X(0x8002ADD0, pi_access_queue_create)         \
    X(0x8002AE20, pi_access_get)                  \
    X(0x8002AE64, pi_access_release)              \
    X(0x8002B410, pak_byte_sum)                   \
    X(0x8002B484, pak_id_checksum)                \
    X(0x8002B580, pak_id_rebuild)                 \
    X(0x8002B8D0, pak_id_recover)                 \
    X(0x8002BA34, pak_id_load)                    \
    X(0x8002BBE0, pak_id_verify)                  \
    X(0x8002BCB4, pak_inode_rw)                   \
    X(0x8002EE40, pak_file_find)                  \
    X(0x8002FC30, osAfterPreNMI)                  \
    X(0x80030440, func_80030440_31040)            \
    X(0x8003045C, func_8003045C_3105C)            \
    X(0x800304A0, func_800304A0_310A0)            \
    X(0x800308D0, pak_id_repair)                  \
    X(0x80031070, block_compare)                  \
    X(0x800317D0, block_copy)                     \
    X(0x80031BC0, pak_file_delete)                \
    X(0x80031D98, pak_release_pages)              \
    X(0x80031FF0, accessory84_init)               \
    X(0x80032AB0, pak_file_count)                 \
    X(0x80032D40, pak_select_bank)                \
    X(0x80032DD0, pak_file_state)                 \
    X(0x80032FB0, pak_fs_init)                    \
    X(0x800331B8, pak_ram_check)                  \
    X(0x800332C0, pak_fs_check)                   \
    X(0x800337F8, pak_link_map_build)             \
    X(0x80033AC4, pak_page_refs)                  \
    X(0x80033E10, pak_block_write)                \
    X(0x80034060, pak_block_read)                 \
    X(0x80034290, pak_address_crc)                \
    X(0x80034360, pak_data_crc8)                  \
    X(0x80034A70, __osGetCurrFaultedThread)

// This has to stand outside the unnamed namespace: declared inside it, the names would mean new
// functions local to this file and not the ones defined in the other sources. It also has to come
// before kRows, which uses the names.
GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
// The hardware rows are appended after the game rows, so the table as a whole is not sorted:
// 0x80034A70 is followed by 0x80028DB8. Code that wants a binary search must sort a copy first.
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW) HARDWARE_ROUTINES(HARDWARE_ROW)};
}
#undef HARDWARE_ROW
#undef HARDWARE_ROUTINES
#undef GAME_ROUTINES

// The span takes its length from the array, so added rows need no count to be updated. It points
// at static storage, so a caller may keep it but does not own it.
std::span<const RoutineRow> sdk_routines() { return kRows; }

}  // namespace game
