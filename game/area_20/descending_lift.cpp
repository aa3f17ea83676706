// The descending lift of areas 20-29: a platform (part 1) and a piece (part 0)
// of the main segment's part template. On flag 128 and 45 more frames the
// platform goes down, accelerating to -1.0 a frame, braking below -390.0 and
// stopping at -410.0, with the player's root part on it and the camera at its
// height; 15 frames later the change to area 264 is asked once and part 0
// travels 1.5 a frame along its heading from then on.
#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace lift {
constexpr uint32_t kResourceRelease = 0x80126EAC;
constexpr uint32_t kSpeed = 0x44;
constexpr uint32_t kDisplayList = 0xC017AF90;  // 0x8017AF90 with bit 0x40000000
constexpr uint32_t kPieceZ = 0x802593D8;
constexpr uint16_t kNextArea = 264;
constexpr uint32_t kAreaChangeType = 16;
// Part i's look: its animation, the display list, the area's colour, its place.
void dress(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t i, uint16_t kind, uint32_t entry, float x, float y,
           float z) {
    call(rdram, ctx, gv::set_part_animation, o, i, kind, entry);
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, i, "func_8024B090_1130ED0",
                                          vram::func_8024B090_1130ED0);
    if (c == 0) return;
    store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
    store_u32(rdram, c + 0x30, kDisplayList);
    store_f32(rdram, c + 0x04, x);
    store_f32(rdram, c + 0x08, y);
    store_f32(rdram, c + 0x0C, z);
    if (i == 0) store_u16(rdram, c + 0x12, 0x1000);
    am::take_environment_colour(rdram, c);
}
}  // namespace lift

// Waits for the kind's files; the two parts, built on every visit.
void func_8024B090_1130ED0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, lift::kResourceRelease) == 0) return;
    am::template_parts(rdram, ctx, o, 0x80000900, 2);
    call(rdram, ctx, gv::object_gather_parts, o);
    lift::dress(rdram, ctx, o, 0, 666, 0, 100.0f, -410.0f, load_f32(rdram, lift::kPieceZ));
    lift::dress(rdram, ctx, o, 1, 653, 2, 100.0f, -130.0f, 744.0f);
    store_u16(rdram, o + kSceneCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::func_8024B2D8_1131118);
}

// Counts the frames with flag 128 set; on the one reading 45 the descent
// starts from rest with a sound and a rumble.
void func_8024B2D8_1131118(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 128) == 0) return;
    if (count_step(rdram, o) < 45) return;
    store_f32(rdram, o + lift::kSpeed, 0.0f);
    call(rdram, ctx, gv::sound_play, 506);
    call(rdram, ctx, gv::rumble_start, 0, 1, 10);
    call(rdram, ctx, gv::object_set_state, o, vram::func_8024B350_1131190);
}

void lift_descent(uint8_t* rdram, vuderu_context* ctx, const LiftDescent* row) {
    const uint32_t o = arg0(ctx);
    float v = load_f32(rdram, o + lift::kSpeed);
    const double step = load_f64(rdram, row->step_at);
    if (row->braking ? load_f64(rdram, row->limit_at) >= static_cast<double>(v) : static_cast<double>(v) > -1.0) {
        v = static_cast<float>(row->braking ? static_cast<double>(v) + step : static_cast<double>(v) - step);
        store_f32(rdram, o + lift::kSpeed, v);
    }
    const uint32_t p1 = am::module_compact(rdram, o, am::kGatheredParts, 1, row->name, row->vram);
    if (p1 == 0) return;
    const float y = load_f32(rdram, p1 + 0x08) + v;
    store_f32(rdram, p1 + 0x08, y);
    if (y <= row->stop_y) {
        if (row->stop_sound != 0) {
            store_u16(rdram, o + kSceneCounter, 0);
            call(rdram, ctx, gv::sound_play, row->stop_sound);
            call(rdram, ctx, gv::rumble_start, 0, 1, 10);
        }
        call(rdram, ctx, gv::object_set_state, o, row->next);
    }
    if (const uint32_t p = am::player_root_state(rdram, row->name, row->vram)) store_f32(rdram, p + 0x08, y);
    const float h = static_cast<float>(load_f64(rdram, row->height_at) + static_cast<double>(y));
    am::camera_request(rdram, ctx, o,
                       {row->site, row->number, 0, 1, 0.0f, {load_f32(rdram, row->eye_x_at), h, load_f32(rdram, row->eye_z_at)},
                        0.0f, {load_f32(rdram, row->look_x_at), h, load_f32(rdram, row->look_z_at)}, 0.0f, 35.0f, -1, -1});
}

// Stopped: on the frame reading 15 the change to area 264 asked once; from it
// on part 0 travels 1.5 a frame along its heading.
void func_8024B654_1131494(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count_step(rdram, o);
    if (c < 15) return;
    if (c == 15) {
        store_u8(rdram, gs::at(0x3A6), 1);
        store_u16(rdram, gs::at(gs::area_number), lift::kNextArea);
        call_args(rdram, ctx, gv::func_8012FE50_1028620, {lift::kAreaChangeType, lift::kNextArea, 0, 1, 0});
        call(rdram, ctx, gv::sound_play, 290);
        call(rdram, ctx, gv::sound_play, 10);
    }
    const uint32_t p0 = am::module_compact(rdram, o, am::kGatheredParts, 0, "func_8024B654_1131494",
                                           vram::func_8024B654_1131494);
    if (p0 == 0) return;
    const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, p0 + 0x12)));
    const float cs = am::float_result(rdram, ctx, gv::angle_cos, h);
    store_f32(rdram, p0 + 0x04, static_cast<float>(static_cast<double>(load_f32(rdram, p0 + 0x04)) + static_cast<double>(cs) * 1.5));
    const float s = am::float_result(rdram, ctx, gv::angle_sin, h);
    store_f32(rdram, p0 + 0x0C, static_cast<float>(static_cast<double>(load_f32(rdram, p0 + 0x0C)) - static_cast<double>(s) * 1.5));
}

}  // namespace game::area_20
