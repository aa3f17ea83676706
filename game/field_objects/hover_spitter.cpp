// The hovering spitter's update: drifting runs broken by turns, a bounce off
// walls, a slide around a player who comes too close, a spit at a player in
// front of and below it, hits that spin it and the last one that defeats it,
// the carried item let go near the player; then its four parts placed.
#include "game/field_objects/moving_object_steps.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/field_objects.h"
#include "game/vram/sdk_math.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field_objects {

namespace {
namespace u = update;
namespace v = ::game::vram;

// The spitter's fields.
constexpr uint32_t timer = 0x3C, vx = 0x40, vz = 0x48, state = 0x90, turn_step = 0x92, pitch = 0xA0,
                   heading = 0xA2, roll = 0xA4, bob = 0xA6, flags = 0xAC, turn_timer = 0xAE;
// Stationary spitters only turn, kCarries marks an item in part 3, and kNoSpit holds back the spit
// until a hit is survived.
constexpr uint8_t kStationary = 0x01, kCarries = 0x20, kNoSpit = 0x40;
constexpr uint32_t kPlayerFlags = 0x801BCAE0;

struct Spitter : u::ObjectView {

    // Visibility is written through the part and alpha through its record, so hiding a part leaves
    // its alpha as it was.
    void show(uint32_t i, uint8_t on) const { store_u8(rdram, part(i) + 0x22, on); }
    uint8_t alpha(uint32_t i) const { return load_u8(rdram, rec(i) + 0x4B); }
    void set_alpha(uint32_t i, uint8_t a) const { store_u8(rdram, rec(i) + 0x4B, a); }
    float k(uint32_t a) const { return load_f32(rdram, a); }
    uint32_t random(uint32_t n) const { return call(rdram, ctx, v::random_number, n); }
    uint32_t atan2(float a, float c) const {
        ctx->f12.fl = a;
        ctx->f14.fl = c;
        return call(rdram, ctx, v::angle_atan2);
    }
    // The argument goes in f12 and the answer comes back in f0, which has to be read before
    // another call.
    float sqrt(float a) const {
        ctx->f12.fl = a;
        call(rdram, ctx, v::float_sqrt);
        return ctx->f0.fl;
    }
    // Only x and z are passed, so this is a flat distance; callers check the height themselves.
    bool player_within(float radius) const {
        ctx->f12.fl = f(0x94);
        ctx->f14.fl = f(0x9C);
        return call(rdram, ctx, field_control::vram::player_within_radius, 0, 0, f32_bits(radius)) != 0;
    }

    // After a fade-in: the turn goes on when its timer is left, else a new run.
    void after_fade() const {
        // A spit can interrupt a turn, whose remaining frames stay in turn_timer; the turn is then
        // taken up again instead of starting a new run.
        if (h(turn_timer) != 0) return set_b(state, 4);
        set_b(state, 2);
        set_h(timer, random(50) + 20);
    }
    void fade_in() const {
        // Alpha rises by 4 a frame: from 0 it reaches 124 on the 31st call, is set to the full
        // 128, and the spitter leaves the fade.
        const uint8_t a = static_cast<uint8_t>(alpha(2) + 4);
        set_alpha(2, a);
        if (a < 124) return;
        set_alpha(2, 128);
        after_fade();
    }
    void run_step() const {
        // The push is added along the heading, so after a turn the old motion bends round
        // gradually; limit_speeds() keeps it from growing without end.
        const uint32_t hd = h(heading);
        set_f(vx, static_cast<float>(static_cast<double>(f(vx)) + d(0x8021A8B8) * static_cast<double>(sin(hd))));
        set_f(vz, static_cast<float>(static_cast<double>(f(vz)) + d(0x8021A8C0) * static_cast<double>(cos(hd))));
        bool blocked = false;
        // The probe looks 20 ahead along the real motion, not the heading, as the two differ while
        // drifting. A stationary spitter does not need it.
        if ((b(flags) & kStationary) == 0) {
            const uint32_t a = atan2(f(vx), f(vz));
            const u::Point p = at();
            blocked = u::segment_hits(rdram, ctx, v::segment_hit_test, p, {p.x + 20.0f * sin(a), p.y, p.z + 20.0f * cos(a)}) != 0;
        }
        // A run ends when its timer is used up or a wall lies ahead, whichever comes first; both
        // lead to the turn below.
        if (const uint16_t t = h(timer); t != 0) {
            set_h(timer, t - 1);
            if (!blocked) return;
        } else {
            set_h(timer, 0xFFFF);
        }
        set_b(state, 4);
        if (b(flags) & kStationary) {
            set_h(turn_timer, 15);
            // A stationary spitter swings back the other way each time. A timer of 15 gives 16
            // steps, as turn_step_state() also turns on the frame that finds 0: 16 * 136 = 2176, a
            // little over a quarter turn of 2048.
            set_h(turn_step, static_cast<int16_t>(h(turn_step)) < 0 ? 136 : static_cast<uint32_t>(-136));
        } else {
            // A drifting one takes a random length and a random side.
            set_h(turn_timer, random(20) + 5);
            set_h(turn_step, random(2) != 0 ? static_cast<uint32_t>(-136) : 136);
        }
    }
    void turn_step_state() const {
        set_h(heading, (h(heading) + h(turn_step)) & 0x1FFF);
        // The old value is tested after the new one is stored, so a count of t turns t + 1 times.
        const int16_t t = static_cast<int16_t>(h(turn_timer));
        set_h(turn_timer, static_cast<uint32_t>(t - 1));
        if (t > 0) return;
        // The count has just gone to -1. Left like that, after_fade() would take it for an
        // unfinished turn.
        set_h(turn_timer, 0);
        set_b(state, 2);
        set_h(timer, (b(flags) & kStationary) ? random(5) + 40 : random(50) + 20);
    }
    void defeat_step() const {
        // Nothing is hidden or dropped until the break reports its end; until then the other steps
        // of the update still run.
        if (!u::break_step(rdram, ctx, o, 18, 0.0f, 4)) return;
        // Part 3 is only touched while the item is carried.
        if (b(flags) & kCarries) show(3, 0);
        for (uint32_t i = 0; i < 3; ++i) show(i, 0);
        u::drop(rdram, ctx, o);
    }
    void spit_step() const {
        const uint16_t n = h(timer);
        // Both speeds are scaled on every spitting frame, the fade-in included.
        set_f(vx, static_cast<float>(static_cast<double>(f(vx)) * d(0x8021A8C8)));
        set_f(vz, static_cast<float>(static_cast<double>(f(vz)) * d(0x8021A8C8)));
        const uint32_t r2 = rec(2);
        // The first two frames lower a pair of values in part 2's record; frame 2 hides the part
        // and sets the pair to a fixed value, ready for its return.
        if (n < 2)
            for (uint32_t a : {r2 + 0x18, r2 + 0x1C})
                store_f32(rdram, a, static_cast<float>(static_cast<double>(load_f32(rdram, a)) - d(0x8021A8D0)));
        if (n == 2) {
            show(2, 0);
            store_f32(rdram, r2 + 0x18, k(0x8021A8D8));
            store_f32(rdram, r2 + 0x1C, k(0x8021A8D8));
            // Alpha has to start from 0 here, since the fade that begins at frame 15 counts up
            // from whatever is stored.
            set_alpha(2, 0);
            // When this call answers non-zero no spit leaves, but the state still runs its full
            // length and fades part 2 back in.
            if (call(rdram, ctx, v::listed_engaged_active) == 0) {
                const float s = sin(h(heading)), c = cos(h(heading)), q = sin(h(pitch));
                const float y2 = load_f32(rdram, r2 + 0x08);
                const u::Point p = at();
                // The height comes from part 2's record as last placed, so the spit starts from
                // where the bobbing part is drawn.
                u::attached_child(rdram, ctx, o,
                                  {p.x + 6.0f * s, static_cast<float>(static_cast<double>(y2) - d(0x8021A8E0)), p.z + 6.0f * c},
                                  {4.5f * s, -4.5f * q, 4.5f * c}, h(pitch), h(heading), h(roll), 2, 0, 0);
                u::attached_child(rdram, ctx, o, {p.x + 2.0f * s, y2, p.z + 2.0f * c}, {0.0f, 0.0f, 0.0f}, h(pitch),
                                  h(heading), h(roll), 4, 0, 0);
                u::ranged_sound(rdram, ctx, p, 973);
            }
        }
        set_h(timer, n + 1u);
        // From frame 15 on each frame adds one fade step. With alpha 0 at the start the fade ends
        // at n 45, and only then does the state change.
        if (n < 15) return;
        show(2, 1);
        fade_in();
    }
    void hit_spin_step() const {
        // The timer is used as an angle here: starting at 0, it reaches 8190 after 18 frames and
        // passes the full turn of 8192 on the 19th.
        const uint16_t t = static_cast<uint16_t>(h(timer) + 455);
        set_h(timer, t);
        if (t < 8192) return;
        show(2, 1);
        set_alpha(2, 0);
        // place_parts() sets only the halfword at 0x12 for these two parts in normal flight, so
        // the angles on either side of it are cleared here or the tilt would remain.
        for (uint32_t i = 0; i < 2; ++i) {
            store_u16(rdram, rec(i) + 0x10, 0);
            store_u16(rdram, rec(i) + 0x14, 0);
        }
        for (uint32_t a = 0x18; a <= 0x20; a += 4) store_f32(rdram, rec(2) + a, k(0x8021A8E8));
        set_b(state, 3);
        set_h(timer, 0);
        // Surviving a hit lifts the ban on spitting, so a spitter that started harmless can spit
        // from now on.
        set_b(flags, b(flags) & ~kNoSpit);
    }

    // Each axis is limited by itself, so a diagonal drift can be faster than one along x or z. The
    // limits are doubles, the stored values separate floats.
    void limit_speeds() const {
        const double x = f(vx), z = f(vz);
        if (x < d(0x8021A8F0)) set_f(vx, k(0x8021A8F8));
        else if (x > d(0x8021A900)) set_f(vx, k(0x8021A908));
        if (z < d(0x8021A8F0)) set_f(vz, k(0x8021A90C));
        else if (z > d(0x8021A910)) set_f(vz, k(0x8021A918));
    }
    void slide_around(const u::Point& pl) const {
        const u::Point p = at();
        // The player must be within 4 on the flat and between 18 and 2 below the spitter.
        if (!player_within(4.0f) || !(pl.y >= p.y - 18.0f && pl.y <= p.y - 2.0f)) return;
        // 45 units, about two degrees past the outward bearing, turn the push into a slide round
        // the player.
        const uint32_t a = (atan2(p.x - pl.x, p.z - pl.z) + 45) & 0x1FFF;
        set_f(vx, (pl.x + 4.0f * sin(a)) - p.x);
        set_f(vz, (pl.z + 4.0f * cos(a)) - p.z);
    }
    // The game tests vx and vy here (vy is never set), so a run straight along z is not tested.
    void wall_bounce() const {
        const int32_t bounce = u::wall_probe(rdram, ctx, o, 4.0f, v::segment_hit_test);
        if (bounce < 0) return;
        // A bounce sets the speed to 1 along the angle returned, whatever it was before.
        set_f(vx, sin(static_cast<uint32_t>(bounce)));
        set_f(vz, cos(static_cast<uint32_t>(bounce)));
    }
    void spit_trigger(const u::Point& pl) const {
        const u::Point p = at();
        const float dx = pl.x - p.x, dz = pl.z - p.z, dist = sqrt(dx * dx + dz * dz);
        const uint16_t player_flags = load_u16(rdram, kPlayerFlags);
        const uint8_t st = b(state);
        // Only running and turning can be interrupted, so a spit cannot restart itself or cut into
        // a fade, a spin or a defeat.
        if ((b(flags) & kNoSpit) || (player_flags & 0x1000) || (st != 2 && st != 4)) return;
        const uint32_t t = atan2(dx, dz);
        // Bit 0x100 of the player's flags shortens the reach downward: a spitter at 100 aims at
        // heights 75 to 99, or 85 to 99 with the bit set.
        const float r = (player_flags & 0x100) ? 15.0f : 25.0f;
        if (!(d(0x8021A920) >= static_cast<double>(dist) && pl.y >= p.y - r && pl.y <= p.y - 1.0f)) return;
        // The player has to be within 204 units of the heading, about 9 degrees to a side.
        if (call(rdram, ctx, field::vram::angle_within, h(heading), t, 204) != 1) return;
        // turn_timer is left alone on purpose of the later return: after_fade() uses it to finish
        // a turn cut short here.
        set_b(state, 9);
        set_h(timer, 0);
        call(rdram, ctx, v::sound_play, 972);
    }
    void item_release(const u::Point& pl) const {
        if ((b(flags) & kCarries) == 0) return;
        if (!player_within(6.0f) || !(f(0x98) >= pl.y)) return;
        // The flag is cleared before anything is spawned, so the item is let go once and
        // place_parts() no longer moves part 3.
        set_b(flags, b(flags) & ~kCarries);
        show(3, 0);
        const uint32_t r3 = rec(3);
        // This is where the item was last placed, one frame ago, as the parts are placed after
        // this step.
        const u::Point p{load_f32(rdram, r3 + 4), load_f32(rdram, r3 + 8), load_f32(rdram, r3 + 12)};
        // The parameter depends on the tens of the area number: area 37 gives 3, and 3 * 20 + 20 =
        // 80.
        const uint32_t scene_tens = (call(rdram, ctx, v::get_map_area_number) & 0xFFFF) / 10;
        u::attached_child(rdram, ctx, o, p, {0.0f, 0.0f, 0.0f}, 0, 0, 0, 33, 0, scene_tens * 20 + 20);
        ctx->f12.fl = p.x;
        ctx->f14.fl = p.y;
        const uint32_t zero = f32_bits(0.0f);
        call_args(rdram, ctx, v::spawn_param_object,
                  {0, 0, f32_bits(p.z), zero, zero, zero, zero, 0, 0, 0, 200, 200, 200, 140, static_cast<uint32_t>(-6),
                   load_u32(rdram, 0x8021A928), 1, 0});
    }
    void hits() const {
        u::hit_test(rdram, ctx, o, {0, 7}, [this](uint8_t left) {
            // Part 2 disappears for the spin, and hit_spin_step() brings it back through the fade.
            // Both outcomes reset the timer because the next state counts from 0.
            if (left != 0) {
                u::ranged_sound(rdram, ctx, at(), 937);
                set_b(state, 10);
                set_h(timer, 0);
                show(2, 0);
                u::effect(rdram, ctx, at(), 16);
            } else {
                set_b(state, 7);
                set_h(timer, 0);
            }
        });
    }
    void place_parts() const {
        const u::Point p = at();
        const uint32_t r0 = rec(0), r1 = rec(1), r2 = rec(2);
        // One height serves all the parts, so they bob together by up to 1 while the object's own
        // height stays fixed.
        const float y0 = p.y + sin(h(bob));
        store_f32(rdram, r0 + 4, p.x);
        store_f32(rdram, r0 + 8, y0);
        store_f32(rdram, r0 + 12, p.z);
        store_u16(rdram, r0 + 0x12, h(heading));
        store_f32(rdram, r1 + 4, p.x);
        store_f32(rdram, r1 + 8, y0);
        store_f32(rdram, r1 + 12, p.z);
        // Part 1 turns on its own, adding to the angle in its record: 91 a frame is a full turn in
        // about 90 frames.
        store_u16(rdram, r1 + 0x12, static_cast<uint16_t>((load_u16(rdram, r1 + 0x12) + 91) & 0x1FFF));
        store_f32(rdram, r2 + 4, p.x + 2.0f * sin(h(heading)));
        store_f32(rdram, r2 + 8, y0);
        store_f32(rdram, r2 + 12, p.z + 2.0f * cos(h(heading)));
        store_u16(rdram, r2 + 0x10, h(pitch));
        store_u16(rdram, r2 + 0x12, h(heading));
        // The timer drives the wobble of parts 0 and 1, after both have been given their normal
        // place.
        if (b(state) == 10) {
            u::spin_wobble(rdram, ctx, r1, h(timer), {0x8021A92C, 0x8021A930, 0x8021A934});
            u::spin_wobble(rdram, ctx, r0, h(timer), {0x8021A938, 0x8021A93C, 0x8021A940});
        }
        if (b(flags) & kCarries) {
            const uint32_t r3 = rec(3);
            store_f32(rdram, r3 + 4, p.x);
            store_f32(rdram, r3 + 8, y0 - 2.0f);
            store_f32(rdram, r3 + 12, p.z);
            store_u16(rdram, r3 + 0x12, h(heading));
        }
    }
};

}  // namespace

// a0 spitter, a1 gathered-part table: always 1.
void hover_spitter_update(uint8_t* rdram, vuderu_context* ctx) {
    // The state's step sets a speed or a new state first; limits and stops follow, then the
    // reactions to player, walls and shots, and the parts are placed last from the result.
    const Spitter s{{rdram, ctx, arg0(ctx), arg1(ctx)}};
    set_v0(ctx, 1);
    switch (s.b(state)) {
        case 0: return;
        case 2: s.run_step(); break;
        case 3: s.fade_in(); break;
        case 4: s.turn_step_state(); break;
        case 7: s.defeat_step(); break;
        case 9: s.spit_step(); break;
        case 10: s.hit_spin_step(); break;
        default: break;
    }
    s.limit_speeds();
    // The stop comes before the slide and the bounce, so these can still move a stationary
    // spitter.
    if ((s.b(flags) & kStationary) || call(rdram, ctx, ::game::vram::get_encounter_flag) != 0) {
        s.set_f(vx, 0.0f);
        s.set_f(vz, 0.0f);
    }
    const uint32_t pr = u::player_record(rdram, vram::hover_spitter_update);
    // Without a player record the frame ends here: no wall bounce, no hits and no placing of the
    // parts.
    if (pr == 0) return set_v0(ctx, 1);
    const u::Point pl = u::player_position(rdram, pr);
    s.slide_around(pl);
    s.wall_bounce();
    s.spit_trigger(pl);
    s.item_release(pl);
    // Hits are taken before placing, so the spin shows in the frame of the hit.
    s.hits();
    // The bob pauses during a spit; otherwise 182 a frame makes a cycle of about 45 frames.
    if (s.b(state) != 9) s.set_h(bob, (s.h(bob) + 182) & 0x1FFF);
    s.place_parts();
    // Set again because the calls since the first time leave their own results in v0.
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
