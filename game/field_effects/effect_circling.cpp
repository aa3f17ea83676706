// The spiral (a waisted spiral that turns and fades), the ring (parts on a
// turning ring of radius 5.0), the grow effect (one part that spins and grows)
// and the contracting rings (flat rings at the spawner's centre shrinking in
// turn, until the spawner asks them to end).
#include "game/field_effects/effect_class_kit.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"

namespace game::field_effects {
namespace {

namespace fv = field_effects::vram;
// f64 constants: the spiral's radius growth, part scale and start alpha (init),
// its radius growth and alpha (step), and the grow effect's growth.
constexpr uint32_t kSpiralRadiusInit = 0x801E3678, kSpiralScale = 0x801E3680, kSpiralAlphaInit = 0x801E3688;
// These are addresses, not values: load_f64 reads the doubles from rdram when a routine runs. Init
// and step read their own radius and alpha constants, so changing one leaves the other as it was.
constexpr uint32_t kSpiralRadiusStep = 0x801E3690, kSpiralAlphaStep = 0x801E3698, kGrowth = 0x801E36A0;
constexpr double kSpiralRise = 18.0, kRingRadius = 5.0;
// Angle amounts added per frame, in units where 8192 is a full turn: at 128 a frame, the grow
// effect's spin comes round after 64 frames.
constexpr int32_t kSpiralTurn = 48, kRingTurn = 384, kGrowSpin = 128;

// The level of part i of n: (i + 1) / (n + 1) as a float.
float level(uint32_t i, uint32_t n) { return static_cast<float>((i + 1.0) / (n + 1.0)); }

// The spiral's radius at level t with the growth constant at `k`.
float spiral_radius(uint8_t* rdram, uint32_t k, float t) {
    // The waist lies where w is 0, at t = 0.4, with radius 1.0; the radius widens linearly on both
    // sides. With n = 4 the levels 0.2, 0.4, 0.6 and 0.8 give |w| = 1, 0, 1 and 2.
    const double w = 5.0 * t - 2.0;
    return static_cast<float>(load_f64(rdram, k) * (w < 0.0 ? -w : w) + 1.0);
}

// x and z at radius r and angle a around (x, z) given.
void circle_place(uint8_t* rdram, vuderu_context* ctx, uint32_t state, float x, float z, float r, int32_t a) {
    // y is left alone, so a height set at init survives the steps. The init routines pass the
    // part's own x and z as the middle, while the steps pass the effect's centre; feeding a step's
    // result back in would make the part wander outwards.
    store_f32(rdram, state + part_state::x, static_cast<float>(x + static_cast<double>(r) * angle_sine(rdram, ctx, a)));
    store_f32(rdram, state + part_state::z, static_cast<float>(z + static_cast<double>(r) * angle_cosine(rdram, ctx, a)));
}

// The turn so far plus part i's share of the circle. n must not be 0. For n = 3, i = 1, age = 10
// this is 3840 + 2730 = 6570, the division dropping the fraction. Narrowing to 16 bits loses only
// whole turns, as 65536 is eight times 8192.
int16_t ring_angle(uint32_t i, uint32_t n, uint16_t age) {
    return static_cast<int16_t>(age * kRingTurn + static_cast<int32_t>(i * 8192) / static_cast<int32_t>(n));
}

// The first part's full state record of the spawner's parent (its heading), or 0.
uint32_t parent_record(uint8_t* rdram, uint32_t effect, uint32_t routine) {
    // Each pointer is checked before the next load goes through it, and a failed check gives 0 at
    // once.
    const uint32_t parent = spawner_parent(rdram, effect);
    if (!present_or_skip(parent, "effect_contract_rings", routine, "the spawner's parent", 0x28)) return 0;
    const uint32_t part = load_u32(rdram, parent + kernel::obj::first_part);
    if (!present_or_skip(part, "effect_contract_rings", routine, "its first part", kernel::part::size)) return 0;
    const uint32_t record = load_u32(rdram, part + kernel::part::state);
    return present_or_skip(record, "effect_contract_rings", routine, "its state record", kernel::part::state_size) ? record : 0;
}

// A contracting ring at f: size, colours, the parent's heading, the spawner's centre.
void contract_ring_set(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t state, uint32_t record, float f) {
    // Without a record the heading keeps its last value, while size, colours and position are
    // still set.
    if (record != 0) store_u16(rdram, state + part_state::heading, load_u16(rdram, record + part_state::heading));
    // The size comes from the effect's own field and not from the part's last scale, so nothing
    // accumulates: f = 0 gives full size, f = 0.75 a quarter of it.
    effect_uniform_scale(rdram, state, static_cast<float>((1.0 - f) * load_f32(rdram, effect + effect::size)));
    effect_colours_at(rdram, ctx, effect, state, f);
    part_position_set(rdram, state, spawner_centre(rdram, effect));
}

}  // namespace

// Lays the parts out by level, which stays strictly between 0 and 1. With three parts the levels
// are 0.25, 0.5 and 0.75, so they rise by 4.5, 9 and 13.5 and sit at angles 1024, 2048 and 3072:
// the whole spiral spans less than half a turn.
void effect_spiral_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const uint32_t n = effect_part_count(rdram, effect);
    const double size = load_f32(rdram, effect + effect::size);
    for_each_part(rdram, effect, table, fv::effect_spiral_init, [&](uint32_t i, uint32_t, uint32_t state) {
        const float t = level(i, n);
        store_f32(rdram, state + part_state::y, static_cast<float>(load_f32(rdram, state + part_state::y) + kSpiralRise * t));
        const int16_t a = static_cast<int16_t>(mips::trunc_w(t * 4096.0));
        const float r = spiral_radius(rdram, kSpiralRadiusInit, t);
        circle_place(rdram, ctx, state, load_f32(rdram, state + part_state::x), load_f32(rdram, state + part_state::z), r, a);
        // Neighbouring parts differ by 256 in heading, so the pattern repeats after 32 parts.
        store_u16(rdram, state + part_state::heading, static_cast<uint16_t>((i * 256) & 0x1FFF));
        // The scale follows the radius, making parts near the waist the smallest. Only x and z are
        // written; the y scale stays as made.
        const float s = static_cast<float>(size * r * load_f64(rdram, kSpiralScale));
        store_f32(rdram, state + part_state::scale + 8, s);
        store_f32(rdram, state + part_state::scale, s);
        // The alpha falls as the level rises, so the parts higher up start fainter.
        store_u8(rdram, state + part_state::colour1 + 3,
                 static_cast<uint8_t>(mips::trunc_w(load_f64(rdram, kSpiralAlphaInit) * (1.0 - t))));
    });
    call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_spiral_step);
}

void effect_spiral_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const uint16_t age = load_u16(rdram, effect + effect::age);
    // Adding 1 to both sides avoids a division by zero and lets the fade reach exactly 1 when age
    // equals duration: with a duration of 29 it runs from 1/30 to 30/30.
    const float fade = static_cast<float>((age + 1.0) / (load_u16(rdram, effect + effect::duration) + 1.0));
    const uint32_t n = effect_part_count(rdram, effect);
    const float cx = load_f32(rdram, effect + effect::centre), cz = load_f32(rdram, effect + effect::centre + 8);
    for_each_part(rdram, effect, table, fv::effect_spiral_step, [&](uint32_t i, uint32_t, uint32_t state) {
        const float t = level(i, n);
        // The heading, unlike the angle below, accumulates in the part's state. Higher parts turn
        // faster, by up to nearly 256 a frame, and the fraction is dropped each time: at level 1/3
        // a heading of 0 becomes 85, then 170.
        const double heading = t * 256.0 + load_s16(rdram, state + part_state::heading);
        store_u16(rdram, state + part_state::heading, static_cast<uint16_t>(mips::trunc_w(heading) & 0x1FFF));
        // Worked out afresh from age, so the orbit has no rounding drift. Age 0 gives the angle
        // that init used.
        const int16_t a = static_cast<int16_t>(mips::trunc_w(4096.0 * t) + age * kSpiralTurn);
        circle_place(rdram, ctx, state, cx, cz, spiral_radius(rdram, kSpiralRadiusStep, t), a);
        // The blend starts from the constant's alpha and not from the stored byte; starting from
        // the stored byte would compound the fade from frame to frame.
        const uint32_t from = static_cast<uint32_t>(mips::trunc_w(load_f64(rdram, kSpiralAlphaStep) * (1.0 - t)));
        store_u8(rdram, state + part_state::colour1 + 3, call(rdram, ctx, fv::byte_lerp, from, 0, f32_bits(fade)) & 0xFF);
    });
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

void effect_ring_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const uint32_t n = effect_part_count(rdram, effect);
    for_each_part(rdram, effect, table, fv::effect_ring_init, [&](uint32_t i, uint32_t, uint32_t state) {
        // Age 0 gives the parts their starting places, evenly spread round the circle.
        circle_place(rdram, ctx, state, load_f32(rdram, state + part_state::x), load_f32(rdram, state + part_state::z),
                     kRingRadius, ring_angle(i, n, 0));
        // Lifts the part by 0.0 to 19.9 in steps of 0.1. The step routine doesn't write y itself.
        store_f32(rdram, state + part_state::y,
                  static_cast<float>(load_f32(rdram, state + part_state::y) + random_draw(rdram, ctx, 200) / 10.0));
        // The draw is 0 or 1, so the part gets either its own z scale or twice that, on all three
        // axes.
        const float s = static_cast<float>((random_draw(rdram, ctx, 2) + 1.0) * load_f32(rdram, state + part_state::scale + 8));
        effect_uniform_scale(rdram, state, s);
    });
    call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_ring_step);
}

void effect_ring_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, fv::effect_colour_step, effect, table);
    const uint32_t n = effect_part_count(rdram, effect);
    const uint16_t age = load_u16(rdram, effect + effect::age);
    const float cx = load_f32(rdram, effect + effect::centre), cz = load_f32(rdram, effect + effect::centre + 8);
    for_each_part(rdram, effect, table, fv::effect_ring_step, [&](uint32_t i, uint32_t, uint32_t state) {
        // Rebuilt from the centre and the age each frame, so the parts keep their radius and
        // spacing however long the effect runs.
        circle_place(rdram, ctx, state, cx, cz, kRingRadius, ring_angle(i, n, age));
        part_roll_step(rdram, state, static_cast<int32_t>(i), static_cast<int32_t>(n));
    });
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

void effect_grow_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, fv::effect_colour_step, effect, table);
    // A fixed amount per frame, in proportion to the effect's size: the growth is linear, not
    // compounding.
    const double growth = load_f32(rdram, effect + effect::size) * load_f64(rdram, kGrowth);
    for_each_part(rdram, effect, table, fv::effect_grow_step, [&](uint32_t, uint32_t, uint32_t state) {
        // The mask wraps the sum into 0 to 8191: 8100 + 128 = 8228 becomes 36.
        store_u16(rdram, state + part_state::heading,
                  static_cast<uint16_t>((load_s16(rdram, state + part_state::heading) + kGrowSpin) & 0x1FFF));
        effect_uniform_scale(rdram, state, static_cast<float>(load_f32(rdram, state + part_state::scale + 8) + growth));
    });
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

void effect_contract_rings_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const uint32_t record = parent_record(rdram, effect, fv::effect_contract_rings_init);
    const float n = static_cast<float>(effect_part_count(rdram, effect));
    for_each_part(rdram, effect, table, fv::effect_contract_rings_init, [&](uint32_t i, uint32_t, uint32_t state) {
        // A quarter turn, which lays the ring flat. It is set only here, as the step writes
        // heading but not pitch.
        store_u16(rdram, state + part_state::pitch, 2048);
        // Staggers the rings from the start: four of them get f = 0, 0.25, 0.5 and 0.75, hence
        // full, three quarters, half and a quarter of the size.
        contract_ring_set(rdram, ctx, effect, state, record, static_cast<float>(i) / n);
    });
    call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_contract_rings_step);
}

void effect_contract_rings_step(uint8_t* rdram, vuderu_context* ctx) {
    // Leaves before anything is written and before effect_cycle_end is called, so during this
    // phase the rings stay as they were.
    if (load_u8(rdram, kEncounterPhase) == kPhaseIdle) return;
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const double l = static_cast<float>((load_u16(rdram, effect + effect::age) + 1.0) /
                                        (load_u16(rdram, effect + effect::duration) + 1.0));
    const uint32_t record = parent_record(rdram, effect, fv::effect_contract_rings_step);
    const uint32_t n = effect_part_count(rdram, effect);
    for_each_part(rdram, effect, table, fv::effect_contract_rings_step, [&](uint32_t i, uint32_t, uint32_t state) {
        // Level plus progress, with the whole part cut off below, makes a ring that has shrunk
        // away start again at full size. For three rings, duration 9 and age 4, the progress is
        // 0.5 and u is 0.75, 1.0 and 1.25, so f is 0.75, 0 and 0.25.
        const double u = (i + 1.0) / (n + 1.0) + l;
        const float f = static_cast<float>(u) - static_cast<float>(mips::trunc_w(u));
        contract_ring_set(rdram, ctx, effect, state, record, f);
    });
    // Takes no duration test, unlike the effect_step_end that closes the other steps here.
    effect_cycle_end(rdram, ctx, effect, table);
}

}  // namespace game::field_effects
