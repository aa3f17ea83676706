// The breakable moving objects' updates: the faller (falls onto the ground,
// its second part cycling through red and blue), the static object and the
// pulsing one. Shots take their hit points; the last starts an eight-frame
// break that hides the parts and leaves the drop.
#include "game/field_objects/moving_object_steps.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"

namespace game::field_objects {

namespace breakable {
namespace u = update;

// Byte offsets from the object's address. Clearing bit 0x800 of kFlagWord is how collision_off()
// works, and the faller also zeroes kShape when its break ends.
constexpr uint32_t kFlagWord = 0x2C, kShape = 0x74, kPrevious = 0x78, kPreviousAngles = 0x84, kFlags = 0xAC;
// Bits of the object's flags byte. kSingle must agree with the number of parts
// breakable_faller_setup made, since the update uses it to decide whether part 1 may be touched.
constexpr uint8_t kNoFall = 0x02, kSingle = 0x10;
constexpr uint32_t kHitHeight = 0x801BBF74, kColourTable = 0x802179D8;

// What a variant's hits and break show: the effects and the table of their
// heights (0 none), indexed by subtype less `first`.
struct Look {
    // The height tables hold one f32 per subtype, so faller subtype 25 reads 0x80217CC8 + 4 * (25
    // - 24). The static table starts 12 bytes after the faller's, which leaves the faller room for
    // subtypes 24 to 26.
    uint32_t hit_kind, break_kind, heights, first;
};
constexpr Look kFaller{17, 19, 0x80217CC8, 24}, kStatic{17, 19, 0x80217CD4, 35}, kPulsing{16, 18, 0, 0};

// A view of one object for a single update call. It keeps no state of its own: the const methods
// read and write game memory, so a change made by one is seen by the next. An update checks its
// parts first, calls count() once, then runs either the break or the hit test.
struct Breakable {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t o, table;
    Look look;

    uint32_t part(uint32_t i) const { return load_u32(rdram, table + 4 * i); }
    // Part i's pointer leads to a second record at +0x30, which holds the position, angles and
    // colour that the updates write.
    uint32_t rec(uint32_t i) const { return load_u32(rdram, part(i) + 0x30); }
    void hide(uint32_t i) const { store_u8(rdram, part(i) + 0x22, 0); }
    uint8_t state() const { return load_u8(rdram, o + u::kState); }
    uint8_t flags() const { return load_u8(rdram, o + kFlags); }
    float rise() const {
        if (look.heights == 0) return 0.0f;
        return load_f32(rdram, look.heights + 4 * (load_u8(rdram, o + u::kSubtype) - look.first));
    }
    // n read, n + 1 stored.
    uint16_t count() const {
        // The timer is advanced before hits() runs, so the zero stored there on the last hit
        // survives and the next update sees break frame 0. The 16-bit value wraps from 65535 to 0.
        const uint16_t n = load_u16(rdram, o + u::kTimer);
        store_u16(rdram, o + u::kTimer, static_cast<uint16_t>(n + 1));
        return n;
    }
    void collision_off() const { store_u32(rdram, o + kFlagWord, load_u32(rdram, o + kFlagWord) & ~0x800u); }
    // The break's frame n: true from n 8 on, the state then 0.
    bool breaks(uint16_t n) const {
        // The frame's work comes before the test, so break_frame also runs for n = 8, the call
        // that ends the break.
        u::break_frame(rdram, ctx, o, n, look.break_kind, rise());
        if (n < 8) return false;
        store_u8(rdram, o + u::kState, 0);
        return true;
    }
    void hits() const {
        // The callback gets the hit points left. At 0 it only arms the break: state 7 with the
        // timer at 0. Otherwise the sound plays at the object's own position and the effect is
        // raised by rise().
        u::hit_test(rdram, ctx, o, {0, 7}, [this](uint8_t left) {
            if (left == 0) {
                store_u8(rdram, o + u::kState, 7);
                store_u16(rdram, o + u::kTimer, 0);
                return;
            }
            u::Point p = u::position(rdram, o);
            u::ranged_sound(rdram, ctx, p, 937);
            p.y += rise();
            u::effect(rdram, ctx, p, look.hit_kind);
        }, false);
    }
    void drop() const { call(rdram, ctx, field::vram::object_spawn_drop, o); }
    void place(uint32_t r, uint32_t a0, uint32_t a1, uint32_t a2) const {
        // The position is copied as raw words, which keeps the floats bit for bit.
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, r + 4 + k, load_u32(rdram, o + 0x94 + k));
        store_u16(rdram, r + 0x10, static_cast<uint16_t>(a0));
        store_u16(rdram, r + 0x12, static_cast<uint16_t>(a1));
        store_u16(rdram, r + 0x14, static_cast<uint16_t>(a2));
    }
    void cycle_colour(uint16_t n) const {
        // The mask wraps the angle at 8192, so a cycle takes about 164 frames: n = 100 gives 5000,
        // and n = 164 gives 8200, which wraps to 8. As 65536 * 50 is a multiple of 8192, the
        // timer's own wrap causes no jump in colour.
        const uint32_t angle = (50u * n) & 0x1FFE, r1 = rec(1);
        // 127 * c + 128 stays within 1 to 255, so it fits the byte. Red follows the cosine and
        // blue the sine; green at +0x49 is left alone.
        store_u8(rdram, r1 + 0x48, static_cast<uint8_t>(mips::trunc_w(127.0f * u::cos_of(rdram, ctx, angle) + 128.0f)));
        store_u8(rdram, r1 + 0x4A, static_cast<uint8_t>(mips::trunc_w(127.0f * u::sin_of(rdram, ctx, angle) + 128.0f)));
    }
    void fall() const {
        const float vy = load_f32(rdram, o + u::kVy);
        const u::Point p = u::position(rdram, o);
        // A falling object has a negative vy, so the segment starts above it: y 10 with vy -3
        // starts at 13. This catches ground that one frame's fall would otherwise pass through.
        const bool hit = u::segment_hits(rdram, ctx, ::game::vram::segment_hit_test_filter4, {p.x, p.y - vy, p.z},
                                         {p.x, static_cast<float>(static_cast<double>(p.y) - load_f64(rdram, 0x8021AC38)), p.z}) != 0;
        if (hit) {
            // Only a fast landing makes a sound and an effect. An object at rest hits the ground
            // again on later frames with vy 0 and stays silent.
            if (static_cast<double>(vy) <= -2.0) {
                u::ranged_sound(rdram, ctx, p, 510);
                u::effect(rdram, ctx, p, 31);
            }
            store_f32(rdram, o + u::kVy, 0.0f);
            store_f32(rdram, o + 0x98, load_f32(rdram, kHitHeight));
        } else if (static_cast<double>(vy) > -4.0) {
            // The limit of -4 is tested before the subtraction, so the last step can carry the
            // speed a little past it.
            store_f32(rdram, o + u::kVy, static_cast<float>(static_cast<double>(vy) - load_f64(rdram, 0x8021AC40)));
        }
        // Far below the field the object is given up. State 0 keeps the update from calling fall()
        // again, though it still returns 1.
        if (load_f32(rdram, o + 0x98) < -1000.0f) {
            hide(0);
            store_u8(rdram, o + u::kState, 0);
            collision_off();
        }
    }
    void keep_previous(uint32_t a0, uint32_t a1, uint32_t a2) const {
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, o + kPrevious + k, load_u32(rdram, o + 0x94 + k));
        store_u16(rdram, o + kPreviousAngles, static_cast<uint16_t>(a0));
        store_u16(rdram, o + kPreviousAngles + 2, static_cast<uint16_t>(a1));
        store_u16(rdram, o + kPreviousAngles + 4, static_cast<uint16_t>(a2));
    }
};

}  // namespace breakable

// a0 object, a1 gathered-part table: 0 when its break ends.
void breakable_faller_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace breakable;
    const Breakable b{rdram, ctx, arg0(ctx), arg1(ctx), kFaller};
    const bool single = (b.flags() & kSingle) != 0;
    if (!u::parts_present(rdram, b.table, single ? 1 : 2, vram::breakable_faller_update)) return set_v0(ctx, 0);
    const uint16_t n = b.count();
    // breaks() runs only in state 7. While it returns false the update goes on, so the parts keep
    // being placed during the break.
    if (b.state() == 7 && b.breaks(n)) {
        b.collision_off();
        store_u32(rdram, b.o + kShape, 0);
        b.drop();
        b.hide(0);
        if (!single) b.hide(1);
        return set_v0(ctx, 0);
    }
    if (!single) b.cycle_colour(n);
    if (b.state() != 0 && b.state() != 7 && (b.flags() & kNoFall) == 0) b.fall();
    // The single-part faller gets no hit test here, so this update never takes its hit points.
    if (!single) b.hits();
    // The angles and position are copied after fall(), which may have changed the height, so parts
    // and shape match this frame.
    const uint32_t a0 = load_u16(rdram, b.o + 0xA0), a1 = load_u16(rdram, b.o + 0xA2), a2 = load_u16(rdram, b.o + 0xA4);
    b.place(b.rec(0), a0, a1, a2);
    if (!single) b.place(b.rec(1), a0, a1, a2);
    b.keep_previous(a0, a1, a2);
    set_v0(ctx, 1);
}

// Takes the object in a0 and the part table in a1. In state 0 it leaves the object as it is and
// returns 1; it returns 0 when the part is missing or the break ends.
void breakable_static_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace breakable;
    const Breakable b{rdram, ctx, arg0(ctx), arg1(ctx), kStatic};
    if (!u::parts_present(rdram, b.table, 1, vram::breakable_static_update)) return set_v0(ctx, 0);
    const uint16_t n = b.count();
    set_v0(ctx, 1);
    if (b.state() == 0) return;
    if (b.state() == 7) {
        if (b.breaks(n)) {
            b.collision_off();
            b.drop();
            b.hide(0);
            return set_v0(ctx, 0);
        }
    } else {
        b.hits();
    }
    // Only the heading is passed on; the other two angles are written as 0 in both the part and
    // the shape.
    const uint32_t heading = load_u16(rdram, b.o + 0xA2);
    b.place(b.rec(0), 0, heading, 0);
    b.keep_previous(0, heading, 0);
    set_v0(ctx, 1);
}

// Takes the object in a0 and a table of two parts in a1. Unlike the other two updates it never
// places the parts or keeps a previous position; only the colour of part 1 changes.
void breakable_pulsing_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace breakable;
    const Breakable b{rdram, ctx, arg0(ctx), arg1(ctx), kPulsing};
    if (!u::parts_present(rdram, b.table, 2, vram::breakable_pulsing_update)) return set_v0(ctx, 0);
    const uint16_t n = b.count();
    set_v0(ctx, 1);
    if (b.state() == 0) return;
    if (b.state() == 7 && b.breaks(n)) {
        b.hide(0);
        b.hide(1);
        b.drop();
        return set_v0(ctx, 0);
    }
    // At 150 per frame a pulse lasts about 55 frames: n = 55 gives 8250, which wraps to 58. The
    // object's word at 0xA8 picks a 4-byte colour entry.
    const uint32_t angle = (150u * n) & 0x1FFE, entry = kColourTable + 4 * load_u32(rdram, b.o + 0xA8), r1 = b.rec(1);
    const uint32_t scales[3] = {0x8021ACC8, 0x8021ACD8, 0x8021ACE8};
    for (uint32_t c = 0; c < 3; ++c) {
        const double s = u::sin_of(rdram, ctx, angle);
        // Each scales address starts a pair of doubles, the swing and then the base. With base
        // 0.75 and swing 0.25, a colour byte of 200 would move between 100 and 200. The result
        // must stay within 0 to 255 to survive the cast to a byte.
        const double v = (load_f64(rdram, scales[c] + 8) + load_f64(rdram, scales[c]) * s) * load_u8(rdram, entry + c);
        store_u8(rdram, r1 + 0x48 + c, static_cast<uint8_t>(mips::trunc_w(v)));
    }
    b.hits();
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
