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
    game_fatal("SDK routine 0x%08X drives the PI, SP or VI hardware directly, which is not emulated", Vram);
}
}  // namespace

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
#define HARDWARE_ROW(vram, name) ::game::RoutineRow{vram, hardware_routine<vram>, 0},

#define GAME_ROUTINES(X)                          \
    X(0x800269F0, sp_task_to_physical)            \
    X(0x80026E1C, u64_rem_a)                      \
    X(0x80026EC0, u64_rem_b)                      \
    X(0x800279F0, block_zero)                     \
    X(0x80028090, si_parse_status_replies)        \
    X(0x80028160, si_pack_request)                \
    X(0x800284C0, si_pack_read_request)           \
    X(0x80028590, func_80028590_29190)            \
    X(0x80028598, func_80028598_29198)            \
    X(0x8002868C, func_8002868C_2928C)            \
    X(0x80028798, seq_file_relocate)              \
    X(0x80029580, osEPiLinkHandle)                \
    X(0x8002ADD0, pi_access_queue_create)         \
    X(0x8002AE20, pi_access_get)                  \
    X(0x8002AE64, pi_access_release)              \
    X(0x8002FC30, osAfterPreNMI)                  \
    X(0x80030440, func_80030440_31040)            \
    X(0x8003045C, func_8003045C_3105C)            \
    X(0x800304A0, func_800304A0_310A0)            \
    X(0x80031070, block_compare)                  \
    X(0x800317D0, block_copy)                     \
    X(0x80034A70, __osGetCurrFaultedThread)

GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW) HARDWARE_ROUTINES(HARDWARE_ROW)};
}
#undef HARDWARE_ROW
#undef HARDWARE_ROUTINES
#undef GAME_ROUTINES

std::span<const RoutineRow> sdk_routines() { return kRows; }

}  // namespace game
