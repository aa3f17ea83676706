/*
 * Builds the camera and player requests that scene states make, and answers their questions about
 * both. Row coordinates go through coord, so a value may be a constant or a float in module data.
 * Camera points pass through staged_view, or are read from the live camera by camera_now for
 * camera_hand_back. Player requests are filled into an ActionRecord and sent by its request call,
 * while the tests ask the game's own routines.
 */
#include "game/area_modules/event_requests.h"

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"

namespace game::area_modules {
namespace gv = ::game::vram;

float coord(uint8_t* rdram, const Coord& c) { return c.at != 0 ? load_f32(rdram, c.at) : c.value; }

uint32_t staged_view(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const StagedView& v) {
    float p[6] = {};
    // With as_stands the row's points are never read; p stays zero only until the staging floats
    // are loaded below.
    if (v.send != StagedView::as_stands)
        for (uint32_t i = 0; i < 3; ++i) {
            p[i] = coord(rdram, v.eye[i]);
            p[3 + i] = coord(rdram, v.look[i]);
        }
    if (v.send == StagedView::staged)
        for (uint32_t i = 0; i < 6; ++i) store_f32(rdram, kStaging + 4 * i, p[i]);
    // A staged view reads back what it has just written, so the staging floats and the request
    // agree. A direct view leaves those floats untouched for a later as_stands.
    if (v.send != StagedView::direct)
        for (uint32_t i = 0; i < 6; ++i) p[i] = load_f32(rdram, kStaging + 4 * i);
    return camera_request(rdram, ctx, owner,
                          {v.site, v.number, v.mode, v.kind, coord(rdram, v.eye_speed), {p[0], p[1], p[2]},
                           coord(rdram, v.look_speed), {p[3], p[4], p[5]}, 0.0f, coord(rdram, v.fov), -1, -1});
}

bool camera_now(uint8_t* rdram, float (&out)[6]) {
    // Two steps: the view part's address from the game state, then its state record. A zero at
    // either one returns false with `out` unwritten, so callers must test the answer first.
    const uint32_t node = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t cam = node != 0 ? load_u32(rdram, node + kernel::part::state) : 0;
    if (cam == 0) return false;
    for (uint32_t i = 0; i < 6; ++i) out[i] = load_f32(rdram, cam + 0x30 + 4 * i);
    return true;
}

void camera_hand_back(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t site, uint32_t number) {
    float f[6];
    if (!camera_now(rdram, f)) return;
    camera_request(rdram, ctx, owner,
                   {site, number, 2, 1, 0.0f, {f[0], f[1], f[2]}, 0.0f, {f[3], f[4], f[5]}, 0.0f, 35.0f, -1, -1});
}

uint32_t camera_behind_player(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, double distance, uint32_t fraction_at,
                              const char* routine, uint32_t vram) {
    const uint32_t p = player_root_state(rdram, routine, vram);
    if (p == 0) return 1;
    const float px = load_f32(rdram, p + 4), py = load_f32(rdram, p + 8), pz = load_f32(rdram, p + 12);
    // The heading is sign-extended to a full register: 0xC000 is passed as 0xFFFFC000.
    const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, p + 0x12)));
    const double s = float_result(rdram, ctx, gv::angle_sin, h), cs = float_result(rdram, ctx, gv::angle_cos, h);
    // The eye is set back against the heading, in double. With sine 0, cosine 1 and distance 50,
    // it keeps the player's x and stands at z - 50.
    const float ex = static_cast<float>(static_cast<double>(px) - distance * s);
    const float ez = static_cast<float>(static_cast<double>(pz) - distance * cs);
    return call_args(rdram, ctx, field_control::vram::camera_approach_step,
                     {owner, f32_bits(ex), f32_bits(py + 20.0f), f32_bits(ez), f32_bits(px), f32_bits(py + 17.0f),
                      f32_bits(pz), f32_bits(load_f32(rdram, fraction_at)), f32_bits(35.0f)});
}

bool player_near(uint8_t* rdram, vuderu_context* ctx, float x, float z, float radius) {
    // x and z travel in float registers f12 and f14. The two zeros fill the first integer
    // arguments so that the radius lands in the third, as raw float bits.
    ctx->f12.fl = x;
    ctx->f14.fl = z;
    return call(rdram, ctx, field_control::vram::player_within_radius, 0, 0, f32_bits(radius)) != 0;
}

bool player_free(uint8_t* rdram, vuderu_context* ctx) {
    return call(rdram, ctx, field_control::vram::player_action_get) == 0;
}

void player_animation(uint8_t* rdram, vuderu_context* ctx, const PlayerAnimation& a) {
    ActionRecord r(rdram, ctx);
    r.u16(0x00, a.param).u32(0x04, a.id).f32(0x08, a.speed);
    // For other codes the halfword at +0x0C is not written, so h0c has no effect there.
    if (a.code == 3 || a.code == 5) r.u16(0x0C, a.h0c);
    r.request(a.code);
}

void player_walk(uint8_t* rdram, vuderu_context* ctx, const PlayerWalk& w) {
    ActionRecord r(rdram, ctx);
    r.f32(0x00, coord(rdram, w.x))
        .f32(0x04, coord(rdram, w.z))
        .f32(0x08, coord(rdram, w.f08))
        .u16(0x0C, w.h0c)
        .u32(0x10, w.animation)
        .f32(0x14, coord(rdram, w.speed))
        .u16(0x18, w.turn)
        .u16(0x1A, w.frames);
    // The record is longer only for code 6, and this field has to be in place before the request
    // is sent.
    if (w.code == 6) r.u16(0x1C, w.h1c);
    r.request(w.code);
}

uint16_t count_step(uint8_t* rdram, uint32_t o, uint32_t at) {
    const uint16_t n = load_u16(rdram, o + at);
    // The count wraps from 65535 to 0. The caller gets the value before the step, so a counter
    // starting at 0 answers 0 on its first frame.
    store_u16(rdram, o + at, static_cast<uint16_t>(n + 1));
    return n;
}

}  // namespace game::area_modules
