// The world the camera readout reads: a player root part and a camera view part
// with known values, and the three routines it calls faked with fixed answers.
// Shared by the frame input tests that check the readout's label calls and the
// ones that check the labels' text.
#pragma once

#include <functional>

#include "game/records/game_state.h"
#include "game/vram/collision.h"
#include "tests/game/game_fixture.h"

namespace gametest {

// Plants the readout's inputs; `parent` is the object the readout looks for in
// the first parent class (it needs a part at +0x24 to be on).
inline void plant_camera_readout(RdramImage& mem, const std::function<Fake&(uint32_t)>& fake,
                                 uint32_t parent = 0x80350000) {
    using namespace game;
    const uint32_t root = 0x80351000, view = 0x80352000, ps = 0x80351100, cs = 0x80352100;
    mem.u32(gs::at(gs::parent_class0), parent).u32(parent + 0x24, 0x80353000);
    mem.u32(gs::at(gs::player_root_part), root)
        .u32(root + 0x2C, ps)
        .u32(gs::at(gs::camera_view_part), view)
        .u32(view + 0x2C, cs);
    mem.f32(ps + 4, -3.75f).f32(ps + 8, 12.5f).f32(ps + 0xC, 4.0f);
    mem.u16(ps + 0x10, 0xFFFE).u16(ps + 0x12, 0xF000).u16(ps + 0x14, 7);
    mem.f32(cs + 0x30, 0.0f).f32(cs + 0x34, 100.25f).f32(cs + 0x38, 0.0f);
    mem.f32(cs + 0x3C, 3.0f).f32(cs + 0x40, -0.04f).f32(cs + 0x44, 4.0f);
    mem.f32(cs + 0x48, 0.0015f).f32(cs + 0x4C, -1.0f).f32(cs + 0x50, 0.25f);
    fake(vram::get_camera_angles).does([](uint8_t* r, vuderu_context* c) {
        vuderu::store_u16(r, static_cast<uint32_t>(c->r4), 0x1F00);
        vuderu::store_u16(r, static_cast<uint32_t>(c->r5), 0xFF00);
    });
    fake(vram::func_8011A0F0_10128C0).does([](uint8_t* r, vuderu_context* c) {
        vuderu::store_u16(r, static_cast<uint32_t>(c->r4), 0xFFF0);
    });
    fake(vram::marked_object_digit_pair).returns({0x12345, 0x678});
}

}  // namespace gametest
