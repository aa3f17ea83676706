// The spinning top: rests spinning, charges at the player five times throwing
// sparks, winds down, rises, throws its children in four-way bursts, hovers
// after the player glowing, falls back and starts again. Shots wear it down;
// with its hit points gone it falls, bursts and leaves its drop. Contact
// launches the player.
#include "game/field_objects/moving_object_steps.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field_objects {

namespace top {
namespace u = update;
namespace v = ::game::vram;

// Halfword offsets in the object record. Angles run 0x2000 to the full turn, so masking with
// 0x1FFF wraps them. kDir is the heading of travel, kSpinAngle the way the body faces, and kSpin
// the signed step that tail adds to kSpinAngle.
constexpr uint32_t kCharges = 0x92, kDir = 0xA0, kSpinAngle = 0xA2, kRoll = 0xA4, kSpin = 0xA6;
// kParked is a flag number; the other three are fixed addresses that the code reads straight after
// a segment test has reported a hit.
constexpr uint32_t kParked = 647, kNormalX = 0x801BBF4C, kNormalZ = 0x801BBF54, kHitHeight = 0x801BBF74;
constexpr uint32_t kWhirr = 1409, kStop = 1609, kGlowHum = 1489;

// One run's view of the top. Each state method takes the state's timer where it needs it and moves
// on by changing the state byte; tail then does the work shared by the states.
struct Top : u::ObjectView {
    // Taken once when the run starts, so aiming, throwing and the contact effect all use the same
    // player position.
    u::Point pl;

    // The halfword is read back as signed because braking can take the spin below zero: 0xFFF5
    // means -11.
    int16_t spin() const { return static_cast<int16_t>(h(kSpin)); }
    void add_spin(int32_t k) const { set_h(kSpin, static_cast<uint32_t>(spin() + k)); }
    uint32_t spin_angle() const { return h(kSpinAngle); }
    uint32_t toward_player() const {
        const u::Point p = at();
        return atan2(pl.x - p.x, pl.z - p.z);
    }
    // Changes the velocity along kDir by the double stored at k; sign -1 brakes. It works on kDir,
    // not on the actual velocity, so kDir has to follow any bounce.
    void accelerate(uint32_t k, double sign) const {
        const uint32_t dir = h(kDir);
        const double a = d(k);
        set_f(u::kVx, static_cast<float>(static_cast<double>(f(u::kVx)) + sign * (a * sin(dir))));
        set_f(u::kVz, static_cast<float>(static_cast<double>(f(u::kVz)) + sign * (a * cos(dir))));
    }
    // The segment from (x, y - vy, z) down to `depth` below y.
    bool ground(float depth) const {
        const u::Point p = at();
        return u::segment_hits(rdram, ctx, v::segment_hit_test_filter4, {p.x, p.y - f(u::kVy), p.z}, {p.x, p.y - depth, p.z}) != 0;
    }
    // As ground, with the depth read as a double from k. Starting at y - vy catches a floor
    // crossed in the last step: at y 10 with vy -4 the segment starts at 14.
    bool ground_at(uint32_t k) const {
        const u::Point p = at();
        return u::segment_hits(rdram, ctx, v::segment_hit_test_filter4, {p.x, p.y - f(u::kVy), p.z},
                               {p.x, static_cast<float>(static_cast<double>(p.y) - d(k)), p.z}) != 0;
    }
    void fall_by(uint32_t k) const { set_f(u::kVy, static_cast<float>(static_cast<double>(f(u::kVy)) - d(k))); }
    void child(u::Point vel, uint32_t a, uint32_t subtype, uint32_t param) const {
        u::attached_child(rdram, ctx, o, at(), vel, a, 0, 0, subtype, 0, param);
    }

    void rest(uint16_t t) const {
        // The footing is tested before the timer, so a top with nothing under it falls at once
        // instead of waiting out the 75 ticks.
        if (!ground_at(0x8021AE20)) return go(6);
        if (t < 75) return;
        go(4);
        play(kWhirr);
    }
    void charge(uint16_t t) const {
        // Twenty ticks of speeding up, twenty of coasting, then braking until tick 60. Spin
        // follows the same plan: starting at 22 it climbs by 220 to 242, then loses 11 a tick.
        if (t < 20) {
            accelerate(0x8021AE28, 1.0);
            add_spin(11);
        }
        if (t >= 40) {
            accelerate(0x8021AE30, -1.0);
            add_spin(-11);
            if (t >= 60) {
                go(11);
                // Sets an exact 22 whatever the braking left, because wind_down takes off 1 a tick
                // for 22 ticks and so ends at 0.
                set_h(kSpin, 22);
                set_h(kCharges, h(kCharges) + 1u);
                stop();
                play(kStop);
                if (tens() >= 4) throw_at_player();
            }
        }
        if (t % 2 == 0) {
            const u::Point p = at();
            const uint32_t param = 20 * tens();
            for (uint32_t k = 0; k < 2; ++k) {
                // Two sparks leave from opposite sides, half a turn (0x1000) apart, 10 from the
                // centre and heading outward. With the spin angle at 0x1800 the second one wraps
                // from 0x2800 to 0x800.
                const uint32_t bb = (spin_angle() + k * 0x1000) & 0x1FFF;
                const float s = sin(bb), c = cos(bb);
                ctx->f12.fl = p.x + 10.0f * s;
                ctx->f14.fl = p.y;
                call_args(rdram, ctx, field::vram::spawn_moving_object_class1,
                          {0, 0, f32_bits(p.z + 10.0f * c), f32_bits(s), f32_bits(0.0f), f32_bits(c), 0, 0, 0, 16, 0, param});
            }
        }
        // State 0 makes later runs return before any movement or sound, so the whirr is stopped
        // here.
        if (!blocked()) return;
        set_b(u::kState, 0);
        play(kStop);
    }
    void throw_at_player() const {
        const u::Point p = at();
        const float dx = pl.x - p.x, dz = pl.z - p.z;
        // Throw speed grows with the distance to the player and is capped at 3; at zero distance
        // the horizontal speed is zero too.
        float speed = static_cast<float>(d(0x8021AE38) * static_cast<double>(length(dx, dz)));
        if (speed > 3.0f) speed = 3.0f;
        const uint32_t a = atan2(dx, dz);
        child({speed * sin(a), load_f32(rdram, 0x8021AE40), speed * cos(a)}, 0, 34, 100);
    }
    void pause(uint16_t t) const {
        if (t < 15) return;
        // The count goes up at the end of each charge, so the fifth one leads here to wind_down.
        // It is cleared for the next round.
        if (h(kCharges) >= 5) {
            go(9);
            set_h(kCharges, 0);
            return;
        }
        set_b(u::kState, 4);
        // Aims once for the whole charge. After this the heading changes only when tail bounces
        // the top off a wall.
        set_h(kDir, toward_player());
        set_h(u::kTimer, 0);
        play(kWhirr);
    }
    void wind_down(uint16_t t) const {
        if (t < 22) add_spin(-1);
        if (t == 30) child({0.0f, 10.0f, 0.0f}, 0, 28, 0);
        if (t < 90) return;
        go(5);
        set_f(u::kVy, 6.0f);
        u::ranged_sound(rdram, ctx, at(), 1410);
    }
    void rise() const {
        // No timer ends the rise: the upward speed is scaled on each run, and the state ends when
        // it drops below the threshold.
        set_f(u::kVy, static_cast<float>(static_cast<double>(f(u::kVy)) * d(0x8021AE48)));
        if (static_cast<double>(f(u::kVy)) >= d(0x8021AE50)) return;
        go(15);
        set_f(u::kVy, 0.0f);
        play(kWhirr);
    }
    void burst() const {
        const u::Point p = at();
        const float up = static_cast<float>(d(0x8021AE58) * -static_cast<double>(sin(455)));
        for (uint32_t k = 0; k < 4; ++k) {
            // Four directions a quarter turn (0x800) apart. From a spin angle of 0x1900 they are
            // 0x1900, 0x100, 0x900 and 0x1100. Each gets one moving child and one with no velocity
            // at the same point.
            const uint32_t bb = (spin_angle() + k * 0x800) & 0x1FFF;
            const float s = sin(bb), c = cos(bb);
            const u::Point from{p.x + 10.0f * s, p.y, p.z + 10.0f * c};
            u::attached_child(rdram, ctx, o, from, {5.0f * s, up, 5.0f * c}, 455, bb, h(kRoll), 19, 0, 0);
            u::attached_child(rdram, ctx, o, from, {0, 0, 0}, 455, bb, h(kRoll), 21, 0, 0);
        }
        u::ranged_sound(rdram, ctx, p, 548);
    }
    void spin_up(uint16_t t) const {
        // From 0 the spin passes 455 after 21 steps and stays at 462. At tick 75 it drops to 440,
        // and from then on the two steps cancel, so hover starts with 440.
        if (spin() < 455) add_spin(22);
        if (t >= 75) add_spin(-22);
        if (t == 30) {
            child({0.0f, -4.0f, 0.0f}, 0x800, 23, 0);
            burst();
        } else if ((t == 42 || t == 54) && tens() >= 4) {
            child({0.0f, -4.0f, 0.0f}, 0x800, 23, 0);
        } else if (t == 48) {
            burst();
        } else if (t == 95) {
            go(16);
            play(kGlowHum);
            store_u8(rdram, part(1) + 0x22, 1);
        }
    }
    void sound_here(uint32_t sound) const {
        const u::Point p = at();
        ctx->f12.fl = p.x;
        ctx->f14.fl = p.y;
        call_args(rdram, ctx, field::vram::sound_fade_by_distance, {0, 0, f32_bits(p.z), f32_bits(300.0f), sound});
        // The float registers are loaded again because the first call is free to overwrite them.
        ctx->f12.fl = p.x;
        ctx->f14.fl = p.y;
        call(rdram, ctx, field::vram::sound_pan_by_angle, 0, 0, f32_bits(p.z), sound);
    }
    // The limits are compared as doubles, but the value returned is a separate float, so each
    // limit is stored twice and both copies must be changed together.
    static float clamp(float value, double low, float below, double high, float above) {
        if (static_cast<double>(value) < low) return below;
        if (static_cast<double>(value) > high) return above;
        return value;
    }
    void hover(uint16_t t) const {
        sound_here(kGlowHum);
        if (spin() < 60) add_spin(11);
        // From 440 the spin falls by 11 a tick to 55. There the line above adds 11 back each time,
        // so it holds at 55 rather than stopping.
        if (t >= 150) add_spin(-11);
        const uint32_t r1 = rec(1);
        const uint8_t alpha = load_u8(rdram, r1 + 0x4B);
        // From 0 the glow reaches 200 in 20 steps. The later fade stops at 10, which keeps the
        // byte from wrapping below zero; hide(1) removes what is left at tick 210.
        if (t < 60 && alpha <= 199) store_u8(rdram, r1 + 0x4B, static_cast<uint8_t>(alpha + 10));
        if (t >= 150) {
            if (t == 150) play(1728);
            if (alpha > 10) store_u8(rdram, r1 + 0x4B, static_cast<uint8_t>(alpha - 10));
        }
        if (t >= 210) {
            go(6);
            set_f(u::kVy, 0.0f);
            hide(1);
            return;
        }
        const uint32_t a = toward_player();
        const double k = d(0x8021AE60);
        const float vx = static_cast<float>(static_cast<double>(f(u::kVx)) + k * sin(a));
        const float vz = static_cast<float>(static_cast<double>(f(u::kVz)) + k * cos(a));
        const double low = d(0x8021AE68), high = d(0x8021AE78);
        // Each axis is limited on its own, so the diagonal speed can exceed the limit of one axis.
        set_f(u::kVx, clamp(vx, low, load_f32(rdram, 0x8021AE70), high, load_f32(rdram, 0x8021AE80)));
        set_f(u::kVz, clamp(vz, low, load_f32(rdram, 0x8021AE84), high, load_f32(rdram, 0x8021AE88)));
        call_args(rdram, ctx, v::set_part_entry_pointer, {o, 217, 2, 1, 0});
        store_u8(rdram, r1 + 0x4C, static_cast<uint8_t>(load_u8(rdram, r1 + 0x4C) + 4));
        store_u8(rdram, r1 + 0x4D, static_cast<uint8_t>(load_u8(rdram, r1 + 0x4D) - 12));
        const u::Point p = at();
        store_f32(rdram, r1 + 4, p.x);
        store_f32(rdram, r1 + 8, p.y);
        store_f32(rdram, r1 + 12, p.z);
        if (t < 30 || t >= 150) return;
        // The hit height belongs to the ground test in this same condition, so no other segment
        // test may come between them.
        if (t % 4 == 0 && ground(60.0f)) u::effect(rdram, ctx, {p.x, load_f32(rdram, kHitHeight), p.z}, 32);
        const int32_t damage = u::scene_damage(rdram, ctx, o, 25, 10);
        // Two contact points, 8 and 20 below the top. The second is tried only when the first
        // returns 0, so one run launches the player at most once.
        if (u::launch_on_contact(rdram, ctx, {p.x, p.y - 8.0f, p.z}, 5.0f, spin_angle(), 1.0f, 1.0f, damage) == 0)
            u::launch_on_contact(rdram, ctx, {p.x, p.y - 20.0f, p.z}, 5.0f, spin_angle(), 1.0f, 1.0f, damage);
    }
    // A fall onto the ground: true on landing, placed 3 above the hit.
    bool lands(uint32_t gravity, uint32_t reach) const {
        // Gravity goes in first, so the ground test that follows already uses the new vy.
        fall_by(gravity);
        if (!ground_at(reach)) return false;
        set_f(0x98, load_f32(rdram, kHitHeight) + 3.0f);
        set_f(u::kVy, 0.0f);
        return true;
    }
    void fall() const {
        const float vy = static_cast<float>(static_cast<double>(f(u::kVy)) - d(0x8021AE90));
        set_f(u::kVy, vy);
        if (!ground_at(0x8021AE98)) return;
        // Only a landing faster than 0.5 makes the sound and dust. vy is a local copy because the
        // field is zeroed below.
        if (vy < -0.5f) {
            u::Point p = at();
            u::ranged_sound(rdram, ctx, p, 510);
            p.y -= 2.0f;
            u::effect(rdram, ctx, p, 31);
        }
        set_b(u::kState, 4);
        set_f(u::kVy, 0.0f);
        set_f(0x98, load_f32(rdram, kHitHeight) + 3.0f);
        set_h(kDir, toward_player());
        set_h(u::kTimer, 0);
    }
    void destroyed_fall() const {
        if (!lands(0x8021AEA0, 0x8021AEA8)) return;
        go(8);
        u::Point p = at();
        p.y -= 2.0f;
        u::effect(rdram, ctx, p, 31);
        play(279);
        play(kStop);
    }
    // The burst: true at its end, the drop made.
    bool bursts(uint16_t t) const {
        const u::Point p = at();
        if (t < 15 && t % 2 == 0) u::effect(rdram, ctx, {p.x, p.y + 1.5f * static_cast<float>(t) - 2.0f, p.z}, 20);
        switch (t) {
            case 0:
                u::param_object(rdram, ctx, p,
                                {0, 0, 0, 255, 255, 255, 255, 164, 0, 180, static_cast<uint32_t>(-4), load_u32(rdram, 0x8021AF0C), 4, 0});
                break;
            case 9:
            case 15:
            case 21: {
                // Drawn into locals so the random numbers are used up in a fixed order: x, y, z.
                const uint32_t r1 = random(10), r2 = random(10), r3 = random(10);
                u::effect(rdram, ctx,
                          {p.x + static_cast<float>(r1) - 5.0f, p.y + static_cast<float>(r2), p.z + static_cast<float>(r3) - 5.0f}, 18);
                break;
            }
            case 18: hide(0); break;
            case 22:
                go(0);
                call(rdram, ctx, field::vram::object_spawn_drop, o);
                return true;
            default: break;
        }
        return false;
    }

    void tail() const {
        float vx = f(u::kVx), vz = f(u::kVz);
        const u::Point p = at();
        const float s = vector_length(vx, vz);
        // A top standing still has no heading to probe, and s is a divisor below.
        if (s != 0.0f) {
            const uint32_t hd = atan2(vx, vz);
            if (u::segment_hits(rdram, ctx, v::segment_hit_test_filter4, p, {p.x + 12.0f * sin(hd), p.y, p.z + 12.0f * cos(hd)}) != 0) {
                const float nx = load_f32(rdram, kNormalX), nz = load_f32(rdram, kNormalZ);
                const float n = vector_length(nx, nz);
                // Mirrors the velocity on the wall: tt is the speed into it, and twice that is
                // added along the normal. Velocity (3, 0) against normal (-1, 0) gives c 1, tt 3
                // and a new vx of -3.
                const float c = -(vx * nx + nz * vz) / (n * s);
                const float tt = c * s;
                vx = vx + 2.0f * (tt * nx / n);
                vz = vz + 2.0f * (tt * nz / n);
                set_f(u::kVx, vx);
                set_f(u::kVz, vz);
                // Without this a charge would go on accelerating or braking along the heading it
                // had before the bounce.
                set_h(kDir, atan2(vx, vz));
            }
        }
        u::hit_test(rdram, ctx, o, {0, 7, 8}, [this](uint8_t left) {
            const u::Point q = at();
            u::ranged_sound(rdram, ctx, q, 937);
            u::effect(rdram, ctx, q, 17);
            if (left != 0) return;
            go(7);
            // Clears the velocity so that destroyed_fall drops straight down from rest, built up
            // by its own gravity alone.
            set_f(u::kVx, 0.0f);
            set_f(u::kVy, 0.0f);
            set_f(u::kVz, 0.0f);
            hide(1);
            call(rdram, ctx, v::display_slot_unregister, part(0));
            play(kStop);
            play(1728);
        }, false);
        const u::Point q = at();
        if (u::contact_launch(rdram, ctx, o, false, q, 3.0f, spin_angle(), 1.0f, 1.0f, 15, 0) != 0)
            u::param_object(rdram, ctx, {pl.x, pl.y + 9.0f, pl.z},
                            {0, 0, 0, 255, 255, 255, 0, 0, 255, 210, static_cast<uint32_t>(-6), load_u32(rdram, 0x8021AF10), 22, 0});
        // Adding the raw halfword works for negative spin too, since 0x10000 is a whole number of
        // turns: 0x10 + 0xFFF5 masks to 5, which is 16 - 11.
        const uint32_t angle = (spin_angle() + h(kSpin)) & 0x1FFF;
        set_h(kSpinAngle, angle);
        sound_here(kWhirr);
        const int32_t three = 3 * spin();
        // The value follows the spin and tops out at 768, where ramp and cap meet: spin 22 gives
        // -273, spin 369 gives 768, and 462 stays at 768.
        const int32_t voice = three < 1108 ? three - 339 : 768;
        call(rdram, ctx, v::sound_queue_voice, kWhirr, 0, static_cast<uint32_t>(static_cast<int16_t>(voice)));
        place(0, q, 0, angle, 0);
    }
    float vector_length(float a, float c) const {
        ctx->f12.fl = a;
        ctx->f14.fl = 0.0f;
        call(rdram, ctx, v::vec3_length, 0, 0, f32_bits(c));
        return ctx->f0.fl;
    }
};

}  // namespace top

// a0 top, a1 gathered-part table (body, glow): 0 at the end of its burst.
void spinning_top_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace top;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    uint32_t pr = 0;
    if (!u::enter(rdram, ctx, table, 2, vram::spinning_top_run, pr)) return;
    // enter has to come first, because it fills pr, from which the player's position is read.
    const Top tp{{rdram, ctx, o, table}, u::player_position(rdram, pr)};
    const uint16_t t = tp.tick();
    set_v0(ctx, 1);
    if (tp.blocked()) return set_v0(ctx, 1);
    const uint8_t st = tp.b(u::kState);
    // While the flag is set, every run puts the top back to rest at height -127 and skips the
    // states and tail. States 7 and 8 are exempt so that a destroyed top still finishes its burst
    // and leaves its drop.
    if (st != 7 && st != 8 && tp.flag(kParked)) {
        tp.go(2);
        tp.set_h(kCharges, 0);
        tp.set_h(kSpin, 0);
        for (uint32_t k : {u::kVx, u::kVy, u::kVz}) tp.set_f(k, 0.0f);
        tp.set_f(0x98, -127.0f);
        tp.hide(1);
        return set_v0(ctx, 1);
    }
    switch (st) {
        case 0: return set_v0(ctx, 1);
        case 2: tp.rest(t); break;
        case 4: tp.charge(t); break;
        case 11: tp.pause(t); break;
        case 9: tp.wind_down(t); break;
        case 5: tp.rise(); break;
        case 15: tp.spin_up(t); break;
        case 16: tp.hover(t); break;
        case 6: tp.fall(); break;
        case 7: tp.destroyed_fall(); break;
        case 8:
            // Returns before tail, so nothing is moved, sounded or placed after the drop has been
            // made.
            if (tp.bursts(t)) return set_v0(ctx, 0);
            break;
        default: break;
    }
    tp.tail();
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
