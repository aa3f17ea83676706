// The moving objects' start handlers, one form over the records of start_rows.h:
// the particle part template with the handler's priority, its parts made and
// gathered, each part's animation, second asset call and compact record, then
// the object fields. Only the parts the object was given are configured.
#include "game/scene_module/start_handlers.h"

#include "game/records/kernel_records.h"
#include "game/scene_module/module_calls.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::scene_module {

namespace {
namespace gv = ::game::vram;
using S = StartRow;
// Call arguments are 32-bit words, so the speed is handed over as its bit pattern.
constexpr uint32_t kSpeedOne = 0x3F800000;  // 1.0 as float bits
constexpr uint32_t kFullTurn = 8192;


// The kind and entry go to whichever call the row picks. The flag word is used by the model
// animation alone, and the part index by the entry pointer alone; `kind_entry` passes the address
// of the record's entry field instead of a value.
void second_call(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t index, uint32_t rec, const S::PartRow& p) {
    switch (p.second) {
    case S::Second::none: break;
    case S::Second::kind_entry:
        call(rdram, ctx, gv::kind_entry_address, o, rec + compact::entry, p.second_kind, p.second_entry);
        break;
    case S::Second::model_animation:
        call_args(rdram, ctx, gv::set_model_animation, {o, p.second_kind, p.second_entry, kSpeedOne, p.flag});
        break;
    case S::Second::entry_pointer:
        call_args(rdram, ctx, gv::set_part_entry_pointer, {o, p.second_kind, p.second_entry, index, 0});
        break;
    }
}

void fill_scale(uint8_t* rdram, vuderu_context* ctx, uint32_t rec, const S::Scale& s) {
    // A nonzero `random_n` selects the random form and the addresses and literals are then
    // ignored. One roll serves all three axes, so the scale is uniform: if D(b) were 0.5 and D(a)
    // 100, a roll of 75 would give 1.25 on each.
    if (s.random_n != 0) {
        const int32_t r = rn(rdram, ctx, s.random_n);
        const double rd = s.single_first ? static_cast<double>(static_cast<float>(r)) : static_cast<double>(r);
        const float v = static_cast<float>(load_f64(rdram, s.random_b) + rd / load_f64(rdram, s.random_a));
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, rec + compact::scale_x + 4 * i, v);
        return;
    }
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, rec + compact::scale_x + 4 * i, s.addr[i] != 0 ? load_f32(rdram, s.addr[i]) : s.literal[i]);
}

// The compact record of one part, in the handlers' order.
void fill_record(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t rec, const S& row, const S::PartRow& p) {
    // With `mode_or` the bits already in the record survive and the row's bits are added;
    // otherwise the row's word replaces them all.
    const uint32_t mode = row.mode_or ? load_u32(rdram, rec + compact::mode) | row.mode : row.mode;
    store_u32(rdram, rec + compact::mode, mode);
    store_u32(rdram, rec + compact::drawing, row.drawing);
    for (uint32_t i = 0; i < (row.x_only ? 1u : 3u); ++i)
        store_u32(rdram, rec + compact::pos_x + 4 * i, load_u32(rdram, o + moving::pos_x + 4 * i));
    // An angle marked `keep` is not written at all. Rolls are taken in a set order, angles x to z,
    // then scale, then colour 2; moving a step would hand the same random sequence to different
    // fields.
    for (uint32_t i = 0; i < 3; ++i) {
        if (p.angle[i] == S::Angle::fixed) store_u16(rdram, rec + compact::angle_x + 2 * i, static_cast<uint16_t>(p.angle_value[i]));
        if (p.angle[i] == S::Angle::random)
            store_u16(rdram, rec + compact::angle_x + 2 * i, static_cast<uint16_t>(rn(rdram, ctx, kFullTurn)));
    }
    fill_scale(rdram, ctx, rec, p.scale);
    for (uint32_t i = 0; i < 3; ++i)
        store_u8(rdram, rec + compact::colour1 + i, row.scene_colour1 ? load_u8(rdram, kSceneColour1 + i) : row.colour1[i]);
    // Alpha comes from the row even when the RGB bytes come from the scene colours.
    store_u8(rdram, rec + compact::alpha, row.colour1[3]);
    for (uint32_t i = 0; i < 3; ++i) {
        switch (row.colour2_from) {
        case S::Colour2::none: break;
        case S::Colour2::scene: store_u8(rdram, rec + compact::colour2 + i, load_u8(rdram, kSceneColour2 + i)); break;
        case S::Colour2::fixed: store_u8(rdram, rec + compact::colour2 + i, row.colour2[i]); break;
        case S::Colour2::random:
            // Each channel has its own roll: 100 gives 164. The sum fits a byte for rolls up to
            // 191.
            store_u8(rdram, rec + compact::colour2 + i, static_cast<uint8_t>(rn(rdram, ctx, 191) + 0x40));
            break;
        }
    }
}

void write_field(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const S::Field& f) {
    uint32_t v = f.value;
    if (f.source == S::Source::none) return;
    if (f.source == S::Source::random) v = rn(rdram, ctx, f.n) + f.value;
    if (f.source == S::Source::alternating) {
        // The byte is shared by all objects whose row uses it. The old value is stored and then
        // flipped, so successive starts get 0, 1, 0 and so on; any nonzero value flips to 0.
        v = load_u8(rdram, kAlternatingByte);
        store_u8(rdram, kAlternatingByte, v == 0 ? 1 : 0);
    }
    if (f.width == 1)
        store_u8(rdram, o + f.offset, static_cast<uint8_t>(v));
    else
        store_u16(rdram, o + f.offset, static_cast<uint16_t>(v));
}
}  // namespace

void moving_start(uint8_t* rdram, vuderu_context* ctx, Site at, const StartRow* row) {
    const uint32_t o = arg0(ctx), gathered = arg1(ctx);
    StackFrame frame(ctx, 16);
    const uint32_t tmpl = frame.addr(0);
    // The template is copied to the stack so that the row's priority can replace its second word
    // without changing the shared one. The frame must outlive the `part_create` calls that take
    // its address.
    for (uint32_t i = 0; i < 4; ++i) store_u32(rdram, tmpl + 4 * i, load_u32(rdram, kParticlePartTemplate + 4 * i));
    store_u32(rdram, tmpl + 4, row->priority);
    for (uint32_t i = 0; i < row->parts; ++i) call(rdram, ctx, gv::part_create, o, tmpl);
    // Gathering has to follow creation, because the loop below finds each part through the
    // gathered list and is bounded by this count.
    const uint32_t count = call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < row->parts && i < count; ++i) {
        const S::PartRow& p = row->part[i];
        call(rdram, ctx, gv::set_part_animation, o, i, p.kind, p.entry);
        const uint32_t rec = load_u32(rdram, load_u32(rdram, gathered + 4 * i) + kPartRecord);
        // A part without a record is passed over; later parts and the object fields are still
        // handled.
        if (!present_or_skip(rec, row->name, at.vram, "compact record", 0x50)) continue;
        second_call(rdram, ctx, o, i, rec, p);
        fill_record(rdram, ctx, o, rec, *row, p);
    }
    if (count < row->parts) present_or_skip(0, row->name, at.vram, "part");
    // A row may name fewer than three fields: the rest are zero-filled, which makes their source
    // `none`, and `write_field` skips them.
    for (const S::Field& f : row->fields) write_field(rdram, ctx, o, f);
}

}  // namespace game::scene_module
