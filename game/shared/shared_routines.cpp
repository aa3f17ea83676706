// The shared services of the main segment written so far, one row each.
#include "game/main_section.h"
#include "game/support/routine_table.h"

namespace game {

#define GAME_ROUTINES(X)                                   \
    X(0x80151B8C, get_demo_request)                        \
    X(0x80151B98, set_demo_request)                        \
    X(0x80151BD0, set_demo_mode)                           \
    X(0x80151C08, set_demo_variant)                        \
    X(0x80151C34, get_demo_number)                         \
    X(0x80151C40, set_demo_number)

GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW)};
}
#undef GAME_ROUTINES

std::span<const RoutineRow> shared_routines() { return kRows; }

}  // namespace game
