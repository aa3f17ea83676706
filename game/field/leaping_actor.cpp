// The leaping actor (mode 2 of the lights set-up): when the player is below it
// and outside its radius, the talk begins, the camera closes in on the player
// and is placed beside the actor, the actor takes its pose and leaps, the
// camera cuts to a view of the placement point on the eleventh frame, and once
// landed the actor takes its landing pose and ends in the encounter start.
#include "game/field/actor_type_steps.h"
#include "game/support/report_name.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/shared.h"

namespace game::field {

using namespace actor_steps;

namespace {
constexpr uint32_t kEaseFraction = 0x80218D08;
constexpr uint32_t kLeapPose = 0x80216F0C, kLandingPose = 0x80216F18;
constexpr uint16_t kBesideTurn = 3413, kCutTurn = 65468;  // -68
constexpr uint16_t kLandedFlag = 4;
constexpr uint16_t kLeapSoundFrame = 3;
}  // namespace

void actor_leap_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (call(rdram, ctx, field_control::vram::field_submode_get) != 0) return;
    const float radius = static_cast<float>(load_u8(rdram, object + kTalkRadius));
    if (call(rdram, ctx, vram::player_below_object_far, object, f32_bits(radius)) != 1) return;
    call(rdram, ctx, vram::actor_talk_begin, object);
    call(rdram, ctx, vram::object_make_solid, object);
    set_state(rdram, ctx, object, vram::actor_leap_camera);
}

// The camera eases to the player; once there it is placed beside the actor.
void actor_leap_camera(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_leap_camera));
    if (!a.ok()) return;
    const Vec p6 = model_point(rdram, ctx, a, 6), pl = position(rdram, a.player);
    const float f = load_f32(rdram, kEaseFraction);
    if (camera_ease(rdram, ctx, a.object, {0.1f, f, {pl[0], pl[1] + 25.0f, pl[2]}, f, p6, f, 50.0f}) != 1) return;
    restart_blend(rdram, a.object);
    const uint16_t h = static_cast<uint16_t>(heading(rdram, a.root));
    const Vec v = turned(rdram, ctx, turned(rdram, ctx, {0.0f, 0.0f, 17.0f}, h), kBesideTurn);
    const Vec w = turned(rdram, ctx, {0.0f, 0.0f, 15.0f}, h);
    const Vec at = position(rdram, a.root);
    camera_request(rdram, ctx, a.object,
                   {0x802189D0, 1920, 1, 3.0f, {at[0] + v[0], at[1] + 14.0f + v[1], at[2] + v[2]}, 3.0f,
                    {at[0] + w[0], at[1] + w[1], at[2] + w[2]}, 0.0f, 35.0f});
    set_state(rdram, ctx, a.object, vram::actor_leap_start);
}

// The leap pose; blended, the leap: 1.5 along the heading, 2.0 up, fall rate 3.
void actor_leap_start(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_leap_start));
    if (!a.ok() || blend_step(rdram, ctx, a, kLeapPose, 10) != 0) return;
    const Vec v = turned(rdram, ctx, {0.0f, 0.0f, 1.5f}, static_cast<uint16_t>(heading(rdram, a.root)));
    store_u8(rdram, a.object + kFallRate, 3);
    store_f32(rdram, a.object + kVelocityX, v[0]);
    store_f32(rdram, a.object + kFallSpeed, 2.0f);
    store_f32(rdram, a.object + kVelocityZ, v[2]);
    store_u16(rdram, a.object + kCounter, 10);
    set_state(rdram, ctx, a.object, vram::actor_leap_camera_cut);
}

// Counts 10 down; on the frame it finds 0 the camera cuts to the placement
// point at the player's height.
void actor_leap_camera_cut(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_leap_camera_cut));
    if (!a.ok()) return;
    const uint16_t c = load_u16(rdram, a.object + kCounter);
    if (c != 0) return store_u16(rdram, a.object + kCounter, static_cast<uint16_t>(c - 1));
    store_u16(rdram, a.object + kCounter, 0xFFFF);
    const Vec v =
        turned(rdram, ctx, turned(rdram, ctx, {0.0f, 0.0f, 90.0f}, static_cast<uint16_t>(heading(rdram, a.root))),
               kCutTurn);
    StackFrame frame(ctx, 36);
    const uint32_t q = frame.addr(), vv = frame.addr(12), e = frame.addr(24);
    call(rdram, ctx, vram::placement_point_get, a.object, q);
    store_f32(rdram, q + 4, position(rdram, a.player)[1]);
    store_vec(rdram, vv, v);
    call(rdram, ctx, ::game::vram::vec3_add, q, vv, e);
    const Vec qp = load_vec(rdram, q), ep = load_vec(rdram, e);
    camera_request(rdram, ctx, a.object,
                   {0x80218A0C, 1970, 1, 3.0f, {ep[0], ep[1] + 6.0f, ep[2]}, 3.0f, {qp[0], qp[1] - 2.0f, qp[2]},
                    0.0f, 50.0f});
    call(rdram, ctx, ::game::vram::clear_parts_state_34, a.object);
    set_state(rdram, ctx, a.object, vram::actor_leap_fall);
}

// Animates until the movement marks the landing (bit 2 of +0x30).
void actor_leap_fall(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a{arg0(ctx), arg1(ctx), 0, 0};
    animate(rdram, ctx, a);
    if ((load_u32(rdram, a.object + kStatus) & kLandedFlag) == 0) return;
    restart_blend(rdram, a.object);
    store_u16(rdram, a.object + kCounter, 0);
    store_f32(rdram, a.object + kVelocityX, 0.0f);
    store_f32(rdram, a.object + kVelocityZ, 0.0f);
    set_state(rdram, ctx, a.object, vram::actor_leap_land);
}

// The landing pose; then the sound on animation frame 3, the service object on
// the 10th frame, the encounter start on the 28th.
void actor_leap_land(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a{arg0(ctx), arg1(ctx), 0, 0};
    if (blend_step(rdram, ctx, a, kLandingPose, 0) != 0) return;
    if (load_u16(rdram, a.object + kFrame) == kLeapSoundFrame) play_landing_sound(rdram, ctx);
    animate(rdram, ctx, a);
    const uint16_t c = static_cast<uint16_t>(load_u16(rdram, a.object + kCounter) + 1);
    store_u16(rdram, a.object + kCounter, c);
    if (c == 10) call(rdram, ctx, vram::field_service_object_ensure);
    if (c == 28) set_state(rdram, ctx, a.object, vram::actor_encounter_start);
}

}  // namespace game::field
