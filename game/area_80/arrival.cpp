// Code file 21's arrival cut-in: on event flag 416, once the player object
// exists, the field control taken, the camera moved to a fixed view, the
// player put at a fixed spot, a walk and a second player action; then the
// camera asked to stay where it stands, control given back and the field
// display shown.
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_80.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_80 {
namespace gv = ::game::vram;
namespace fc = ::game::field_control::vram;
namespace am = ::game::area_modules;

namespace {
// Plays the arrival as four object states, wait, pose, finish and control return, each setting the
// next and the last ending in idle. The pose step is timed by the count at kFrames, while the two
// after it hold until player_action_get gives 0. The field display is switched off in the first
// step and on again in the last, which also hands control back, so the whole chain has to run
// through before normal play resumes.
constexpr uint32_t kArrivalSite = 0x80256EB8, kReturnSite = 0x80256EF4;
// Six module floats in a row: the eye's x, y and z, the y and z looked at, and the walk's y.
constexpr uint32_t kEye = 0x80256F30, kLookY = 0x80256F3C, kLookZ = 0x80256F40, kWalkY = 0x80256F44;
constexpr uint32_t kFrames = 0x3C, kCutInByte = 0x801BC024;
constexpr uint16_t kArrivalFlag = 416;
// Serves both as the x the camera looks at and as the walk's x, so changing it moves both.
constexpr float kLookX = -231.0f;

void arrival_next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t next) { call(rdram, ctx, gv::object_set_state, o, next); }
}  // namespace

void file21_arrival_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Without the flag the object goes idle at once instead of polling. With it, the flag is
    // cleared only when the player object exists, so the request survives the frames spent waiting
    // for the player.
    if (call(rdram, ctx, gv::event_flag_test, kArrivalFlag) == 0) return arrival_next(rdram, ctx, o, vram::state_idle_80240C74);
    if (load_u32(rdram, gs::at(gs::player_object)) == 0) return;
    call(rdram, ctx, gv::event_flag_clear, kArrivalFlag);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    store_u16(rdram, o + kFrames, 0);
    arrival_next(rdram, ctx, o, vram::file21_arrival_pose);
}

void file21_arrival_pose(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // n is the count before this frame's step. Calls see 0, 1, 2 and so on, so the block below
    // runs on the second call alone and the walk is posted on the 31st, 29 frames after the camera
    // cut.
    const uint16_t n = load_u16(rdram, o + kFrames);
    if (n == 1) {
        const float eye[3] = {load_f32(rdram, kEye), load_f32(rdram, kEye + 4), load_f32(rdram, kEye + 8)};
        am::camera_request(rdram, ctx, o,
                           {kArrivalSite, 153, 0, 1, 0.0f, {eye[0], eye[1], eye[2]}, 0.0f,
                            {kLookX, load_f32(rdram, kLookY), load_f32(rdram, kLookZ)}, 0.0f, 35.0f, -1, -1});
        store_u8(rdram, kCutInByte, 1);
        if (const uint32_t s = am::player_root_state(rdram, "file21_arrival_pose", vram::file21_arrival_pose)) {
            store_f32(rdram, s + am::compact::x, -198.0f);
            store_f32(rdram, s + am::compact::y, -600.0f);
            store_f32(rdram, s + am::compact::z, 478.0f);
            store_u16(rdram, s + am::compact::heading, 7168);
        }
        call(rdram, ctx, fc::field_submode_set, 2);
        call(rdram, ctx, fc::field_mode_set, 1);
    }
    store_u16(rdram, o + kFrames, static_cast<uint16_t>(n + 1));
    if (n < 30) return;
    // The record is filled field by field and posted by the closing request(2), so any further
    // field has to go in front of that call.
    am::ActionRecord walk(rdram, ctx);
    walk.f32(0x00, kLookX).f32(0x04, load_f32(rdram, kWalkY)).f32(0x08, 0.0f).u16(0x0C, 4352).u32(0x10, 0x0168003E);
    walk.f32(0x14, 1.0f).u16(0x18, 0).u16(0x1A, 150).request(2);
    arrival_next(rdram, ctx, o, vram::file21_arrival_finish);
}

void file21_arrival_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Holds the second action back until the walk is over.
    if (call(rdram, ctx, fc::player_action_get) != 0) return;
    am::request_action(rdram, ctx, {5, 4096, 0x0410002C, 4.0f, true, 30});
    store_u16(rdram, o + kFrames, 0);
    store_u8(rdram, kCutInByte, 4);
    arrival_next(rdram, ctx, o, vram::file21_control_return);
}

// Without a camera view part (or its state) the return request is skipped
// and control is given back all the same.
void file21_control_return(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fc::player_action_get) != 0) return;
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t s = view != 0 ? load_u32(rdram, view + 0x2C) : 0;
    if (present_or_skip(s, "file21_control_return", vram::file21_control_return, "the camera view's state", 0x48)) {
        // Eye and look-at point come from the view's current state and go back as the requested
        // view, which is what keeps the camera where it stands; 35.0 is the value the arrival view
        // used too.
        const auto at = [&](uint32_t off) { return load_f32(rdram, s + off); };
        am::camera_request(rdram, ctx, o,
                           {kReturnSite, 212, 2, 1, 0.0f, {at(0x30), at(0x34), at(0x38)}, 0.0f, {at(0x3C), at(0x40), at(0x44)},
                            0.0f, 35.0f, -1, -1});
    }
    call(rdram, ctx, fc::player_request_action, 1, 0);
    call(rdram, ctx, field::vram::field_display_flag_set);
    arrival_next(rdram, ctx, o, vram::state_idle_80240C74);
}

}  // namespace game::area_80
