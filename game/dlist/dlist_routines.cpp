// The display-list builder's routines of the boot segment written so far.
#include "game/support/routine_table.h"

namespace game {

#define GAME_ROUTINES(X)                      \
    X(0x80007750, func_80007750_8350)         \
    X(0x800078AC, func_800078AC_84AC)         \
    X(0x800079B0, func_800079B0_85B0)         \
    X(0x80007B70, func_80007B70_8770)

GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW)};
}
#undef GAME_ROUTINES

std::span<const RoutineRow> dlist_routines() { return kRows; }

}  // namespace game
