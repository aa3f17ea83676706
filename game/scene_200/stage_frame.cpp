/*
 * Runs one frame of a later stage from a Stage row and up to three event functions, then hands the
 * director to the next state when the row's end test passes. The frame count is read once and
 * stored advanced, and the old value c goes to the events, the wobble and the end test alike. What
 * lasts between frames sits in game memory, so the order of the steps is part of the behaviour.
 */
#include "game/scene_200/stage_frame.h"

#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"

namespace game::scene_200 {

namespace {
bool stage_over(uint8_t* rdram, vuderu_context* ctx, uint32_t director, const Stage& s, uint16_t c) {
    switch (s.until) {
        case Until::at_least: return c >= s.n;
        case Until::exactly: return c == s.n;
        case Until::message_and_idle:
            return call(rdram, ctx, game::vram::message_is_idle) != 0 && load_u8(rdram, director + dir::idle_seen) != 0;
        case Until::message: return call(rdram, ctx, game::vram::message_is_idle) != 0;
        case Until::message_and_second_actor:
            return call(rdram, ctx, game::vram::message_is_idle) != 0 && has_no_command(rdram, ctx, kActor283);
    }
    return false;
}
}  // namespace

void stage_frame(uint8_t* rdram, vuderu_context* ctx, Site, const Stage& s, StageEvent before, StageEvent after,
                 StageEvent end) {
    const uint32_t director = arg0(ctx), parts = arg1(ctx);
    const uint16_t c = load_u16(rdram, director + dir::frame_count);
    const uint32_t next_count = c + 1u;
    // Taking off 256 keeps the low eight bits, so even and odd or 16-frame patterns go on
    // unbroken: with a limit of 4097, 4097 becomes 3841. A limited count also stays clear of the
    // 16-bit wrap to 0, which would start a drift_below drift again.
    store_u16(rdram, director + dir::frame_count,
              static_cast<uint16_t>(s.count_limit != 0 && next_count >= s.count_limit ? next_count - 256 : next_count));
    idle_rule(rdram, ctx, director, s.idle);
    if (before) before(rdram, ctx, director, parts, c);
    const Request r = block_shot(s.tag, s.number, s.fov);
    if (s.twisted)
        request(rdram, ctx, director, r, 0,
                static_cast<int16_t>(mips::trunc_w(load_f32(rdram, director + dir::camera_twist))));
    else
        request(rdram, ctx, director, r);
    if (s.drift_below == 0 || c < s.drift_below) drift(rdram, s.drift);
    if (s.twist_drift != 0) add_double(rdram, director + dir::camera_twist, s.twist_drift);
    if (s.sway != Sway::none) {
        wobble(rdram, 1, c, s.sway_even, s.sway_odd);
        if (s.sway_look_y) wobble(rdram, 4, c, s.sway_even, s.sway_odd);
    }
    if (after) after(rdram, ctx, director, parts, c);
    if (!stage_over(rdram, ctx, director, s, c)) return;
    if (s.sets_block) set_block(rdram, s.block);
    if (end) end(rdram, ctx, director, parts, c);
    // The count is cleared after the end event, so a count stored by that event would be lost
    // here.
    if (s.resets_count) store_u16(rdram, director + dir::frame_count, 0);
    if (s.clears_idle) store_u8(rdram, director + dir::idle_seen, 0);
    call(rdram, ctx, game::vram::object_set_state, director, s.next);
}

void spawn_effect(uint8_t* rdram, vuderu_context* ctx, uint32_t spawner, const Spot& p) {
    // x and y travel in float registers, z and the scale as raw float bits in the third and fourth
    // arguments.
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    call(rdram, ctx, spawner, 0, 0, bits(p.z), bits(p.s));
}

}  // namespace game::scene_200
