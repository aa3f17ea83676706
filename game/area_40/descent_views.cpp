// The descent room's camera states of areas 40-49: fixed views set from the
// player's x and height. One chain waits for the player's entry x, takes the
// field control, pans, holds 121 frames, gives the control back and watches
// the height; a second pair switches two views by two x zones and joins the
// height watch; the last state looks at the player from a fixed point.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_40.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;

namespace descent {
namespace {
// A coordinate of a view: the float, or the module float at `at` when nonzero.
struct Coord {
    float value;
    // A nonzero address wins over the float, so K leaves value at 0.0 as a filler.
    uint32_t at = 0;
};
constexpr Coord K(uint32_t at) { return {0.0f, at}; }
struct View {
    uint32_t site, number, a3, mode;
    float eye_speed;
    Coord eye[3];
    float look_speed;
    Coord look[3];
};
constexpr float kTwoTo32 = 4294967296.0f;
constexpr View kV1{0x8025CB70, 607, 0, 1, 0.0f, {K(0x8025CD3C), {-197.0f}, {-40.0f}}, 0.0f, {K(0x8025CD38), {-179.0f}, {-5.0f}}};
// The one view with mode 2 and nonzero speeds; the others use mode 1 with both speeds at zero.
// descent_view_pan requests it repeatedly until it is done.
constexpr View kV2{0x8025CBA8, 626, 0, 2, 15.0f, {K(0x8025CD40), {-32.0f}, K(0x8025CD44)}, kTwoTo32, {{13.0f}, {-292.0f}, {-5.0f}}};
constexpr View kV3{0x8025CBE0, 640, 2, 1, 0.0f, {K(0x8025CD48), {-180.0f}, {-30.0f}}, 0.0f, {K(0x8025CD4C), {-185.0f}, {0.0f}}};
constexpr View kV4a{0x8025CC18, 657, 0, 1, 0.0f, {K(0x8025CD50), {-184.0f}, {-29.0f}}, 0.0f, {{-300.0f}, {-500.0f}, {0.0f}}};
constexpr View kV4b{0x8025CC50, 664, 0, 1, 0.0f, {K(0x8025CD54), {-180.0f}, {0.0f}}, 0.0f, {K(0x8025CD58), {-185.0f}, {0.0f}}};
constexpr View kV5{0x8025CC88, 678, 0, 1, 0.0f, {K(0x8025CD60), {-180.0f}, {-30.0f}}, 0.0f, {K(0x8025CD64), {-185.0f}, {0.0f}}};
constexpr View kV6{0x8025CCC0, 692, 0, 1, 0.0f, {{-234.0f}, K(0x8025CD68), {-64.0f}}, 0.0f, {{-240.0f}, {-532.0f}, {30.0f}}};
// The zero look-at is a filler: descent_view_track passes its own on each call.
constexpr View kV7{0x8025CCF8, 714, 0, 1, 0.0f, {{-243.0f}, K(0x8025CD6C), {-64.0f}}, 0.0f, {{0.0f}, {0.0f}, {0.0f}}};
// kEntryX is also the address of kV1's look-at x, so changing that module float moves both the
// trigger and the first view.
constexpr uint32_t kEntryX = 0x8025CD38, kReturnX = 0x8025CD5C;

float value(uint8_t* rdram, Coord c) { return c.at != 0 ? load_f32(rdram, c.at) : c.value; }
// The view requested by the object; `look` replaces its look-at when given.
uint32_t request(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const View& v, const float* look = nullptr) {
    const float l[3] = {look ? look[0] : value(rdram, v.look[0]), look ? look[1] : value(rdram, v.look[1]),
                        look ? look[2] : value(rdram, v.look[2])};
    return am::camera_request(rdram, ctx, o,
                              {v.site, v.number, v.a3, v.mode, v.eye_speed,
                               {value(rdram, v.eye[0]), value(rdram, v.eye[1]), value(rdram, v.eye[2])}, v.look_speed,
                               {l[0], l[1], l[2]}, 0.0f, 55.0f, -1, -1});
}
// The player's place (reported once and read as the origin when it has none).
struct Place {
    float x, y, z;
};
// The origin used for a missing player still passes through the callers' tests: descent_view_split
// takes x = 0 as its upper zone, while the height watches go on waiting because 0 is above -500.
Place player(uint8_t* rdram, const char* routine, uint32_t site) {
    const uint32_t s = am::player_root_state(rdram, routine, site);
    return s != 0 ? Place{load_f32(rdram, s + 4), load_f32(rdram, s + 8), load_f32(rdram, s + 12)} : Place{0.0f, 0.0f, 0.0f};
}
void install(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t next) { call(rdram, ctx, gv::object_set_state, o, next); }
}  // namespace
}  // namespace descent
namespace dv = descent;

void descent_view_wait_player(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, gs::at(gs::player_object)) == 0) return;
    dv::install(rdram, ctx, arg0(ctx), vram::descent_view_wait_entry);
}

// The calls below run once, because the last one replaces this state. An x equal to the entry
// value already triggers it.
void descent_view_wait_entry(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (dv::player(rdram, "descent_view_wait_entry", vram::descent_view_wait_entry).x < load_f32(rdram, dv::kEntryX)) return;
    dv::request(rdram, ctx, o, dv::kV1);
    call(rdram, ctx, fcv::field_submode_set, 2);
    call(rdram, ctx, fcv::field_mode_set, 1);
    call(rdram, ctx, gv::sound_play, 1629);
    call(rdram, ctx, gv::sound_play_grouped, 73);
    dv::install(rdram, ctx, o, vram::descent_view_pan);
}

void descent_view_pan(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Asked again on each call while the result is nonzero. The counter is cleared only at the
    // end, so that descent_view_hold starts from 0.
    if (dv::request(rdram, ctx, o, dv::kV2) != 0) return;
    store_u16(rdram, o + 0x3C, 0);
    dv::install(rdram, ctx, o, vram::descent_view_hold);
}

void descent_view_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + 0x3C);
    store_u16(rdram, o + 0x3C, static_cast<uint16_t>(c + 1));
    // The old count is tested: calls 1 to 120 see 0 to 119 and return, and the 121st sees 120 and
    // goes on.
    if (c < 120) return;
    dv::request(rdram, ctx, o, dv::kV3);
    call(rdram, ctx, fcv::player_request_action, 1, 0);
    dv::install(rdram, ctx, o, vram::descent_view_wait_low);
}

void descent_view_split(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const float x = dv::player(rdram, "descent_view_split", vram::descent_view_split).x;
    // Between -620 and -560 neither branch runs, so the view doesn't flip while the player moves
    // about in the gap: at -600 the current view stays. The limits themselves belong to the zones.
    if (x >= -560.0f) {
        dv::request(rdram, ctx, o, dv::kV4a);
        dv::install(rdram, ctx, o, vram::descent_view_wait_low);
    } else if (x <= -620.0f) {
        dv::request(rdram, ctx, o, dv::kV4b);
        dv::install(rdram, ctx, o, vram::descent_view_return);
    }
}

// Leads back to descent_view_split, so these two states can alternate until the player enters the
// upper zone, from which the chain doesn't come back.
void descent_view_return(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (dv::player(rdram, "descent_view_return", vram::descent_view_return).x < load_f32(rdram, dv::kReturnX)) return;
    dv::request(rdram, ctx, o, dv::kV5);
    dv::install(rdram, ctx, o, vram::descent_view_split);
}

// Reached from both descent_view_hold and descent_view_split. Heights are negative and fall on the
// way down, so the test passes at -500 and below.
void descent_view_wait_low(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (dv::player(rdram, "descent_view_wait_low", vram::descent_view_wait_low).y > -500.0f) return;
    dv::request(rdram, ctx, o, dv::kV6);
    dv::install(rdram, ctx, o, vram::descent_view_wait_lower);
}

// Requests no view of its own: kV6 stays in force until the player is at -600 or lower.
void descent_view_wait_lower(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (dv::player(rdram, "descent_view_wait_lower", vram::descent_view_wait_lower).y > -600.0f) return;
    dv::install(rdram, ctx, o, vram::descent_view_track);
}

// The last state of the chain, as it installs no other. It requests the view on each call so that
// the look-at follows the player, aimed 10 units higher: a height of -650 gives -640.
void descent_view_track(uint8_t* rdram, vuderu_context* ctx) {
    const dv::Place p = dv::player(rdram, "descent_view_track", vram::descent_view_track);
    const float look[3] = {p.x, static_cast<float>(p.y + 10.0), p.z};
    dv::request(rdram, ctx, arg0(ctx), dv::kV7, look);
}

}  // namespace game::area_40
