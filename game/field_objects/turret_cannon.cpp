// The turret cannon: a base and a head standing under gravity. It watches for
// the player, turns its head to it and fires a burst of three lobbed shots (or,
// with flags bit 0 and a clear line, a volley of three flat shots), then rests.
// Shots take its hit points; the last bursts it open and it leaves its drop.
#include "game/field_objects/moving_object_steps.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"

namespace game::field_objects {

namespace cannon {
namespace u = update;
namespace v = ::game::vram;

constexpr uint32_t kFlagWord = 0x2C, kPrevious = 0x78, kHeading = 0xA2, kFlags = 0xAC;
constexpr uint32_t kBurstOffsets = 0x80217CBC, kHitType = 0x801BBF4A, kHitHeight = 0x801BBF74;

struct Cannon : u::ObjectView {
    u::Point pl;

    void watch() const {
        if (blocked()) return;
        const u::Point p = at();
        if (player_near(p.x, p.z, 250.0f) && pl.y >= p.y - 20.0f && pl.y < p.y + 25.0f) go(4);
    }
    void turn() const {
        const u::Point p = at();
        const uint32_t a = atan2(pl.x - p.x, pl.z - p.z);
        if ((b(kFlags) & 1) == 0) {
            const uint32_t hd = step_toward(h(kHeading), a, 45);
            set_h(kHeading, hd);
            if (facing(hd, a, 45)) go(9);
        } else {
            const uint32_t hd = lerp(h(kHeading), a, 0.2f);
            set_h(kHeading, hd);
            if (facing(hd, a, 45)) {
                const u::Point from{static_cast<float>(static_cast<double>(p.x) + sin(hd)),
                                    static_cast<float>(static_cast<double>(p.y) + 5.0),
                                    static_cast<float>(static_cast<double>(p.z) + cos(hd))};
                const u::Point to{pl.x, static_cast<float>(static_cast<double>(pl.y) + 0.5), pl.z};
                go(u::segment_hits(rdram, ctx, v::segment_hit_test_filter4, from, to) == 0 ? 15 : 2);
            }
        }
        if (!player_near(p.x, p.z, 270.0f)) go(2);
    }
    // Shots at timers 0, 4 and 8: the burst lobs them from behind the head along
    // the offsets' fan, the volley fires them flat ahead with a random spread.
    void fire(uint16_t t, bool volley) const {
        if (t % 4 == 0) {
            const u::Point p = at();
            const uint32_t hd = h(kHeading);
            const double s = sin(hd), c = cos(hd);
            const float y = static_cast<float>(static_cast<double>(p.y) + 12.0);
            if (!volley) {
                const uint32_t bb = (hd + load_u32(rdram, kBurstOffsets + 4u * (t / 4u))) & 0x1FFF;
                u::attached_child(rdram, ctx, o,
                                  {static_cast<float>(p.x - 6.5 * s), y, static_cast<float>(p.z - 6.5 * c)},
                                  {static_cast<float>(0.5 * sin(bb)), 3.5f, static_cast<float>(0.5 * cos(bb))}, 0, 0, 0,
                                  23, 0, 0);
            } else {
                const uint32_t bb = hd + random(0x555) - 0x2AA;
                const double ahead = d(0x8021ABE8);
                u::attached_child(rdram, ctx, o,
                                  {static_cast<float>(p.x + ahead * s), y, static_cast<float>(p.z + ahead * c)},
                                  {sin(bb), 0.0f, cos(bb)}, 0, 0, 0, 23, 1, 0);
            }
        }
        if (t >= 8) go(11);
    }
    void end_hidden() const {
        hide(1);
        hide(0);
        set_b(u::kState, 0);
        store_u32(rdram, o + kFlagWord, load_u32(rdram, o + kFlagWord) & ~0x800u);
    }
    // Gravity and the ground: false when it has fallen out of the world.
    bool ground() const {
        const float vy = f(u::kVy);
        const u::Point p = at();
        const bool hit = u::segment_hits(rdram, ctx, v::segment_hit_test_filter4, {p.x, p.y - vy, p.z},
                                         {p.x, static_cast<float>(static_cast<double>(p.y) - d(0x8021ABF0)), p.z}) != 0;
        if (!hit || load_u8(rdram, kHitType) == 22) {
            if (vy > -4.0f) set_f(u::kVy, static_cast<float>(static_cast<double>(vy) - d(0x8021AC00)));
        } else {
            if (static_cast<double>(vy) <= d(0x8021ABF8)) {
                u::ranged_sound(rdram, ctx, p, 510);
                u::effect(rdram, ctx, p, 31);
            }
            set_f(u::kVy, 0.0f);
            set_f(0x98, load_f32(rdram, kHitHeight));
        }
        if (f(0x98) >= -1000.0f) return true;
        end_hidden();
        return false;
    }
    void hits() const {
        u::hit_test(rdram, ctx, o, {0, 7}, [this](uint8_t left) {
            if (left == 0) return go(7);
            u::Point p = at();
            u::ranged_sound(rdram, ctx, p, 937);
            p.y += 7.5f;
            u::effect(rdram, ctx, p, 17);
        }, false);
    }
};

}  // namespace cannon

// a0 cannon, a1 gathered-part table (base, head): 0 once burst or fallen out.
void turret_cannon_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace cannon;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    uint32_t pr = 0;
    if (!u::enter(rdram, ctx, table, 2, vram::turret_cannon_update, pr)) return;
    const Cannon c{{rdram, ctx, o, table}, u::player_position(rdram, pr)};
    const uint16_t t = c.tick();
    switch (c.b(u::kState)) {
        case 2: c.watch(); break;
        case 4: c.turn(); break;
        case 9: c.fire(t, false); break;
        case 15: c.fire(t, true); break;
        case 11:
            if (t >= 90) c.go(2);
            break;
        case 7:
            u::break_frame(rdram, ctx, o, t, 19, 7.5f);
            if (t < 8) break;
            c.end_hidden();
            call(rdram, ctx, field::vram::object_spawn_drop, o);
            return set_v0(ctx, 0);
        default: break;
    }
    const uint8_t st = c.b(u::kState);
    if (st != 0 && st != 7) {
        if ((c.b(kFlags) & 2) == 0 && !c.ground()) return set_v0(ctx, 0);
        c.hits();
    }
    const u::Point p = c.at();
    c.place(1, {p.x, p.y + 6.0f, p.z}, 0, c.h(kHeading), 0);
    const uint32_t r0 = c.rec(0);
    store_f32(rdram, r0 + 4, p.x);
    store_f32(rdram, r0 + 8, p.y);
    store_f32(rdram, r0 + 12, p.z);
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, o + kPrevious + k, load_u32(rdram, o + 0x94 + k));
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
