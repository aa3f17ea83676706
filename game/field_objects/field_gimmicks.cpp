// The field gimmicks: a lid that rises, swings open and later swings shut and
// sinks (and can fall to the ground), a lift whose part rises 8 units and sinks
// back, a door of three parts that slides, lifts and turns its wings. Each runs
// the movement its state byte asks for and reports the end in a shared flags byte.
#include "game/field_objects/field_gimmicks.h"

#include <cmath>

#include "game/field_objects/moving_object_calls.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field_objects {

namespace {
namespace g = gimmick;
namespace v = ::game::vram;
// Globals that lid_fall() reads right after its segment test: the kind of surface and its height.
constexpr uint32_t kHitType = 0x801BBF4A, kHitY = 0x801BBF74;
constexpr uint32_t kRiseStart = 0x80219E10;  // f32
// These are f64 constants read through d(), while kRiseStart above is an f32. The width must match
// the load.
constexpr uint32_t kRiseDecay = 0x80219618, kRiseStop = 0x80219620, kSinkStep = 0x80219628, kProbeDepth = 0x80219630,
                   kHardLanding = 0x80219638, kGravity = 0x80219640, kLiftRise = 0x80219648, kLiftSink = 0x80219650;

// A view of one gimmick for a single step call; all lasting state lives in game memory. The state
// byte selects a movement, and the counter serves as a frame count or, while the lid swings, as
// its signed speed. Each finished movement stores a resting state and edits the shared flags.
struct Gimmick {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t o, table;

    uint32_t rec(uint32_t i) const { return load_u32(rdram, load_u32(rdram, table + 4 * i) + 0x30); }
    float part_f(uint32_t i, uint32_t at) const { return load_f32(rdram, rec(i) + at); }
    void set_part_f(uint32_t i, uint32_t at, float value) const { store_f32(rdram, rec(i) + at, value); }
    // The sum is cut to 16 bits, so angles wrap: 100 with d = -204 becomes 65432.
    void add_part_angle(uint32_t i, uint32_t at, int32_t d) const {
        store_u16(rdram, rec(i) + at, static_cast<uint16_t>(load_u16(rdram, rec(i) + at) + d));
    }
    float f(uint32_t at) const { return load_f32(rdram, o + at); }
    void set_f(uint32_t at, float value) const { store_f32(rdram, o + at, value); }
    uint8_t state() const { return load_u8(rdram, o + g::gimmick_state); }
    void set_state(uint8_t s) const { store_u8(rdram, o + g::gimmick_state, s); }
    int16_t counter() const { return load_s16(rdram, o + g::gimmick_counter); }
    void set_counter(int32_t c) const { store_u16(rdram, o + g::gimmick_counter, static_cast<uint16_t>(c)); }
    double d(uint32_t a) const { return load_f64(rdram, a); }
    // The shared flags byte; a gimmick without one reports nothing.
    void flags_or(uint8_t bits) const { edit_flags(bits, 0); }
    void flags_clear(uint8_t bits) const { edit_flags(0, bits); }
    void edit_flags(uint8_t set, uint8_t clear) const {
        const uint32_t p = load_u32(rdram, o + g::gimmick_flags_ptr);
        // Bits are set first and then cleared, so a bit in both masks ends up clear. With set 0x08
        // and clear 0x04, a byte of 0x04 becomes 0x08.
        if (p != 0) store_u8(rdram, p, static_cast<uint8_t>((load_u8(rdram, p) | set) & ~clear));
    }
    // The counter's first frame plays the sound.
    void count_with_sound(uint32_t sound) const {
        // The sound depends on the counter being 0 when the movement starts. The lift never zeroes
        // it, so that must happen before each new movement, or the sound is skipped.
        if (counter() == 0) {
            set_counter(1);
            call(rdram, ctx, v::sound_play, sound);
        } else {
            set_counter(counter() + 1);
        }
    }
    void shape_follows() const {
        // The shape takes the object's position and heading only, with the other two angles 0. The
        // step routines call this last so that it sees the frame's final position.
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, o + g::shape_pos + k, load_u32(rdram, o + g::pos + k));
        store_u16(rdram, o + g::shape_angles, 0);
        store_u16(rdram, o + g::shape_angles + 2, load_u16(rdram, o + g::facing));
        store_u16(rdram, o + g::shape_angles + 4, 0);
    }
    uint32_t entry(uint32_t kind, uint32_t n) const { return call(rdram, ctx, v::kind_entry_pointer, kind, n); }
    float sin_f() const { return update::sin_of(rdram, ctx, load_u16(rdram, o + g::facing)); }
    float cos_f() const { return update::cos_of(rdram, ctx, load_u16(rdram, o + g::facing)); }

    // The lid's swing: faster below 1137, slower from 2504; true when the speed is back to 0.
    bool swing() const {
        // One rule serves both directions. Opening from 0, the speed climbs to 192 in 12 calls,
        // holds for 7 and falls to 0 in 12, ending at 3648. Closing from 3640 it runs to -192 and
        // back, ending at -8. The angle must be read as signed: -8 taken as 65528 would go to the
        // wrong branch and the swing would not stop.
        const int16_t a = load_s16(rdram, rec(1) + 0x10);
        int32_t speed = counter();
        if (a < 1137) speed += 16;
        else if (a >= 2504) speed -= 16;
        set_counter(speed);
        store_u16(rdram, rec(1) + 0x10, static_cast<uint16_t>(a + static_cast<int16_t>(speed)));
        // Part 2 turns by the same speed, but only part 1's angle is tested, so the two must start
        // level.
        add_part_angle(2, 0x10, static_cast<int16_t>(speed));
        return counter() == 0;
    }
    void lid_fall() const {
        const float x = f(g::pos), y = f(g::pos + 4), z = f(g::pos + 8), vy = f(g::vel + 4);
        // The segment starts two frames' fall above the lid: y 10 with vy -3 starts at 16.
        const update::Point from{x, static_cast<float>(static_cast<double>(y) - 2.0 * static_cast<double>(vy)), z};
        const update::Point to{x, static_cast<float>(static_cast<double>(y) - d(kProbeDepth)), z};
        // A surface of type 22 does not count as ground; the lid keeps falling through it.
        if (update::segment_hits(rdram, ctx, v::segment_hit_test, from, to) != 0 && load_u8(rdram, kHitType) != 22) {
            const float hit_y = load_f32(rdram, kHitY), dy = hit_y - y;
            // All three parts shift by the same dy, which keeps their heights relative to each
            // other. dy is computed from the old y, before the object's height is replaced below.
            for (uint32_t i = 0; i < 3; ++i) set_part_f(i, 8, part_f(i, 8) + dy);
            if (static_cast<double>(vy) <= d(kHardLanding)) {
                update::ranged_sound(rdram, ctx, {x, y, z}, 510);
                update::effect(rdram, ctx, {x, y, z}, 31);
            }
            // The speed must be 0 before returning, because lid_gimmick_step adds it to the
            // position right afterwards and would push the lid off the surface.
            set_f(g::vel + 4, 0.0f);
            set_f(g::pos + 4, hit_y);
            return;
        }
        if (vy > -4.0f) set_f(g::vel + 4, static_cast<float>(static_cast<double>(vy) - d(kGravity)));
        // The callee takes x and y in the float registers f12 and f14 and z as raw bits in the
        // third integer argument, so both registers must be set right before the call.
        ctx->f12.fl = x;
        ctx->f14.fl = y;
        // Outside the bounds the fall is called off: with kFalling clear, later steps no longer
        // enter lid_fall().
        if (call(rdram, ctx, field::vram::point_out_of_bounds, 0, 0, f32_bits(z)) == 1) {
            flags_clear(g::kFalling);
            set_f(g::vel + 4, 0.0f);
        }
    }
};
}  // namespace

void gimmick::counter_reset(uint8_t* rdram, vuderu_context* ctx) { store_u16(rdram, arg0(ctx) + gimmick_counter, 0); }

// Prepares the lid for a rise. State 1 shrinks the rise step on each call and nothing in the step
// routine restores it, so a second rise needs this reset first. The f32 is copied as a raw word.
void lid_gimmick_reset(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, arg0(ctx) + g::gimmick_counter, 0);
    store_u32(rdram, arg0(ctx) + g::lid_rise_step, load_u32(rdram, kRiseStart));
}

// Opening runs through states 1 (rise), 4 (swing) and 2 (rest); closing through 3 (swing), 5
// (sink) and 0 (rest). States 0 and 2 move nothing in the switch, but the fall and the velocity
// below it apply in every state.
void lid_gimmick_step(uint8_t* rdram, vuderu_context* ctx) {
    const Gimmick m{rdram, ctx, arg0(ctx), arg1(ctx)};
    const uint32_t flags_ptr = load_u32(rdram, m.o + g::gimmick_flags_ptr);
    switch (m.state()) {
        case 1: {
            m.count_with_sound(274);
            const float rise = m.f(g::lid_rise_step);
            for (uint32_t i = 1; i <= 2; ++i) m.set_part_f(i, 8, m.part_f(i, 8) + rise);
            // The decay is applied twice per call, with rounding to float after each product, so a
            // factor of 0.9 would leave about 0.81 of the step. The rise ends once the step is
            // small enough, not at a set height.
            const float once = static_cast<float>(static_cast<double>(rise) * m.d(kRiseDecay));
            const float twice = static_cast<float>(static_cast<double>(once) * m.d(kRiseDecay));
            m.set_f(g::lid_rise_step, twice);
            if (static_cast<double>(std::fabs(twice)) < m.d(kRiseStop)) {
                m.set_state(4);
                // swing() uses the counter as its speed, so the frame count left by the rise must
                // be cleared first.
                m.set_counter(0);
            }
            break;
        }
        case 4:
            if (m.swing()) {
                // The swing ends at 3648 when it began at 0; both parts are set to exactly 3640 so
                // that the error does not carry into the closing swing.
                store_u16(rdram, m.rec(1) + 0x10, 3640);
                store_u16(rdram, m.rec(2) + 0x10, 3640);
                m.set_state(2);
                m.edit_flags(g::kOpen, g::kDriven);
            }
            break;
        case 3:
            // The speed is 0 only on the first closing call, since swing() makes it -16 at once,
            // so the sound plays a single time.
            if (m.counter() == 0) call(rdram, ctx, v::sound_play, 275);
            if (m.swing()) {
                m.set_state(5);
                store_u16(rdram, m.rec(1) + 0x10, 0);
                store_u16(rdram, m.rec(2) + 0x10, 0);
            }
            break;
        case 5: {
            for (uint32_t i = 1; i <= 2; ++i)
                m.set_part_f(i, 8, static_cast<float>(static_cast<double>(m.part_f(i, 8)) - m.d(kSinkStep)));
            const float floor = m.f(g::pos + 4) + 3.0f;
            // Part 1 alone decides when the sinking ends, 3 units above the object's own height,
            // and both parts are then set to that height.
            if (m.part_f(1, 8) <= floor) {
                for (uint32_t i = 1; i <= 2; ++i) m.set_part_f(i, 8, floor);
                m.set_state(0);
                m.flags_clear(g::kOpen | g::kDriven);
            }
            break;
        }
        default:
            break;
    }
    // The flags byte is read again here, after the switch may have edited it. The encounter flag
    // is asked for only while kFalling is set; if it is not 0 the fall logic pauses, yet the
    // velocity below still applies.
    if (flags_ptr != 0 && (load_u8(rdram, flags_ptr) & g::kFalling) && call(rdram, ctx, v::get_encounter_flag) == 0)
        m.lid_fall();
    // The object and its three parts move by the same velocity, so the parts keep their offsets.
    // This comes after lid_fall(), which may have stopped the fall.
    for (uint32_t k = 0; k < 12; k += 4) {
        const float step = m.f(g::vel + k);
        m.set_f(g::pos + k, m.f(g::pos + k) + step);
        for (uint32_t i = 0; i < 3; ++i) m.set_part_f(i, 4 + k, m.part_f(i, 4 + k) + step);
    }
    m.shape_follows();
}

// State 1 raises part 1 and ends in state 2; state 3 lowers it and ends in state 0. Part 1 alone
// moves, and the shape is swapped only when a movement ends.
void lift_gimmick_step(uint8_t* rdram, vuderu_context* ctx) {
    const Gimmick m{rdram, ctx, arg0(ctx), arg1(ctx)};
    const float base = m.f(g::pos + 4);
    if (m.state() == 1) {
        m.count_with_sound(276);
        m.set_part_f(1, 8, static_cast<float>(static_cast<double>(m.part_f(1, 8)) + m.d(kLiftRise)));
        // The height is tested after the step and not set to exactly 8, so the part may stop
        // slightly higher. At the bottom it is set to base, so no error builds up over repeated
        // trips.
        if (m.part_f(1, 8) >= base + 8.0f) {
            m.set_state(2);
            store_u32(rdram, m.o + g::shape, m.entry(205, 6));
            m.edit_flags(g::kOpen, g::kDriven);
        }
    } else if (m.state() == 3) {
        m.count_with_sound(277);
        m.set_part_f(1, 8, static_cast<float>(static_cast<double>(m.part_f(1, 8)) - m.d(kLiftSink)));
        if (m.part_f(1, 8) <= base) {
            m.set_part_f(1, 8, base);
            m.set_state(0);
            store_u32(rdram, m.o + g::shape, m.entry(205, 5));
            m.flags_clear(g::kOpen | g::kDriven);
        }
    }
    m.shape_follows();
}

// A timeline driven by the counter: state 1 opens the door and state 3 closes it by running the
// same moves in reverse order, with short pauses between them. The counter advances in every
// state, and a movement ends only at exactly 30, so it must be set back to 0 when a movement is
// asked for.
void door_gimmick_step(uint8_t* rdram, vuderu_context* ctx) {
    const Gimmick m{rdram, ctx, arg0(ctx), arg1(ctx)};
    const int32_t c = m.counter();
    m.set_counter(c + 1);
    // Both directions turn the wings for 20 frames, c 10 to 29 when opening and 0 to 19 when
    // closing, so 20 * 204 = 4080 is fully undone. Part 3 turns opposite to parts 1 and 2.
    const auto wings = [&](int32_t d) {
        m.add_part_angle(1, 0x12, -d);
        m.add_part_angle(2, 0x12, -d);
        m.add_part_angle(3, 0x12, d);
    };
    const auto lift = [&](float dy) {
        for (uint32_t i = 1; i <= 3; ++i) m.set_part_f(i, 8, m.part_f(i, 8) + dy);
    };
    if (m.state() == 1) {
        if (c == 0) call(rdram, ctx, v::sound_play, 450);
        if (c < 2) {
            // Two frames of one unit each slide part 2 along the heading, 2 units in all.
            m.set_part_f(2, 4, m.part_f(2, 4) + m.sin_f());
            m.set_part_f(2, 12, m.part_f(2, 12) + m.cos_f());
        } else if (c >= 4 && c < 8) {
            // Four frames of 0.5 raise the three parts by 2 units.
            lift(0.5f);
        } else if (c >= 10 && c < 30) {
            wings(204);
        } else if (c == 30) {
            m.set_state(2);
            // The open door has no shape. Closing puts one back on its first frame, before the
            // wings start to turn.
            store_u32(rdram, m.o + g::shape, 0);
            m.edit_flags(g::kOpen, g::kDriven);
        }
    } else if (m.state() == 3) {
        if (c == 0) {
            call(rdram, ctx, v::sound_play, 449);
            store_u32(rdram, m.o + g::shape, m.entry(206, 8));
        }
        if (c < 20) {
            wings(-204);
        } else if (c >= 22 && c < 26) {
            lift(-0.5f);
        } else if (c >= 28 && c < 30) {
            m.set_part_f(2, 4, m.part_f(2, 4) - m.sin_f());
            m.set_part_f(2, 12, m.part_f(2, 12) - m.cos_f());
        } else if (c == 30) {
            // Rounding from the repeated steps is dropped by putting the parts back at their
            // closed pose: the object's heading and height, with part 2 two units back along the
            // heading, where the opening slide starts.
            for (uint32_t i = 1; i <= 3; ++i) {
                store_u16(rdram, m.rec(i) + 0x12, load_u16(rdram, m.o + g::facing));
                m.set_part_f(i, 8, m.f(g::pos + 4));
            }
            m.set_part_f(2, 4, m.f(g::pos) - 2.0f * m.sin_f());
            m.set_part_f(2, 12, m.f(g::pos + 8) - 2.0f * m.cos_f());
            m.set_state(0);
            m.flags_clear(g::kOpen | g::kDriven);
        }
    }
    m.shape_follows();
}

}  // namespace game::field_objects
