// The hopping actor (mode 2 of the greeting set-up): the talk begins, the
// camera makes a timed move to the player, and the actor hops backward; on
// animation frame 51 the hop's horizontal motion stops with a sound, and at
// the animation's end the actor finishes as the greeting actor does.
#include "game/field/actor_type_steps.h"
#include "game/support/report_name.h"
#include "game/vram/core.h"
#include "game/vram/field.h"

namespace game::field {

using namespace actor_steps;

namespace {
constexpr uint16_t kAnimFrameOfStop = 51;

float table_value(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, int16_t angle) {
    call(rdram, ctx, routine, static_cast<uint32_t>(angle));
    return ctx->f0.fl;
}
}  // namespace

// The timed move to the player; ended, the hop: a unit a frame backward, 2.0
// up, fall rate 2.
void actor_hop_start(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_hop_start));
    if (!a.ok()) return;
    const Vec p6 = model_point(rdram, ctx, a, 6), pl = position(rdram, a.player);
    if (camera_request(rdram, ctx, a.object,
                       {0x80218AFC, 2272, 2, 3.0f, {pl[0], pl[1] + 22.0f, pl[2]}, 3.0f, p6, 3.0f, 50.0f}) != 0)
        return;
    call(rdram, ctx, vram::object_make_solid, a.object);
    store_u8(rdram, a.object + kFallRate, 2);
    store_f32(rdram, a.object + kFallSpeed, 2.0f);
    const int16_t h = heading(rdram, a.root);
    store_f32(rdram, a.object + kVelocityZ, -table_value(rdram, ctx, ::game::vram::angle_cos, h));
    store_f32(rdram, a.object + kVelocityX, -table_value(rdram, ctx, ::game::vram::angle_sin, h));
    set_state(rdram, ctx, a.object, vram::actor_hop_fall);
}

// The camera follows the player every frame; the hop stops on frame 51; at the
// animation's end the last move's random offset.
void actor_hop_fall(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(actor_hop_fall));
    if (!a.ok()) return;
    const Vec p6 = model_point(rdram, ctx, a, 6), pl = position(rdram, a.player);
    camera_request(rdram, ctx, a.object,
                   {0x80218B38, 2296, 1, 10.0f, {pl[0], pl[1] + 22.0f, pl[2]}, 0.0f, p6, 0.0f, 50.0f});
    if (load_u16(rdram, a.object + kFrame) == kAnimFrameOfStop) {
        play_landing_sound(rdram, ctx);
        store_f32(rdram, a.object + kVelocityZ, 0.0f);
        store_f32(rdram, a.object + kVelocityX, 0.0f);
    }
    if (animate(rdram, ctx, a) == 0) return;
    restart_blend(rdram, a.object);
    draw_camera_offset(rdram, ctx);
    set_state(rdram, ctx, a.object, vram::actor_hop_finish);
}

}  // namespace game::field
