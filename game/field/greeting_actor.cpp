// The greeting actor (mode 0) turns to the player while the camera closes in;
// the about-face actor (mode 1 and the modes other than 0 and 2) turns half a
// turn on the spot, unless it faces the player already, while the camera makes
// a timed move to the player. Both go on with the greeting pose and the last
// camera move in front of the actor (a form shared with the hopping actor),
// and end in the encounter start.
#include "game/field/actor_type_forms.h"
#include "game/field/actor_type_steps.h"
#include "game/records/game_state.h"
#include "game/support/report_name.h"
#include "game/vram/field.h"
#include "game/vram/state.h"

namespace game::field {

using namespace actor_steps;

namespace {
constexpr uint32_t kCameraFraction = 0x80218D18, kPoseLookFraction = 0x80218D1C, kPoseFovFraction = 0x80218D20;
constexpr uint32_t kAboutFaceSide = 0x90, kAboutFaceFacing = 0x91, kAboutFaceLeft = 0x92, kAboutFaceStep = 0x98;
constexpr uint8_t kHalfTurnSteps = 16;
constexpr uint16_t kGreetSoundFrame = 34;
}  // namespace

void actor_wait_for_talk(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t object = arg0(ctx);
    if (!player_in_talk_reach(rdram, ctx, object)) return;
    call(rdram, ctx, vram::actor_talk_begin, object);
    set_state(rdram, ctx, object, next);
}

void actor_greet_camera(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_greet_camera));
    if (!a.ok()) return;
    const Vec p6 = model_point(rdram, ctx, a, 6);
    call(rdram, ctx, ::game::vram::object_face_player, a.object, 256);
    const Vec pl = position(rdram, a.player);
    const float f = load_f32(rdram, kCameraFraction);
    if (camera_ease(rdram, ctx, a.object, {1.0f, f, {pl[0], pl[1] + 25.0f, pl[2]}, f, p6, f, 35.0f}) == 1)
        set_state(rdram, ctx, a.object, vram::actor_greet_pose);
}

// Talk begun: the turn side and whether it faces the player already; 16 steps
// of 256 units when it does not.
void actor_about_face_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (!player_in_talk_reach(rdram, ctx, object)) return;
    call(rdram, ctx, vram::actor_talk_begin, object);
    store_u8(rdram, object + kAboutFaceSide, static_cast<uint8_t>(call(rdram, ctx, vram::player_on_turn_side, object)));
    const uint8_t facing = static_cast<uint8_t>(call(rdram, ctx, vram::object_faces_player, object, 10));
    if (facing != 0) {
        store_u8(rdram, object + kAboutFaceFacing, facing);
        store_u8(rdram, object + kAboutFaceLeft, 0);
    } else {
        store_u8(rdram, object + kAboutFaceFacing, 0);
        store_u8(rdram, object + kAboutFaceLeft, kHalfTurnSteps);
        store_u16(rdram, object + kAboutFaceStep, 4096 / kHalfTurnSteps);
    }
    set_state(rdram, ctx, object, vram::actor_about_face_turn);
}

// A step of the half turn and the timed camera move; both over, the pose.
void actor_about_face_turn(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_about_face_turn));
    if (!a.ok()) return;
    const Vec p6 = model_point(rdram, ctx, a, 6);
    const uint8_t left = load_u8(rdram, a.object + kAboutFaceLeft);
    if (load_u8(rdram, a.object + kAboutFaceFacing) == 0 && left != 0) {
        store_u8(rdram, a.object + kAboutFaceLeft, static_cast<uint8_t>(left - 1));
        const uint16_t h = load_u16(rdram, a.root + 0x12), step = load_u16(rdram, a.object + kAboutFaceStep);
        store_u16(rdram, a.root + 0x12,
                  static_cast<uint16_t>(load_u8(rdram, a.object + kAboutFaceSide) != 0 ? h - step : h + step));
    }
    const Vec pl = position(rdram, a.player);
    const uint32_t moving = camera_request(
        rdram, ctx, a.object, {0x80218AC0, 2134, 2, 3.0f, {pl[0], pl[1] + 20.0f, pl[2]}, 3.0f, p6, 0.0f, 35.0f});
    if (moving == 0 && load_u8(rdram, a.object + kAboutFaceLeft) == 0)
        set_state(rdram, ctx, a.object, vram::actor_greet_pose);
}

// The greeting animation with the camera easing to the player (its result not
// used); at its end the last move's random offset.
void actor_greet_pose(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_greet_pose));
    if (!a.ok()) return;
    const Vec p6 = model_point(rdram, ctx, a, 6);
    call(rdram, ctx, vram::object_make_solid, a.object);
    const Vec pl = position(rdram, a.player);
    camera_ease(rdram, ctx, a.object,
                {0.01f, 0.1f, {pl[0], pl[1] + 23.0f, pl[2]}, load_f32(rdram, kPoseLookFraction), p6,
                 load_f32(rdram, kPoseFovFraction), 35.0f});
    if (load_u16(rdram, a.object + kFrame) == kGreetSoundFrame) play_landing_sound(rdram, ctx);
    if (animate(rdram, ctx, a) == 0) return;
    restart_blend(rdram, a.object);
    set_state(rdram, ctx, a.object, vram::actor_greet_finish);
    draw_camera_offset(rdram, ctx);
}

// The camera eases to 22 in front of the actor while it blends to its idle
// pose; the encounter starts in a frame in which the camera has settled and
// the animation reports its end.
void actor_finish(uint8_t* rdram, vuderu_context* ctx, FinishFractions f) {
    const Actor a = actor_of(rdram, ctx, "actor_finish (a finish state)");
    if (!a.ok()) return;
    const Vec p6 = model_point(rdram, ctx, a, 6);
    const float k1 = load_f32(rdram, f.eye_fraction), k2 = load_f32(rdram, f.look_fraction);
    const uint32_t settled =
        camera_ease(rdram, ctx, a.object, {0.01f, k1, front_eye(rdram, ctx, a, 22.0f), k2, p6, k1, 35.0f});
    if (blend_step(rdram, ctx, a, actor_var::idle_anim_template, 20) != 0) return;
    call(rdram, ctx, vram::field_service_object_ensure);
    if (animate(rdram, ctx, a) != 0 && settled == 1) {
        restart_blend(rdram, a.object);
        set_state(rdram, ctx, a.object, vram::actor_encounter_start);
    }
}

}  // namespace game::field
