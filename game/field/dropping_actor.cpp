// The dropping actor waits above the ground, facing the player; when the
// player comes below it within its radius it is shown, the talk begins, the
// camera makes a timed move to the player, the actor falls to its ground level
// (measured height plus 3), lands with a sound, finishes its landing animation
// and takes its idle pose while the camera makes a last timed move in front of
// it; then the encounter starts.
#include "game/field/actor_type_steps.h"
#include "game/records/game_state.h"
#include "game/support/report_name.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"

namespace game::field {

using namespace actor_steps;

namespace {
constexpr uint32_t kHeight = 0x92, kGround = 0x94;
constexpr uint32_t kFallingFlag = 0x20;
constexpr uint32_t kLandingVector = 0x80216EDC;  // three words of code file 10's data
constexpr float kTimeOfTheRequest = 4294967296.0f;  // 2^32: the request works the time out

// The height above the ground measured again and the ground level 3 above
// what lies below.
void measure_ground(uint8_t* rdram, vuderu_context* ctx, const Actor& a) {
    const int16_t h = static_cast<int16_t>(call(rdram, ctx, vram::object_height_above_ground, a.object));
    store_u16(rdram, a.object + kHeight, static_cast<uint16_t>(h));
    store_f32(rdram, a.object + kGround, position(rdram, a.root)[1] - static_cast<float>(h) + 3.0f);
}
bool higher_than_150(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    return call(rdram, ctx, vram::object_height_over_150, object) == 1;
}
Vec player_eye(uint8_t* rdram, const Actor& a) {
    const Vec pl = position(rdram, a.player);
    return {pl[0], pl[1] + 20.0f, pl[2]};
}
// Point 1's x and z at 5 above the actor.
Vec look_at_point_1(uint8_t* rdram, vuderu_context* ctx, const Actor& a) {
    const Vec p1 = model_point(rdram, ctx, a, 1);
    return {p1[0], position(rdram, a.root)[1] + 5.0f, p1[2]};
}
}  // namespace

void actor_drop_wait(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_drop_wait));
    if (!a.ok()) return;
    animate(rdram, ctx, a);
    const float radius = static_cast<float>(load_u8(rdram, a.object + kTalkRadius));
    if (call(rdram, ctx, field_control::vram::field_submode_get) != 0 ||
        call(rdram, ctx, vram::player_below_object_near, a.object, f32_bits(radius)) != 1) {
        call(rdram, ctx, ::game::vram::object_face_player, a.object, 64);
        return;
    }
    store_u8(rdram, load_u32(rdram, a.object + 0x24) + 0x22, 1);
    measure_ground(rdram, ctx, a);
    call(rdram, ctx, vram::actor_talk_begin, a.object);
    if (higher_than_150(rdram, ctx, a.object)) call(rdram, ctx, vram::field_parts_vector_apply, a.object);
    set_state(rdram, ctx, a.object, vram::actor_drop_camera);
}

// The timed move to the player; ended, the fall (the parts vector now for an
// actor of 150 or less).
void actor_drop_camera(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_drop_camera));
    if (!a.ok()) return;
    animate(rdram, ctx, a);
    const Vec look = look_at_point_1(rdram, ctx, a);
    if (camera_request(rdram, ctx, a.object,
                       {0x80218B74, 2386, 2, 3.0f, player_eye(rdram, a), kTimeOfTheRequest, look, 3.0f, 35.0f}) != 0)
        return;
    if (!higher_than_150(rdram, ctx, a.object)) call(rdram, ctx, vram::field_parts_vector_apply, a.object);
    store_f32(rdram, a.object + kFallSpeed, 0.0f);
    set_state(rdram, ctx, a.object, vram::actor_drop_fall);
}

// Falls facing the player; below its ground level it lands: solid, the sound,
// y snapped to the level, the landing vector on its parts.
void actor_drop_fall(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_drop_fall));
    if (!a.ok()) return;
    const Vec look = look_at_point_1(rdram, ctx, a);
    camera_request(rdram, ctx, a.object, {0x80218BB0, 2408, 1, 3.0f, player_eye(rdram, a), 3.0f, look, 0.0f, 35.0f});
    store_u32(rdram, a.object + kFlags, load_u32(rdram, a.object + kFlags) | kFallingFlag);
    animate(rdram, ctx, a);
    call(rdram, ctx, vram::object_fall_speed_step, a.object);
    call(rdram, ctx, ::game::vram::object_face_player, a.object, 256);
    const float ground = load_f32(rdram, a.object + kGround);
    if (!(ground > position(rdram, a.root)[1])) return;
    call(rdram, ctx, vram::object_make_solid, a.object);
    play_landing_sound(rdram, ctx);
    store_f32(rdram, a.root + 8, ground);
    call(rdram, ctx, ::game::vram::set_parts_vector_18, a.parts, load_u32(rdram, kLandingVector),
         load_u32(rdram, kLandingVector + 4), load_u32(rdram, kLandingVector + 8));
    restart_blend(rdram, a.object);
    set_state(rdram, ctx, a.object, vram::actor_drop_land);
}

// The landing animation with the camera held at the player, looking where it
// looks; at its end the last move's random offset.
void actor_drop_land(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_drop_land));
    if (!a.ok()) return;
    camera_request(rdram, ctx, a.object,
                   {0x80218BEC, 2438, 1, 3.0f, player_eye(rdram, a), 3.0f,
                    camera_look(rdram, GAME_REPORT_NAME(actor_drop_land)), 0.0f, 35.0f});
    if (animate(rdram, ctx, a) == 0) return;
    draw_camera_offset(rdram, ctx);
    restart_blend(rdram, a.object);
    set_state(rdram, ctx, a.object, vram::actor_drop_finish);
}

// The idle pose facing the player; then the service object and the timed move
// to 22 in front of the actor, every frame, until a frame in which the move has
// ended and the animation reports its end.
void actor_drop_finish(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_drop_finish));
    if (!a.ok()) return;
    call(rdram, ctx, ::game::vram::object_face_player, a.object, 256);
    if (blend_step(rdram, ctx, a, actor_var::idle_anim_template, 10) != 0) return;
    call(rdram, ctx, vram::field_service_object_ensure);
    const Vec eye = front_eye(rdram, ctx, a, 22.0f);
    const Vec p6 = model_point(rdram, ctx, a, 6);
    const uint32_t moving =
        camera_request(rdram, ctx, a.object, {0x80218C28, 2470, 2, 1.0f, eye, 1.0f, p6, 3.0f, 35.0f});
    if (animate(rdram, ctx, a) != 0 && moving == 0) set_state(rdram, ctx, a.object, vram::actor_encounter_start);
}

}  // namespace game::field
