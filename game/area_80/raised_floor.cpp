// Code file 21's raised floor: on flag 421 (after the common flag-and-sound
// wait) it rises past a module height, dips to -426.0, pauses 22 frames and
// settles at -382.0, where its collision record follows it. The kind files'
// wait of the lift and the alarm light.
#include "game/area_80/area_80_vram.h"
#include "game/area_80/lift.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/scenery_setup.h"
#include "game/core/core_vram.h"
#include "game/kernel/kernel_vram.h"

namespace game::area_80 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
constexpr uint32_t kShapeY = 0x7C;
constexpr uint32_t kRise = 0x802570B8, kRiseTop = 0x802570C0, kDip = 0x802570C8, kSettle = 0x802570D0;
constexpr double kDipBottom = -426.0;
constexpr float kRest = -382.0f;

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

void file21_raise_floor_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    double y = 0;
    if (step_y(rdram, o, kRise, 1.0, "file21_raise_floor_rise", vram::file21_raise_floor_rise, y) &&
        y >= load_f64(rdram, kRiseTop))
        call(rdram, ctx, gv::object_set_state, o, vram::file21_raise_floor_dip);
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
        y >= static_cast<double>(kRest))
        call(rdram, ctx, gv::object_set_state, o, vram::file21_raise_floor_rest);
}

void file21_raise_floor_rest(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = am::scenery_compact(rdram, o, "file21_raise_floor_rest", vram::file21_raise_floor_rest);
    if (c == 0) return;
    store_f32(rdram, c + am::compact::y, kRest);
    store_f32(rdram, o + kShapeY, kRest);
}

}  // namespace game::area_80
