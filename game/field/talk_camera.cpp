// The talk camera of the field actors: a close move to the player's eye height
// looking at the actor's attachment point 6, then a move to a point beside the
// player (a random side, the other one when the view to it is blocked) while
// the actor turns and takes its idle pose; then the encounter starts. And the
// plain pose state other actor states install.
#include "game/field/actor_camera.h"
#include "game/field/field.h"
#include "game/field_control/field_records.h"
#include "game/kernel/object_calls.h"
#include "game/records/game_state.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
constexpr uint32_t kCloseFraction = 0x80218CC0, kSideFraction = 0x80218CC4;  // f32
constexpr uint32_t kPoseAnim = 0x80216EB8;                                    // 12-byte animation reference
constexpr int32_t kSideAngle = 1820;

// model_blend_step(parts, the actor's model, the reference at `anim` by value, frames).
void blend_pose(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t parts, uint32_t anim, uint32_t frames) {
    call_args(rdram, ctx, ::game::vram::model_blend_step,
              {parts, load_u32(rdram, actor + actor_field::slot), load_u32(rdram, anim), load_u32(rdram, anim + 4),
               load_u32(rdram, anim + 8), frames});
}

// The side point: the player's position, y raised by 5.0 (in double), plus v.
Vec beside_player(const Vec& player, const Vec& v) {
    return {player[0] + v[0], static_cast<float>(static_cast<double>(player[1]) + 5.0 + static_cast<double>(v[1])),
            player[2] + v[2]};
}
}  // namespace

Vec model_point(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t parts, uint32_t point) {
    StackFrame frame(ctx, 0x10);
    call(rdram, ctx, ::game::vram::model_point_world_position, frame.addr(), parts,
         load_u32(rdram, actor + actor_field::slot), point);
    return camera::load_vec(rdram, frame.addr());
}

uint32_t ease_camera(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, float tolerance, float fraction,
                     const Vec& eye, const Vec& look, float fov) {
    using camera::bits;
    return call_args(rdram, ctx, vram::camera_ease_toward,
                     {owner, bits(tolerance), bits(fraction), bits(eye[0]), bits(eye[1]), bits(eye[2]), bits(fraction),
                      bits(look[0]), bits(look[1]), bits(look[2]), bits(fraction), bits(fov)});
}

void rotate_yaw(uint8_t* rdram, vuderu_context* ctx, uint32_t v, int32_t yaw) {
    const uint32_t angle = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(yaw)));
    call_args(rdram, ctx, ::game::vram::rotate_point_euler, {0, angle, 0, v, v + 4, v + 8});
}

// a0 actor, a1 part table: eases the camera to the player's eye height looking
// at the actor; once settled, shows a panel and picks the side point.
void actor_talk_camera_close(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx), parts = arg1(ctx);
    const Vec look = model_point(rdram, ctx, actor, parts, 6);
    const uint32_t player = field_control::player_root_record(rdram, "actor_talk_camera_close",
                                                              vram::actor_talk_camera_close);
    if (player == 0) return;
    const Vec p = field_control::record_position(rdram, player);
    const float f = load_f32(rdram, kCloseFraction);
    if (ease_camera(rdram, ctx, actor, 0.8f, f, {p[0], p[1] + 25.0f, p[2]}, look, 30.0f) != 1) return;

    const uint8_t relation = load_u8(rdram, actor + actor_field::relation);
    if (relation == 0)
        call(rdram, ctx, vram::field_service_object_ensure);
    else
        call(rdram, ctx, vram::field_layout_panel_ensure, relation);
    const uint32_t rec = field_control::object_record(rdram, actor, "actor_talk_camera_close",
                                                      vram::actor_talk_camera_close);
    if (rec == 0) return;
    const Vec a = field_control::record_position(rdram, rec);
    using camera::bits;
    constexpr uint32_t offset = actor_var::field_camera_offset;
    call_args(rdram, ctx, vram::vec3_between,
              {offset, bits(p[0]), bits(p[1]), bits(p[2]), bits(a[0]), bits(a[1]), bits(a[2])});
    call(rdram, ctx, ::game::vram::vec3_set_length, offset, bits(8.0f));
    StackFrame frame(ctx, 0x10);
    const uint32_t other = frame.addr();
    camera::store_vec(rdram, other, camera::load_vec(rdram, offset));
    const int32_t s = 2 * static_cast<int32_t>(call(rdram, ctx, ::game::vram::random_number, 2)) - 1;
    rotate_yaw(rdram, ctx, offset, s * kSideAngle);
    camera::store_vec(rdram, offset, beside_player(p, camera::load_vec(rdram, offset)));
    const uint32_t view = field_control::part_record(rdram, load_u32(rdram, gs::at(gs::camera_view_part)),
                                                     "actor_talk_camera_close", vram::actor_talk_camera_close);
    if (view != 0 && camera::segment_query(rdram, ctx, ::game::vram::segment_hit_test,
                                           camera::load_vec(rdram, view + 0x30), camera::load_vec(rdram, offset)) != 0) {
        rotate_yaw(rdram, ctx, other, -s * kSideAngle);
        camera::store_vec(rdram, offset, beside_player(p, camera::load_vec(rdram, other)));
    }
    install_state(rdram, ctx, actor, vram::actor_talk_camera_side);
}

// a0 actor, a1 part table: eases the camera to the side point while the actor
// (unless it was the one looked at from behind, relation 2) turns to the player
// and blends into its idle pose; once settled the encounter starts.
void actor_talk_camera_side(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx), parts = arg1(ctx);
    if (load_u8(rdram, actor + actor_field::relation) != 2) {
        call(rdram, ctx, ::game::vram::object_face_player, actor, 256);
        blend_pose(rdram, ctx, actor, parts, actor_var::idle_anim_template, 20);
    }
    const Vec look = model_point(rdram, ctx, actor, parts, 6);
    const Vec eye = camera::load_vec(rdram, actor_var::field_camera_offset);
    if (ease_camera(rdram, ctx, actor, 0.01f, load_f32(rdram, kSideFraction), eye, look, 50.0f) == 1)
        install_state(rdram, ctx, actor, vram::actor_encounter_start);
}

// a0 actor, a1 part table: blends the pose toward the held pose over 60 frames.
void actor_pose_hold(uint8_t* rdram, vuderu_context* ctx) {
    blend_pose(rdram, ctx, arg0(ctx), arg1(ctx), kPoseAnim, 60);
}

}  // namespace game::field
