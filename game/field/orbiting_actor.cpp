// The orbiting-camera actor: when the player comes within 60, the talk begins,
// the camera makes a timed move to a point in front of the actor with a small
// random offset, then swings about the actor's face point, drifting outward and
// upward, while the actor takes its idle pose; 51 frames after the pose the
// actor ends in the encounter start.
#include "game/field/actor_type_steps.h"
#include "game/records/game_state.h"
#include "game/support/report_name.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field {

using namespace actor_steps;

namespace {
constexpr uint32_t kRise = 0x80218D10;  // double: the eye's rise per frame
constexpr uint16_t kSwing = 80;
constexpr uint32_t kOffset = actor_var::field_camera_offset;
}  // namespace

void actor_orbit_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (call(rdram, ctx, field_control::vram::field_submode_get) != 0) return;
    if (call(rdram, ctx, vram::player_near_object, object, f32_bits(60.0f)) != 1) return;
    call(rdram, ctx, vram::actor_talk_begin, object);
    draw_camera_offset(rdram, ctx);
    set_state(rdram, ctx, object, vram::actor_orbit_approach);
}

// The timed move to 25 in front of the actor, 8 up, moved by the offset's x
// and z; the targets are passed again every frame.
void actor_orbit_approach(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_orbit_approach));
    if (!a.ok()) return;
    call(rdram, ctx, ::game::vram::object_face_player, a.object, 256);
    const Vec p6 = model_point(rdram, ctx, a, 6);
    const Vec h = heading_vector(rdram, ctx, a, 25.0f);
    const Vec at = position(rdram, a.root), off = load_vec(rdram, kOffset);
    const Vec eye{at[0] + h[0] + off[0], at[1] + 8.0f + h[1], at[2] + h[2] + off[2]};
    if (camera_request(rdram, ctx, a.object, {0x80218A48, 2055, 2, 3.0f, eye, 3.0f, p6, 0.0f, 35.0f}) != 0) return;
    call(rdram, ctx, callee::actor_effect_stop);
    store_u16(rdram, a.object + kCounter, 50);
    restart_blend(rdram, a.object);
    set_state(rdram, ctx, a.object, vram::actor_orbit_spin);
}

// Each frame the eye turns 80 units about the face point, 1 percent farther
// and higher by the data's rise; after the idle pose the count runs 50 to 0.
void actor_orbit_spin(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_orbit_spin));
    if (!a.ok()) return;
    const Vec p6 = model_point(rdram, ctx, a, 6);
    const Vec eye = camera_eye(rdram, GAME_REPORT_NAME(actor_orbit_spin));
    store_vec(rdram, kOffset, {eye[0] - p6[0], eye[1] - p6[1], eye[2] - p6[2]});
    call(rdram, ctx, ::game::vram::vec3_scale, kOffset, f32_bits(1.01f));
    call_args(rdram, ctx, ::game::vram::rotate_point_euler, {0, kSwing, 0, kOffset, kOffset + 4, kOffset + 8});
    const Vec d = load_vec(rdram, kOffset);
    const double rise = load_f64(rdram, kRise);
    const Vec point{p6[0] + d[0], static_cast<float>(rise + static_cast<double>(p6[1]) + static_cast<double>(d[1])),
                    p6[2] + d[2]};
    store_vec(rdram, kOffset, point);
    camera_request(rdram, ctx, a.object, {0x80218A84, 2080, 1, 3.0f, point, 3.0f, p6, 0.0f, 35.0f});
    if (blend_step(rdram, ctx, a, actor_var::idle_anim_template, 10) != 0) return;
    animate(rdram, ctx, a);
    call(rdram, ctx, vram::field_service_object_ensure);
    const uint16_t c = load_u16(rdram, a.object + kCounter);
    if (c != 0) return store_u16(rdram, a.object + kCounter, static_cast<uint16_t>(c - 1));
    store_u16(rdram, a.object + kCounter, 0xFFFF);
    set_state(rdram, ctx, a.object, vram::actor_encounter_start);
}

}  // namespace game::field
