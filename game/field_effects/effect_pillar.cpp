// The pillar: parts stacked 3.0 apart appear one after another and wander
// while the ambient light is tinted; once the spawner has counted three ends
// the pillars vanish onto their axis (squeezing the spawner's parent's first
// part) or fade back. A pillar raises its spawner's ended counter twice: when
// it starts waiting and when it is destroyed.
#include "game/field_effects/effect_class_kit.h"
#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"

namespace game::field_effects {
namespace {

namespace fv = field_effects::vram;
// These are the end points of a blend that starts at grey 128, so at full weight red falls to 48,
// green stays where it was and blue rises to 160.
constexpr uint32_t kTint[3] = {48, 128, 160};
constexpr uint32_t kVanishSound = 270, kFadeSound = 271;
// Both are read from game memory on every vanish run and multiplied by the shrinking factor there.
constexpr uint32_t kVanishPartSize = 0x801E3628, kVanishParentSize = 0x801E3630;  // f64
// Serves twice: as the delay between one part and the next, and as the length of each part's own
// fade in.
constexpr int32_t kAppearFrames = 10;
// The last run is compared with the age before it is advanced, and strictly, so a leaving state
// runs at ages 0 to 21.
constexpr uint16_t kLastRun = 20, kReleaseCount = 3;

// The weight travels as raw float bits because routine arguments are 32-bit words.
void tint(uint8_t* rdram, vuderu_context* ctx, float w) {
    call(rdram, ctx, fv::field_ambient_tint, kTint[0], kTint[1], kTint[2], f32_bits(w));
}

// Passes the centre's x and z words unconverted; effect_part_wander turns the bits back into
// floats.
void wander(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t state) {
    call(rdram, ctx, fv::effect_part_wander, state, load_u32(rdram, effect + effect::centre),
         load_u32(rdram, effect + effect::centre + 8));
}

void wander_all(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t table, uint32_t routine) {
    for_each_part(rdram, effect, table, routine, [&](uint32_t, uint32_t, uint32_t state) { wander(rdram, ctx, effect, state); });
}

// The first part of the spawner's parent: its full state record's scale, or its visible byte.
uint32_t parent_first_part(uint8_t* rdram, uint32_t effect) {
    // Each link is checked before it is read through, and a failed check gives 0, which the caller
    // must test before using the part.
    const uint32_t parent = spawner_parent(rdram, effect);
    if (!present_or_skip(parent, "effect_pillar_vanish", fv::effect_pillar_vanish, "the spawner's parent", 0x28)) return 0;
    const uint32_t part = load_u32(rdram, parent + kernel::obj::first_part);
    return present_or_skip(part, "effect_pillar_vanish", fv::effect_pillar_vanish, "its first part", kernel::part::size) ? part
                                                                                                                    : 0;
}

// Age + 1; true when the age before it is past the last run or the spawner asks.
bool last_run_done(uint8_t* rdram, uint32_t effect) {
    // Advances the age as a side effect, so call it at most once per run. Only the age is tested;
    // both callers ask the spawner themselves. An old age of 20 stores 21 and gives false, and the
    // next call gives true.
    const uint16_t old = load_u16(rdram, effect + effect::age);
    store_u16(rdram, effect + effect::age, static_cast<uint16_t>(old + 1));
    return old > kLastRun;
}

}  // namespace

// a0 compact part state, a1 x centre, a2 z centre: a random step of up to 0.3
// in x and z, each kept within 1.0 of the centre.
void effect_part_wander(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = arg0(ctx);
    const float centre[2] = {std::bit_cast<float>(arg1(ctx)), std::bit_cast<float>(arg2(ctx))};
    // Height is left out, so the stacking done by effect_pillar_init survives the wandering.
    const uint32_t field[2] = {part_state::x, part_state::z};
    for (uint32_t k = 0; k < 2; ++k) {
        // A draw of 0 gives -0.3, 30 gives no step and 45 gives +0.15. Each axis takes its own
        // draw, x first.
        const double step = (random_draw(rdram, ctx, 60) - 30.0) / 100.0;
        const float v = static_cast<float>(load_f32(rdram, state + field[k]) + step);
        store_f32(rdram, state + field[k], v);
        // Replaces the value just stored when it lies outside the band. With the centre at 10.0,
        // an x of 10.9 and a step of +0.25 give 11.15, which is stored as 11.0.
        if (v > centre[k] + 1.0) store_f32(rdram, state + field[k], static_cast<float>(centre[k] + 1.0));
        else if (v < centre[k] - 1.0) store_f32(rdram, state + field[k], static_cast<float>(centre[k] - 1.0));
    }
}

// Leaves the object's state alone when effect_parts_made reports false, so none of the setup below
// is done by halves.
void effect_pillar_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    for_each_part(rdram, effect, table, fv::effect_pillar_init, [&](uint32_t i, uint32_t part, uint32_t state) {
        store_u8(rdram, part + kPartVisible, 0);
        // A quarter turn, with 8192 units to the full turn.
        store_u16(rdram, state + part_state::pitch, 2048);
        // Adds to the height the part already has, so it must run once per part. Part 0 rises by
        // 3.0 and part 2 by 9.0.
        store_f32(rdram, state + part_state::y, static_cast<float>(load_f32(rdram, state + part_state::y) + (i + 1) * 3.0));
    });
    call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_pillar_appear);
}

// Works from one age read at the top, so all parts and the tint agree on the frame even though the
// age is stored again near the end.
void effect_pillar_appear(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const uint16_t age = load_u16(rdram, effect + effect::age);
    const float size = load_f32(rdram, effect + effect::size);
    for_each_part(rdram, effect, table, fv::effect_pillar_appear, [&](uint32_t i, uint32_t part, uint32_t state) {
        // Part i starts at age 10 * i, so part 3 stays hidden until age 30. The return leaves only
        // this part's turn, not the routine. The product is unsigned, hence the cast before the
        // comparison.
        if (static_cast<int32_t>(kAppearFrames * i) > age) return;
        store_u8(rdram, part + kPartVisible, 1);
        const int16_t d = static_cast<int16_t>(age - kAppearFrames * i);
        // Frames 0 to 10 of a part are its fade in; after that its colours and scale stay as they
        // were and it only wanders.
        if (d > kAppearFrames) return wander(rdram, ctx, effect, state);
        const float t = static_cast<float>(d / 10.0);
        effect_colours_at(rdram, ctx, effect, state, t);
        // The part starts at full size and shrinks by 1.0 as it fades in: with size 3.0, frame 5
        // gives 2.5 and frame 10 gives 2.0. effect_pillar_fade starts from that same scale.
        effect_uniform_scale(rdram, state, size - t);
    });
    // The tint deepens over the time all parts need to appear: with 4 parts, age 20 gives 0.5 and
    // age 40 gives 1.0.
    float w = static_cast<float>(age / 10.0 / effect_part_count(rdram, effect));
    if (!(w <= 1.0f)) w = 1.0f;  // also with no parts (0 / 0)
    tint(rdram, ctx, w);
    // Leaves before the age is advanced and before the spawner's counter is raised for waiting.
    if (spawner_asks_end(rdram, effect)) return effect_end_now(rdram, ctx, effect, table);
    store_u16(rdram, effect + effect::age, static_cast<uint16_t>(age + 1));
    // Compares the age from before the increment, so a duration of 60 is passed on the run at age
    // 61. The state changes in the same run, which keeps this raise of the counter to one per
    // pillar.
    if (load_u16(rdram, effect + effect::duration) < age) {
        const uint32_t spawner = effect_spawner(rdram, effect);
        store_u16(rdram, spawner + effect::ended, static_cast<uint16_t>(load_u16(rdram, spawner + effect::ended) + 1));
        call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_pillar_wait);
    }
}

void effect_pillar_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    wander_all(rdram, ctx, effect, table, fv::effect_pillar_wait);
    if (spawner_asks_end(rdram, effect)) return effect_end_now(rdram, ctx, effect, table);
    const uint32_t spawner = effect_spawner(rdram, effect);
    // Without a spawner there is no counter to read, so the pillar goes on wandering.
    if (spawner == 0 || load_u16(rdram, spawner + effect::ended) < kReleaseCount) return;
    // Both leaving states count from 0. An age of 60 carried over would start their factor at -2.0
    // instead of 1.0.
    store_u16(rdram, effect + effect::age, 0);
    // Exactly 1.0 selects the vanish; any other value selects the fade.
    const bool vanish = load_f32(rdram, effect + effect::param) == 1.0f;
    call(rdram, ctx, game::vram::sound_play, vanish ? kVanishSound : kFadeSound);
    call(rdram, ctx, game::vram::object_set_state, effect, vanish ? fv::effect_pillar_vanish : fv::effect_pillar_fade);
}

void effect_pillar_vanish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    // Falls from 1.0 at age 0 through 0.5 at age 10 to 0 at age 20.
    const float g = static_cast<float>(1.0 - load_u16(rdram, effect + effect::age) / 20.0);
    const float cx = load_f32(rdram, effect + effect::centre), cz = load_f32(rdram, effect + effect::centre + 8);
    const float s = static_cast<float>(load_f64(rdram, kVanishPartSize) * g);
    for_each_part(rdram, effect, table, fv::effect_pillar_vanish, [&](uint32_t, uint32_t, uint32_t state) {
        // Every part is put on the axis at once while its height is kept, so the pillar becomes a
        // thin line that then shrinks.
        store_f32(rdram, state + part_state::x, cx);
        store_f32(rdram, state + part_state::z, cz);
        effect_uniform_scale(rdram, state, s);
    });
    const uint32_t first = parent_first_part(rdram, effect);
    // A missing part gives a record of 0, which skips the squeeze below; the pillar itself still
    // shrinks and ends.
    const uint32_t record = first != 0 ? load_u32(rdram, first + kernel::part::state) : 0;
    if (present_or_skip(record, "effect_pillar_vanish", fv::effect_pillar_vanish, "its part state", kernel::part::state_size)) {
        const float squeeze = static_cast<float>(load_f64(rdram, kVanishParentSize) * g);
        // The scale word between these two is not written, so the parent's part narrows without
        // losing height. The values replace its scale rather than multiply it.
        store_f32(rdram, record + part_state::scale + 8, squeeze);
        store_f32(rdram, record + part_state::scale, squeeze);
    }
    // When the spawner asks for the end, last_run_done is not called and the age stays as it is.
    if (!spawner_asks_end(rdram, effect) && !last_run_done(rdram, effect)) return;
    // This part belongs to the spawner's parent and its squeezed scale is not put back here, so it
    // is hidden separately from the pillar's own parts.
    if (first != 0) store_u8(rdram, first + kPartVisible, 0);
    effect_end_now(rdram, ctx, effect, table);
}

void effect_pillar_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const float w = static_cast<float>(1.0 - load_u16(rdram, effect + effect::age) / 20.0);
    const float size = load_f32(rdram, effect + effect::size);
    for_each_part(rdram, effect, table, fv::effect_pillar_fade, [&](uint32_t, uint32_t part, uint32_t state) {
        effect_colours_at(rdram, ctx, effect, state, w);
        // Comes to size - w, the reverse of the appearing: with size 3.0 it grows from 2.0 at age
        // 0 to 3.0 at age 20.
        effect_uniform_scale(rdram, state, static_cast<float>(size + (1.0 - w) - 1.0));
        // Reached at age 20, when the weight is 0.
        if (w <= 0.0f) store_u8(rdram, part + kPartVisible, 0);
    });
    tint(rdram, ctx, w);
    // Called on its own line so that the age advances even on a run where the spawner asks for the
    // end.
    const bool done = last_run_done(rdram, effect);
    if (done || spawner_asks_end(rdram, effect)) effect_end_now(rdram, ctx, effect, table);
}

}  // namespace game::field_effects
