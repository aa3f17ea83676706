#pragma once
// Game addresses of the display-list builder's matrix routines that game code calls.
#include <cstdint>

namespace game::vram {
inline constexpr uint32_t mtx_pos_rot_scale_float = 0x8000AFE0;
inline constexpr uint32_t part_local_matrix_float = 0x8000B1E8;
inline constexpr uint32_t mtx_mul_affine_float = 0x8000B258;
inline constexpr uint32_t mtx_mul_part_matrix = 0x8000B578;
inline constexpr uint32_t mtx_store_fixed = 0x8000B5AC;
inline constexpr uint32_t mtx_load_fixed = 0x8000B67C;
inline constexpr uint32_t part_face_camera = 0x8000B83C;
inline constexpr uint32_t part_face_camera_yaw = 0x8000B8F0;
inline constexpr uint32_t mtx_rot_zyx_translate_float = 0x80014990;
inline constexpr uint32_t mtx_rot_zyx_translate = 0x80014B2C;
inline constexpr uint32_t mtx_rot_xyz_float = 0x80014B88;
inline constexpr uint32_t mtx_rot_zyx_float = 0x80014CCC;
inline constexpr uint32_t mtx_scale_rows_float = 0x80014E14;
inline constexpr uint32_t mtx_scale_columns_float = 0x80014F10;
inline constexpr uint32_t mtx_rot_scale_pos_float = 0x8001500C;
inline constexpr uint32_t mtx_rot_scale_pos_fixed = 0x80015088;
inline constexpr uint32_t state_matrix_fixed = 0x80015110;
}  // namespace game::vram
