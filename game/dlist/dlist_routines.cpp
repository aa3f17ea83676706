// The display-list builder's routines of the boot segment written so far.
#include "game/support/routine_table.h"

namespace game {

#define GAME_ROUTINES(X)                        \
    X(0x80007750, func_80007750_8350)           \
    X(0x800078AC, func_800078AC_84AC)           \
    X(0x800079B0, func_800079B0_85B0)           \
    X(0x80007B70, func_80007B70_8770)           \
    X(0x8000AFE0, mtx_pos_rot_scale_float)      \
    X(0x8000B1E8, part_local_matrix_float)      \
    X(0x8000B258, mtx_mul_affine_float)         \
    X(0x8000B578, mtx_mul_part_matrix)          \
    X(0x8000B5AC, mtx_store_fixed)              \
    X(0x8000B67C, mtx_load_fixed)               \
    X(0x8000B83C, part_face_camera)             \
    X(0x8000B8F0, part_face_camera_yaw)         \
    X(0x80014990, mtx_rot_zyx_translate_float)  \
    X(0x80014B2C, mtx_rot_zyx_translate)        \
    X(0x80014B88, mtx_rot_xyz_float)            \
    X(0x80014CCC, mtx_rot_zyx_float)            \
    X(0x80014E14, mtx_scale_rows_float)         \
    X(0x80014F10, mtx_scale_columns_float)      \
    X(0x8001500C, mtx_rot_scale_pos_float)      \
    X(0x80015088, mtx_rot_scale_pos_fixed)      \
    X(0x80015110, state_matrix_fixed)

GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW)};
}
#undef GAME_ROUTINES

std::span<const RoutineRow> dlist_routines() { return kRows; }

}  // namespace game
