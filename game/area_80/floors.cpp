// Code file 21's floors. The lowering surface: its pattern byte advancing every
// frame, it sinks to -32.0 on flag 422. The dropping floor: on flag 423 sound
// 418, a fall with growing speed to -35.0, a rebound and a settle at -34.0,
// where its collision record follows it. The raised floor: on flag 421 (after the common flag-and-sound
// wait) it rises past a module height, dips to -426.0, pauses 22 frames and
// settles at -382.0, where its collision record follows it; the rise and the
// rest are forms the dropping floor's rebound and rest share. The kind files'
// wait of the lift and the alarm light.
#include "game/area_80/lift.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/scenery_setup.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_80.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_80 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
constexpr uint32_t kShapeY = 0x7C;
constexpr uint32_t kDip = 0x802570C8, kSettle = 0x802570D0;
constexpr double kDipBottom = -426.0, kSettleTop = -382.0;
constexpr uint32_t kSpeed = 0x9C;
constexpr uint32_t kSlowAbove = 0x80257100, kSlowing = 0x80257108, kDropStart = 0x80257110, kDropGain = 0x80257118,
                   kDropSettle = 0x80257130;
constexpr float kSurfaceRest = -32.0f, kDropBottom = -35.0f;
constexpr double kDropSettled = -34.0;

// The surface's pattern: colour 2's green +1 (wrapping).
void pattern_step(uint8_t* rdram, uint32_t c) { store_u8(rdram, c + 0x4D, static_cast<uint8_t>(load_u8(rdram, c + 0x4D) + 1)); }

// y moved by the module double at `step` (times `sign`) in double precision,
// stored as a float; the stored y widened for the test. No part: nothing moves.
bool step_y(uint8_t* rdram, uint32_t o, uint32_t step, double sign, const char* name, uint32_t at, double& y) {
    const uint32_t c = am::scenery_compact(rdram, o, name, at);
    if (c == 0) return false;
    const auto f = static_cast<float>(static_cast<double>(load_f32(rdram, c + am::compact::y)) + sign * load_f64(rdram, step));
    store_f32(rdram, c + am::compact::y, f);
    y = f;
    return true;
}
}  // namespace

void kind_files_ready_wait(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    if (am::scenery_files_ready(rdram, ctx, o)) call(rdram, ctx, gv::object_set_state, o, next);
}

void floor_rise(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t step_at, uint32_t end_at, uint32_t next) {
    const uint32_t o = arg0(ctx);
    double y = 0;
    if (step_y(rdram, o, step_at, 1.0, "floor_rise", at.vram, y) && y >= load_f64(rdram, end_at))
        call(rdram, ctx, gv::object_set_state, o, next);
}

void file21_raise_floor_dip(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    double y = 0;
    if (!step_y(rdram, o, kDip, -1.0, "file21_raise_floor_dip", vram::file21_raise_floor_dip, y)) return;
    if (!(y <= kDipBottom)) return;
    store_u16(rdram, o + kCountdown, 22);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_raise_floor_pause);
}

void file21_raise_floor_pause(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::countdown_done(rdram, o + kCountdown)) call(rdram, ctx, gv::object_set_state, o, vram::file21_raise_floor_settle);
}

void file21_raise_floor_settle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    double y = 0;
    if (step_y(rdram, o, kSettle, 1.0, "file21_raise_floor_settle", vram::file21_raise_floor_settle, y) &&
        y >= kSettleTop)
        call(rdram, ctx, gv::object_set_state, o, vram::file21_raise_floor_rest);
}

void floor_rest(uint8_t* rdram, vuderu_context* ctx, Site at, float height) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = am::scenery_compact(rdram, o, "floor_rest", at.vram);
    if (c == 0) return;
    store_f32(rdram, c + am::compact::y, height);
    store_f32(rdram, o + kShapeY, height);
}

void file21_scroll_surface_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t c = am::scenery_compact(rdram, o, "file21_scroll_surface_wait", vram::file21_scroll_surface_wait))
        pattern_step(rdram, c);
    if (call(rdram, ctx, gv::event_flag_test, 422) != 0)
        call(rdram, ctx, gv::object_set_state, o, vram::file21_scroll_surface_lower);
}

void file21_scroll_surface_lower(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = am::scenery_compact(rdram, o, "file21_scroll_surface_lower", vram::file21_scroll_surface_lower);
    if (c == 0) return;
    const float y = load_f32(rdram, c + am::compact::y) - load_f32(rdram, o + kSpeed);
    store_f32(rdram, c + am::compact::y, y);
    const float speed = load_f32(rdram, o + kSpeed);
    if (static_cast<double>(speed) > load_f64(rdram, kSlowAbove) && y < -20.0f)
        store_f32(rdram, o + kSpeed, static_cast<float>(static_cast<double>(speed) - load_f64(rdram, kSlowing)));
    pattern_step(rdram, c);
    if (!(y > kSurfaceRest)) call(rdram, ctx, gv::object_set_state, o, vram::file21_scroll_surface_rest);
}

void file21_scroll_surface_rest(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = am::scenery_compact(rdram, o, "file21_scroll_surface_rest", vram::file21_scroll_surface_rest);
    if (c == 0) return;
    pattern_step(rdram, c);
    store_f32(rdram, c + am::compact::y, kSurfaceRest);
}

void file21_drop_floor_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 423) == 0) return;
    call(rdram, ctx, gv::sound_play_twin, 418);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_drop_floor_fall);
    store_f32(rdram, o + kSpeed, load_f32(rdram, kDropStart));
}

void file21_drop_floor_fall(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const float speed = static_cast<float>(static_cast<double>(load_f32(rdram, o + kSpeed)) + load_f64(rdram, kDropGain));
    store_f32(rdram, o + kSpeed, speed);
    const uint32_t c = am::scenery_compact(rdram, o, "file21_drop_floor_fall", vram::file21_drop_floor_fall);
    if (c == 0) return;
    const float y = load_f32(rdram, c + am::compact::y) - speed;
    store_f32(rdram, c + am::compact::y, y);
    if (y > kDropBottom) return;
    store_f32(rdram, c + am::compact::y, kDropBottom);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_drop_floor_rebound);
}

void file21_drop_floor_settle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    double y = 0;
    if (step_y(rdram, o, kDropSettle, -1.0, "file21_drop_floor_settle", vram::file21_drop_floor_settle, y) &&
        !(y > kDropSettled))
        call(rdram, ctx, gv::object_set_state, o, vram::file21_drop_floor_rest);
}

}  // namespace game::area_80
