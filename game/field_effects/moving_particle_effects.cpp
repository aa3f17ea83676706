// Moving-particle effect classes: the cycle cloud (20-frame cycles per part),
// the spray's step (its two inits are rows of effect_spray_init_form), the
// burst and the cylinder.
#include "game/collision/camera.h"
#include "game/field_effects/effect_class_forms.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"

namespace game::field_effects {
namespace {

// Sets up and steps groups of particles: an init shifts the parts from their starting positions or
// gives them a phase, then installs its step as the object's state. Each step moves the parts
// through their state records, updates colour and hands the duration test to effect_step_end.
// Burst and spray divide a part's offset from the centre by age + 1, while the cylinder adds a
// fixed fraction of it. The table in a1 must belong to the effect in a0, since part states are
// looked up through it.
constexpr uint32_t kCloudDrift = 0x801E35D0;    // f32, subtracted from y each frame
constexpr uint32_t kSprayOutward = 0x801E35E8;  // f64
constexpr uint32_t kBurstJitter = 0x801E35F0;   // f64, divisor
constexpr uint32_t kCylinderScale = 0x801E3638, kCylinderOutward = 0x801E3640;  // f64

// The cloud's phase weight u = |m - 10| / 10 as a float, m the phase 0..19.
float cloud_weight(uint32_t m) {
    // Phase 0 gives 1, phase 10 gives 0 and phase 15 gives 0.5. The cast comes before the
    // subtraction because m is unsigned and would wrap below 10.
    const double p = __builtin_fabs(static_cast<double>(m) - 10.0);
    return static_cast<float>(p / 10.0);
}

float field(uint8_t* rdram, uint32_t state, uint32_t at) { return load_f32(rdram, state + at); }
void add_to(uint8_t* rdram, uint32_t state, uint32_t at, double d) {
    store_f32(rdram, state + at, static_cast<float>(field(rdram, state, at) + d));
}

}  // namespace

void effect_cycle_cloud_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const auto each = [&](uint32_t i, uint32_t state) {
        // The index staggers the parts over the cycle: part 25 starts at phase 5 with weight 0.5.
        const float u = cloud_weight(i % 20);
        call(rdram, ctx, vram::effect_random_position_raised, effect, state);
        effect_colours_at(rdram, ctx, effect, state, u);
        // The part's own scale serves as the full size here. The step takes the size from the
        // effect instead, because this line leaves a faded scale behind, 0 for a part at phase 0.
        effect_uniform_scale(rdram, state, static_cast<float>((1.0 - u) * field(rdram, state, part_state::scale + 8)));
    };
    for_each_part_state(rdram, effect, table, "effect_cycle_cloud_init", vram::effect_cycle_cloud_init, each);
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_cycle_cloud_step);
}

void effect_cycle_cloud_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const uint32_t n = effect_part_count(rdram, effect), age = load_u16(rdram, effect + effect::age);
    const float drift = load_f32(rdram, kCloudDrift);
    const double size = load_f32(rdram, effect + effect::size);
    const auto each = [&](uint32_t i, uint32_t state) {
        const uint32_t m = (age + i) % 20;
        // At phase 0 the weight is 1 and the size below becomes 0, so the jump to a new random
        // position is not seen.
        if (m == 0) call(rdram, ctx, vram::effect_random_position_raised, effect, state);
        store_f32(rdram, state + part_state::y, field(rdram, state, part_state::y) - drift);
        const uint32_t roll = state + part_state::angles + 4;
        // The signed casts keep i - n/2 from wrapping for the first half of the parts. With n = 4
        // the turns are -10240, -6144, -2048 and 2048, which the mask brings to 6144, 2048, 6144
        // and 2048: neighbouring parts turn a quarter in opposite ways each frame.
        const double turn = ((static_cast<int32_t>(i) - static_cast<int32_t>(n / 2)) - 0.5) * 4096.0;
        store_u16(rdram, roll, static_cast<uint16_t>(mips::trunc_w(turn + load_s16(rdram, roll)) & 0x1FFF));
        const float u = cloud_weight(m);
        effect_colours_at(rdram, ctx, effect, state, u);
        effect_uniform_scale(rdram, state, static_cast<float>((1.0 - u) * size));
    };
    for_each_part_state(rdram, effect, table, "effect_cycle_cloud_step", vram::effect_cycle_cloud_step, each);
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

void effect_spray_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const uint32_t spawner = effect_spawner(rdram, effect);
    // The centre is the spawner's, read afresh each frame so that the spray follows it; without a
    // spawner the parts move away from the origin.
    float p[3] = {0.0f, 0.0f, 0.0f};
    if (spawner != 0)
        for (uint32_t k = 0; k < 3; ++k) p[k] = load_f32(rdram, spawner + effect::centre + 4 * k);
    call(rdram, ctx, vram::effect_colour_step, effect, table);
    const double k_out = load_f64(rdram, kSprayOutward);
    const auto each = [&](uint32_t, uint32_t state) {
        // Adding 1 keeps the first frame, at age 0, from dividing by zero.
        const double age1 = load_u16(rdram, effect + effect::age) + 1.0;
        for (uint32_t k = 0; k < 3; ++k) {
            const float d = field(rdram, state, part_state::x + 4 * k) - p[k];
            add_to(rdram, state, part_state::x + 4 * k, (d / age1) * k_out);
        }
    };
    for_each_part_state(rdram, effect, table, "effect_spray_step", vram::effect_spray_step, each);
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

void effect_burst_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const double k = load_f64(rdram, kBurstJitter);
    const uint32_t n = effect_part_count(rdram, effect);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t state = effect_part_state(rdram, table, i, "effect_burst_init", vram::effect_burst_init);
        for (uint32_t c = 0; c < 3; ++c) {
            // The draw comes before the state test, so a part without a state still uses up its
            // three draws and the later parts get the same values. A draw of 100 leaves the
            // coordinate unchanged.
            const double d = (random_draw(rdram, ctx, 200) - 100) / k;
            if (state != 0) add_to(rdram, state, part_state::x + 4 * c, d);
        }
    }
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_burst_step);
}

void effect_burst_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    float p[3];
    for (uint32_t k = 0; k < 3; ++k) p[k] = load_f32(rdram, effect + effect::centre + 4 * k);
    call(rdram, ctx, vram::effect_colour_step, effect, table);
    const auto each = [&](uint32_t i, uint32_t state) {
        const double age1 = load_u16(rdram, effect + effect::age) + 1.0;
        for (uint32_t k = 0; k < 3; ++k) {
            // Dividing by age + 1 gives an even speed: with age running 0, 1, 2, an offset of 2
            // becomes 4, 6 and 8. A part exactly on the centre stays there.
            const double d = static_cast<double>(field(rdram, state, part_state::x + 4 * k)) - p[k];
            add_to(rdram, state, part_state::x + 4 * k, d / age1);
        }
        const uint32_t roll = state + part_state::angles + 4;
        // Parts 0 to 7 turn by -56, -40, -24, -8, 8, 24, 40 and 56 units a frame, so none stands
        // still. The mask wraps a roll of 0 less 56 to 8136.
        const float turn = (static_cast<float>(i % 8) - 3.5f) * 16.0f;
        store_u16(rdram, roll, static_cast<uint16_t>((mips::trunc_w(turn) + load_s16(rdram, roll)) & 0x1FFF));
    };
    for_each_part_state(rdram, effect, table, "effect_burst_step", vram::effect_burst_step, each);
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

void effect_cylinder_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) {
        // Without parts this effect is sent to its destruction, where the other inits here return
        // with the state as it was.
        call(rdram, ctx, game::vram::object_set_state, effect, vram::object_destroy_counted);
        return;
    }
    const uint32_t n = effect_part_count(rdram, effect);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t state = effect_part_state(rdram, table, i, "effect_cylinder_init", vram::effect_cylinder_init);
        // Radius, angle and rise are drawn before the state test to keep the random sequence the
        // same. Draws of 10 and 90 give a radius of 4.5 and a rise of 9.0.
        const float r = static_cast<float>(random_draw(rdram, ctx, 20) / 20.0 + 4.0);
        const uint32_t a = static_cast<uint16_t>(random_draw(rdram, ctx, 8192));
        const double rise = random_draw(rdram, ctx, 180) / 10.0;
        if (state == 0) continue;
        add_to(rdram, state, part_state::y, rise);
        add_to(rdram, state, part_state::x, r * camera::cos_of(rdram, ctx, a));
        add_to(rdram, state, part_state::z, r * camera::sin_of(rdram, ctx, a));
    }
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_cylinder_step);
}

void effect_cylinder_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, vram::effect_colour_step, effect, table);
    const double k0 = load_f64(rdram, kCylinderOutward), k1 = load_f64(rdram, kCylinderScale);
    const auto each = [&](uint32_t, uint32_t state) {
        // Leaving out y keeps each part at its height while it moves away from the upright axis
        // through the centre. The step grows with the offset, which is multiplied by 1 + k0 each
        // frame.
        for (uint32_t k : {0u, 2u}) {
            const double d = static_cast<double>(field(rdram, state, part_state::x + 4 * k)) -
                             load_f32(rdram, effect + effect::centre + 4 * k);
            add_to(rdram, state, part_state::x + 4 * k, d * k0);
        }
        // The factor compounds, since each frame scales the result of the one before: after three
        // frames the size is multiplied by k1 three times.
        effect_uniform_scale(rdram, state, static_cast<float>(field(rdram, state, part_state::scale + 8) * k1));
    };
    for_each_part_state(rdram, effect, table, "effect_cylinder_step", vram::effect_cylinder_step, each);
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

}  // namespace game::field_effects
