// The moving objects' part set-ups: the compact template's parts made and
// gathered, each part's animation, image and record fields from its row, and
// the member's extra steps.
#include "game/field_objects/moving_object_parts.h"

#include "game/records/kernel_records.h"
#include "game/support/report_once.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field_objects::init {

namespace {

// The bytes are held as int16_t so that kKeep (-1) stays distinct from 255. {255, 0, 0, kKeep}
// writes three bytes and leaves the fourth.
void colour(uint8_t* rdram, uint32_t at, const Colour& c) {
    const int16_t v[4] = {c.r, c.g, c.b, c.a};
    for (uint32_t k = 0; k < 4; ++k)
        if (v[k] != kKeep) store_u8(rdram, at + k, static_cast<uint8_t>(v[k]));
}
}  // namespace

bool create_parts(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t object, const uint32_t* priorities,
                  uint32_t count) {
    bool all = true;
    for (uint32_t i = 0; i < count; ++i) {
        // Each part gets its own 16-byte copy of the template in a stack frame, so setting the
        // priority never changes the template itself.
        StackFrame frame(ctx, 0x10);
        for (uint32_t k = 0; k < 16; k += 4) store_u32(rdram, frame.addr(k), load_u32(rdram, kPartTemplate + k));
        store_u32(rdram, frame.addr(4), priorities[i]);
        // The call stands left of `&&`, so it runs even after an earlier part has failed; the
        // other way round the remaining parts would be skipped.
        all = call(rdram, ctx, ::game::vram::part_create, object, frame.addr()) != 0 && all;
    }
    if (!all) {
        if (first_report(Trouble::PartsNotGiven, at.vram))
            game_report("init routine 0x%08X: object 0x%08X could not get all its %u parts; the object is ended",
                        at.vram, object, count);
        // Parts already made are not removed one by one here; the object is ended as a whole, and
        // the caller must not touch it after a false.
        call(rdram, ctx, ::game::vram::object_destroy, object);
        return false;
    }
    call(rdram, ctx, ::game::vram::object_gather_parts, object);
    return true;
}

// Two steps: word i of the table is the part, and the part's `compact` word is its record. The
// table must hold the gathered parts by then.
uint32_t record_of(uint8_t* rdram, uint32_t table, uint32_t i) {
    return load_u32(rdram, load_u32(rdram, table + 4 * i) + kernel::part::compact);
}

void object_or(uint8_t* rdram, uint32_t object, uint32_t field, uint32_t bits) {
    store_u32(rdram, object + field, load_u32(rdram, object + field) | bits);
}

// The position is copied as three raw words, so no float conversion can alter it. With `position`
// false those words keep their old contents.
void keep_previous(uint8_t* rdram, uint32_t object, bool position) {
    if (position)
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, object + prev_x + k, load_u32(rdram, object + x + k));
    store_u16(rdram, object + prev_angles, 0);
    store_u16(rdram, object + prev_angles + 2, load_u16(rdram, object + heading));
    store_u16(rdram, object + prev_angles + 4, 0);
}

// The animation is set first, then the hook runs, and only then are the image and record fields
// written, so the row's values win over anything those two put in the same fields.
void setup_part(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t table, uint32_t i, const Part& p,
                Extra after_animation) {
    namespace v = ::game::vram;
    call(rdram, ctx, v::set_part_animation, object, i, p.kind, p.entry);
    if (after_animation != nullptr) after_animation(rdram, ctx, object, table);
    const uint32_t rec = record_of(rdram, table, i);
    if (p.image == Image::address)
        call(rdram, ctx, v::kind_entry_address, object, rec + rec_image, p.image_kind, p.image_entry);
    else if (p.image == Image::pointer)
        call_args(rdram, ctx, v::set_part_entry_pointer, {object, p.image_kind, p.image_entry, i, 0});
    const auto or_render = [&](uint32_t bits) { store_u32(rdram, rec + rec_render, load_u32(rdram, rec + rec_render) | bits); };
    // The steps on the render word are ordered: 19 is stored first, part_mode_display_list is
    // called while the word is still 19, and the bits are ORed in below. With 0x400 the result is
    // 0x413.
    if (p.render == Render::set19_or) store_u32(rdram, rec + rec_render, 19);
    if (p.render == Render::set_word) store_u32(rdram, rec + rec_render, p.bits);
    if (p.list == List::mode)
        store_u32(rdram, rec + rec_list, call(rdram, ctx, v::part_mode_display_list, load_u32(rdram, table + 4 * i)));
    else if (p.list == List::word)
        store_u32(rdram, rec + rec_list, p.dl);
    // Render::set_word is left out, as its bits were already stored whole.
    if (p.render == Render::or_bits || p.render == Render::set19_or) or_render(p.bits);
    if (p.place != Place::none) {
        store_u32(rdram, rec + rec_x, load_u32(rdram, object + x));
        // y is loaded as a float because a raised part adds 6.0; x and z are copied as words.
        const float y_now = load_f32(rdram, object + y);
        store_f32(rdram, rec + rec_x + 4, p.place == Place::object_raised ? y_now + 6.0f : y_now);
        store_u32(rdram, rec + rec_x + 8, load_u32(rdram, object + z));
    }
    // Turn::heading leaves the outer two angles alone, while the zero_h forms write all three,
    // clearing the first and putting 0 or the roll in the last.
    switch (p.turn) {
        case Turn::none:
            break;
        case Turn::object:
            for (uint32_t k = 0; k < 6; k += 2) store_u16(rdram, rec + rec_angles + k, load_u16(rdram, object + pitch + k));
            break;
        case Turn::heading:
            store_u16(rdram, rec + rec_angles + 2, load_u16(rdram, object + heading));
            break;
        case Turn::zero_h_zero:
        case Turn::zero_h_roll:
            store_u16(rdram, rec + rec_angles, 0);
            store_u16(rdram, rec + rec_angles + 2, load_u16(rdram, object + heading));
            store_u16(rdram, rec + rec_angles + 4, p.turn == Turn::zero_h_roll ? load_u16(rdram, object + roll) : 0);
            break;
    }
    // Addresses, with 0 meaning that axis is not written.
    const uint32_t scales[3] = {p.sx, p.sy, p.sz};
    for (uint32_t k = 0; k < 3; ++k)
        if (scales[k] != 0) store_f32(rdram, rec + rec_scale + 4 * k, load_f32(rdram, scales[k]));
    colour(rdram, rec + rec_first, p.first);
    if (p.second == Second::room)
        store_u32(rdram, rec + rec_second, load_u32(rdram, kRoomColour));
    else if (p.second == Second::bytes)
        colour(rdram, rec + rec_second, p.second_bytes);
}

void parts_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const Member* m) {
    // Read before anything is called, since the calls below pass arguments of their own.
    const uint32_t object = arg0(ctx), table = arg1(ctx);
    uint32_t count = m->count;
    // One matching bit is enough. The hover spitter has four parts and asks for 0x20: without it
    // the count is 3 and part 3 is never created.
    if (m->last_needs_flag != 0 && (load_u8(rdram, object + flags) & m->last_needs_flag) == 0) --count;
    // Four is the capacity of Member::parts, so `count` must not exceed it.
    uint32_t priorities[4];
    for (uint32_t i = 0; i < count; ++i) priorities[i] = m->parts[i].priority;
    // On failure the object has been destroyed, so the hooks and extra steps are skipped as well.
    if (!create_parts(rdram, ctx, at, object, priorities, count)) return;
    // Walks the full member count, not the reduced one, because `order` may name a dropped part
    // early; the check below passes over it, and over its hook.
    for (uint32_t n = 0; n < m->count; ++n) {
        const uint32_t i = m->order[n];
        if (i >= count) continue;
        const bool hooked = m->after_part != nullptr && i == m->after_index;
        // The hook runs at one of two points, never both: inside setup_part after the animation,
        // or on the next line once the record is filled.
        setup_part(rdram, ctx, object, table, i, m->parts[i], hooked && m->hook_after_animation ? m->after_part : nullptr);
        if (hooked && !m->hook_after_animation) m->after_part(rdram, ctx, object, table);
    }
    if (m->extra != nullptr) m->extra(rdram, ctx, object, table);
}

}  // namespace game::field_objects::init

namespace game::field_objects {

// The init routine of subtypes without parts of their own.
void null_setup(uint8_t*, vuderu_context*) {}

}  // namespace game::field_objects
