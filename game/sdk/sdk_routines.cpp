// The SDK routines of the boot segment written so far, one row each.
#include "game/support/routine_table.h"

namespace game {

#define GAME_ROUTINES(X)                          \
    X(0x800269F0, sp_task_to_physical)            \
    X(0x80026E1C, u64_rem_a)                      \
    X(0x80026EC0, u64_rem_b)                      \
    X(0x800279F0, block_zero)                     \
    X(0x80028590, func_80028590_29190)            \
    X(0x80028598, func_80028598_29198)            \
    X(0x8002868C, func_8002868C_2928C)            \
    X(0x80028798, seq_file_relocate)              \
    X(0x80029580, osEPiLinkHandle)                \
    X(0x8002FC30, osAfterPreNMI)                  \
    X(0x80030440, func_80030440_31040)            \
    X(0x8003045C, func_8003045C_3105C)            \
    X(0x800304A0, func_800304A0_310A0)            \
    X(0x80031070, block_compare)                  \
    X(0x800317D0, block_copy)                     \
    X(0x80034A70, __osGetCurrFaultedThread)

GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW)};
}
#undef GAME_ROUTINES

std::span<const RoutineRow> sdk_routines() { return kRows; }

}  // namespace game
