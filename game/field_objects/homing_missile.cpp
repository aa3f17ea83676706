// The homing missile (thrown up, falls, then steers toward the player for 60
// frames trailing smoke; explodes on a wall, on the player or with its last
// hit point) and the straight bolt (flies on, leaving a still child each
// frame; ends on the player or a wall).
#include "game/field_objects/moving_object_steps.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"

namespace game::field_objects {

namespace missile {
namespace u = update;
namespace v = ::game::vram;

constexpr uint32_t kAge = 0x92, kPitch = 0xA0, kHeading = 0xA2, kRoll = 0xA4;
// A table of 16-bit sound numbers; explode() reads one of its first four.
constexpr uint32_t kExplosionSounds = 0x80217CA0;

struct Missile : u::ObjectView {
    u::Point pl;

    // Here k is the address of a double, not the factor itself. The product is formed in double
    // and rounded to float once, so doing it in float could change the last bits of the speed.
    void scale(uint32_t field, uint32_t k) const {
        set_f(field, static_cast<float>(static_cast<double>(f(field)) * d(k)));
    }
    void steer(uint16_t t) const {
        // Vertical speed is scaled on every steering frame, outside both time tests, so it goes on
        // changing after the homing ends.
        scale(u::kVy, 0x8021AC10);
        // Homing adds a push along the bearing to the player instead of setting the velocity, so
        // the missile swings round in a curve. Only x and z are used: the player's height plays no
        // part.
        if (t < 60) {
            const u::Point p = at();
            const uint32_t a = atan2(pl.x - p.x, pl.z - p.z);
            // Bearings come from atan2(dx, dz), so angle 0 looks along +z; x therefore takes the
            // sine and z the cosine.
            set_f(u::kVx, static_cast<float>(static_cast<double>(f(u::kVx)) + d(0x8021AC18) * sin(a)));
            set_f(u::kVz, static_cast<float>(static_cast<double>(f(u::kVz)) + d(0x8021AC20) * cos(a)));
        }
        // From t 60 to 149 the horizontal speed is left alone; from 150 it is scaled each frame as
        // well.
        if (t < 150) return;
        scale(u::kVx, 0x8021AC28);
        scale(u::kVz, 0x8021AC28);
    }
    // Tests the line from the present position to the one a full velocity step further, so a wall
    // is noticed before the missile has passed it.
    bool wall_ahead() const {
        const u::Point p = at();
        return u::segment_hits(rdram, ctx, v::segment_hit_test_filter4, p,
                               {p.x + f(u::kVx), p.y + f(u::kVy), p.z + f(u::kVz)}) != 0;
    }
    // The explosion; the routine then returns 0.
    void explode() const {
        const u::Point p = at();
        u::effect(rdram, ctx, p, 30);
        serial();
        const uint32_t n = call(rdram, ctx, vram::object_serial, o);
        // The serial picks one of four neighbouring sounds: serial 6 gives 6 % 4 = 2, read 4 bytes
        // into the table.
        u::ranged_sound(rdram, ctx, p, load_u16(rdram, kExplosionSounds + 2 * (n % 4)));
    }
    // A shot is always released; false when it took the last hit point.
    bool hits() const {
        // A result of 0 means no shot reached the missile. The answer true means "still alive",
        // not "was hit".
        const uint32_t shot = u::shot_reaching(rdram, ctx, o);
        if (shot == 0) return true;
        u::release_shot(rdram, ctx, shot);
        // Hit points are a byte and must be at least 1 on entry: 1 becomes 0 and ends the missile,
        // while 0 would wrap to 255.
        const uint8_t left = static_cast<uint8_t>(b(u::kHitPoints) - 1);
        set_b(u::kHitPoints, left);
        if (left == 0) return false;
        const u::Point p = at();
        u::ranged_sound(rdram, ctx, p, 937);
        u::effect(rdram, ctx, p, 16);
        // A hit it survives changes the horizontal speed only; the rise or fall goes on as before.
        scale(u::kVx, 0x8021AC30);
        scale(u::kVz, 0x8021AC30);
        return true;
    }
};

bool out_of_bounds(uint8_t* rdram, vuderu_context* ctx, u::Point p) {
    // The first two floats travel in f12 and f14; z follows as raw bits in the third argument, and
    // the two zeros only hold the places before it.
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    return call(rdram, ctx, field::vram::point_out_of_bounds, 0, 0, f32_bits(p.z)) != 0;
}

}  // namespace missile

// a0 missile, a1 gathered-part table: 0 when it explodes or leaves the bounds.
void homing_missile_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace missile;
    // One frame runs in a fixed order: velocity for the state, bounds, facing angles, wall, shots,
    // contact with the player, then smoke and placing. Each ending returns 0 at once, so the later
    // steps only run for a missile that is still flying.
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    uint32_t pr = 0;
    if (!u::enter(rdram, ctx, table, 1, vram::homing_missile_update, pr)) return;
    const Missile m{{rdram, ctx, o, table}, u::player_position(rdram, pr)};
    const uint16_t t = m.tick();
    if (const uint8_t st = m.b(u::kState); st == 2) {
        m.set_f(u::kVy, static_cast<float>(static_cast<double>(m.f(u::kVy)) - m.d(0x8021AC08)));
        // Steering starts only once the missile is falling and less than 30 above the player: with
        // the player at 100 it must be below 130. State 9 takes effect on the next frame, as this
        // branch has already been chosen.
        if (m.f(u::kVy) < 0.0f && static_cast<double>(m.f(0x98)) < static_cast<double>(m.pl.y) + 30.0) m.go(9);
    } else if (st == 9) {
        m.steer(t);
    }
    if (out_of_bounds(rdram, ctx, m.at())) return set_v0(ctx, 0);
    const float vx = m.f(u::kVx), vy = m.f(u::kVy), vz = m.f(u::kVz);
    // The climb angle is negated within a turn of 0x2000 units, so positive pitch points down: a
    // climb of 0x400 gives 0x1C00, and level flight gives 0x2000, which the mask brings back to 0.
    const uint32_t pitch = (0x2000 - m.atan2(vy, m.length(vx, vz))) & 0x1FFF, heading = m.atan2(vx, vz);
    m.set_h(kPitch, pitch);
    m.set_h(kHeading, heading);
    // Below age 4 the wall test is skipped, so a wall close to the starting point does not set the
    // missile off at once.
    if (static_cast<int16_t>(m.h(kAge)) >= 4 && m.wall_ahead()) return m.explode(), set_v0(ctx, 0);
    if (!m.hits()) return m.explode(), set_v0(ctx, 0);
    // The speed is read again because a hit just survived may have changed it. Contact is then
    // tested one horizontal step ahead, at the present height.
    const float s = m.length(m.f(u::kVx), m.f(u::kVz));
    const u::Point p = m.at();
    if (u::contact_launch(rdram, ctx, o, false, {p.x + s * m.sin(heading), p.y, p.z + s * m.cos(heading)}, 0.3f, heading,
                          1.0f, 1.0f, 10, 20) != 0)
        return m.explode(), set_v0(ctx, 0);
    if (t % 2 == 0) u::effect(rdram, ctx, p, 22);
    m.place(0, p, pitch, heading, m.h(kRoll));
    // Only a frame that reaches the end adds to the age, which the wall test above depends on.
    m.set_h(kAge, m.h(kAge) + 1u);
    set_v0(ctx, 1);
}

// a0 bolt (its gathered-part table not read): 0 when it ends.
void straight_bolt_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace missile;
    const uint32_t o = arg0(ctx);
    const u::ObjectView bolt{rdram, ctx, o, 0};
    if (bolt.blocked()) return set_v0(ctx, 0);
    const u::Point p = bolt.at();
    if (out_of_bounds(rdram, ctx, p)) return set_v0(ctx, 0);
    // The child is left before the contact and wall tests, so the frame in which the bolt strikes
    // still leaves one; a frame ended by the two checks above leaves none.
    u::attached_child(rdram, ctx, o, p, {0, 0, 0}, bolt.h(kPitch), bolt.h(kHeading), bolt.h(kRoll), 20, 0, 0);
    // Contact comes before the wall test: when both would hold, the player is launched and the
    // effect is shown, whereas a wall alone gives only the sound.
    if (u::contact_launch(rdram, ctx, o, false, p, 1.5f, bolt.h(kHeading), load_f32(rdram, 0x8021ABA0), 0.5f, 10, 5) != 0) {
        u::effect(rdram, ctx, p, 1);
        u::ranged_sound(rdram, ctx, p, 974);
        return set_v0(ctx, 0);
    }
    if (u::segment_hits(rdram, ctx, ::game::vram::segment_hit_test_filter4, p,
                        {p.x + bolt.f(u::kVx), p.y + bolt.f(u::kVy), p.z + bolt.f(u::kVz)}) != 0) {
        u::ranged_sound(rdram, ctx, p, 974);
        return set_v0(ctx, 0);
    }
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
