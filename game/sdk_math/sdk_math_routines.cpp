// The SDK's math routines of the boot segment, one row each.
#include "game/support/routine.h"
#include "game/support/routine_table.h"

namespace game {

#define GAME_ROUTINES(X)                          \
    X(0x80028FF0, mtx_perspective_float)          \
    X(0x80029220, mtx_perspective)                \
    X(0x80029280, float_sin)                      \
    X(0x80029D30, mtx_float_to_fixed)             \
    X(0x80029E30, mtx_identity_float)             \
    X(0x80029EB8, mtx_identity)                   \
    X(0x80029EE8, mtx_fixed_to_float)             \
    X(0x8002A010, mtx_look_at_float)              \
    X(0x8002A2C8, mtx_look_at)                    \
    X(0x8002FC20, float_sqrt)                     \
    X(0x8002FC50, mtx_look_at_hilite_float)       \
    X(0x80030388, mtx_look_at_hilite)             \
    X(0x80031E30, mtx_ortho_float)                \
    X(0x80031F84, mtx_ortho)                      \
    X(0x80032720, float_cos)

GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW)};
}
#undef GAME_ROUTINES

std::span<const RoutineRow> sdk_math_routines() { return kRows; }

}  // namespace game
