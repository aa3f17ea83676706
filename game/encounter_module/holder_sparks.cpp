// The spark-burst, impact and ring holders' states: each releases its file-9
// particles from a table of rows, the impact and the ring once the struck
// side's hit is graded (or after five frames), and hands over to the shared
// wait for its particles.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
namespace fv = ::game::field_effects::vram;

struct Rgba {
    uint8_t r, g, b, a;
};
// One particle: kind, colours A and B, the bytes for the effect's +0x94 and
// +0x96, the halfword for +0x90, and its size: the float at `size_at` in the
// module's data, or `size` where that is 0.
struct Particle {
    uint8_t kind;
    Rgba a, b;
    uint8_t b94;
    uint16_t h90;
    uint32_t size_at;
    float size;
    uint8_t b96;
};
struct Point {
    float x, y, z;
};

constexpr Rgba kWhite{255, 255, 255, 255};
// The spark burst's rows by type (the second row of types 1 and 2 at the second point).
constexpr Particle kBurst0{0, {255, 160, 0, 255}, {255, 64, 0, 0}, 10, 10, 0x8038B3F0, 0, 0};
constexpr Particle kBurst1{25, {0, 224, 64, 64}, {0, 0, 0, 64}, 3, 10, 0x8038B3F4, 0, 1};
constexpr Particle kBurst1Second{25, {0, 224, 64, 64}, {0, 0, 0, 64}, 3, 10, 0x8038B3F8, 0, 1};
constexpr Particle kBurst2{17, {0, 160, 128, 255}, {0, 0, 0, 0}, 10, 10, 0x8038B3FC, 0, 1};
constexpr Particle kBurst2Second{17, {0, 160, 128, 255}, {0, 0, 0, 0}, 10, 10, 0x8038B400, 0, 1};
constexpr Particle kBurst4[] = {{0, kWhite, {255, 160, 0, 0}, 5, 20, 0x8038B404, 0, 0},
                                {0, kWhite, {255, 80, 0, 0}, 6, 20, 0x8038B408, 0, 0},
                                {0, kWhite, {255, 0, 0, 0}, 7, 20, 0x8038B40C, 0, 0}};
// The impact's rows: the down side's extra spark, then the two that always come.
constexpr Particle kImpactDown{0, kWhite, {255, 255, 0, 255}, 10, 10, 0x8038B414, 0, 0};
constexpr Particle kImpactRows[] = {{13, {255, 0, 0, 255}, {255, 224, 0, 255}, 1, 24, 0x8038B418, 0, 1},
                                {17, {255, 224, 0, 255}, {255, 224, 0, 0}, 20, 30, 0x8038B41C, 0, 1}};
constexpr uint32_t kFlashSize = 0x8038B420;
// The ring's rows: the down side's spark, the ring in its variant's colours, the pulse.
constexpr Particle kRingDown{0, kWhite, {255, 255, 0, 255}, 10, 10, 0x8038B424, 0, 0};
constexpr Particle kRing[2] = {{19, {160, 0, 0, 255}, {255, 255, 255, 0}, 1, 10, 0, 0.234375f, 4},
                               {19, {0, 207, 0, 255}, {207, 207, 0, 0}, 1, 10, 0, 0.234375f, 4}};
constexpr Particle kPulse[2] = {{18, {255, 144, 0, 255}, {255, 144, 0, 0}, 1, 20, 0, 0.15625f, 4},
                                {18, {0, 224, 0, 255}, {0, 224, 0, 0}, 1, 20, 0, 0.15625f, 4}};

constexpr uint32_t kDamageGrade = 0x2F8, kCategoryFlag = 0x2DB;
constexpr uint8_t kGlowCategory = 18;

void spawn(uint8_t* rdram, vuderu_context* ctx, uint32_t h, Point p, const Particle& q) {
    const uint32_t size = q.size_at != 0 ? load_u32(rdram, q.size_at) : f32_bits(q.size);
    call_args(rdram, ctx, fv::effect_spawn_one_colour,
              {h, q.kind, f32_bits(p.x), f32_bits(p.y), f32_bits(p.z), q.a.r, q.a.g, q.a.b, q.a.a, q.b.r, q.b.g, q.b.b,
               q.b.a, q.b94, q.h90, size, q.b96});
}
Point at(uint8_t* rdram, uint32_t a) { return {load_f32(rdram, a), load_f32(rdram, a + 4), load_f32(rdram, a + 8)}; }
// The ring's particles stand 1.0 above the holder (added in double, kept single).
Point above(uint8_t* rdram, uint32_t h) {
    Point q = at(rdram, h + holder::x);
    q.y = static_cast<float>(static_cast<double>(q.y) + 1.0);
    return q;
}
bool down(uint8_t* rdram, uint32_t side_record) {
    return load_s16(rdram, side_record + side::strength) <= 0 || (load_u32(rdram, side_record + side::status) & side::kDownMask) != 0;
}
// The wait for the struck side's grade: true once it is set or on the fifth run.
bool graded(uint8_t* rdram, uint32_t h) {
    if (load_u8(rdram, load_u32(rdram, h + holder::side) + kDamageGrade) != 0) return true;
    add_u8(rdram, h + holder::count_a, 1);
    return load_u8(rdram, h + holder::count_a) >= 5;
}
// Counts a frame in `counter`; true on the run that brings it to `n`.
bool counted_to(uint8_t* rdram, uint32_t counter, uint32_t n) {
    add_u8(rdram, counter, 1);
    return load_u8(rdram, counter) == n;
}
void to_state(uint8_t* rdram, vuderu_context* ctx, uint32_t h, uint32_t state) {
    call(rdram, ctx, gv::object_set_state, h, state);
}
}  // namespace

// a0 spark-burst holder: its particles by type at its point and second point;
// type 3 releases none, types 5 and above mark the holder ended.
void spark_burst_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    const Point p = at(rdram, h + holder::x), v = at(rdram, h + holder::second);
    switch (load_u8(rdram, h + holder::type)) {
    case 0: spawn(rdram, ctx, h, p, kBurst0); break;
    case 1:
        spawn(rdram, ctx, h, p, kBurst1);
        spawn(rdram, ctx, h, v, kBurst1Second);
        break;
    case 2:
        spawn(rdram, ctx, h, p, kBurst2);
        spawn(rdram, ctx, h, v, kBurst2Second);
        break;
    case 3: break;
    case 4:
        for (const Particle& q : kBurst4) spawn(rdram, ctx, h, p, q);
        break;
    default: store_u16(rdram, h + holder::finished, 0x8000); break;
    }
    to_state(rdram, ctx, h, vram::effect_holder_wait_children);
}

// a0 impact holder: once graded, its sparks (the down side's extra one first);
// the grade is cleared for the next hit.
void impact_sparks_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    if (!graded(rdram, h)) return;
    const uint32_t s = load_u32(rdram, h + holder::side);
    const Point p = at(rdram, h + holder::x);
    store_u16(rdram, h + holder::finished, 0);
    if (down(rdram, s)) spawn(rdram, ctx, h, p, kImpactDown);
    for (const Particle& q : kImpactRows) spawn(rdram, ctx, h, p, q);
    store_u8(rdram, s + kDamageGrade, 0);
    to_state(rdram, ctx, h, vram::impact_flash_state);
}

// a0 impact holder: on its fifth run the four-colour flash.
void impact_flash_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    if (!counted_to(rdram, h + holder::count_b, 5)) return;
    const Point p = at(rdram, h + holder::x);
    const uint32_t size = load_u32(rdram, kFlashSize);
    call_args(rdram, ctx, fv::effect_spawn,
              {h, 14, f32_bits(p.x), f32_bits(p.y), f32_bits(p.z), 255, 111, 0, 96, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               0, 3, 18, size, size, size, f32_bits(1.0f), 1});
    to_state(rdram, ctx, h, vram::effect_holder_wait_children);
}

// a0 ring holder: once graded, the ring in green for a glowing category-18
// side, else in red (the down side's spark first); the grade stays.
void ring_sparks_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    if (!graded(rdram, h)) return;
    const uint32_t s = load_u32(rdram, h + holder::side);
    const uint8_t variant = load_u8(rdram, s + side::category) == kGlowCategory && load_u8(rdram, s + kCategoryFlag) != 0 ? 1 : 0;
    store_u8(rdram, h + holder::type, variant);
    const Point q = above(rdram, h);
    if (down(rdram, s)) spawn(rdram, ctx, h, q, kRingDown);
    spawn(rdram, ctx, h, q, kRing[variant]);
    to_state(rdram, ctx, h, vram::ring_pulse_state);
}

// a0 ring holder: on its fourth run the pulse for a grade of 3 or more, else
// only the mark that none came.
void ring_pulse_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    const uint8_t old = load_u8(rdram, h + holder::count_b);
    store_u8(rdram, h + holder::count_b, static_cast<uint8_t>(old + 1));
    if (old < 3) return;
    if (load_u8(rdram, load_u32(rdram, h + holder::side) + kDamageGrade) < 3) {
        store_u8(rdram, h + holder::second, 1);
    } else {
        store_u8(rdram, h + holder::second, 0);
        spawn(rdram, ctx, h, above(rdram, h), kPulse[load_u8(rdram, h + holder::type) == 1 ? 1 : 0]);
    }
    store_u8(rdram, h + holder::count_b, 0);
    to_state(rdram, ctx, h, vram::ring_pause_state);
}

// a0 ring holder: four frames, then the ring's cycle.
void ring_pause_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    if (!counted_to(rdram, h + holder::count_b, 4)) return;
    store_u8(rdram, h + holder::count_b, 1);
    store_u8(rdram, h + holder::count_c, 0);
    to_state(rdram, ctx, h, vram::ring_holder_cycle_state);
}

}  // namespace game::encounter_module
