// The hopping shooter: sees the player, turns to it, hops to a point in front
// of the player leaving after-images and fires one shot (with flags bit 0x40
// it only watches again), rests; pushed round the player, bouncing off walls.
#include "game/field_objects/hover_kit.h"
#include "game/vram/collision.h"
#include "game/vram/field_objects.h"

namespace game::field_objects {

namespace shooter {
namespace u = update;

constexpr uint32_t kPitch = 0xA0, kHeading = 0xA2, kRoll = 0xA4, kFlags = 0xAC;
constexpr uint32_t kShotSounds = 0x80217C90;
constexpr uint8_t kWatchOnly = 0x40;
// The last value is the address of a double that dash() loads, not a factor. Hoverer keeps a
// reference to the row, so it has to outlive every Shooter; at namespace scope it does.
constexpr hover::Row kRow{60.0f, ::game::vram::segment_hit_test_filter4, {255, 64, 128},
                          0.3f, 0x8021AD28};

struct Shooter : hover::Hoverer {
    void aim() const {
        stop();
        // A new point is drawn on every aiming frame, so the dash goes to the one drawn in the
        // frame when the turn is finished.
        const u::Point to = target();
        const uint32_t a = toward_player();
        const uint32_t hd = lerp(h(kHeading), a, 0.4f);
        set_h(kHeading, hd);
        // The check uses the heading just turned, so the dash can begin in the same frame as the
        // last bit of turning.
        if (facing(hd, a, 0x71)) dash_to(to);
    }
    void shoot(uint16_t n) const {
        stop();
        // Testing for exactly 9 gives one shot per stay in this state; the remaining frames up to
        // 44 are a pause before the rest in state 11.
        if (n == 9) {
            const u::Point p = at();
            const uint32_t hd = h(kHeading), pitch = h(kPitch);
            const float s = sin(hd), c = cos(hd);
            // Both arguments are addresses of doubles: the distance along the heading and the
            // height added to the shooter's own.
            const auto ahead = [&](uint32_t k, uint32_t up) {
                return u::Point{static_cast<float>(p.x + s * d(k)), static_cast<float>(p.y + d(up)),
                                static_cast<float>(p.z + c * d(k))};
            };
            // The vertical speed is minus the sine because positive pitch points down. The
            // horizontal part keeps its full speed of 3 whatever the pitch.
            shot_pair(ahead(0x8021AD30, 0x8021AD38), {3.0f * s, -3.0f * sin(pitch), 3.0f * c},
                      ahead(0x8021AD40, 0x8021AD48), pitch, hd, h(kRoll));
            u::ranged_sound(rdram, ctx, p, u::triple_sound(rdram, ctx, o, kShotSounds));
        }
        if (n < 45) return;
        go(11);
        rgb(1, 0x48, 128, 128, 255);
    }
};

}  // namespace shooter

// a0 shooter, a1 gathered-part table: 0 when its break ends.
void hopping_shooter_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace shooter;
    // The usual round is 2 watch, 4 aim, 5 dash, 9 shoot, 11 rest and back to 2. The tail can
    // break into it, sending a shooter that was hit to 4, or to 7 when no hit points are left.
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    uint32_t pr = 0;
    if (!u::enter(rdram, ctx, table, 2, vram::hopping_shooter_update, pr)) return;
    const Shooter s{{{rdram, ctx, o, table}, kRow, u::player_position(rdram, pr), load_u16(rdram, pr + 0x12)}};
    const uint16_t n = s.tick();
    switch (s.b(u::kState)) {
        case 0: return set_v0(ctx, 1);
        case 2:
            s.stop();
            if (!s.blocked() && s.sees()) s.alerted();
            break;
        case 4: s.aim(); break;
        case 5:
            s.dash(n);
            if (n < 15) break;
            // With the watch-only bit the shooter goes from the dash straight back to watching,
            // where the next frame stops it; otherwise it is stopped here before the shot.
            s.go((s.b(kFlags) & kWatchOnly) != 0 ? 2 : 9);
            if ((s.b(kFlags) & kWatchOnly) == 0) s.stop();
            break;
        case 7:
            // The finished break returns before the tail, which would otherwise place and hit-test
            // an object whose parts have just been hidden.
            if (s.breaks(n)) return set_v0(ctx, 0);
            break;
        case 9: s.shoot(n); break;
        case 11:
            s.stop();
            if (n >= 60) s.go(2);
            break;
        default: break;
    }
    // The tail follows the state's own step, so a push or a bounce replaces the speed that step
    // has set.
    s.tail();
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
