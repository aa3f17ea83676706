// File 20's shared scene steps and its scripted player steps (walk,
// animation and pose members).
#include "game/area_70/room.h"

#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_70 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fc = ::game::field_control::vram;

uint32_t random(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, gv::random_number, n); }
// Keeps the bit pattern instead of converting the number: 1.0f becomes 0x3F800000, where a cast
// would give 1.
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

// Sets the field mode to 1, and switch_wait_player refuses to start unless that mode is 0, so a
// switch cannot begin while control taken here is still held.
void take_control(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, fc::field_submode_set, 2);
    call(rdram, ctx, fc::field_mode_set, 1);
}

void give_control_back(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, fc::player_request_action, 1, 0);
    call(rdram, ctx, field::vram::field_display_flag_set);
}

void fixed_view(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const View& v) {
    area_modules::StagedView s{v.site, v.number, {v.eye[0], v.eye[1], v.eye[2]}, {v.look[0], v.look[1], v.look[2]}};
    s.send = area_modules::StagedView::direct;
    area_modules::staged_view(rdram, ctx, owner, s);
}

void view_behind_player(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t site, uint32_t number,
                        float lift, const char* routine, uint32_t vram) {
    const uint32_t p = am::player_root_state(rdram, routine, vram);
    if (p == 0) return;
    const float px = load_f32(rdram, p + 4), py = load_f32(rdram, p + 8), pz = load_f32(rdram, p + 12);
    // The heading is a signed halfword and is widened with its sign before it goes to the sine and
    // cosine routines.
    const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, p + 0x12)));
    const double s = am::float_result(rdram, ctx, gv::angle_sin, h), k = am::float_result(rdram, ctx, gv::angle_cos, h);
    // The eye lies against the heading: with sine 0 and cosine 1, a player at z = 100 gets an eye
    // at z = 60 and the same x. The sum is done in double and rounded to float once.
    const float ex = static_cast<float>(static_cast<double>(px) - 40.0 * s);
    const float ez = static_cast<float>(static_cast<double>(pz) - 40.0 * k);
    am::camera_request(rdram, ctx, owner, {site, number, 2, 1, 0.0f, {ex, py + 20.0f, ez}, 0.0f, {px, py + lift, pz}, 0.0f, 35.0f, -1, -1});
}

// Follows two pointers, the view part and then its state record. A missing view part counts as a
// missing record, so callers need only test for 0. The size 0x48 reaches to the end of the look-at
// position.
uint32_t camera_state(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t cam = view != 0 ? load_u32(rdram, view + kernel::part::state) : 0;
    return present_or_skip(cam, routine, vram, "the camera view's state record", 0x48) ? cam : 0;
}

// The timed states of an object share this one halfword, so a state that counts from zero relies
// on the state before it to clear the counter.
uint16_t count(uint8_t* rdram, uint32_t object) { return area_modules::count_step(rdram, object, kCounter); }

void one_part(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t priority) {
    am::create_template_part(rdram, ctx, object, priority);
}

void change_area(uint8_t* rdram, vuderu_context* ctx, uint16_t type, uint16_t area, uint32_t fifth) {
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {type, area, 1, 1, fifth});
}

void player_walk(uint8_t* rdram, vuderu_context* ctx, const Walk* row) {
    const uint32_t o = arg0(ctx);
    // Until the player can take a request the step returns with its state unchanged. The request
    // and the change to `next` happen in the same step, so the walk is asked for once.
    if (call(rdram, ctx, fc::player_can_take_request) != 1) return;
    area_modules::player_walk(rdram, ctx,
                         {row->x, row->z, {0.0f}, 0x1100, kWalkAnimation, {row->speed}, 0, row->frames, 6, row->heading});
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

void player_animation(uint8_t* rdram, vuderu_context* ctx, const Animation* row) {
    const uint32_t o = arg0(ctx);
    if (!area_modules::player_free(rdram, ctx)) return;
    area_modules::player_animation(rdram, ctx, {5, 0x1000, row->animation, 3.0f, row->blend});
    // The first sound number decides for both: 0 skips the sounds and also leaves the counter as
    // it was. A row with sounds, such as kBarrierPoseSound, clears it so that the following state
    // can time itself from the sounds.
    if (row->sounds[0] != 0) {
        store_u16(rdram, o + kCounter, 0);
        for (uint16_t id : row->sounds) call(rdram, ctx, gv::sound_play, id);
    }
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

// Works like player_walk, with the same readiness test, but takes its following state directly
// because the animation is fixed and no row is needed.
void player_pose(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fc::player_can_take_request) != 1) return;
    area_modules::player_animation(rdram, ctx, {4, 0x1100, kRaiseAnimation, 2.0f});
    call(rdram, ctx, gv::object_set_state, o, next);
}

}  // namespace game::area_70
