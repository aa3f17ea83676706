// The camera zone controllers of areas 30-39. A sets the field camera's byte
// +0xBA3 to 0, waits for the player in one of two entry zones, then moves
// among two fixed views, a 75-frame glance (only once: its counter is never
// reset) and three views that follow the player's x, by small circular zones
// and flags 189 and 190; B follows two side sections by the player's z and a
// middle one by its x. Both end, setting the byte to 1, when the stop bit is
// set while a fixed view (A) or a side (B) is followed.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/vram/area_30.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;

namespace {
// The one value A's states share outside their object: camera_zones_a_idle writes it, and track
// and track_low add 80 and 85 to it for their switch points. Entering by the second zone leaves it
// as it was.
constexpr uint32_t kZoneV = 0x8024F4F0;  // f32, -300.0 once the first entry zone is taken (0 after the load)
// Used for the coordinates and fractions that lie in game memory instead of being literals here;
// each is read again on every use.
float F(uint8_t* rdram, uint32_t a) { return load_f32(rdram, a); }
struct ZonePlayer {
    float x, z;
};
// Without a player state the result is (0, 0), and the callers go on as if the player stood at the
// origin: the sides of B then follow z 0, and B's x tests take the plus side.
ZonePlayer zones_player(uint8_t* rdram, const char* routine, uint32_t site) {
    const uint32_t s = am::player_root_state(rdram, routine, site);
    return s != 0 ? ZonePlayer{load_f32(rdram, s + am::compact::x), load_f32(rdram, s + am::compact::z)} : ZonePlayer{0.0f, 0.0f};
}
// The centre goes in f12 and f14 and the radius follows as raw float bits in the third integer
// argument; the two zeros only fill the slots before it.
bool zones_zone(uint8_t* rdram, vuderu_context* ctx, float x, float z, float r) {
    ctx->f12.fl = x;
    ctx->f14.fl = z;
    return call(rdram, ctx, fcv::player_within_radius, 0, 0, f32_bits(r)) != 0;
}
bool zones_flag(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, gv::event_flag_test, n) != 0; }
// Only the value 1 counts as set here, while camera_zones_b_choose waits on any nonzero answer of
// the same call.
bool zones_stop_bit(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, gv::listed_engaged_active) == 1; }
uint32_t zones_approach(uint8_t* rdram, vuderu_context* ctx, uint32_t o, float ex, float ey, float ez, float lx, float ly, float lz,
                  float k) {
    return call_args(rdram, ctx, fcv::camera_approach_step,
                     {o, f32_bits(ex), f32_bits(ey), f32_bits(ez), f32_bits(lx), f32_bits(ly), f32_bits(lz), f32_bits(k),
                      f32_bits(35.0f)});
}
// This does not leave the calling state, so later tests in the same frame still run and can
// install another state over this one. The order of the tests therefore sets their priority.
void zones_install(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t next) {
    call(rdram, ctx, gv::object_set_state, o, next);
}
// The end test: the stop bit set gives the camera byte 1 and `done`.
void zones_end_test(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t done) {
    // The hold and side states call this after their zone tests, so the end wins when both happen
    // in one frame.
    if (!zones_stop_bit(rdram, ctx)) return;
    call(rdram, ctx, fcv::field_camera_reset_style_set, 1);
    zones_install(rdram, ctx, o, done);
}
// Both set-ups: the kind's files and the player, then freezable, byte 0 and
// the first state (B also clears its counter).
void zones_init(uint8_t* rdram, vuderu_context* ctx, bool counter, uint32_t next) {
    const uint32_t o = arg0(ctx);
    // Either early return leaves the object in its set-up state with nothing changed, so the
    // set-up is simply tried again. The camera byte is cleared only when both the files and the
    // player are there.
    if (call(rdram, ctx, gv::request_kind_resources, o, gv::kind_release_routine) == 0) return;
    if (call(rdram, ctx, fcv::player_ready) == 0) return;
    if (counter) store_u16(rdram, o + 0x3C, 0);
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, fcv::field_camera_reset_style_set, 0);
    zones_install(rdram, ctx, o, next);
}
// A's follow of the player's x (track and track_flagged) at fraction k.
void zones_follow_x(uint8_t* rdram, vuderu_context* ctx, uint32_t o, ZonePlayer p, uint32_t k_at) {
    // Only x follows the player; heights and z stay fixed. A player at x 100 gives the points
    // (210, 55, 75) and (100, 10, 75).
    zones_approach(rdram, ctx, o, p.x + 110.0f, 55.0f, 75.0f, p.x, 10.0f, 75.0f, F(rdram, k_at));
}
}  // namespace

void camera_zones_a_init(uint8_t* rdram, vuderu_context* ctx) { zones_init(rdram, ctx, false, vram::camera_zones_a_idle); }

void camera_zones_a_idle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The stop bit is asked only inside a zone, and while it is set neither entry is taken. This
    // first entry also sets the threshold that the x tracks use later; the second goes straight to
    // view 2.
    if (zones_zone(rdram, ctx, 230.0f, -235.0f, 30.0f) && !zones_stop_bit(rdram, ctx)) {
        store_f32(rdram, kZoneV, -300.0f);
        zones_install(rdram, ctx, o, vram::camera_zones_a_entry);
    }
    if (zones_zone(rdram, ctx, F(rdram, 0x8024ED7C), -235.0f, 30.0f) && !zones_stop_bit(rdram, ctx))
        zones_install(rdram, ctx, o, vram::camera_zones_a_view2_move);
}

void camera_zones_a_entry(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The camera is left alone until the player reaches this second circle; flag 190 then picks
    // which of the two tracks begins.
    if (zones_zone(rdram, ctx, 196.0f, 68.0f, 17.0f))
        zones_install(rdram, ctx, o, zones_flag(rdram, ctx, 190) ? vram::camera_zones_a_track_flagged : vram::camera_zones_a_track);
}

void camera_zones_a_view1_move(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Neither zones nor the stop bit are tested during the move, so a player who turns back is
    // noticed only after the camera has arrived and the hold state runs.
    if (zones_approach(rdram, ctx, o, 435.0f, 154.0f, 138.0f, F(rdram, 0x8024ED80), 120.0f, 105.0f, F(rdram, 0x8024ED84)) == 0)
        zones_install(rdram, ctx, o, vram::camera_zones_a_view1_hold);
}

void camera_zones_a_view1_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    zones_approach(rdram, ctx, o, 435.0f, 154.0f, 138.0f, F(rdram, 0x8024ED88), 120.0f, 105.0f, F(rdram, 0x8024ED8C));
    // This circle and the one at (221, 42) that leads into view 1 have centres about 36 apart and
    // radii of 17 each, 34 together. They do not overlap, so the camera cannot flip between view
    // and track on one spot.
    if (zones_zone(rdram, ctx, 196.0f, 68.0f, 17.0f))
        zones_install(rdram, ctx, o, zones_flag(rdram, ctx, 190) ? vram::camera_zones_a_track_flagged : vram::camera_zones_a_track);
    zones_end_test(rdram, ctx, o, vram::camera_zones_a_done);
}

// The track taken while flag 190 is set: no glance, no low view and no end test. The stop bit has
// no effect until one of the two fixed views is held.
void camera_zones_a_track_flagged(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    zones_follow_x(rdram, ctx, o, zones_player(rdram, "camera_zones_a_track_flagged", vram::camera_zones_a_track_flagged), 0x8024ED90);
    if (zones_zone(rdram, ctx, 221.0f, 42.0f, 17.0f))
        zones_install(rdram, ctx, o, vram::camera_zones_a_view1_move);
    else if (zones_zone(rdram, ctx, -464.0f, 40.0f, 17.0f))
        zones_install(rdram, ctx, o, vram::camera_zones_a_view2_move);
}

void camera_zones_a_view2_move(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (zones_approach(rdram, ctx, o, -289.0f, 101.5f, 179.0f, -300.0f, F(rdram, 0x8024ED94), F(rdram, 0x8024ED98),
                 F(rdram, 0x8024ED9C)) == 0)
        zones_install(rdram, ctx, o, vram::camera_zones_a_view2_hold);
}

void camera_zones_a_view2_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    zones_approach(rdram, ctx, o, -289.0f, 101.5f, 179.0f, -300.0f, F(rdram, 0x8024EDA0), F(rdram, 0x8024EDA4), F(rdram, 0x8024EDA8));
    // Leaving view 2 leads to the flagged track without asking flag 190, unlike leaving view 1.
    if (zones_zone(rdram, ctx, F(rdram, 0x8024EDAC), 75.0f, 20.0f)) zones_install(rdram, ctx, o, vram::camera_zones_a_track_flagged);
    zones_end_test(rdram, ctx, o, vram::camera_zones_a_done);
}

void camera_zones_a_track(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const ZonePlayer p = zones_player(rdram, "camera_zones_a_track", vram::camera_zones_a_track);
    zones_follow_x(rdram, ctx, o, p, 0x8024EDB0);
    // The return keeps the tests below from replacing the glance. While flag 189 is clear and x is
    // 30 or less, the low track is therefore not reached from here with the threshold at -300.
    if (!zones_flag(rdram, ctx, 189) && p.x <= 30.0f) {
        zones_install(rdram, ctx, o, vram::camera_zones_a_glance);
        return;
    }
    // With the threshold at -300 the low track starts at x -220 or less, and track_low gives it
    // back at -215 or more. The gap of 5 stops the two from alternating around one point.
    if (p.x <= load_f32(rdram, kZoneV) + 80.0) zones_install(rdram, ctx, o, vram::camera_zones_a_track_low);
    if (zones_zone(rdram, ctx, 221.0f, 42.0f, 17.0f)) zones_install(rdram, ctx, o, vram::camera_zones_a_view1_move);
    // Tested last, so flag 190 overrides both the low track and view 1 when several hold in the
    // same frame.
    if (zones_flag(rdram, ctx, 190)) zones_install(rdram, ctx, o, vram::camera_zones_a_track_flagged);
}

void camera_zones_a_track_low(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const ZonePlayer p = zones_player(rdram, "camera_zones_a_track_low", vram::camera_zones_a_track_low);
    // The same follow from nearer and lower: the first point is 68 ahead in x at height 2, against
    // 110 and 55 on the normal track.
    zones_approach(rdram, ctx, o, p.x + 68.0f, 2.0f, 75.0f, p.x, F(rdram, 0x8024EDB4), 75.0f, F(rdram, 0x8024EDB8));
    if (p.x >= load_f32(rdram, kZoneV) + 85.0) zones_install(rdram, ctx, o, vram::camera_zones_a_track);
    if (zones_zone(rdram, ctx, 221.0f, 42.0f, 17.0f)) zones_install(rdram, ctx, o, vram::camera_zones_a_view1_move);
    if (zones_flag(rdram, ctx, 190)) zones_install(rdram, ctx, o, vram::camera_zones_a_track_flagged);
}

void camera_zones_a_glance(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    zones_approach(rdram, ctx, o, -173.0f, -18.4f, 94.0f, F(rdram, 0x8024EDBC), F(rdram, 0x8024EDC0), F(rdram, 0x8024EDC4),
             F(rdram, 0x8024EDC8));
    // The count before the increment is tested: passes reading 0 to 74 stay, and the one reading
    // 75 returns to the track. The next entry reads 76 and returns on its first pass.
    const uint16_t n = load_u16(rdram, o + 0x3C);
    store_u16(rdram, o + 0x3C, static_cast<uint16_t>(n + 1));
    if (n >= 75) zones_install(rdram, ctx, o, vram::camera_zones_a_track);
}

void camera_zones_b_init(uint8_t* rdram, vuderu_context* ctx) { zones_init(rdram, ctx, true, vram::camera_zones_b_start); }

void camera_zones_b_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + 0x3C);
    store_u16(rdram, o + 0x3C, static_cast<uint16_t>(c + 1));
    // Counting from the 0 of the set-up, passes reading 0 to 14 only wait; the sixteenth, reading
    // 15, makes the request.
    if (c < 15) return;
    const ZonePlayer p = zones_player(rdram, "camera_zones_b_start", vram::camera_zones_b_start);
    const bool minus = p.x < 0.0f;
    const float x = F(rdram, minus ? 0x8024EDCC : 0x8024EDD4);
    // Both points share the side's x, so the view runs along z. For a player at z 100 they lie at
    // z 230 and 150, with heights 320 and 270.
    am::camera_request(rdram, ctx, o,
                       {minus ? 0x8024EC60u : 0x8024EC98u, minus ? 885u : 890u, 0, 1, 0.0f,
                        {x, 320.0f, static_cast<float>(p.z + 130.0)}, 0.0f, {x, 270.0f, static_cast<float>(p.z + 50.0)},
                        F(rdram, minus ? 0x8024EDD0 : 0x8024EDD8), 35.0f, -1, -1});
    store_u16(rdram, o + 0x3C, 0);
    zones_install(rdram, ctx, o, vram::camera_zones_b_choose);
}

void camera_zones_b_choose(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::listed_engaged_active) != 0) return;
    // The position is read afresh once the wait is over, so the side is that of the player's x
    // now, not at the request; x 0 counts as plus.
    const ZonePlayer p = zones_player(rdram, "camera_zones_b_choose", vram::camera_zones_b_choose);
    zones_install(rdram, ctx, o, p.x < 0.0f ? vram::camera_zones_b_track_minus : vram::camera_zones_b_track_plus);
}

namespace {
// A side: its x fixed, following the player's z; its zone to the middle.
void zones_side(uint8_t* rdram, vuderu_context* ctx, float x, float k, float zone_x, uint32_t site, const char* routine) {
    const uint32_t o = arg0(ctx);
    const ZonePlayer p = zones_player(rdram, routine, site);
    // The second point lies at the player's own z, so a player at z 100 gives z 230 and 100.
    zones_approach(rdram, ctx, o, x, 320.0f, static_cast<float>(p.z + 130.0), x, 270.0f, p.z, k);
    if (zones_zone(rdram, ctx, zone_x, 125.0f, 19.0f)) zones_install(rdram, ctx, o, vram::camera_zones_b_track_mid);
    zones_end_test(rdram, ctx, o, vram::camera_zones_b_done);
}
}  // namespace

void camera_zones_b_track_minus(uint8_t* rdram, vuderu_context* ctx) {
    zones_side(rdram, ctx, F(rdram, 0x8024EDDC), F(rdram, 0x8024EDE0), -588.0f, vram::camera_zones_b_track_minus,
         "camera_zones_b_track_minus");
}

// Here x follows the player and z stays fixed, the reverse of the sides. There is no end test, so
// a stop bit set in the middle section takes effect only once a side is followed.
void camera_zones_b_track_mid(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const ZonePlayer p = zones_player(rdram, "camera_zones_b_track_mid", vram::camera_zones_b_track_mid);
    zones_approach(rdram, ctx, o, p.x, 262.0f, std::bit_cast<float>(0x439B8CCDu), p.x, F(rdram, 0x8024EDE4), F(rdram, 0x8024EDE8),
             F(rdram, 0x8024EDEC));
    if (zones_zone(rdram, ctx, F(rdram, 0x8024EDF0), 105.0f, 19.0f)) zones_install(rdram, ctx, o, vram::camera_zones_b_track_minus);
    // The plus side hands back at (342, 125), about 42 from this centre; with radii of 19 each the
    // two circles do not meet, so one spot cannot trigger both.
    if (zones_zone(rdram, ctx, 380.0f, 108.0f, 19.0f)) zones_install(rdram, ctx, o, vram::camera_zones_b_track_plus);
}

void camera_zones_b_track_plus(uint8_t* rdram, vuderu_context* ctx) {
    zones_side(rdram, ctx, F(rdram, 0x8024EDF4), F(rdram, 0x8024EDF8), 342.0f, vram::camera_zones_b_track_plus,
         "camera_zones_b_track_plus");
}

}  // namespace game::area_30
