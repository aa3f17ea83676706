// Forms of set pieces: the fall and the stage build.
#include "game/scene_steps/stage_forms.h"

#include <bit>
#include <optional>

#include "game/support/missing.h"
#include "game/support/routine.h"

namespace game::steps {

namespace {

// fall_timer_distance(&d): its answer, and d.
uint32_t fall_distance(uint8_t* rdram, vuderu_context* ctx, float& d) {
    // The service writes the float through the stack address it is given, so d is loaded while the
    // frame is still held.
    StackFrame frame(ctx, 8);
    const uint32_t r = call(rdram, ctx, sv::fall_timer_distance, frame.addr());
    d = load_f32(rdram, frame.addr());
    return r;
}

void fall_write(uint8_t* rdram, const Target& t, uint32_t base, float d) {
    uint32_t at = 0;
    // The sum starts from the word at base and the target's present value is not read, so repeated
    // writes do not pile up: with 100.0 at base, distances of 5.0 and then 20.0 give 105.0 and
    // then 120.0.
    if (reach(rdram, t, at)) store_f32(rdram, at, load_f32(rdram, base) + d);
}

bool stage_word_present(uint32_t word, const char* what) { return present_or_skip(word, "scene step", current_step_vram, what); }

}  // namespace

void act(uint8_t* rdram, vuderu_context* ctx, const FallStep& a) {
    float d = 0;
    fall_distance(rdram, ctx, d);
    fall_write(rdram, a.target, a.base, d);
}

bool test(uint8_t* rdram, vuderu_context* ctx, const FallDone& t) {
    float d = 0;
    // The end is decided before the write, so on the ending call the target keeps what the last
    // running call stored.
    if (fall_distance(rdram, ctx, d) != 0) return true;
    fall_write(rdram, t.target, t.base, d);
    return false;
}

// The passes must keep this order: creations, the gather that yields the part count, animations,
// then field rows. The last two check their part numbers against that count. A missing piece skips
// its own entry and the build goes on.
void act(uint8_t* rdram, vuderu_context* ctx, const StageBuild& a) {
    // The holder read afresh for each call; while it is missing the call is skipped (reported once).
    uint32_t holder = 0;
    // The test also refills holder, so it has to run just before any call that passes holder.
    const auto have_holder = [&] { return stage_word_present(holder = load_u32(rdram, a.owner_word), "the holder object"); };
    // The stack copies of module templates: one place in the frame, each copy
    // made just before its creation (a shared one is not made again).
    std::optional<StackFrame> copy;
    if (a.copied != 0) copy.emplace(ctx, 16);
    // Or the whole template block copied once, in the build's own frame.
    std::optional<StackFrame> block;
    if (a.block.bytes != 0) {
        block.emplace(ctx, a.block.bytes);
        // The copy is taken before any template word is stored, so a word stored later into the
        // module's templates does not show in it.
        for (uint32_t w = 0; w < a.block.bytes; w += 4) store_u32(rdram, block->addr(w), load_u32(rdram, a.block.from + w));
    }
    for (unsigned i = 0; i < a.n_templates; ++i) {
        // The words go in ahead of the 16-byte copy below, so a copy made for this creation
        // carries them. They are stored even when the holder turns out to be missing.
        for (unsigned w = 0; w < a.n_words; ++w)
            if (a.words[w].before == i) store_u32(rdram, a.words[w].addr, a.words[w].word);
        if (!have_holder()) continue;
        if (block) {
            // A template keeps its offset: one at block start + 0x20 is passed as copy + 0x20.
            call(rdram, ctx, sv::part_create, holder, block->addr(a.templates[i] - a.block.from));
            continue;
        }
        if ((a.copied >> i & 1u) == 0) {
            call(rdram, ctx, sv::part_create, holder, a.templates[i]);
            continue;
        }
        // With copied 0b0110 and shared 0b0100, template 1 is copied fresh and template 2 is
        // passed that same frame as creation 1 left it.
        if ((a.shared >> i & 1u) == 0)
            for (uint32_t w = 0; w < 16; w += 4) store_u32(rdram, copy->addr(w), load_u32(rdram, a.templates[i] + w));
        call(rdram, ctx, sv::part_create, holder, copy->addr());
    }
    // A missing holder gives a count of 0, so every part number then fails the check below and no
    // animation or field is set.
    const uint32_t count = have_holder() ? call(rdram, ctx, sv::object_gather_parts, holder) : 0;
    // No entry at or past the count is used: it would be a stale or missing part.
    const auto gathered = [&](uint32_t part) { return part < count || stage_word_present(0, "a part past the gathered count"); };
    // Entry n of the table and its state record, read afresh (0 when missing, reported).
    const auto part_of = [&](uint32_t n) {
        const uint32_t table = load_u32(rdram, a.table_word);
        if (!stage_word_present(table, "the gathered-part table")) return 0u;
        const uint32_t part = load_u32(rdram, table + 4u * n);
        return stage_word_present(part, "a gathered part") ? part : 0u;
    };
    // Expects a nonzero part: both users test for 0 first, since the record's address is read from
    // inside the part.
    const auto record_of = [&](uint32_t part) {
        const uint32_t record = load_u32(rdram, part + a.record);
        return stage_word_present(record, "a part's state record") ? record : 0u;
    };
    for (unsigned i = 0; i < a.n_animations; ++i) {
        const BuildAnimation& r = a.animations[i];
        if (!gathered(r.part)) continue;
        if (!r.image && !r.texture) {
            if (have_holder()) call(rdram, ctx, sv::set_part_animation, holder, r.part, r.kind, r.entry);
            continue;
        }
        const uint32_t part = part_of(r.part);
        const uint32_t record = part == 0 ? 0 : record_of(part);
        if (record == 0) continue;
        if (r.texture) {
            if (have_holder()) call(rdram, ctx, sv::kind_entry_address, holder, record + 0x40, r.kind, r.entry);
            continue;
        }
        // These clears happen before the holder is checked for the call, so they stand even if
        // that call is skipped.
        store_u32(rdram, record + 0x30, 0);
        store_u32(rdram, record + 0x28, 0);
        store_u16(rdram, record + 0x00, 0);
        store_u16(rdram, record + 0x2C, 0);
        if (have_holder()) call(rdram, ctx, sv::kind_entry_address, holder, record + 0x40, r.kind, r.entry);
    }
    for (unsigned i = 0; i < a.n_rows; ++i) {
        const PartRow& row = a.rows[i];
        const bool has_call = i == a.call_row;
        // Once false this stays false for the rest of the row. The loop still runs on, so that a
        // call placed in the row is made.
        bool writing = gathered(row.part);
        // k goes one past the last field, which lets a call follow the whole row: with 3 fields,
        // call_field 3 runs after the third write.
        for (unsigned k = 0; k <= row.n; ++k) {
            if (has_call && k == a.call_field) act(rdram, ctx, a.call);
            if (k == row.n || !writing) continue;
            const PartField& f = row.f[k];
            const uint32_t part = part_of(row.part);
            writing = part != 0;
            if (!writing) continue;
            uint32_t at = part + f.field;
            if (!f.own) {
                const uint32_t record = record_of(part);
                writing = record != 0;
                if (!writing) continue;
                at = record + f.field;
            }
            switch (f.width) {
                // A float may come from memory and is moved as bits. The integer widths store
                // v.raw itself and load nothing through it.
                case Width::f32: store_u32(rdram, at, value(rdram, f.v)); break;
                case Width::u32: store_u32(rdram, at, f.ored ? load_u32(rdram, at) | f.v.raw : f.v.raw); break;
                case Width::u16: store_u16(rdram, at, static_cast<uint16_t>(f.v.raw)); break;
                case Width::u8: store_u8(rdram, at, static_cast<uint8_t>(f.v.raw)); break;
            }
        }
    }
}

}  // namespace game::steps

namespace game::steps {

void act(uint8_t* rdram, vuderu_context*, const ColumnLayout& a) {
    float y = std::bit_cast<float>(value(rdram, a.start));
    const float spacing = std::bit_cast<float>(value(rdram, a.spacing));
    // k is wider than last, so the loop ends even for a last of 255.
    for (uint32_t k = a.first; k <= a.last; ++k) {
        uint32_t at = 0;
        if (reach(rdram, driver_part(a.pair, k, 0x30, 0x04), at)) store_f32(rdram, at, 0.0f);
        if (reach(rdram, driver_part(a.pair, k, 0x30, 0x08), at)) store_f32(rdram, at, y);
        if (reach(rdram, driver_part(a.pair, k, 0x30, 0x0C), at)) store_f32(rdram, at, 0.0f);
        if (reach(rdram, driver_part(a.pair, k, 0x30, 0x12, Width::u16), at)) store_u16(rdram, at, 0);
        // The sum moves on even when a part was not reached, so later parts keep their places:
        // start 10 and spacing 4 put parts 2, 3 and 4 at 10, 14 and 18.
        y = y + spacing;
    }
}

}  // namespace game::steps
