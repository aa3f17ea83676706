// The walking mine: idles, turns, runs at the player (a watcher only when it
// sees it), falls off ledges, flinches when shot, breaks with its last hit
// point and explodes when the player walks into it, throwing the player back
// by the scene and the level. Its second part glows with a slow pulse.
#include "game/field_objects/moving_object_steps.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/field_objects.h"

namespace game::field_objects {

namespace walking_mine {
namespace u = update;
namespace v = ::game::vram;

// Halfword fields of the mine, except kFlags, which is a byte. kTurn has two uses: in state 4 it
// caps how far the heading may move in one frame, in state 5 it is a signed amount added each
// frame. kPhase drives the glow, and in state 10 the flinch.
constexpr uint32_t kTurn = 0x92, kHeading = 0xA2, kRoll = 0xA4, kPhase = 0xA6, kFlags = 0xAC;
// kWatcher makes idle check range, height and line of sight before a run. kNoGround makes run skip
// its ledge check until a hit with nothing below clears the bit.
constexpr uint8_t kWatcher = 0x01, kNoGround = 0x02;
constexpr uint32_t kQuiet = 647, kAlertSounds = 0x80217C98, kHitHeight = 0x801BBF74;

// One frame's view of the mine. The player's position and heading are read once, while the methods
// are const because they write to RDRAM and not to this struct. States: 2 idle, 4 run, 5 turn, 6
// fall, 7 break, 8 explode, 10 flinch.
struct Mine : u::ObjectView {
    u::Point pl;
    uint32_t player_heading;

    bool quiet() const { return flag(kQuiet); }
    bool probe(u::Point a, u::Point to) const {
        return u::segment_hits(rdram, ctx, v::segment_hit_test_filter4, a, to) != 0;
    }
    // The ground from half a unit above it down to D(depth) below.
    bool ground(uint32_t depth) const {
        const u::Point p = at();
        // The depth argument is the address of a double, not a distance. Starting half a unit up
        // lets the segment cross a floor lying exactly at the mine's height.
        return probe({p.x, p.y + 0.5f, p.z}, {p.x, static_cast<float>(static_cast<double>(p.y) - d(depth)), p.z});
    }
    // Only an idle, running or turning mine reacts. With the mine at height 100, the player must
    // be at 85 or more and below 101. n is a reference so that the caller's switch enters explode
    // with n at 0 in this same frame.
    void contact(uint16_t& n) const {
        const uint8_t st = b(u::kState);
        if (st != 2 && st != 4 && st != 5) return;
        const u::Point p = at();
        if (!player_near(p.x, p.z, 3.0f) || !(pl.y >= p.y - 15.0f && pl.y < p.y + 1.0f)) return;
        go(8);
        stop();
        n = 0;
    }
    // step becomes the limit on turning per frame, so a larger one follows the player more
    // tightly. The timer starts at a random value, which varies the length of the runs.
    void run_with(uint32_t step) const {
        set_b(u::kState, 4);
        set_h(u::kTimer, random(9));
        set_h(kTurn, step);
        serial();
        if (!quiet()) u::ranged_sound(rdram, ctx, at(), u::triple_sound(rdram, ctx, o, kAlertSounds));
    }
    void idle(uint16_t n) const {
        if (n < 21) return;
        if ((b(kFlags) & kWatcher) == 0) return run_with(random(204) + 22);
        const u::Point p = at();
        // Both ends of the sight line use this one height, so the test is level. The player's own
        // height counts only through the band from 40 below to 20 above.
        const float y1 = static_cast<float>(static_cast<double>(p.y) + 1.0);
        if (player_near(p.x, p.z, 100.0f) && pl.y >= p.y - 40.0f && pl.y < p.y + 20.0f &&
            !probe({p.x, y1, p.z}, {pl.x, y1, pl.z}))
            return run_with(random(273) + 22);
        go(5);
        // The difference can be negative and is stored as a wrapped halfword; the turning state
        // relies on its mask to undo that.
        set_h(kTurn, random(273) - 136);
    }
    void run(uint16_t n) const {
        const u::Point p = at();
        // Angles have 0x2000 units to a turn, and heading 0 points along +z, which is why sine
        // feeds x and cosine feeds z.
        const uint32_t hd = step_toward(h(kHeading), atan2(pl.x - p.x, pl.z - p.z), h(kTurn));
        set_h(kHeading, hd);
        const float s = sin(hd), c = cos(hd);
        set_f(u::kVx, static_cast<float>(2.0 * s));
        set_f(u::kVz, static_cast<float>(2.0 * c));
        const float y = static_cast<float>(static_cast<double>(p.y) + d(0x8021AC78));
        // A wall within four units ahead only stops the movement. The state stays 4, so the mine
        // goes on turning and tries again next frame.
        if (probe({p.x, y, p.z}, {p.x + 4.0f * s, y, p.z + 4.0f * c})) stop();
        // There is no return here: the ledge check below still runs and can replace state 2 with
        // 6.
        if (n >= 19) {
            go(2);
            stop();
        }
        if ((b(kFlags) & kNoGround) != 0 || ground(0x8021AC80)) return;
        go(6);
        // Half the run's speed carries over the edge, 1 unit instead of 2, or nothing if a stop
        // above came first.
        set_f(u::kVx, f(u::kVx) * 0.5f);
        set_f(u::kVz, f(u::kVz) * 0.5f);
    }
    void fall() const {
        const float vy = static_cast<float>(static_cast<double>(f(u::kVy)) - d(0x8021AC88));
        set_f(u::kVy, vy);
        set_h(kRoll, step_toward(h(kRoll), 0, 227));
        const u::Point p = at();
        // vy is negative on the way down, so the segment starts above the mine: with vy = -3 it
        // starts 3 units up. A floor crossed by a step of that size is still found.
        if (!probe({p.x, p.y - vy, p.z}, {p.x, static_cast<float>(static_cast<double>(p.y) - d(0x8021AC90)), p.z})) return;
        go(2);
        set_h(kRoll, 0);
        // Read straight after the successful probe, before another segment test can replace the
        // result.
        set_f(0x98, load_f32(rdram, kHitHeight));
        set_f(u::kVy, 0.0f);
    }
    void explode(uint16_t n) const {
        const u::Point p = at();
        if (n == 0) {
            u::effect(rdram, ctx, p, 0);
            if (!quiet()) u::ranged_sound(rdram, ctx, p, u::triple_sound(rdram, ctx, o, u::kExplosionSounds));
            // Adding half a turn throws the player against their own heading: 0x1800 + 0x1000 =
            // 0x2800, masked to 0x0800. Effect 2 appears only when the launch reports success.
            if (!blocked() && u::contact_launch(rdram, ctx, o, false, p, 10.5f, (player_heading + 0x1000) & 0x1FFF, 2.0f,
                                                load_f32(rdram, 0x8021AC98), 10, 20) != 0)
                u::effect(rdram, ctx, p, 2);
        }
        if (n < 4) return;
        hide(0);
        hide(1);
        u::drop(rdram, ctx, o);
    }
    // hits starts the phase at 0 and each frame adds 455. After 18 frames it is 8190, still under
    // 0x2000, so the 19th ends the flinch. The random phase then lets the glow resume at a varying
    // point.
    void flinch() const {
        const int16_t phase = static_cast<int16_t>(h(kPhase) + 455);
        set_h(kPhase, static_cast<uint16_t>(phase));
        if (phase < 0x2000) return;
        go(2);
        set_h(kPhase, random(163));
    }
    // A pulse takes about 68 frames (8192 / 120). The halfword phase may wrap freely, since 120 *
    // 65536 is a whole number of turns.
    void glow() const {
        const uint32_t angle = (120u * h(kPhase)) & 0x1FF8;
        const uint32_t r = rec(1);
        const auto byte = [&](uint32_t at, float k, float add) {
            store_u8(rdram, r + at, static_cast<uint8_t>(mips::trunc_w(k * sin(angle) + add)));
        };
        // Each amplitude stays below its offset and the sum within a byte: 32 to 64, 64 to 128 and
        // 129 to 255, so the cast loses nothing.
        byte(0x4C, 16.0f, 48.0f);
        byte(0x4D, 32.0f, 96.0f);
        byte(0x4E, 63.0f, 192.0f);
        for (uint32_t at : {0x48u, 0x49u, 0x4Au}) byte(at, 63.0f, 192.0f);
        set_h(kPhase, h(kPhase) + 1u);
    }
    void hits() const {
        u::hit_test(rdram, ctx, o, {0, 7, 8}, [this](uint8_t left) {
            if (left == 0) return go(7);
            u::Point p = at();
            u::ranged_sound(rdram, ctx, p, 937);
            go(10);
            set_h(kPhase, 0);
            p.y += 1.0f;
            u::effect(rdram, ctx, p, 16);
            if ((b(kFlags) & kNoGround) == 0 || ground(0x8021ACA0)) return;
            // This replaces the flinch state set above. Clearing the bit means later runs check
            // for ledges like those of other mines.
            go(6);
            set_b(kFlags, b(kFlags) & ~kNoGround);
            stop();
        });
    }
    void place_parts() const {
        const u::Point p = at();
        place(1, p, 0, h(kHeading), h(kRoll));
        place(0, p, 0, h(kHeading), h(kRoll));
        if (b(u::kState) != 10) return;
        const uint32_t a = h(kPhase);
        // Halving the phase gives half a sine wave over the flinch, so the parts rise from 0 to
        // about 3 units and come back down. It is added after place has set the parts.
        const float rise = 3.0f * sin(static_cast<uint32_t>(mips::trunc_w(static_cast<float>(a) * 0.5f)));
        for (uint32_t i : {1u, 0u}) store_f32(rdram, rec(i) + 8, load_f32(rdram, rec(i) + 8) + rise);
        u::spin_wobble(rdram, ctx, rec(1), a, {0x8021ACA8, 0x8021ACAC, 0x8021ACB0});
        u::spin_wobble(rdram, ctx, rec(0), a, {0x8021ACB4, 0x8021ACB8, 0x8021ACBC});
    }
};

}  // namespace walking_mine

// a0 mine, a1 gathered-part table: 0 when its break ends.
void walking_mine_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace walking_mine;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    uint32_t pr = 0;
    if (!u::enter(rdram, ctx, table, 2, vram::walking_mine_update, pr)) return;
    const Mine m{{rdram, ctx, o, table}, u::player_position(rdram, pr), load_u16(rdram, pr + 0x12)};
    uint16_t n = m.tick();
    // Must come before the switch, so that a touched mine explodes now and does not first take
    // another idle, run or turn step.
    m.contact(n);
    switch (m.b(u::kState)) {
        case 0: return set_v0(ctx, 1);
        case 2: m.idle(n); break;
        case 4: m.run(n); break;
        case 5:
            // The mask makes negative steps work: -100 is stored as 65436, and 50 + 65436 masked
            // gives 8142, which is 50 - 100 wrapped round the turn.
            m.set_h(kHeading, (m.h(kHeading) + m.h(kTurn)) & 0x1FFF);
            if (n >= 16) m.go(2);
            break;
        case 6: m.fall(); break;
        case 7:
            m.stop();
            u::break_frame(rdram, ctx, o, n, 18, 0.0f);
            if (n < 4) break;
            m.hide(0);
            m.hide(1);
            u::drop(rdram, ctx, o);
            return set_v0(ctx, 0);
        case 8: m.explode(n); break;
        case 10: m.flinch(); break;
        default: break;
    }
    // The state is read again because the switch may have changed it. State 10 is left out because
    // glow would advance the phase that times the flinch.
    if (const uint8_t st = m.b(u::kState); st != 0 && st != 10) m.glow();
    // Runs after glow, so a new hit's phase is still 0 when place_parts uses it.
    m.hits();
    m.place_parts();
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
