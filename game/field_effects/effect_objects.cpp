// Effect objects: the type table, the spawn and its wrappers, the parts made by
// part class, the colour fade, the plain class, the counted end and the random
// placement around the centre.
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"

namespace game::field_effects {
namespace {

namespace fv = field_effects::vram;
// Turns a spawn request into a child object with drawable parts, fades and ages it, then ends it.
// The spawn writes the type's init routine into the shared object template and fills the new
// object from its arguments; the plain init makes the parts through the maker for the object's
// part class, and all three makers go through effect_parts_build. Each plain step animates, fades
// the colours and ages the effect, until its own end or its parent's request. Parent and child are
// tied by two counters in the parent: spawned rises at creation, ended rises when the child is
// destroyed counted. Arguments and results travel in the emulated registers of ctx, so a routine
// reads its arguments before it calls another.
constexpr uint32_t kSpriteKind = 881;  // class 5's looping sprite
// These words go into the set-up record's render field. If both render flags are set, B wins over
// A.
constexpr uint32_t kRenderPlain = 0x30F, kRenderA = 0x6030F, kRenderB = 0x8030F;
constexpr uint32_t kLayerPlain = 0x1000, kLayer64 = 64;

// Argument n of the routine (0-3 in a0..a3, later ones on the stack).
uint32_t argument(uint8_t* rdram, const vuderu_context* ctx, unsigned n) {
    // Relies on r4 to r7 being adjacent 64-bit members of ctx, so a[1] is a1. The cast keeps the
    // low 32 bits.
    const uint64_t* a = &ctx->r4;
    return n < 4 ? static_cast<uint32_t>(a[n]) : stack_arg(rdram, ctx, n);
}

// The kind's header (kind table row): its two files and its entry array; 0
// when the kind has none (reported once).
uint32_t kind_header(uint8_t* rdram, uint32_t kind, const char* routine, uint32_t at) {
    // Header layout as read here and by the makers: a u16 file at +0, a u16 file at +2 and the
    // address of the entry array at +4, hence the 8 bytes asked for.
    const uint32_t header = load_u32(rdram, kKindTable + 4 * kind);
    return present_or_skip(header, routine, at, "a kind header", 8) ? header : 0;
}

// The animation is set part by part, with the part's index as the last argument. The number of
// parts comes from the effect, so this must run after effect_parts_build has capped it.
void set_sprite_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t kind, uint32_t entry,
                          float speed, uint32_t mode) {
    const uint32_t count = load_u8(rdram, effect + effect::part_count);
    for (uint32_t i = 0; i < count; ++i)
        call_args(rdram, ctx, game::vram::set_model_animation_ex, {effect, kind, entry, f32_bits(speed), mode, i});
}

// A colour other than 1 selects the colour 2 routine.
uint32_t colour_set_part_vram(uint32_t colour) {
    return colour == 1 ? fv::effect_colour1_set_part : fv::effect_colour2_set_part;
}

}  // namespace

// The table is an RDRAM array of 4-byte part addresses: either the kernel's gathered list or the
// table handed to a step in a1.
uint32_t gathered_part(uint8_t* rdram, uint32_t table, uint32_t i) { return load_u32(rdram, table + 4 * i); }
uint32_t compact_state(uint8_t* rdram, uint32_t part) { return load_u32(rdram, part + kPartCompact); }

// a0 type id: the first type row with that id, 0 at the row of id 255.
void effect_type_find(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t id = arg0(ctx) & 0xFF;
    // The bound stops the walk at the end of RDRAM when the table has no end row; that case is
    // reported and answered like an absent id.
    for (uint32_t row = kEffectTypes; in_rdram(row, kEffectTypeRow); row += kEffectTypeRow) {
        const uint8_t row_id = load_u8(rdram, row + 5);
        // The end test comes before the match, so asking for id 255 gives 0 and not the address of
        // the end row.
        if (row_id == kEffectTypeEnd) return set_v0(ctx, 0);
        if (row_id == id) return set_v0(ctx, row);
    }
    game_report("%s: no end row (id 255) before the end of RDRAM", GAME_REPORT_NAME(effect_type_find));
    set_v0(ctx, 0);
}

// 28 arguments: a new effect object of the type under the parent, filled from them; or 0.
void effect_spawn(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parent = arg0(ctx), id = arg1(ctx) & 0xFF;
    uint32_t a[28];
    // All 28 values are copied out before the first call, since calls pass their own arguments
    // through the same registers.
    for (unsigned n = 0; n < 28; ++n) a[n] = argument(rdram, ctx, n);
    const uint32_t row = call(rdram, ctx, fv::effect_type_find, id);
    // The type table holds every id the game spawns; an absent one has no row.
    if (!present_or_skip(row, "effect_spawn", fv::effect_spawn, "an effect type row", kEffectTypeRow))
        return set_v0(ctx, 0);
    const uint32_t init = load_u32(rdram, row);
    // The template is one global record, rewritten at each spawn. Its state word must hold this
    // type's init before the object is created from it, or the child would start in the routine of
    // the type spawned before.
    store_u32(rdram, kEffectTemplate + 0x0C, init);
    const uint32_t o = call(rdram, ctx, game::vram::object_create_child, parent, kEffectTemplate);
    if (o == 0) return set_v0(ctx, 0);
    // Counted only once the child exists, so a failed creation leaves the parent's total
    // unchanged. object_destroy_counted makes the matching rise in the ended counter.
    store_u16(rdram, parent + effect::spawned, static_cast<uint16_t>(load_u16(rdram, parent + effect::spawned) + 1));
    store_u32(rdram, o + effect::sprite_ended, 0);
    store_u32(rdram, o + effect::sprite_bits, 0);
    store_u16(rdram, o + effect::ended, 0);
    store_u16(rdram, o + effect::spawned, 0);
    // Sizes and centre are moved as raw float bits, without conversion. For k = 1, argument 24
    // goes to +0x64 and argument 3 to +0x70.
    for (uint32_t k = 0; k < 3; ++k) {
        store_u32(rdram, o + effect::size + 4 * k, a[23 + k]);
        store_u32(rdram, o + effect::centre + 4 * k, a[2 + k]);
    }
    // Arguments 5 to 20 are one channel each: 5-8 fill C0, 9-12 C1, 13-16 C2 and 17-20 C3.
    for (uint32_t k = 0; k < 16; ++k) store_u8(rdram, o + effect::colour + k, a[5 + k] & 0xFF);
    store_u8(rdram, o + effect::part_count, a[21] & 0xFF);
    store_u16(rdram, o + effect::duration, a[22] & 0xFFFF);
    store_u16(rdram, o + effect::age, 0);
    store_u32(rdram, o + effect::param, a[26]);
    store_u8(rdram, o + effect::flags, a[27] & 0xFF);
    store_u8(rdram, o + effect::type, static_cast<uint8_t>(id));
    // Kept in the object as well, because the template's copy changes with the next spawn and
    // effect_restart needs this one.
    store_u32(rdram, o + effect::init, init);
    // This byte later decides which maker builds the parts and whether the plain step waits for a
    // sprite.
    store_u8(rdram, o + effect::part_class, load_u8(rdram, row + 4));
    set_v0(ctx, o);
}

// The wrappers: their colours and sizes spread into effect_spawn's 28 arguments.
void effect_spawn_wrapper(uint8_t* rdram, vuderu_context* ctx, SpawnArgs s) {
    uint32_t out[28];
    // The first five arguments pass straight through: parent, type id and the centre's x, y and z.
    for (unsigned n = 0; n < 5; ++n) out[n] = argument(rdram, ctx, n);
    // The fields of s are argument positions, not values. A negative position means the wrapper
    // takes no such channel, and 0 is passed for it.
    for (unsigned k = 0; k < 16; ++k) out[5 + k] = s.colour[k] < 0 ? 0 : argument(rdram, ctx, s.colour[k]) & 0xFF;
    out[21] = argument(rdram, ctx, s.count);
    out[22] = argument(rdram, ctx, s.duration);
    // One size argument serves all three axes.
    out[23] = out[24] = out[25] = argument(rdram, ctx, s.size);
    out[26] = f32_bits(0.0f);
    out[27] = argument(rdram, ctx, s.flags);
    set_v0(ctx, call_args(rdram, ctx, fv::effect_spawn, std::span<const uint32_t>(out)));
}

// a0 effect, a1 counter byte: the parts by part class; nonzero (failed) ends the effect counted.
void effect_create_parts(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), counter = arg1(ctx);
    const uint8_t cls = load_u8(rdram, effect + effect::part_class);
    // Classes 0-5, 6-12 and the rest each have their own table and row layout, so the split here
    // must agree with the table bases and class offsets used in the makers.
    const uint32_t maker = cls <= 5 ? fv::effect_parts_by_entry : cls <= 12 ? fv::effect_parts_by_list : fv::effect_parts_animated;
    const uint32_t failed = call(rdram, ctx, maker, effect, counter) & 0xFF;
    // The effect is not destroyed on the spot: its state becomes the counted destroy, which raises
    // the parent's ended counter when it runs. A caller that sees nonzero must not set another
    // state, or that ending is lost.
    if (failed != 0) call(rdram, ctx, game::vram::object_set_state, effect, fv::object_destroy_counted);
    set_v0(ctx, failed);
}

// a0 effect, a1 kind, a2 model word, a3 counter byte: the parts with their start colours; 1 on a failed part.
void effect_parts_build(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), kind = arg1(ctx) & 0xFFFF, model = arg2(ctx), counter = arg3(ctx);
    const uint32_t header = kind_header(rdram, kind, "effect_parts_build", fv::effect_parts_build);
    const uint16_t file_a = header != 0 ? load_u16(rdram, header) : 0, file_b = header != 0 ? load_u16(rdram, header + 2) : 0;
    const uint8_t flags = load_u8(rdram, effect + effect::flags);
    // Render flag B is tested first and hides A. The list and layer flags are independent of both.
    const uint32_t render = (flags & kFlagRenderB) ? kRenderB : (flags & kFlagRenderA) ? kRenderA : kRenderPlain;
    const uint32_t list = (flags & kFlagListB) ? kEffectListB : kEffectListA;
    const uint16_t layer = (flags & kFlagLayer64) ? kLayer64 : kLayerPlain;
    // The cap is written back to the object because later loops over the parts read the count from
    // there. The set-up area holds 32 records: record 32 would start at 0x801E4090 + 32 * 64 =
    // 0x801E4890, which is already the first part template.
    if (load_u8(rdram, effect + effect::part_count) > effect::kMaxParts) store_u8(rdram, effect + effect::part_count, effect::kMaxParts);
    const uint32_t count = load_u8(rdram, effect + effect::part_count);
    for (uint32_t i = 0; i < count; ++i) {
        // Both records are global and chosen by part index, so the next effect built reuses them.
        // Part 1 uses 0x801E40D0 and 0x801E48A0.
        const uint32_t rec = kPartSetups + kSetupBytes * i, tmpl = kPartTemplates + kPartTemplateBytes * i;
        for (uint32_t k = 0; k < 3; ++k) {
            store_u32(rdram, rec + setup::centre + 4 * k, load_u32(rdram, effect + effect::centre + 4 * k));
            store_u16(rdram, rec + setup::zeros + 2 * k, 0);
            store_u32(rdram, rec + setup::size + 4 * k, load_u32(rdram, effect + effect::size + 4 * k));
        }
        store_u32(rdram, rec + setup::render, render);
        store_u16(rdram, rec + setup::file_a, file_a);
        store_u32(rdram, rec + setup::model, model);
        store_u16(rdram, rec + setup::file_b, file_b);
        // The shared 16-byte template is copied first; the layer and the record address are then
        // written over the copy. Reversing the order would undo them.
        for (uint32_t k = 0; k < kPartTemplateBytes; k += 4) store_u32(rdram, tmpl + k, load_u32(rdram, kEffectPartTemplate + k));
        store_u16(rdram, tmpl + 0x08, layer);
        store_u32(rdram, tmpl + 0x0C, rec);
        // Nonzero means that the part was not made.
        if (call(rdram, ctx, game::vram::create_part_counted, effect, tmpl, counter) != 0) {
            // Undoes a half-built effect: if part 3 fails, the list is gathered afresh and its
            // entries 0, 1 and 2 are destroyed. A failure at part 0 has nothing to undo.
            if (i > 0) {
                call(rdram, ctx, game::vram::object_gather_parts, effect);
                for (uint32_t j = 0; j < i; ++j)
                    call(rdram, ctx, game::vram::part_destroy, gathered_part(rdram, kernel::kGatheredParts, j));
            }
            return set_v0(ctx, 1);
        }
    }
    // Gathering gives the parts' addresses, which the creation calls did not keep. The loop runs
    // over the number gathered.
    const uint32_t made = call(rdram, ctx, game::vram::object_gather_parts, effect);
    for (uint32_t i = 0; i < made; ++i) {
        const uint32_t state = compact_state(rdram, gathered_part(rdram, kernel::kGatheredParts, i));
        store_u32(rdram, state + part_state::list, list);
        // Colour 1 starts at C0 and colour 2 at C2 (+8 bytes), the same start points the fade
        // uses. Four channel bytes are copied as one word.
        store_u32(rdram, state + part_state::colour1, load_u32(rdram, effect + effect::colour));
        store_u32(rdram, state + part_state::colour2, load_u32(rdram, effect + effect::colour + 8));
    }
    set_v0(ctx, 0);
}

// Classes 0-5: the model is an entry of the kind; class 5 loops a sprite on every part.
void effect_parts_by_entry(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), counter = arg1(ctx);
    const uint8_t cls = load_u8(rdram, effect + effect::part_class);
    const uint32_t row = kClassEntries + 4 * cls;
    const uint16_t kind = load_u16(rdram, row), entry = load_u16(rdram, row + 2);
    const uint32_t header = kind_header(rdram, kind, "effect_parts_by_entry", fv::effect_parts_by_entry);
    // The header's word at +4 points to an array of 4-byte entries, so entry 3 is read 12 bytes
    // in. The model is 0 when the kind has no header.
    const uint32_t model = header != 0 ? load_u32(rdram, load_u32(rdram, header + 4) + 4 * entry) : 0;
    const uint32_t failed = call(rdram, ctx, fv::effect_parts_build, effect, kind, model, counter) & 0xFF;
    // The sprite comes from kSpriteKind, entry 0, not from the kind in the class row, and is set
    // only once all parts exist.
    if (failed == 0 && cls == 5) set_sprite_animation(rdram, ctx, effect, kSpriteKind, 0, 1.0f, 1);
    set_v0(ctx, failed);
}

// Classes 6-12: the model from the model words; every part shows the kind entry's image.
void effect_parts_by_list(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), counter = arg1(ctx);
    // Rows are 6 bytes and start at class 6, so class 8 reads the row at 0x801E13E4 + 12.
    const uint32_t row = kClassLists + 6 * (load_u8(rdram, effect + effect::part_class) - 6u);
    const uint16_t kind = load_u16(rdram, row), entry = load_u16(rdram, row + 2);
    const uint32_t model = load_u32(rdram, kClassModels + 4 * load_u16(rdram, row + 4));
    const uint32_t failed = call(rdram, ctx, fv::effect_parts_build, effect, kind, model, counter) & 0xFF;
    if (failed == 0) {
        const uint32_t first = load_u32(rdram, effect + kernel::obj::first_part);
        if (present_or_skip(first, "effect_parts_by_list", fv::effect_parts_by_list, "a first part", 0x34)) {
            // This is the address of the image field inside the first part, not the image itself.
            // The lookup is given that address, and the loop below then copies the word found
            // there to the other parts.
            const uint32_t image = compact_state(rdram, first) + part_state::image;
            call(rdram, ctx, game::vram::kind_entry_address, effect, image, kind, entry);
            const uint32_t count = load_u8(rdram, effect + effect::part_count);
            if (count > 1) {
                call(rdram, ctx, game::vram::object_gather_parts, effect);
                // Starts at 1 because entry 0 of the gathered list is taken to be the first part,
                // which already has its image.
                for (uint32_t i = 1; i < count; ++i)
                    store_u32(rdram, compact_state(rdram, gathered_part(rdram, kernel::kGatheredParts, i)) + part_state::image,
                              load_u32(rdram, image));
            }
        }
    }
    set_v0(ctx, failed);
}

// Classes 13-21: the model from the model words, a sprite animation on every part.
void effect_parts_animated(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), counter = arg1(ctx);
    const uint8_t cls = load_u8(rdram, effect + effect::part_class);
    const uint32_t row = kClassAnimated + 6 * (cls - 13u);
    const uint16_t kind = load_u16(rdram, row), anim = load_u16(rdram, row + 2);
    const uint32_t model = load_u32(rdram, kClassModels + 4 * load_u16(rdram, row + 4));
    const uint32_t failed = call(rdram, ctx, fv::effect_parts_build, effect, kind, model, counter) & 0xFF;
    if (failed == 0) {
        const bool looping = cls == 16;
        // Class 16 runs at a fixed speed of 1. The others scale it by the effect's duration: 48
        // frames give 2.0 and 12 frames give 0.5.
        const float speed = looping ? 1.0f : static_cast<float>(load_u16(rdram, effect + effect::duration) / 24.0);
        set_sprite_animation(rdram, ctx, effect, kind, anim, speed, looping ? 1 : 2);
    }
    set_v0(ctx, failed);
}

// a0 effect, a1 table: its parts destroyed.
void effect_parts_destroy(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    // The count comes from the effect and the addresses from the caller's table, so the table must
    // still list this effect's parts.
    const uint32_t count = load_u8(rdram, effect + effect::part_count);
    for (uint32_t i = 0; i < count; ++i) call(rdram, ctx, game::vram::part_destroy, gathered_part(rdram, table, i));
}

// a0 object: counted as ended by its parent, then destroyed.
void object_destroy_counted(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    // The parent is read before the object is destroyed. Without a parent the count is skipped,
    // but the object still goes.
    const uint32_t parent = load_u32(rdram, object + kernel::obj::parent);
    if (present_or_skip(parent, "object_destroy_counted", fv::object_destroy_counted, "a parent", 0x50))
        store_u16(rdram, parent + effect::ended, static_cast<uint16_t>(load_u16(rdram, parent + effect::ended) + 1));
    // Raising the counter by one leaves a pending end request in place: 0x8002 becomes 0x8003, so
    // the other children still see bit 15.
    call(rdram, ctx, game::vram::object_destroy, object);
}

void effect_restart(uint8_t* rdram, vuderu_context* ctx) {
    // Only the state is set here; this routine itself leaves the age and the existing parts as
    // they are.
    call(rdram, ctx, game::vram::object_set_state, arg0(ctx), load_u32(rdram, arg0(ctx) + effect::init));
}

bool effect_duration_passed(uint8_t* rdram, uint32_t effect) {
    // The comparison is strict: with a duration of 10, age 10 is still running and age 11 has
    // passed.
    return load_u16(rdram, effect + effect::duration) < load_u16(rdram, effect + effect::age);
}

bool effect_step_end(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t table, bool own_end,
                     uint32_t before) {
    // The age advances once per step, here. Callers work out own_end beforehand, so it is judged
    // on the age before this rise: duration 10 ends on the step that begins at age 11.
    store_u16(rdram, effect + effect::age, static_cast<uint16_t>(load_u16(rdram, effect + effect::age) + 1));
    const uint32_t parent = load_u32(rdram, effect + kernel::obj::parent);
    // A missing parent counts as no request. The current state routine is passed as the place to
    // report.
    const bool asked = present_or_skip(parent, "effect step", load_u32(rdram, effect + kernel::obj::state), "a parent", 0x50) &&
                       (load_u16(rdram, parent + effect::ended) & effect::kEndRequest) != 0;
    if (!own_end && !asked) return false;
    // An optional routine, 0 for none, run while the parts still exist.
    if (before != 0) call(rdram, ctx, before);
    // Parts go first, then the object is handed to the counted destroy. The caller must not touch
    // the parts after a true result.
    call(rdram, ctx, fv::effect_parts_destroy, effect, table);
    call(rdram, ctx, game::vram::object_set_state, effect, fv::object_destroy_counted);
    return true;
}

// The plain one-part effect.
void effect_plain_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx);
    // Overrides the count given at the spawn, and has to come before the parts are made, since the
    // build reads it.
    store_u8(rdram, effect + effect::part_count, 1);
    StackFrame frame(ctx, 8);
    // The callee takes the counter by RDRAM address, so the byte lives on the emulated stack and
    // starts at 0.
    store_u8(rdram, frame.addr(), 0);
    // On failure effect_create_parts has already set the destroy state, so the step state is set
    // only on success.
    if ((call(rdram, ctx, fv::effect_create_parts, effect, frame.addr()) & 0xFF) == 0)
        call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_plain_step);
}

void effect_plain_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const uint8_t cls = load_u8(rdram, effect + effect::part_class);
    bool done = true;
    // These are the classes whose makers start a sprite animation. The others have nothing to wait
    // for, and done stays true.
    if (cls == 5 || cls >= 13) {
        const uint32_t part = gathered_part(rdram, table, 0);
        // The flags are read before the animation moves on, while the object's ended bit at line's
        // end is read after it.
        const uint16_t f = present_or_skip(part, "effect_plain_step", fv::effect_plain_step, "a part", 0x34)
                               ? load_u16(rdram, compact_state(rdram, part) + part_state::sprite_flags)
                               : 0;
        call(rdram, ctx, game::vram::model_animation_step, effect);
        done = (f & 1) != 0 || (load_u32(rdram, effect + effect::sprite_ended) & 0x20) != 0;
    }
    call(rdram, ctx, fv::effect_colour_step, effect, table);
    // The effect's own end needs both the duration passed and the sprite done. A request from the
    // parent ends it without waiting for either.
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect) && done);
}

// a0 from, a1 to, a2 t (f32 bits): from + (to - from) * t in single precision, truncated, low byte (negative: 255).
void byte_lerp(uint8_t* rdram, vuderu_context* ctx) {
    (void)rdram;
    const float from = static_cast<float>(arg0(ctx) & 0xFF), to = static_cast<float>(arg1(ctx) & 0xFF);
    const float t = std::bit_cast<float>(arg2(ctx));
    // From 10 to 15 at t = 0.5 gives 12.5, stored as 12.
    set_v0(ctx, mips::trunc_uw_negative_max(from + (to - from) * t) & 0xFF);
}

void effect_colour_set_part(uint8_t* rdram, vuderu_context* ctx, uint32_t colour) {
    const uint32_t effect = arg0(ctx), state = arg1(ctx), t = arg2(ctx);
    // Colour 1 fades from C0 to C1 and colour 2 from C2 to C3: the start is at +0x78 or +0x80, and
    // its target lies 4 bytes further on.
    const uint32_t from = effect + effect::colour + 8 * (colour - 1);
    const uint32_t to = state + (colour == 1 ? part_state::colour1 : part_state::colour2);
    for (uint32_t k = 0; k < 4; ++k)
        store_u8(rdram, to + k, call(rdram, ctx, fv::byte_lerp, load_u8(rdram, from + k), load_u8(rdram, from + 4 + k), t) & 0xFF);
}

void effect_colour_set_all(uint8_t* rdram, vuderu_context* ctx, uint32_t colour) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx), t = arg2(ctx);
    const uint32_t count = load_u8(rdram, effect + effect::part_count);
    // The part routine takes the compact state, not the part's address, so each entry is resolved
    // first. t travels as float bits.
    for (uint32_t i = 0; i < count; ++i)
        call(rdram, ctx, colour_set_part_vram(colour), effect, compact_state(rdram, gathered_part(rdram, table, i)), t);
}

// Both colours of every part at t = (age + 1) / (duration + 1).
void effect_colour_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const double age = load_u16(rdram, effect + effect::age), duration = load_u16(rdram, effect + effect::duration);
    // With a duration of 9, t is 0.1 at age 0 and 1.0 at age 9. Adding 1 also keeps the divisor
    // above 0 for a duration of 0.
    const uint32_t t = f32_bits(static_cast<float>((age + 1.0) / (duration + 1.0)));
    call(rdram, ctx, fv::effect_colour1_set_all, effect, table, t);
    call(rdram, ctx, fv::effect_colour2_set_all, effect, table, t);
}

// a0 effect, a1 part state: x, y, z drawn around the centre, y raised by `rise`.
void effect_random_place(uint8_t* rdram, vuderu_context* ctx, double rise) {
    const uint32_t effect = arg0(ctx), state = arg1(ctx);
    const auto draw = [&](uint32_t n) { return static_cast<int32_t>(call(rdram, ctx, game::vram::random_number, n)); };
    // The draws are made in the order x, y, z, and each takes the next random number, so
    // reordering them would change the positions. A draw of 75 moves x by 2.5.
    const double x = load_f32(rdram, effect + effect::centre) + (draw(100) - 50) / 10.0;
    store_f32(rdram, state + part_state::x, static_cast<float>(x));
    // Unlike x and z, the draw is not shifted by 50, and its step size comes from the data.
    const double y = load_f32(rdram, effect + effect::centre + 4) + draw(20) * load_f64(rdram, kRandomRise);
    store_f32(rdram, state + part_state::y, static_cast<float>(y));
    const double z = load_f32(rdram, effect + effect::centre + 8) + (draw(100) - 50) / 10.0;
    store_f32(rdram, state + part_state::z, static_cast<float>(z));
    // Added to the y already rounded to single precision, as a separate step; a rise of 0 leaves
    // the stored value alone.
    if (rise != 0.0) store_f32(rdram, state + part_state::y, static_cast<float>(load_f32(rdram, state + part_state::y) + rise));
}

}  // namespace game::field_effects
