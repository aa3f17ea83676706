#pragma once
// The thirteen part kinds: each kind's set-up and draw routine (display-list
// builder code, every one a routine of the boot segment's listing).
#include <cstdint>

#include "game/support/routine.h"
#include "game/vram/dlist.h"

namespace game::kernel {

struct PartKind {
    uint32_t setup;
    uint32_t draw;
    bool compact;  // takes an 80-byte compact record instead of a part state record
};

inline constexpr PartKind kPartKinds[14] = {
    {0, 0, false},
    {vram::view_persp_lookat_setup, vram::view_persp_lookat_draw, false},   // 1 views
    {vram::view_persp_angles_setup, vram::view_persp_angles_draw, false},   // 2
    {vram::view_ortho_lookat_setup, vram::view_ortho_lookat_draw, false},   // 3
    {vram::view_ortho_angles_setup, vram::view_ortho_angles_draw, false},   // 4
    {vram::view_2d_setup, vram::view_2d_draw, false},                       // 5
    {vram::model_part_setup, vram::model_part_draw, false},                 // 6
    {vram::screen_sprite_setup, vram::screen_sprite_draw, false},           // 7
    {vram::rect_part_setup, vram::rect_part_draw, false},                   // 8
    {vram::text_part_setup, vram::text_part_draw, false},                   // 9
    {vram::label_part_setup, vram::label_part_draw, false},                 // 10
    {vram::tile_layer_setup, vram::tile_layer_draw, false},                 // 11
    {vram::model_part_compact_setup, vram::model_part_draw, true},          // 12 (draws as kind 6)
    {vram::part_kind13_setup, vram::image_rect_draw, true},                 // 13
};

inline bool is_part_kind(uint32_t kind) { return kind >= 1 && kind <= 13; }

// Calls the kind's routine with a0 (and a1 for a set-up routine).
void call_kind_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t kind, uint32_t part, uint32_t params);
void call_kind_draw(uint8_t* rdram, vuderu_context* ctx, uint32_t kind, uint32_t part);

}  // namespace game::kernel
