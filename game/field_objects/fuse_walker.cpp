// The fuse walker's update: walks in straight stretches, pecks and turns,
// falls off edges; lights its fuse when it notices the player in front of it
// or is touched, chases the player flashing and explodes 30 frames later,
// leaving its drop and a scorch mark; shots stagger it (putting out the fuse)
// and the last one defeats it.
#include "game/field_objects/moving_object_steps.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game::field_objects {

namespace walker {
namespace u = update;
namespace v = ::game::vram;

// The timer is shared by the states and counts down in walk and turning but up in peck, fuse and
// stagger, so each change of state must set it. The turn field is the signed turning step in state
// 4 and the half of the movement in state 3.
constexpr uint32_t timer = 0x3C, vx = 0x40, vy = 0x44, vz = 0x48, state = 0x90, turn = 0x92, pitch = 0xA0,
                   heading = 0xA2, flags = 0xAC;
constexpr uint8_t kNoGround = 0x02;
constexpr uint32_t kRoomColour = 0x801BCB22, kHitHeight = 0x801BBF74;
constexpr uint32_t kNoticed = 0x80217C68, kFlashList = 0x80217A00, kScorchList = 0xC017B710;

// The player's position and heading are read once per update, so the methods all judge the same
// snapshot. The methods are const because they change game memory, not this view.
struct Walker : u::ObjectView {
    u::Point pl;
    uint32_t player_heading;

    uint32_t random(uint32_t n) const { return call(rdram, ctx, v::random_number, n); }
    // Leaves vy alone, so a walker stopped in mid-air keeps falling.
    void stop() const {
        set_f(vx, 0.0f);
        set_f(vz, 0.0f);
    }
    // Callers pass the x difference first and z second, matching headings where x follows the sine
    // and z the cosine.
    uint32_t atan2(float a, float c) const {
        ctx->f12.fl = a;
        ctx->f14.fl = c;
        return call(rdram, ctx, v::angle_atan2);
    }
    // vx, vz = D(kx) x sin(heading), D(kz) x cos(heading).
    void walk_velocity(uint32_t kx, uint32_t kz) const {
        set_f(vx, static_cast<float>(d(kx) * static_cast<double>(sin(h(heading)))));
        set_f(vz, static_cast<float>(d(kz) * static_cast<double>(cos(h(heading)))));
    }
    bool ahead_blocked() const {
        const u::Point p = at();
        const float s = sin(h(heading)), c = cos(h(heading));
        // The probe runs 6 units along the heading, half a unit above the feet so that the floor
        // itself does not count. At heading 0 it ends at z + 6.
        return u::segment_hits(rdram, ctx, v::segment_hit_test, {p.x, p.y + 0.5f, p.z},
                               {p.x + 6.0f * s, p.y + 0.5f, p.z + 6.0f * c}) != 0;
    }
    // The segment down from (x, y - vy, z) to `depth` below y: the hit height, when hit.
    bool ground_below(uint32_t depth) const {
        // vy is negative in a fall, so the segment starts above the walker: at vy = -2 it starts 2
        // units up and still crosses a floor just passed. Callers read kHitHeight straight after a
        // hit.
        const u::Point p = at();
        return u::segment_hits(rdram, ctx, v::segment_hit_test_filter4, {p.x, p.y - f(vy), p.z},
                               {p.x, static_cast<float>(static_cast<double>(p.y) - d(depth)), p.z}) != 0;
    }
    void start_turn() const {
        set_b(state, 4);
        set_h(timer, random(20) + 10);
        // 91 units are about 4 degrees. With nothing ahead, a timer of 10 gives 11 steps, about 44
        // degrees, and 29 gives 30 steps, about 120.
        set_h(turn, random(2) != 0 ? static_cast<uint32_t>(-91) : 91);
    }
    // The velocity is taken from the heading once, here, so the heading must be final before the
    // call; walk itself does not steer.
    void start_walk(uint32_t kx, uint32_t kz) const {
        set_b(state, 2);
        set_h(timer, random(60) + 10);
        walk_velocity(kx, kz);
    }
    void colour(uint32_t at, uint32_t rgba) const { store_u32(rdram, at, rgba); }
    void room_colour(uint32_t at) const {
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, at + k, load_u8(rdram, kRoomColour + k));
    }
    void normal_look(uint32_t i) const {
        const uint32_t r = rec(i);
        // A plain store, not an OR, so the 0x300 bits added by flash_look are dropped.
        store_u32(rdram, r + 0x24, 19);
        store_u32(rdram, r + 0x30, call(rdram, ctx, v::part_mode_display_list, part(i)));
        store_u32(rdram, r + 0x24, load_u32(rdram, r + 0x24) | 0x400);
        room_colour(r + 0x4C);
    }
    void flash_look(uint32_t i) const {
        const uint32_t r = rec(i);
        store_u32(rdram, r + 0x30, kFlashList);
        store_u32(rdram, r + 0x24, load_u32(rdram, r + 0x24) | 0x300);
        colour(r + 0x48, 0xFF280000);
        colour(r + 0x4C, 0xFFFFFFFF);
    }
    // Reuses part 1 as the mark, laid flat with zero angles and unit scale, while end_in_scorch
    // hides part 0.
    void scorch() const {
        call(rdram, ctx, v::set_part_animation, o, 1, 207, 4);
        const uint32_t r = rec(1);
        store_u32(rdram, r + 0x24, load_u32(rdram, r + 0x24) | 0x500);
        store_u32(rdram, r + 0x30, kScorchList);
        for (uint32_t k = 0x10; k <= 0x14; k += 2) store_u16(rdram, r + k, 0);
        colour(r + 0x48, 0x000000B4);
        room_colour(r + 0x4C);
        for (uint32_t k : {0x20u, 0x1Cu, 0x18u}) store_f32(rdram, r + k, 1.0f);
        call(rdram, ctx, v::part_set_priority, part(1), 0x80000A00);
    }
    void end_in_scorch() const {
        stop();
        // State 0 makes later updates return early, so the mark is left alone. The current update
        // still runs on to place_parts, which puts part 1 at the walker's final position.
        set_b(state, 0);
        store_u8(rdram, part(0) + 0x22, 0);
        scorch();
    }

    void contact() const {
        const uint8_t st = b(state);
        // A lit fuse can be cut short only before step 30; beyond that the explosion has happened
        // and must not be started again.
        if (!(st == 2 || st == 3 || st == 4 || (st == 7 && h(timer) < 30))) return;
        ctx->f12.fl = f(0x94);
        ctx->f14.fl = f(0x9C);
        if (call(rdram, ctx, field_control::vram::player_within_radius, 0, 0, f32_bits(4.5f)) == 0) return;
        const float y = f(0x98);
        // The player may be up to 15 units below the walker but must be less than 1 above it.
        if (!(pl.y >= y - 15.0f && pl.y < y + 1.0f)) return;
        stop();
        set_b(state, 7);
        // 30 is the step at which fuse explodes. The update runs contact before choosing the
        // state, so a touch sets the walker off in the same update.
        set_h(timer, 30);
    }
    void walk() const {
        if ((b(flags) & kNoGround) == 0) {
            const u::Point p = at();
            // No floor within half a unit means an edge: the horizontal speed is scaled and kept,
            // so the walker drifts as it falls. Walkers with kNoGround skip this test.
            if (u::segment_hits(rdram, ctx, v::segment_hit_test, p, {p.x, p.y - 0.5f, p.z}) == 0) {
                set_f(vx, static_cast<float>(static_cast<double>(f(vx)) * d(0x8021A970)));
                set_f(vz, static_cast<float>(static_cast<double>(f(vz)) * d(0x8021A970)));
                set_b(state, 6);
                return;
            }
        }
        if (const uint16_t t = h(timer); t != 0) {
            set_h(timer, t - 1);
            if (!ahead_blocked()) return;
        } else {
            set_h(timer, 0xFFFF);
        }
        stop();
        // At the end of a stretch or at an obstacle, three draws in four turn and the fourth
        // pecks. Both choices replace the timer.
        if (random(4) != 0) return start_turn();
        set_b(state, 3);
        set_h(timer, 0);
        set_h(turn, 0);
    }
    void peck() const {
        const uint16_t n = h(timer);
        set_h(timer, n + 1u);
        // Turn 0 is the downward half and 1 the return. Each half runs for timer values 0 to 10,
        // so 11 steps of 91 tilt the pitch by 1001 units and back. Both fields must be 0 on entry.
        if (h(turn) == 0) {
            set_h(pitch, h(pitch) - 91u);
            if (n < 10) return;
            set_h(timer, 0);
            set_h(turn, 1);
            return;
        }
        set_h(pitch, h(pitch) + 91u);
        if (n < 10) return;
        set_h(pitch, 0);
        start_turn();
    }
    void turning() const {
        // The mask also handles a negative step: from heading 0, a step of -91 gives 8101.
        set_h(heading, (h(heading) + h(turn)) & 0x1FFF);
        // A blocked heading resets the timer, so the walker turns until the way is clear and then
        // for seven more clear steps before walking.
        if (ahead_blocked()) return set_h(timer, 6);
        if (const uint16_t t = h(timer); t != 0) return set_h(timer, t - 1);
        set_h(timer, 0xFFFF);
        start_walk(0x8021A978, 0x8021A980);
    }
    void fall() const {
        // The speed is tested before gravity is taken off, so the final speed can pass -4.0 by one
        // step's worth.
        if (f(vy) >= -4.0f) set_f(vy, static_cast<float>(static_cast<double>(f(vy)) - d(0x8021A988)));
        if (!ground_below(0x8021A990)) return;
        set_b(state, 3);
        set_h(timer, 0);
        set_h(turn, 0);
        // Snapping to the hit height keeps the walker from resting inside or above the floor; it
        // then pecks before it walks again.
        set_f(0x98, load_f32(rdram, kHitHeight));
        set_f(vx, 0.0f);
        set_f(vy, 0.0f);
        set_f(vz, 0.0f);
    }
    void fuse() const {
        // The step number is read once and drives the flashing, the explosion and the end, so the
        // later timer store does not affect this step.
        const uint16_t n = h(timer);
        if ((b(flags) & kNoGround) == 0) {
            if (ground_below(0x8021A9A8)) {
                set_f(0x98, load_f32(rdram, kHitHeight));
                set_f(vy, 0.0f);
            } else if (f(vy) >= -4.0f) {
                set_f(vy, static_cast<float>(static_cast<double>(f(vy)) - d(0x8021A9B0)));
            }
        }
        const u::Point p = at();
        const uint32_t toward = atan2(pl.x - p.x, pl.z - p.z);
        set_h(heading, call(rdram, ctx, field::vram::angle_lerp, h(heading), toward, f32_bits(0.1f)));
        // The heading changes each step, so the velocity is rebuilt each step too; this also lets
        // a chase stopped by a wall resume once the way is clear.
        walk_velocity(0x8021A9B8, 0x8021A9C0);
        if (ahead_blocked()) stop();
        // Flashes on every fourth step: 0, 4, 8 and so on.
        for (uint32_t i = 0; i < 2; ++i) (n & 3) != 0 ? normal_look(i) : flash_look(i);
        // The equality makes the blast happen once. The walker stays visible for steps 30 to 32
        // and is then replaced by the mark.
        if (n == 30) explode();
        set_h(timer, n + 1u);
        if (n >= 32) end_in_scorch();
    }
    void explode() const {
        const u::Point p = at();
        u::effect(rdram, ctx, p, 0);
        u::ranged_sound(rdram, ctx, p, u::triple_sound(rdram, ctx, o, u::kExplosionSounds));
        // Half a turn is added to the player's heading, so the launch is opposite to the way they
        // face: 0x1800 becomes 0x0800. The second effect needs a contact, but the drop is spawned
        // either way.
        if (u::contact_launch(rdram, ctx, o, true, p, 10.5f, (player_heading + 0x1000) & 0x1FFF, 2.0f,
                              load_f32(rdram, 0x8021A9C8), 10, 10) != 0)
            u::effect(rdram, ctx, p, 2);
        call(rdram, ctx, field::vram::object_spawn_drop, o);
    }
    void defeat() const {
        if (u::break_step(rdram, ctx, o, 18, 2.0f, 4)) end_in_scorch();
    }
    void stagger() const {
        // Counting from 0, 18 steps reach 8190 and the 19th passes a full turn of 8192 and ends
        // the stagger.
        const uint16_t t = static_cast<uint16_t>(h(timer) + 455);
        set_h(timer, t);
        if (t < 8192) return;
        start_walk(0x8021A998, 0x8021A9A0);
        // A shot may land during a flash step, so both parts must get their normal look back here.
        normal_look(0);
        normal_look(1);
    }

    void notice() const {
        const uint8_t st = b(state);
        // Only a walking, pecking or turning walker can notice the player, so a lit fuse is not
        // restarted and a fall or stagger is not interrupted.
        if (st != 2 && st != 3 && st != 4) return;
        const u::Point p = at();
        const float dx = pl.x - p.x, dz = pl.z - p.z;
        const uint32_t t = atan2(dx, dz);
        ctx->f12.fl = dx * dx + dz * dz;
        call(rdram, ctx, v::float_sqrt);
        const float dist = ctx->f0.fl;
        // The distance is horizontal only, at most 30 units; height is limited separately, from 1
        // unit below the walker to 4 above.
        if (!(30.0f >= dist && pl.y >= p.y - 1.0f && pl.y <= p.y + 4.0f)) return;
        if (call(rdram, ctx, field::vram::angle_within, h(heading), t, 2730) != 1) return;
        set_b(state, 7);
        // Starting at 0 gives the full 30-step chase. The state was already dispatched in this
        // update, so the fuse first runs in the next one.
        set_h(timer, 0);
        stop();
        call(rdram, ctx, vram::object_assign_serial, o);
        u::ranged_sound(rdram, ctx, p, u::triple_sound(rdram, ctx, o, kNoticed));
    }
    void hits() const {
        u::hit_test(rdram, ctx, o, {0, 8}, [this](uint8_t left) {
            // Cleared for both outcomes, since the stagger counts up from 0. Leaving state 7 is
            // what puts the fuse out: stagger returns to walking, not to the chase.
            set_h(timer, 0);
            if (left == 0) return set_b(state, 8);
            u::Point p = at();
            u::ranged_sound(rdram, ctx, p, 937);
            set_b(state, 10);
            p.y += 3.0f;
            u::effect(rdram, ctx, p, 16);
        });
    }
    void place_parts() const {
        const u::Point p = at();
        const uint32_t r0 = rec(0), r1 = rec(1);
        store_f32(rdram, r1 + 4, p.x);
        store_f32(rdram, r1 + 8, p.y);
        store_f32(rdram, r1 + 12, p.z);
        store_u16(rdram, r1 + 0x10, 0);
        store_u16(rdram, r1 + 0x12, h(heading));
        store_u16(rdram, r1 + 0x14, 0);
        store_f32(rdram, r0 + 4, p.x);
        // Part 0 sits a fixed height above part 1, worked out from part 1's y before any stagger
        // rise is added.
        store_f32(rdram, r0 + 8, static_cast<float>(static_cast<double>(load_f32(rdram, r1 + 8)) + d(0x8021A9D0)));
        store_f32(rdram, r0 + 12, p.z);
        store_u16(rdram, r0 + 0x10, 0);
        store_u16(rdram, r0 + 0x12, h(heading));
        store_u16(rdram, r0 + 0x14, 0);
        if (b(state) != 10) return;
        const uint32_t t = h(timer);
        // Halving the timer makes the whole stagger cover half a sine wave: the rise is near 0 at
        // the start, about 3 units at 4095 and near 0 again at 8190.
        const float rise = 3.0f * sin(static_cast<uint32_t>(mips::trunc_w(static_cast<float>(t) * 0.5f)));
        // Applied after both heights are set; raising part 1 earlier would lift part 0 twice.
        for (uint32_t r : {r1, r0}) store_f32(rdram, r + 8, load_f32(rdram, r + 8) + rise);
        u::spin_wobble(rdram, ctx, r1, t, {0x8021A9D8, 0x8021A9DC, 0x8021A9E0});
        u::spin_wobble(rdram, ctx, r0, t, {0x8021A9E4, 0x8021A9E8, 0x8021A9EC});
    }
};

}  // namespace walker

// a0 walker, a1 gathered-part table: 0 once it has fallen below y -2000.0.
void fuse_walker_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace walker;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    if (!u::parts_present(rdram, table, 2, vram::fuse_walker_update)) return set_v0(ctx, 0);
    const uint32_t pr = u::player_record(rdram, vram::fuse_walker_update);
    // Without a player record the walker is kept but frozen for this update.
    if (pr == 0) return set_v0(ctx, 1);
    const Walker w{{rdram, ctx, o, table}, u::player_position(rdram, pr), load_u16(rdram, pr + 0x12)};
    set_v0(ctx, 1);
    w.contact();
    switch (w.b(state)) {
        case 0: return set_v0(ctx, 1);
        case 2: w.walk(); break;
        case 3: w.peck(); break;
        case 4: w.turning(); break;
        case 6: w.fall(); break;
        case 7: w.fuse(); break;
        case 8: w.defeat(); break;
        case 10: w.stagger(); break;
        default: break;
    }
    // Checked before anything else can react, so a walker lost below the world is not given a new
    // state or sound.
    if (w.f(0x98) < -2000.0f) return set_v0(ctx, 0);
    w.notice();
    w.hits();
    // Runs last so the parts show the state and timer left by the hits, including the first step
    // of a stagger.
    w.place_parts();
    // Set again because the routines called since use v0 for their own results.
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
