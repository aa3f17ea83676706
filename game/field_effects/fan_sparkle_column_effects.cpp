// The fan (parts spread over a turn, each spinning at its own rate), the
// facing flash (one part facing like the spawner's parent, tinting the
// ambient light) and the column (parts shown from the bottom up, each leaving
// a burst). The two rising-sparkle classes are rows of the forms in
// effect_class_forms.h.
#include "game/field_effects/effect_class_forms.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::field_effects {
namespace {

constexpr uint32_t kFanRate = 0x801E3578;       // f64
constexpr uint32_t kColumnSize = 0x801E3590;    // f64
constexpr uint32_t kColumnStagger = 0x801E3598; // f64
// Loaded as a raw word and handed on as float bits, without conversion.
constexpr uint32_t kColumnBurstSize = 0x801E35A0;  // f32
constexpr uint32_t kColumnBurstType = 6, kColumnBurstParts = 8, kColumnBurstFrames = 24, kColumnBurstFlags = 9;

// The record word at `at` of `object`, or 0 (reported) when it is not one.
uint32_t linked(uint8_t* rdram, uint32_t object, uint32_t at, const char* what, uint32_t bytes) {
    // A 0 from an earlier link passes straight through without a second report, so calls can be
    // chained and only the first break is reported.
    if (object == 0) return 0;
    const uint32_t w = load_u32(rdram, object + at);
    return present_or_skip(w, "effect_facing_flash_init", vram::effect_facing_flash_init, what, bytes) ? w : 0;
}

}  // namespace

void effect_fan_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const uint32_t n = effect_part_count(rdram, effect);
    // All three angles of a part get the same value: with 4 parts they are 0, 2048, 4096 and 6144.
    // The division by n is inside the loop, so a count of 0 never reaches it.
    for (uint32_t i = 0; i < n; ++i)
        if (const uint32_t state = effect_part_state(rdram, table, i, "effect_fan_init", vram::effect_fan_init))
            for (uint32_t k = 0; k < 3; ++k) store_u16(rdram, state + part_state::angles + 2 * k, static_cast<uint16_t>(i * 8192 / n));
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_fan_step);
}

void effect_fan_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, vram::effect_colour_step, effect, table);
    const double k = load_f64(rdram, kFanRate);
    const uint32_t n = effect_part_count(rdram, effect);
    const auto each = [&](uint32_t i, uint32_t state) {
        // Parts on either side of the middle turn in opposite senses, and faster the further out
        // they are; k shifts every rate alike. With 6 parts, the index term runs from -3 for part
        // 0 to +2 for part 5. The signed casts matter, since an unsigned difference would wrap for
        // the lower half.
        const double rate = ((static_cast<int32_t>(i) - static_cast<int32_t>(n / 2)) - k) * 16.0;
        // Only the first of the three angles changes; the other two keep the spread given by
        // effect_fan_init.
        const uint32_t pitch = state + part_state::angles;
        // The mask keeps the angle within one turn for either sense: 16 - 48 gives -32, which is
        // stored as 8160.
        store_u16(rdram, pitch, static_cast<uint16_t>(mips::trunc_w(load_s16(rdram, pitch) + rate) & 0x1FFF));
    };
    for_each_part_state(rdram, effect, table, "effect_fan_step", vram::effect_fan_step, each);
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

void effect_facing_flash_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    // Must come before the parts are made, since the rest of the class works on part 0 alone.
    store_u8(rdram, effect + effect::part_count, 1);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    // Walks from the effect to its spawner, the spawner's parent, that object's first part and its
    // state record. Each result feeds the next call, and one missing link leaves record at 0.
    const uint32_t spawner = linked(rdram, effect, kernel::obj::parent, "a spawner", 0x50);
    const uint32_t grand = linked(rdram, spawner, kernel::obj::parent, "the spawner's parent", 0x28);
    const uint32_t first = linked(rdram, grand, kernel::obj::first_part, "its first part", 0x30);
    const uint32_t record = linked(rdram, first, kernel::part::state, "its state record", 0x14);
    const uint32_t state = effect_part_state(rdram, table, 0, "effect_facing_flash_init", vram::effect_facing_flash_init);
    // Copied once, so the flash does not turn with the parent afterwards. When either record is
    // missing the part keeps its own angle and the effect still goes on to its step.
    if (record != 0 && state != 0) store_u16(rdram, state + part_state::angles + 2, load_u16(rdram, record + 0x12));
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_facing_flash_step);
}

void effect_facing_flash_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, game::vram::model_animation_step, effect);
    // Runs before the colour is read below, so the ambient light matches the part's colour of this
    // run.
    call(rdram, ctx, vram::effect_colour_step, effect, table);
    if (const uint32_t state = effect_part_state(rdram, table, 0, "effect_facing_flash_step", vram::effect_facing_flash_step)) {
        // Four bytes in a row: three colour channels, then the strength of the tint, which is
        // taken as n / 256. A value of 128 tints halfway from grey.
        const uint32_t c = state + part_state::colour1;
        call(rdram, ctx, vram::field_ambient_tint_alpha, load_u8(rdram, c), load_u8(rdram, c + 1), load_u8(rdram, c + 2),
             load_u8(rdram, c + 3));
    }
    // The tint stays in the shared light block until something resets it, hence the extra
    // argument: that routine sets the ambient back to 128 in all three channels.
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect), vram::field_lights_reset);
}

void effect_column_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const uint32_t n = effect_part_count(rdram, effect);
    const double size = load_f32(rdram, effect + effect::size) * load_f64(rdram, kColumnSize);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t part = gathered_part(rdram, table, i);
        const uint32_t state = effect_part_state(rdram, table, i, "effect_column_init", vram::effect_column_init);
        if (state == 0) continue;
        store_u8(rdram, part + kPartVisible, 0);
        // Spreads the parts over a height of 20 whatever their count, starting 1.0 up: 5 parts
        // rise by 1, 5, 9, 13 and 17. The cast to double keeps the fractions for counts that do
        // not divide evenly.
        const double rise = static_cast<double>(i) * 20.0 / n + 1.0;
        store_f32(rdram, state + part_state::y, static_cast<float>(load_f32(rdram, state + part_state::y) + rise));
        // Holds only until the part is first shown, when effect_column_step sets the scale from
        // its own progress.
        effect_uniform_scale(rdram, state, static_cast<float>(size));
    }
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_column_step);
}

void effect_column_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const uint32_t duration = load_u16(rdram, effect + effect::duration), age = load_u16(rdram, effect + effect::age);
    // The delay between neighbouring parts, as a share of the duration cut to whole frames. A
    // short duration can bring it to 0, and then all parts run together.
    const uint32_t stagger = static_cast<uint16_t>(mips::trunc_w(duration * load_f64(rdram, kColumnStagger)));
    const uint32_t n = effect_part_count(rdram, effect);
    const uint32_t c0 = effect + effect::colour;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t part = gathered_part(rdram, table, i);
        const uint32_t state = effect_part_state(rdram, table, i, "effect_column_step", vram::effect_column_step);
        if (state == 0) continue;
        // The part's own age. The subtraction is unsigned, and the 16-bit cast turns a wrapped
        // result negative: age 5, stagger 6 and part 2 give -7, meaning not started yet.
        const int16_t local = static_cast<int16_t>(age - stagger * i);
        // A part is visible for duration + 1 runs, with local ages from 0 to the duration itself.
        if (local < 0 || local > static_cast<int32_t>(duration)) {
            store_u8(rdram, part + kPartVisible, 0);
            continue;
        }
        store_u8(rdram, part + kPartVisible, 1);
        // Adding 1 on both sides starts the part above zero size, ends it at exactly 1.0 and
        // avoids a division by 0. With a duration of 9, t goes from 0.1 to 1.0.
        const float t = static_cast<float>((local + 1.0) / (duration + 1.0));
        effect_colours_at(rdram, ctx, effect, state, t);
        effect_uniform_scale(rdram, state, static_cast<float>(load_f32(rdram, effect + effect::size) * static_cast<double>(t)));
        // Tests for equality with the last visible age, so a part leaves one burst as long as the
        // age moves by one per run.
        if (local == static_cast<int32_t>(duration)) {
            // The burst takes the effect's own first colour, not the blended one the part shows.
            const uint32_t r = load_u8(rdram, c0), g = load_u8(rdram, c0 + 1), b = load_u8(rdram, c0 + 2);
            // Placed on the column's axis at this part's height, with the floats passed as raw
            // words. The same colour is given twice, followed by 128 the first time and by 0 the
            // second.
            call_args(rdram, ctx, vram::effect_spawn_one_colour,
                      {effect, kColumnBurstType, load_u32(rdram, effect + effect::centre), load_u32(rdram, state + part_state::y),
                       load_u32(rdram, effect + effect::centre + 8), r, g, b, 128, r, g, b, 0, kColumnBurstParts,
                       kColumnBurstFrames, load_u32(rdram, kColumnBurstSize), kColumnBurstFlags});
        }
    }
    // The column waits for its own bursts before it ends.
    const bool bursts_ended = load_u16(rdram, effect + effect::ended) >= load_u16(rdram, effect + effect::spawned);
    // The limit lies one stagger beyond the last part's end. With 4 parts, stagger 6 and duration
    // 10, the last burst comes at age 28 and the column may end from age 35.
    effect_step_end(rdram, ctx, effect, table, n * stagger + duration < age && bursts_ended);
}

}  // namespace game::field_effects
