// The two-wing door of areas 20-29: two wings of kind 0x286 at (50.0, 5.0,
// 444.0). The player within 8.0 of the trigger point takes the field: while
// flag 111 is clear the wings swing open over 91 counted frames under three
// viewpoints, the player walks up and plays its animation, the message, flag
// 111; once it is set, the player is turned to 4096 and pushed back 10.0, the
// same animation and message. The camera then swings back behind the player
// and the trigger is armed again.
#include <array>
#include <bit>

#include "game/area_20/scene_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace fv = ::game::field_control::vram;
namespace am = ::game::area_modules;
namespace door {
constexpr uint32_t kResourceRelease = 0x80126EAC;
constexpr uint32_t kAreaColour = 0x801BCB22;  // game state +0xF32..+0xF35
constexpr uint32_t kCounter = 0x3C, kClosed = 0x9C;
constexpr uint32_t kTriggerZ = 0x802581F4, kWalkFloat = 0x80258218, kFirstView = 0x80258220, kApproach = 0x80258280;
constexpr uint32_t kMessage = 0x80252014;
constexpr uint16_t kKind = 0x286;
constexpr float kX = 50.0f, kY = 5.0f, kZ = 444.0f;

float at(uint8_t* rdram, uint32_t a) { return load_f32(rdram, a); }
// The camera requests of the door, a value in brackets the float at that
// module-data address.
am::CameraRow row(uint32_t site, uint32_t number, uint32_t mode, uint32_t kind, float eye_speed, std::array<float, 3> eye,
                  float look_speed, std::array<float, 3> look) {
    return {site, number, mode, kind, eye_speed, {eye[0], eye[1], eye[2]}, look_speed, {look[0], look[1], look[2]},
            0.0f, 35.0f, -1, -1};
}
am::CameraRow closed_view(uint8_t* r) {
    return row(0x8025808C, 246, 0, 1, 0.0f, {21.0f, at(r, 0x8025820C), at(r, 0x80258210)}, 0.0f,
               {48.5f, 16.5f, at(r, 0x80258214)});
}
am::CameraRow open_view(uint8_t* r) {
    return row(0x80258050, 237, 0, 1, 0.0f, {at(r, 0x802581F8), at(r, 0x802581FC), at(r, 0x80258200)}, 0.0f,
               {at(r, 0x80258204), at(r, 0x80258208), 450.0f});
}
am::CameraRow first_view(uint8_t* r) {
    return row(0x802580C8, 309, 0, 1, 0.0f, {at(r, 0x80258228), 30.0f, at(r, 0x8025822C)}, 0.0f,
               {at(r, 0x80258230), 28.5f, 450.0f});
}
am::CameraRow second_view(uint8_t* r) {
    return row(0x80258104, 315, 0, 2, at(r, 0x80258234), {at(r, 0x80258238), at(r, 0x8025823C), at(r, 0x80258240)},
               at(r, 0x80258244), {at(r, 0x80258248), at(r, 0x8025824C), 450.0f});
}
am::CameraRow message_view(uint8_t* r) {
    return row(0x80258140, 335, 0, 2, at(r, 0x80258250), {at(r, 0x80258254), at(r, 0x80258258), at(r, 0x8025825C)},
               at(r, 0x80258260), {at(r, 0x80258264), at(r, 0x80258268), 450.0f});
}
am::CameraRow after_message_view(uint8_t* r) {
    return row(0x8025817C, 351, 2, 1, 0.0f, {at(r, 0x8025826C), at(r, 0x80258270), at(r, 0x80258274)}, 0.0f,
               {at(r, 0x80258278), at(r, 0x8025827C), 450.0f});
}
// The player's animation 0x01680041 (code 3) with its halfword.
void player_animation(uint8_t* rdram, vuderu_context* ctx, uint16_t h0c) {
    area_20::player_animation(rdram, ctx, {3, 0, 0x01680041, 1.0f, h0c});
}
uint32_t player_state(uint8_t* rdram, const char* name, uint32_t vram) { return am::player_root_state(rdram, name, vram); }
}  // namespace door

// Waits for the kind's files.
void func_802408F0_1126730(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, door::kResourceRelease) != 0)
        call(rdram, ctx, gv::object_set_state, o, vram::func_80240930_1126770);
}

// The two wings: parts of the main segment's template with priority
// 0x80000C00, kind 0x286 entries 0 and 1 at the door's place in the area's
// colour; opened a quarter turn each when flag 111 is set.
void func_80240930_1126770(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::template_parts(rdram, ctx, o, 0x80000C00, 2);
    call(rdram, ctx, gv::object_gather_parts, o);
    uint32_t wings[2] = {};
    for (uint32_t i = 0; i < 2; ++i) {
        call(rdram, ctx, gv::set_part_animation, o, i, door::kKind, i);
        const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, i, "func_80240930_1126770",
                                              vram::func_80240930_1126770);
        wings[i] = c;
        if (c == 0) continue;
        store_u32(rdram, c + 0x24, 0x13);
        store_u32(rdram, c + 0x30, call(rdram, ctx, gv::part_mode_display_list, load_u32(rdram, am::kGatheredParts + 4 * i)));
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, 1.0f);
        store_f32(rdram, c + 0x04, door::kX);
        store_f32(rdram, c + 0x08, door::kY);
        store_f32(rdram, c + 0x0C, door::kZ);
        store_u16(rdram, c + 0x12, 0);
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x4C + k, load_u8(rdram, door::kAreaColour + k));
    }
    if (call(rdram, ctx, gv::event_flag_test, 111) != 0) {
        if (wings[0] != 0) store_u16(rdram, wings[0] + 0x12, 0xF800);
        if (wings[1] != 0) store_u16(rdram, wings[1] + 0x12, 2048);
    }
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240C00_1126A40);
}

// The trigger: the player within 8.0 of (50.0, [z]) takes the field; the
// branch on flag 111.
void func_80240C00_1126A40(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_near(rdram, ctx, door::kX, load_f32(rdram, door::kTriggerZ), 8.0f)) return;
    if (const uint32_t side = load_u32(rdram, gs::at(gs::player_object))) {
        store_f32(rdram, side + 0x40, 0.0f);
        store_f32(rdram, side + 0x48, 0.0f);
    }
    call(rdram, ctx, fv::field_submode_set, 2);
    call(rdram, ctx, fv::field_mode_set, 1);
    if (call(rdram, ctx, gv::event_flag_test, 111) != 0) {
        am::camera_request(rdram, ctx, o, door::open_view(rdram));
        store_u16(rdram, o + door::kCounter, 0);
        return static_cast<void>(call(rdram, ctx, gv::object_set_state, o, vram::func_8024148C_11272CC));
    }
    am::camera_request(rdram, ctx, o, door::closed_view(rdram));
    if (const uint32_t p = door::player_state(rdram, "func_80240C00_1126A40", vram::func_80240C00_1126A40)) {
        ctx->f12.fl = door::kX - load_f32(rdram, p + 4);
        ctx->f14.fl = door::kZ - load_f32(rdram, p + 12);
        store_u16(rdram, p + 0x12, static_cast<uint16_t>(call(rdram, ctx, gv::angle_atan2)));
    }
    store_u16(rdram, o + door::kCounter, 0);
    store_u16(rdram, o + door::kClosed, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240E14_1126C54);
}

// The opening, counted only on frames the player can take a request: the walk
// at 22 and the field event codes from then on, the sound and the wings from
// 15, the two viewpoints, 105 ends it.
void func_80240E14_1126C54(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fv::player_can_take_request) == 0) return;
    const uint16_t c = load_u16(rdram, o + door::kCounter);
    store_u16(rdram, o + door::kCounter, static_cast<uint16_t>(c + 1));
    if (c >= 22) {
        if (c == 22) {
            if (const uint32_t p = door::player_state(rdram, "func_80240E14_1126C54", vram::func_80240E14_1126C54)) {
                const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, p + 0x12)));
                const float s = am::float_result(rdram, ctx, gv::angle_sin, h);
                const float cs = am::float_result(rdram, ctx, gv::angle_cos, h);
                player_walk(rdram, ctx,
                            {{load_f32(rdram, p + 4) - 8.0f * s}, {load_f32(rdram, p + 12) - 8.0f * cs},
                             {0, door::kWalkFloat}, 0x1102, 0x01680003, {1.0f}, 0x1000, 0});
            }
        }
        if (event_code_4(rdram, ctx)) door::player_animation(rdram, ctx, 20);
    }
    if (c < 15) return;
    if (c == 15) call(rdram, ctx, gv::sound_play, 331);
    for (uint32_t i = 0; i < 2; ++i)
        if (const uint32_t w = am::module_compact(rdram, o, am::kGatheredParts, i, "func_80240E14_1126C54",
                                                  vram::func_80240E14_1126C54))
            store_u16(rdram, w + 0x12, static_cast<uint16_t>(load_u16(rdram, w + 0x12) + (i == 0 ? -22 : 22)));
    if (static_cast<double>(c) == load_f64(rdram, door::kFirstView)) am::camera_request(rdram, ctx, o, door::first_view(rdram));
    if (c == 46) am::camera_request(rdram, ctx, o, door::second_view(rdram));
    if (c >= 105) {
        store_u16(rdram, o + door::kCounter, 0);
        call(rdram, ctx, gv::object_set_state, o, vram::func_80241130_1126F70);
    }
}

// The camera travels to the message viewpoint; the message.
void func_80241130_1126F70(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::camera_request(rdram, ctx, o, door::message_view(rdram)) != 0) return;
    call(rdram, ctx, gv::message_start, door::kMessage);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80241214_1127054);
}

// The message closed and no player action pending: the last viewpoint, flag 111.
void func_80241214_1127054(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fv::player_action_get) != 0 || call(rdram, ctx, gv::message_is_idle) == 0) return;
    am::camera_request(rdram, ctx, o, door::after_message_view(rdram));
    call(rdram, ctx, gv::event_flag_set, 111);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802412F8_1127138);
}

// The camera swings back behind the player (40.0 behind, 20.0 up, looking 17.0
// up); there it stays, the player is given back the field and the trigger is
// armed again.
void func_802412F8_1127138(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (camera_behind_player(rdram, ctx, o, 40.0, door::kApproach, "func_802412F8_1127138",
                             vram::func_802412F8_1127138) != 0)
        return;
    camera_hand_back(rdram, ctx, o, 0x802581B8, 369);
    call(rdram, ctx, field_control::vram::player_request_action, 1, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240C00_1126A40);
}

// The door already open: on the first frame the player turned to 4096 and
// pushed back 10.0; from the 22nd the animation and the message.
void func_8024148C_11272CC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + door::kCounter);
    if (c == 0)
        if (const uint32_t p = door::player_state(rdram, "func_8024148C_11272CC", vram::func_8024148C_11272CC)) {
            store_u16(rdram, p + 0x12, 4096);
            store_f32(rdram, p + 12, load_f32(rdram, p + 12) + 10.0f);
        }
    store_u16(rdram, o + door::kCounter, static_cast<uint16_t>(c + 1));
    if (c < 21) return;
    door::player_animation(rdram, ctx, 10);
    call(rdram, ctx, gv::message_start, door::kMessage);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80241214_1127054);
}

}  // namespace game::area_20
