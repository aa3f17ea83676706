// The ride of areas 20-29 and the arrival scene. The ride carries the player
// out along its object's heading by its row's distance (the main segment's
// ride table), walks the player off and plays an animation, turns the player
// to 0x1000 under a fixed view with a sound and drives back onto its placement
// position, where it sets flag 128. The arrival object shows its model (kind
// 608) and, on flags 124 and 125, holds the player, walks the player up and
// plays an animation, waits for flag 115 and lets the follow camera glide in
// behind the player before handing the field back.
#include <bit>

#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace fv = ::game::field_control::vram;
namespace am = ::game::area_modules;
namespace ride {
constexpr uint32_t kTable = 0x80182950, kRowBytes = 20;
constexpr uint32_t kRow = 0x90, kStep = 0x93, kDone = 0x94;
constexpr uint32_t kResourceRelease = 0x80126EAC;
constexpr uint32_t kChildTemplate = 0x80253954, kChild = 0x8025A2D0;
constexpr uint32_t kModelOut = 0xBA2;  // game-state byte
// The carried model moved `sign` speed steps along its heading (cos on x, -sin on z).
void drive(uint8_t* rdram, vuderu_context* ctx, uint32_t r, float speed, double sign) {
    const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, r + 0x12)));
    const float cs = am::float_result(rdram, ctx, gv::angle_cos, h);
    store_f32(rdram, r + 0x04, static_cast<float>(static_cast<double>(load_f32(rdram, r + 0x04)) +
                                                  sign * (static_cast<double>(cs) * static_cast<double>(speed))));
    const float sn = am::float_result(rdram, ctx, gv::angle_sin, h);
    store_f32(rdram, r + 0x0C, static_cast<float>(static_cast<double>(load_f32(rdram, r + 0x0C)) -
                                                  sign * (static_cast<double>(sn) * static_cast<double>(speed))));
}
// The player turned toward 0x1000 by the fraction.
void turn_player(uint8_t* rdram, vuderu_context* ctx, float fraction) {
    const uint32_t p = am::player_root_state(rdram, "func_8024B758_1131598", vram::func_8024B758_1131598);
    if (p == 0) return;
    const uint32_t h = call(rdram, ctx, field::vram::angle_lerp, load_u16(rdram, p + 0x12), 0x1000,
                            std::bit_cast<uint32_t>(fraction));
    store_u16(rdram, p + 0x12, static_cast<uint16_t>(h));
}
}  // namespace ride

// The ride's step machine: v0 1 while it runs, 0 on the frame the return ends.
void func_8024B758_1131598(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t row = ride::kTable + ride::kRowBytes * load_u8(rdram, o + ride::kRow);
    const float speed = load_f32(rdram, row + 4);
    const uint32_t r = am::module_compact(rdram, o, o + kernel::obj::first_part, 0, "func_8024B758_1131598",
                                          vram::func_8024B758_1131598);
    set_v0(ctx, 1);
    switch (load_u8(rdram, o + ride::kStep)) {
    case 1:
        if (load_f32(rdram, o + ride::kDone) >= static_cast<float>(load_u16(rdram, row)) &&
            call(rdram, ctx, fv::player_can_take_request) == 1) {
            player_walk(rdram, ctx, steps::ride::kWalkOff);
            if (const uint32_t player = load_u32(rdram, gs::at(gs::player_object))) {
                store_u32(rdram, player + 0x2C, load_u32(rdram, player + 0x2C) & ~0x40u);
                store_f32(rdram, player + 0x44, 0.0f);
            }
            store_u8(rdram, o + ride::kStep, 4);
        } else {
            if (r != 0) ride::drive(rdram, ctx, r, speed, 1.0);
            store_f32(rdram, o + ride::kDone, load_f32(rdram, o + ride::kDone) + speed);
        }
        break;
    case 4:
        if (player_free(rdram, ctx)) {
            player_animation(rdram, ctx, steps::ride::kStandUp);
            store_u8(rdram, o + ride::kStep, 2);
            store_f32(rdram, o + ride::kDone, 0.0f);
        }
        break;
    case 2:
        ride::turn_player(rdram, ctx, 0.1f);
        store_f32(rdram, o + ride::kDone, load_f32(rdram, o + ride::kDone) + 1.0f);
        if (load_f32(rdram, o + ride::kDone) >= 30.0f) {
            staged_view(rdram, ctx, o, steps::ride::kView);
            store_u8(rdram, o + ride::kStep, 3);
            store_f32(rdram, o + ride::kDone, 0.0f);
            call(rdram, ctx, gv::sound_play, 290);
        }
        break;
    case 3:
        ride::turn_player(rdram, ctx, 0.07f);
        if (r != 0) ride::drive(rdram, ctx, r, speed, -1.0);
        store_f32(rdram, o + ride::kDone, load_f32(rdram, o + ride::kDone) + speed);
        if (load_f32(rdram, o + ride::kDone) >= static_cast<float>(load_u16(rdram, row + 2))) {
            const uint32_t place = load_u32(rdram, o + 0x38);
            if (r != 0 && place != 0) {
                store_f32(rdram, r + 0x04, static_cast<float>(static_cast<double>(load_s16(rdram, place + 6)) / 10.0));
                store_f32(rdram, r + 0x0C, static_cast<float>(static_cast<double>(load_s16(rdram, place + 10)) / 10.0));
            }
            call(rdram, ctx, gv::event_flag_set, 128);
            set_v0(ctx, 0);
        }
        break;
    default: break;
    }
}

// The arrival: waits for the kind's files; with flag 125 set it has been and
// idles; else its model at (-600.0, 0.0, 0.0), hidden.
void func_8024BC80_1131AC0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, ride::kResourceRelease) == 0) return;
    if (flag_on(rdram, ctx, 125)) return go(rdram, ctx, o, vram::func_8024C2F4_1132134);
    am::template_parts(rdram, ctx, o, 0x80000C00);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::set_part_animation, o, 0, 608, 0);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "func_8024BC80_1131AC0",
                                              vram::func_8024BC80_1131AC0)) {
        store_u32(rdram, c + 0x30, 0x8017AD28);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, 1.0f);
        store_f32(rdram, c + 0x04, -600.0f);
        store_f32(rdram, c + 0x08, 0.0f);
        store_f32(rdram, c + 0x0C, 0.0f);
        store_u16(rdram, c + 0x12, 0);
        store_u8(rdram, load_u32(rdram, am::kGatheredParts) + 0x22, 0);
    }
    store_u16(rdram, o + kSceneCounter, 0);
    store_u8(rdram, gs::at(ride::kModelOut), 1);
    go(rdram, ctx, o, vram::func_8024BDE8_1131C28);
}

// Flag 124: flags 115 and 119 cleared, the child made, the model shown, the
// player stopped, the display flag cleared.
void func_8024BDE8_1131C28(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, 124)) return;
    call(rdram, ctx, gv::event_flag_clear, 115);
    call(rdram, ctx, gv::event_flag_clear, 119);
    store_u32(rdram, ride::kChild, call(rdram, ctx, gv::object_create_child, o, ride::kChildTemplate));
    if (const uint32_t part = am::module_part(rdram, o, am::kGatheredParts, 0, "func_8024BDE8_1131C28",
                                              vram::func_8024BDE8_1131C28))
        store_u8(rdram, part + 0x22, 1);
    stop_player(rdram);
    store_u16(rdram, o + kSceneCounter, 0);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    go(rdram, ctx, o, vram::func_8024BE88_1131CC8);
}

// Counted only on frames with flag 125 set: on the sixth the player is held.
void func_8024BE88_1131CC8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, 125)) return;
    if (count_step(rdram, o) <= 4) return;
    call(rdram, ctx, fv::field_submode_set, 2);
    call(rdram, ctx, fv::field_mode_set, 1);
    go(rdram, ctx, o, vram::func_8024BEF0_1131D30);
}

// The walk, once the player can take it.
void func_8024BEF0_1131D30(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fv::player_can_take_request) != 1) return;
    player_walk(rdram, ctx, steps::ride::kArrivalWalk);
    go(rdram, ctx, o, vram::func_8024BF80_1131DC0);
}

// The animation, once the walk is over.
void func_8024BF80_1131DC0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_free(rdram, ctx)) return;
    player_animation(rdram, ctx, steps::ride::kArrivalPose);
    go(rdram, ctx, o, vram::func_8024BFEC_1131E2C);
}

// Flag 115 (another party's): the follow camera.
void func_8024BFEC_1131E2C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (flag_on(rdram, ctx, 115)) go(rdram, ctx, o, vram::func_8024C028_1131E68);
}

}  // namespace game::area_20
