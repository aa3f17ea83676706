// The limb rise (parts re-placed on the spawner's parent's limbs every 20
// frames, rising and rolling), the pulse (one part whose alpha swells and
// falls) and the scatter (tumbling parts drifting away from the centre's axis).
#include "game/field_effects/effect_class_kit.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"

namespace game::field_effects {
namespace {

namespace fv = field_effects::vram;
// Drives the per-frame motion of three effects on top of the shared colour fade and ending. The
// two inits here make the parts, place them and switch to their step only if the parts were made.
// Each step fades the colours first, then changes the parts, and calls effect_step_end last,
// because that call advances the age and may destroy the parts.
constexpr uint32_t kRiseSlowing = 0x801E3650;                        // f64
constexpr uint32_t kScatterOffsetX = 0x801E3658, kScatterOffsetZ = 0x801E3660;  // f64
constexpr uint32_t kZeroDistance = 0x801E3668;                      // f32
constexpr uint32_t kScatterDrift = 0x801E3670;                      // f64
// Measured in the x-z plane from the centre; height does not count.
constexpr double kScatterReach = 50.0;

void angle_add(uint8_t* rdram, uint32_t at, int32_t step) {
    // The mask keeps angles in 0 to 8191 and wraps negative steps too: 0 - 16 becomes 8176.
    store_u16(rdram, at, static_cast<uint16_t>((load_s16(rdram, at) + step) & 0x1FFF));
}

}  // namespace

void effect_limb_rise_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    // Without parts the step state must not be set, so the init leaves here.
    if (!effect_parts_made(rdram, ctx, effect)) return;
    for_each_part(rdram, effect, table, fv::effect_limb_rise_init, [&](uint32_t i, uint32_t part, uint32_t state) {
        place_on_limb(rdram, ctx, effect, state);
        // Only parts 0 and 1 show at the start. The rest stay hidden until the step places them on
        // their first turn.
        if (i >= 2) store_u8(rdram, part + kPartVisible, 0);
    });
    call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_limb_rise_step);
}

void effect_limb_rise_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, fv::effect_colour_step, effect, table);
    // Done after the fade but before the age is read below, so the fade uses the stored age while
    // the rise and the placing use 1.
    if (spawner_holds_age(rdram, effect)) store_u16(rdram, effect + effect::age, 1);
    const uint16_t age = load_u16(rdram, effect + effect::age);
    const int32_t n = effect_part_count(rdram, effect);
    // One rise for all parts, depending only on the effect's age and not on when a part was last
    // placed.
    const double rise = 1.0 - age * load_f64(rdram, kRiseSlowing);
    for_each_part(rdram, effect, table, fv::effect_limb_rise_step, [&](uint32_t i, uint32_t part, uint32_t state) {
        // Parts take turns in pairs, because i / 2 is a whole number: parts 0 and 1 at ages 0, 20
        // and 40, parts 2 and 3 at 19 and 39, parts 4 and 5 at 18 and 38.
        if ((age + i / 2) % 20 == 0) {
            store_u8(rdram, part + kPartVisible, 1);
            place_on_limb(rdram, ctx, effect, state);
        }
        // Follows the placing, so a part just put on a limb already rises in the same step.
        store_f32(rdram, state + part_state::y, static_cast<float>(load_f32(rdram, state + part_state::y) + rise));
        part_roll_step(rdram, state, static_cast<int32_t>(i), n);
    });
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

// The alpha of colour 1 rises to the start alpha at half the duration and falls back to 0.
void effect_pulse_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    // The fade writes all four bytes of colour 1, so it has to run before the alpha is replaced
    // below.
    call(rdram, ctx, fv::effect_colour_step, effect, table);
    // Runs from -1 at age 0 through 0 at half time to 1 at the full duration. With duration 20,
    // age 5 gives -0.5, so a start alpha of 200 becomes 100.
    const double rise = 2.0 * load_u16(rdram, effect + effect::age) / load_u16(rdram, effect + effect::duration) - 1.0;
    const double alpha = (1.0 - (rise < 0.0 ? -rise : rise)) * load_u8(rdram, effect + effect::colour + 3);
    for_each_part(rdram, effect, table, fv::effect_pulse_step, [&](uint32_t, uint32_t, uint32_t state) {
        store_u8(rdram, state + part_state::colour1 + 3, static_cast<uint8_t>(mips::trunc_w(alpha)));
    });
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

// a0 effect, a1 compact part state: a random place around the centre, three
// random angles and a random uniform scale.
void effect_scatter_place(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), state = arg1(ctx);
    const auto centre = [&](uint32_t k) { return load_f32(rdram, effect + effect::centre + 4 * k); };
    // The draws go y, x, z, then angles and scale; changing that order changes which random number
    // each one gets. A draw of 150 puts y 15 above the centre.
    store_f32(rdram, state + part_state::y, static_cast<float>(centre(1) + random_draw(rdram, ctx, 200) / 10.0));
    store_f32(rdram, state + part_state::x,
              static_cast<float>(centre(0) + (random_draw(rdram, ctx, 100) - load_f64(rdram, kScatterOffsetX)) / 10.0));
    store_f32(rdram, state + part_state::z,
              static_cast<float>(centre(2) + (random_draw(rdram, ctx, 100) - load_f64(rdram, kScatterOffsetZ)) / 10.0));
    for (uint32_t k = 0; k < 3; ++k)
        store_u16(rdram, state + part_state::angles + 2 * k, static_cast<uint16_t>(random_draw(rdram, ctx, 8192)));
    // Scales the first size component: a draw of 0 gives half of it and a draw of 25 three
    // quarters.
    effect_uniform_scale(rdram, state,
                   static_cast<float>((random_draw(rdram, ctx, 50) + 50) * static_cast<double>(load_f32(rdram, effect + effect::size)) / 100.0));
}

void effect_scatter_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    // Uses the same placing routine with which the step renews parts that have gone too far.
    for_each_part(rdram, effect, table, fv::effect_scatter_init,
                  [&](uint32_t, uint32_t, uint32_t state) { call(rdram, ctx, fv::effect_scatter_place, effect, state); });
    call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_scatter_step);
}

void effect_scatter_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, fv::effect_colour_step, effect, table);
    const int32_t n = effect_part_count(rdram, effect);
    const float cx = load_f32(rdram, effect + effect::centre), cz = load_f32(rdram, effect + effect::centre + 8);
    const double drift = load_f64(rdram, kScatterDrift);
    for_each_part(rdram, effect, table, fv::effect_scatter_step, [&](uint32_t i, uint32_t, uint32_t state) {
        const int32_t k = static_cast<int32_t>(i);
        // Each part turns at its own rate, and some turn backwards. With 12 parts, part 0 steps by
        // -64, -96 and -48, while part 4 keeps its pitch and part 6 its heading.
        angle_add(rdram, state + part_state::pitch, (k - n / 3) * 16);
        angle_add(rdram, state + part_state::heading, (k - n / 2) * 16);
        angle_add(rdram, state + part_state::roll, (k - n / 4) * 16);
        const float x = load_f32(rdram, state + part_state::x), z = load_f32(rdram, state + part_state::z);
        const float dx = x - cx, dz = z - cz;
        // float_sqrt takes its argument in f12 and leaves the root in f0, so both are set and read
        // directly around the call.
        ctx->f12.fl = static_cast<float>(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz);
        call(rdram, ctx, game::vram::float_sqrt);
        float d = ctx->f0.fl;
        // A part exactly on the axis would divide by 0 below, so the divisor is taken from the
        // data instead.
        if (d <= 0.0f) d = load_f32(rdram, kZeroDistance);
        // Past 50 the part gets a new place, new angles and a new scale, and skips the drift for
        // this step. At exactly 50 it still drifts.
        if (d > kScatterReach) return static_cast<void>(call(rdram, ctx, fv::effect_scatter_place, effect, state));
        // dx / d and dz / d form a unit direction away from the axis: offsets 3 and 4 give d = 5,
        // so the part moves 0.6 and 0.8 of the drift.
        store_f32(rdram, state + part_state::x, static_cast<float>(x + dx / static_cast<double>(d) * drift));
        store_f32(rdram, state + part_state::z, static_cast<float>(z + dz / static_cast<double>(d) * drift));
    });
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

}  // namespace game::field_effects
