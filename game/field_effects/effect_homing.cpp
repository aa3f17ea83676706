// The homing effect (one part flying 5.0 a frame at its target, a trail puff
// every second frame), the random point on a model's limb, and the limb spark
// (pairs of sprite parts appearing on the spawner's parent's limbs in 20-frame
// cycles).
#include "game/field_effects/effect_class_kit.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game::field_effects {

// Spawner fields of a homing effect, and the effect's own target.
namespace homing {
// Drives two effects whose routines hand over to each other through object_set_state. The homing
// part takes its target from the spawner, flies at it leaving trail puffs, then waits until those
// puffs have ended; the spawner's arrived byte both reports the arrival and sends the effect on to
// waiting. The limb spark keeps moving its pairs to new limb points through place_on_limb. Both
// can borrow the gathered-part table for another model, and the effect's own parts must be
// gathered again before its part loop reads on.
inline constexpr uint32_t target = 0x54;        // f32 x 3, in the effect
inline constexpr uint32_t follow = 0x7C;        // u8 of the spawner: follow the model of +0x90
inline constexpr uint32_t arrived = 0x7D;       // u8 of the spawner
inline constexpr uint32_t fixed_target = 0x80;  // f32 x 3 of the spawner
inline constexpr uint32_t followed = 0x90;      // word of the spawner
}  // namespace homing
inline constexpr uint32_t kSpawnerHold = 0x3E;  // u16 of the spawner: 1 holds the age at 1

namespace {

namespace fv = field_effects::vram;
constexpr uint32_t kSlotRecord = 0x5C, kSlotPointCount = 0x0C;
constexpr uint32_t kTargetPoint = 26;
constexpr uint32_t kLimbStarts = 0x801E1448;  // u16 x 5
constexpr uint32_t kLimbEnds = 0x8017BC7C;    // u16 per attachment point
constexpr uint32_t kTrailSize = 0x801E3648;   // f32
constexpr uint32_t kTrailType = 28, kTrailDuration = 24, kTrailFlags = 5, kTrailAlpha = 128;
constexpr float kSpeed = 5.0f;

// The followed model's point 26 into the effect's target.
void follow_target(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t spawner) {
    const uint32_t model = load_u32(rdram, spawner + homing::followed);
    // 0x60 is the end of the slot record word at 0x5C, read below. A missing model leaves the
    // target as it was: the fixed one from init or the last point followed.
    if (!present_or_skip(model, "effect_homing_step", fv::effect_homing_step, "the followed object", 0x60)) return;
    StackFrame frame(ctx, 12);
    call(rdram, ctx, game::vram::object_gather_parts, model);
    call(rdram, ctx, game::vram::model_point_world_position, frame.addr(), kernel::kGatheredParts,
         load_u32(rdram, model + kSlotRecord), kTargetPoint);
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, effect + homing::target + k, load_u32(rdram, frame.addr(k)));
    call(rdram, ctx, game::vram::object_gather_parts, effect);
}

void spawn_trail(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t state) {
    const uint32_t r = load_u8(rdram, effect + effect::colour), g = load_u8(rdram, effect + effect::colour + 1),
                   b = load_u8(rdram, effect + effect::colour + 2);
    // The effect passes itself as the spawner, so effect_homing_wait can follow the puffs in the
    // effect's own spawned and ended counts. Both colours share r, g and b and only the alpha goes
    // from 128 to 0.
    call_args(rdram, ctx, fv::effect_spawn_one_colour,
              {effect, kTrailType, load_u32(rdram, state + part_state::x), load_u32(rdram, state + part_state::y),
               load_u32(rdram, state + part_state::z), r, g, b, kTrailAlpha, r, g, b, 0, 1, kTrailDuration,
               load_u32(rdram, kTrailSize), kTrailFlags});
}

}  // namespace

// A random limb point of the spawner's parent into the part state (the
// parent's parts gathered for it, then the effect's again).
void place_on_limb(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t state) {
    const uint32_t model = spawner_parent(rdram, effect);
    // The routine reported comes from the effect's state word, since more than one routine calls
    // this. Without a parent the part keeps its position.
    if (!present_or_skip(model, "effect limb class", load_u32(rdram, effect + kernel::obj::state), "the spawner's parent", 0x60))
        return;
    StackFrame frame(ctx, 12);
    call(rdram, ctx, game::vram::object_gather_parts, model);
    call(rdram, ctx, fv::model_random_limb_point, frame.addr(), model, kernel::kGatheredParts);
    // The limb spark calls this from inside for_each_part, which loads its next entry from the
    // table, so the effect's parts have to be back by then.
    call(rdram, ctx, game::vram::object_gather_parts, effect);
    part_position_set(rdram, state, frame.addr());
}

bool spawner_holds_age(uint8_t* rdram, uint32_t effect) {
    const uint32_t spawner = effect_spawner(rdram, effect);
    return spawner != 0 && load_u16(rdram, spawner + kSpawnerHold) == 1;
}

void effect_homing_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), spawner = effect_spawner(rdram, effect);
    if (present_or_skip(spawner, "effect_homing_init", fv::effect_homing_init, "a spawner", 0x8C))
        for (uint32_t k = 0; k < 12; k += 4)
            store_u32(rdram, effect + homing::target + k, load_u32(rdram, spawner + homing::fixed_target + k));
    store_u8(rdram, effect + effect::part_count, 1);
    if (effect_parts_made(rdram, ctx, effect)) call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_homing_step);
}

void effect_homing_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx), spawner = effect_spawner(rdram, effect);
    // 0x94 is the end of the followed word at 0x90. Without a spawner the step does nothing: no
    // movement, no ageing and no end.
    if (!present_or_skip(spawner, "effect_homing_step", fv::effect_homing_step, "a spawner", 0x94)) return;
    if (load_u8(rdram, spawner + homing::follow) != 0) follow_target(rdram, ctx, effect, spawner);
    float target[3];
    for (uint32_t k = 0; k < 3; ++k) target[k] = load_f32(rdram, effect + homing::target + 4 * k);
    for_each_part(rdram, effect, table, fv::effect_homing_step, [&](uint32_t, uint32_t part, uint32_t state) {
        const uint16_t age = load_u16(rdram, effect + effect::age);
        const int32_t swing = age % 9 - 4;
        // The colour position swings with a period of 9 frames: ages 0 to 4 give 1, 0.75, 0.5,
        // 0.25 and 0, ages 5 to 8 climb back to 1.
        effect_colours_at(rdram, ctx, effect, state, static_cast<float>((swing < 0 ? -swing : swing) * 0.25));
        float p[3], d[3];
        for (uint32_t k = 0; k < 3; ++k) p[k] = load_f32(rdram, state + part_state::x + 4 * k), d[k] = target[k] - p[k];
        ctx->f12.fl = (d[0] * d[0] + d[1] * d[1]) + d[2] * d[2];
        call(rdram, ctx, game::vram::float_sqrt);
        const float dist = ctx->f0.fl;
        // Closer than one frame's flight, the part is put exactly on the target and hidden, which
        // prevents overshooting and also keeps a zero distance out of the division below.
        // Otherwise it moves 5.0 along the line: an offset of (30, 0, 40) has length 50 and gives
        // a move of (3, 0, 4).
        if (dist < kSpeed) {
            store_u8(rdram, spawner + homing::arrived, 1);
            store_u8(rdram, part + kPartVisible, 0);
            for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, state + part_state::x + 4 * k, target[k]);
        } else {
            for (uint32_t k = 0; k < 3; ++k)
                store_f32(rdram, state + part_state::x + 4 * k, static_cast<float>(p[k] + d[k] * 5.0 / dist));
        }
        // The age advances inside the part loop; that is one frame a step because init sets the
        // part count to 1.
        store_u16(rdram, effect + effect::age, static_cast<uint16_t>(age + 1));
        // Tests the age before the increment, so puffs come at ages 1, 3, 5 and on, at the
        // position just stored.
        if (age & 1) spawn_trail(rdram, ctx, effect, state);
    });
    // A request from the spawner wins over arrival and ends the effect at once, without waiting
    // for the trail; arrived is still set so that the spawner sees the flight as over.
    if (spawner_asks_end(rdram, effect)) {
        store_u8(rdram, spawner + homing::arrived, 1);
        effect_end_now(rdram, ctx, effect, table);
    } else if (load_u8(rdram, spawner + homing::arrived) != 0) {
        call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_homing_wait);
    }
}

// Ends once every trail effect it spawned has ended, or when the spawner asks.
void effect_homing_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    // With no puff spawned both counts are 0 and the effect ends on its first wait step.
    if (spawner_asks_end(rdram, effect) ||
        load_u16(rdram, effect + effect::ended) >= load_u16(rdram, effect + effect::spawned))
        effect_end_now(rdram, ctx, effect, table);
}

// a0 out (3 floats), a1 object with a model, a2 its gathered-part table: a
// random point between a random attachment point and its limb's other end.
void model_random_limb_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx), object = arg1(ctx), table = arg2(ctx);
    const uint32_t slot = load_u32(rdram, object + kSlotRecord);
    if (!present_or_skip(slot, "model_random_limb_point", fv::model_random_limb_point, "an actor slot record", 0x10)) return;
    uint16_t p = static_cast<uint16_t>(random_draw(rdram, ctx, load_u16(rdram, slot + kSlotPointCount)));
    // Points 0 and 1 are not used as drawn; one of the five entries of kLimbStarts replaces them
    // before the other end is looked up.
    if (p <= 1) p = load_u16(rdram, kLimbStarts + 2 * random_draw(rdram, ctx, 5));
    const uint16_t q = load_u16(rdram, kLimbEnds + 2 * p);
    StackFrame frame(ctx, 24);
    const uint32_t a = frame.addr(0), b = frame.addr(12);
    call(rdram, ctx, game::vram::model_point_world_position, a, table, slot, p);
    call(rdram, ctx, game::vram::model_point_world_position, b, table, slot, q);
    for (uint32_t k = 0; k < 12; k += 4) {
        const float from = load_f32(rdram, a + k);
        // The draw is a percentage of the span: from 10 to 30 with a draw of 25 gives 15. Each
        // axis draws anew, so the point lies in the box between the two ends, not strictly on the
        // line.
        const float span = (load_f32(rdram, b + k) - from) * static_cast<float>(random_draw(rdram, ctx, 100));
        store_f32(rdram, out + k, static_cast<float>(from + span / 100.0));
    }
}

void effect_limb_spark_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const float size = load_f32(rdram, effect + effect::size);
    for_each_part(rdram, effect, table, fv::effect_limb_spark_init, [&](uint32_t i, uint32_t part, uint32_t state) {
        place_on_limb(rdram, ctx, effect, state);
        // A draw of 0 gives half the effect's size and a draw of 5 the full size.
        effect_uniform_scale(rdram, state, static_cast<float>((random_draw(rdram, ctx, 10) + 5.0) * size / 10.0));
        store_u8(rdram, state + sprite::frame, static_cast<uint8_t>(random_draw(rdram, ctx, 8)));
        // Only the first pair starts visible; the step shows each later pair when its own phase
        // reaches 0.
        if (i >= 2) store_u8(rdram, part + kPartVisible, 0);
    });
    call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_limb_spark_step);
}

void effect_limb_spark_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, game::vram::model_animation_step, effect);
    call(rdram, ctx, fv::effect_colour_step, effect, table);
    // Has to come before the age is read: while held, the phases below stand still and the
    // increment in effect_step_end is undone on the next step.
    if (spawner_holds_age(rdram, effect)) store_u16(rdram, effect + effect::age, 1);
    const uint16_t age = load_u16(rdram, effect + effect::age);
    const double half = load_f32(rdram, effect + effect::size) * 0.5;
    for_each_part(rdram, effect, table, fv::effect_limb_spark_step, [&](uint32_t i, uint32_t part, uint32_t state) {
        // Parts 2k and 2k + 1 share a phase, and each pair runs one frame ahead of the pair before
        // it: at age 18 parts 0 and 1 are at phase 18, parts 4 and 5 at 0.
        const uint32_t ph = (i / 2 + age) % 20;
        if (ph == 0) {
            store_u8(rdram, part + kPartVisible, 1);
            place_on_limb(rdram, ctx, effect, state);
        }
        // Over phases 0 to 9 the scale grows from 0.5 to 0.725 of the size; for phases 10 to 19 it
        // stays where it was.
        if (ph < 10) effect_uniform_scale(rdram, state, static_cast<float>((ph / 20.0 + 1.0) * half));
    });
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

}  // namespace game::field_effects
