// What the hover gunner and the hopping shooter share.
#include "game/field_objects/hover_kit.h"


namespace game::field_objects::hover {

namespace u = update;

constexpr uint32_t kBob = 0x92, kPitch = 0xA0, kHeading = 0xA2, kRoll = 0xA4;
constexpr uint32_t kDashSounds = 0x80217C88;

bool Hoverer::sees() const {
    const u::Point p = at();
    // The height band includes its lower end but not its upper: a hoverer at 50 notices a player
    // from 32 up to just under 53.
    if (!(player_near(p.x, p.z, row.watch) && pl.y >= p.y - 18.0f && pl.y < p.y + 3.0f)) return false;
    // The sight line stays level at the hoverer's own height, so what stands lower than that does
    // not hide the player.
    return u::segment_hits(rdram, ctx, row.probe, p, {pl.x, p.y, pl.z}) == 0;
}

void Hoverer::alerted() const {
    go(4);
    rgb(1, 0x48, row.alert[0], row.alert[1], row.alert[2]);
}

u::Point Hoverer::target() const {
    // 0x1D56 is a full turn of 0x2000 less 0x2AA, so the draw is centred on the player's heading:
    // with heading 0, a draw of 0 gives -0x2AA, and a draw of 0x2AA gives 0x2000, masked to 0.
    const uint32_t ta = (player_heading + random(0x555) + 0x1D56) & 0x1FFF;
    // The height is a filler: dash_to() reads x and z only.
    return {pl.x + 40.0f * sin(ta), 0.0f, pl.z + 40.0f * cos(ta)};
}

uint32_t Hoverer::toward_player() const {
    const u::Point p = at();
    return atan2(pl.x - p.x, pl.z - p.z);
}

void Hoverer::dash_to(u::Point to) const {
    const u::Point p = at();
    // A point 90 away along x gives a speed of 10 a frame. Vertical speed is not touched.
    set_f(u::kVx, (to.x - p.x) / 9.0f);
    set_f(u::kVz, (to.z - p.z) / 9.0f);
    go(5);
    serial();
    u::ranged_sound(rdram, ctx, p, u::triple_sound(rdram, ctx, o, kDashSounds));
}

void Hoverer::dash(uint16_t n) const {
    // The turn comes first so that the after-image carries this frame's heading.
    set_h(kHeading, lerp(h(kHeading), toward_player(), row.dash_turn));
    u::attached_child(rdram, ctx, o, at(), {0, 0, 0}, h(kPitch), h(kHeading), h(kRoll), 18, 0, 1);
    if (n < 6) return;
    const double k = d(row.damping);
    set_f(u::kVx, static_cast<float>(static_cast<double>(f(u::kVx)) * k));
    set_f(u::kVz, static_cast<float>(static_cast<double>(f(u::kVz)) * k));
}

void Hoverer::shot_pair(u::Point at, u::Point vel, u::Point flash, uint32_t a, uint32_t b, uint32_t c) const {
    u::attached_child(rdram, ctx, o, at, vel, a, b, c, 19, 0, 0);
    u::attached_child(rdram, ctx, o, flash, {0, 0, 0}, a, b, c, 21, 0, 0);
}

bool Hoverer::breaks(uint16_t n) const {
    stop();
    u::break_frame(rdram, ctx, o, n, 18, 0.0f);
    // Frames 0 to 3 only play the break. From 4 on both parts are hidden and the drop is made, and
    // the caller has to stop updating.
    if (n < 4) return false;
    hide(0);
    hide(1);
    u::drop(rdram, ctx, o);
    return true;
}

void Hoverer::tail() const {
    u::Point p = at();
    if (player_near(p.x, p.z, 8.0f) && static_cast<double>(pl.y) >= static_cast<double>(p.y) - 20.0 &&
        static_cast<double>(pl.y) <= static_cast<double>(p.y) + 4.0) {
        // The angle runs from the player to the hoverer plus 0x16, about one degree, so it is not
        // only pushed out but also creeps round the player.
        const uint32_t a = (atan2(p.x - pl.x, p.z - pl.z) + 0x16) & 0x1FFF;
        // The speed is the exact step to a circle of radius 8 around the player: standing 5 away,
        // it is moved about 3 outward.
        set_f(u::kVx, static_cast<float>((static_cast<double>(pl.x) + 8.0 * sin(a)) - p.x));
        set_f(u::kVz, static_cast<float>((static_cast<double>(pl.z) + 8.0 * cos(a)) - p.z));
    }
    // A negative result means no wall. The bounce comes after the push and replaces it, so near a
    // wall the wall wins.
    if (const int32_t n = u::wall_probe(rdram, ctx, o, 6.0f, row.probe); n >= 0) {
        set_f(u::kVx, static_cast<float>(3.0 * sin(static_cast<uint32_t>(n))));
        set_f(u::kVz, static_cast<float>(3.0 * cos(static_cast<uint32_t>(n))));
    }
    // A surviving hoverer goes straight to aiming, even at a player it has not seen. The sound is
    // made before q is raised, so only the effect sits 2 higher.
    u::hit_test(rdram, ctx, o, {0, 7}, [this](uint8_t left) {
        if (left == 0) return go(7);
        u::Point q = at();
        u::ranged_sound(rdram, ctx, q, 937);
        q.y += 2.0f;
        u::effect(rdram, ctx, q, 16);
        go(4);
        rgb(1, 0x48, 255, 0, 0);
    });
    p = at();
    const uint32_t bob = h(kBob), hd = h(kHeading);
    // The bob moves the drawn parts by up to half a unit; the object's own height stays put, so
    // the height tests do not waver.
    const u::Point body{p.x, static_cast<float>(static_cast<double>(p.y) + 0.5 * sin(bob)), p.z};
    place(0, body, 0, hd, 0);
    place(1, body, 0, hd, 0);
    // 0x155 a frame makes one bob last about 24 frames.
    set_h(kBob, (bob + 0x155) & 0x1FFF);
}

}  // namespace game::field_objects::hover
