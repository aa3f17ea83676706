// The volley object: launched upward from the second actor's point 6 with its
// spread's direction, rising with a trail until it stops climbing, then aimed
// at height 200 over the player (in the intro at a point of a fixed line) and
// flown there; the first of a volley publishes the focus point.
#include "game/area_50/arena_globals.h"
#include "game/area_50/thrown.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;
namespace th = thrown;

namespace {
constexpr uint32_t kVolleyBodyScale = 0x8025C63C, kVolleySpeed = 0x8025C640;

// The first of a volley publishes the body's position as the focus point.
void publish_if_first(uint8_t* rdram, uint32_t o, uint32_t parts, const char* name, uint32_t at) {
    if (load_u16(rdram, o + th::kVolleyIndex) != 0) return;
    if (const uint32_t c = am::module_compact(rdram, o, parts, 0, name, at))
        for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, arena::focus_point + 4 * i, load_u32(rdram, c + 4 + 4 * i));
}
}  // namespace

void file18_volley_setup(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_volley_setup";
    const uint32_t o = arg0(ctx), parts = am::kGatheredParts, at = vram::file18_volley_setup;
    call(rdram, ctx, gv::object_set_freezable, o);
    th::take_serial(rdram, o);
    if (!th::build_parts(rdram, ctx, o)) return th::destroy_freeing_slot(rdram, ctx, o, kName, at);
    call(rdram, ctx, gv::object_gather_parts, o);
    store_f32(rdram, o + th::kVelocity + 4, 10.0f);
    // Without a thrower the launch takes heading 0.
    const uint32_t thrower = load_u32(rdram, arena::second_actor);
    const uint32_t ts = thrower != 0 ? am::first_part_state(rdram, thrower, kName, at) : 0;
    const int16_t h = ts != 0 ? load_s16(rdram, ts + am::compact::heading) : int16_t{0};
    uint16_t a = 0;
    if (th::launch_angle(h, load_u16(rdram, o + th::kTimer), &a)) {
        const double s = am::float_result(rdram, ctx, gv::angle_sin, a), c = am::float_result(rdram, ctx, gv::angle_cos, a);
        store_f32(rdram, o + th::kVelocity, static_cast<float>(s * 10.0));
        store_f32(rdram, o + th::kVelocity + 8, static_cast<float>(c * 10.0));
    }
    ac::set_flags(rdram, o, 0x60);
    // Without a thrower the body starts at the marker's published position.
    float p[3] = {};
    if (!th::thrower_point(rdram, ctx, o, kName, at, p))
        for (uint32_t i = 0; i < 3; ++i) p[i] = load_f32(rdram, arena::marker_position + 4 * i);
    th::leave_thrower(rdram, ctx, o, parts, kVolleyBodyScale, true, p, kName, at);
    call(rdram, ctx, vram::file18_sound_index_assign, o);
    call(rdram, ctx, gv::object_set_state, o, vram::file18_volley_rise);
}

void file18_volley_rise(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_volley_rise";
    const uint32_t o = arg0(ctx), parts = arg1(ctx), at = vram::file18_volley_rise;
    th::colour_cycle(rdram, o, parts, kName, at);
    publish_if_first(rdram, o, parts, kName, at);
    if (load_f32(rdram, o + th::kVelocity + 4) > 0.0f) return th::trail_step(rdram, ctx, o, parts, kName, at);
    float x = 0.0f, z = 0.0f;
    if (load_u8(rdram, arena::second_actor_intro) != 0) {
        z = static_cast<float>(40 * static_cast<int16_t>(load_u16(rdram, o + th::kVolleyIndex)));
    } else if (const uint32_t ps = am::player_root_state(rdram, kName, at)) {
        x = load_f32(rdram, ps + am::compact::x);
        z = load_f32(rdram, ps + am::compact::z);
    }
    th::dress(rdram, ctx, o, parts, 1,
              {.has_position = true, .position = {x, 200.0f, z}, .has_angles = true, .angles = {6144, 0, 0}}, kName, at);
    call(rdram, ctx, vram::file18_launch_sound_play, o);
    call(rdram, ctx, gv::object_set_state, o, vram::file18_volley_flight);
}

void file18_volley_flight(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_volley_flight";
    const uint32_t o = arg0(ctx), parts = arg1(ctx), at = vram::file18_volley_flight;
    call(rdram, ctx, vram::file18_launch_sound_follow, o);
    publish_if_first(rdram, o, parts, kName, at);
    th::colour_cycle(rdram, o, parts, kName, at);
    if (th::move_to_part1(rdram, ctx, o, parts, load_f32(rdram, kVolleySpeed), kName, at))
        return th::trail_step(rdram, ctx, o, parts, kName, at);
    th::set_slot(rdram, o, 2, kName, at);
    call(rdram, ctx, gv::object_set_state, o, vram::file18_volley_land);
}

}  // namespace game::area_50
