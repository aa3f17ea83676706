// The hover gunner: its lamp red when it sees the player, it dashes to a point
// in front of the player and fires one shot (low when the player crouches), or
// with flags bit 0 wanders while watching and fires a volley of three.
#include "game/field_objects/hover_kit.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/field_objects.h"

namespace game::field_objects {

namespace gunner {
namespace u = update;

constexpr uint32_t kPitch = 0xA0, kHeading = 0xA2, kRoll = 0xA4, kTurnRate = 0xA6, kFlags = 0xAC;
constexpr uint32_t kPlayerStance = 0x801BCAE0, kShotSounds = 0x80217C90;
constexpr hover::Row kRow{70.0f, ::game::vram::segment_hit_test, {255, 0, 0}, 0.4f, 0x8021AB28};

struct Gunner : hover::Hoverer {
    // Bit 0 of the flags selects the second behaviour throughout: wandering while watching, a
    // quicker turn, and a volley fired without a dash.
    bool volley() const { return (b(kFlags) & 1) != 0; }
    void lamp(uint8_t r, uint8_t g, uint8_t bl) const { rgb(1, 0x48, r, g, bl); }

    void watch() const {
        stop();
        if (blocked()) return;
        if (volley()) {
            // The wander rate is scaled and cut toward zero each frame, then drawn anew once it
            // falls below the limit. The draw is shifted by 0x1C7, half of 0x38E, so the new turn
            // may go either way.
            int32_t r = mips::trunc_w(d(0x8021AB18) * static_cast<int16_t>(h(kTurnRate)));
            if (static_cast<double>(static_cast<int16_t>(r)) < d(0x8021AB20))
                r = static_cast<int32_t>(random(0x38E)) - 0x1C7;
            set_h(kTurnRate, static_cast<uint32_t>(r));
            // The mask also handles negative rates: heading 0x10 with a rate of -0x20 wraps to
            // 0x1FF0.
            set_h(kHeading, (h(kHeading) + static_cast<uint32_t>(r)) & 0x1FFF);
        }
        // Sight depends on distance, height and a clear line, not on the heading, so the wandering
        // turn does not decide whether the player is noticed.
        if (sees()) alerted();
    }
    void aim() const {
        stop();
        // The point is drawn before the kind of attack is looked at, so a volley gunner also uses
        // up a random number here each frame, although it has no use for the point.
        const u::Point to = target();
        const uint32_t a = toward_player();
        const uint32_t hd = lerp(h(kHeading), a, volley() ? 0.5f : 0.3f);
        set_h(kHeading, hd);
        if (!facing(hd, a, 0x71)) return;
        if (!volley()) return dash_to(to);
        // The volley starts where the gunner stands, without a dash. Clearing the rate keeps the
        // old wander turn from carrying over into the next watch.
        go(15);
        set_h(kTurnRate, 0);
    }
    void single_shot(uint16_t t) const {
        stop();
        if (t == 9) {
            const u::Point p = at();
            const uint32_t hd = h(kHeading), pitch = h(kPitch);
            const double s = sin(hd), c = cos(hd);
            // Unlike the distance k, y is a finished height, so callers add or subtract from p.y
            // themselves.
            const auto ahead = [&](double k, double y) {
                return u::Point{static_cast<float>(p.x + k * s), static_cast<float>(y), static_cast<float>(p.z + k * c)};
            };
            // Bit 0x100 of the player's halfword chooses the low shot; with it clear the shot
            // follows the gunner's own pitch.
            if ((load_u16(rdram, kPlayerStance) & 0x100) == 0) {
                const double q = sin(pitch);
                shot_pair(ahead(d(0x8021AB30), p.y + d(0x8021AB38)),
                          {static_cast<float>(5.0 * s), static_cast<float>(-5.0 * q), static_cast<float>(5.0 * c)},
                          ahead(d(0x8021AB40), p.y + d(0x8021AB48)), pitch, hd, h(kRoll));
            } else {
                // Adding 0xE3, about 10 degrees of the 0x2000-unit turn, tips the shot down. With
                // pitch 0 its vertical speed is about -5 * 0.17, or -0.87 a frame. Shot and flash
                // both start 6 below the gunner.
                const uint32_t low = pitch + 0xE3;
                const double q = sin(low), speed = d(0x8021AB58);
                shot_pair(ahead(d(0x8021AB50), p.y - 6.0),
                          {static_cast<float>(speed * s), static_cast<float>(-5.0 * q), static_cast<float>(speed * c)},
                          ahead(d(0x8021AB78), p.y - 6.0), low, hd, h(kRoll));
            }
            u::ranged_sound(rdram, ctx, p, u::triple_sound(rdram, ctx, o, kShotSounds));
        }
        if (t < 30) return;
        go(11);
        lamp(0, 255, 0);
    }
    void volley_shots(uint16_t t) const {
        // Each shot takes six frames: remainders 0 to 3 turn toward the player, 4 fires, 5 waits.
        // Shots therefore leave at t 4, 10 and 16, and the end at 18 makes them three.
        const uint32_t m = t % 6u;
        // The heading is held from remainder 4 on, so the shot leaves along the line reached in
        // the turning frames.
        if (m < 4) set_h(kHeading, lerp(h(kHeading), toward_player(), 0.4f));
        if (m == 4) {
            const u::Point p = at();
            const uint32_t hd = h(kHeading), pitch = h(kPitch);
            const double s = sin(hd), c = cos(hd), q = sin(pitch);
            const double k = d(0x8021AB80), kf = d(0x8021AB90);
            shot_pair({static_cast<float>(p.x + k * s), static_cast<float>(p.y + d(0x8021AB88)), static_cast<float>(p.z + k * c)},
                      {static_cast<float>(6.0 * s), static_cast<float>(-6.0 * q), static_cast<float>(6.0 * c)},
                      {static_cast<float>(p.x + kf * s), static_cast<float>(p.y + d(0x8021AB98)), static_cast<float>(p.z + kf * c)},
                      pitch, hd, h(kRoll));
            serial();
            u::ranged_sound(rdram, ctx, p, u::triple_sound(rdram, ctx, o, kShotSounds));
        }
        if (t < 18) return;
        go(11);
        lamp(255, 255, 0);
    }
};

}  // namespace gunner

// a0 gunner, a1 gathered-part table (body, lamp): 0 when its break ends.
void hover_gunner_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace gunner;
    // Two rounds share these states. Both go from 2 watch to 4 aim; then either 5 dash and 9
    // single shot, or 15 volley. Both end in 11 rest and return to 2.
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    uint32_t pr = 0;
    if (!u::enter(rdram, ctx, table, 2, vram::hover_gunner_update, pr)) return;
    // The player's heading is the halfword 0x12 into the player's record; target() needs it to
    // find the front of the player.
    const Gunner g{{{rdram, ctx, o, table}, kRow, u::player_position(rdram, pr), load_u16(rdram, pr + 0x12)}};
    const uint16_t t = g.tick();
    switch (g.b(u::kState)) {
        case 0: return set_v0(ctx, 1);
        case 2: g.watch(); break;
        case 4: g.aim(); break;
        case 5:
            g.dash(t);
            // Nine frames match the ninth of the way that dash_to() sets as speed, although the
            // damping from frame 6 on changes the distance really covered.
            if (t < 9) break;
            g.go(9);
            g.stop();
            break;
        case 9: g.single_shot(t); break;
        case 15: g.volley_shots(t); break;
        case 11:
            g.stop();
            if (t >= 45) g.go(2);
            break;
        case 7:
            // Once the break is over the tail must not run, since it would place the hidden parts
            // again.
            if (g.breaks(t)) return set_v0(ctx, 0);
            break;
        default: break;
    }
    g.tail();
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
