// The text layer: the object that shows the 28 text slots, one text part each,
// and copies every slot that changed into its part once a frame.
#include "game/core/text_records.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
namespace tp = text::part;
using kernel::kGatheredParts;

// The layer's game data: the slots' default control block and first glyph
// record, and the part templates (slot i uses entry i / 4).
struct LayerForm {
    uint32_t block, record, templates;
};
constexpr LayerForm kMainForm{0x800444E0, 0x800444EC, 0x800444F4};
constexpr LayerForm kSecondForm{0x80044514, 0x80044520, 0x80044528};
constexpr uint32_t kFrameTemplate = 0x8004444C;
constexpr uint32_t kFramePart = text::kSlotCount;  // gathered after the slots' parts
constexpr uint32_t kLayerSlotId = 8;

uint32_t state_of(uint8_t* rdram, uint32_t part) { return load_u32(rdram, part + kernel::part::state); }
uint32_t gathered(uint8_t* rdram, uint32_t table, uint32_t i) { return load_u32(rdram, table + 4 * i); }

// Step 1: every slot hidden at (0, 0) with the form's defaults, and its part.
void reset_slots(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const LayerForm& form) {
    for (uint32_t i = 0; i < text::kSlotCount; ++i) {
        const uint32_t s = text::slot_address(i);
        store_u8(rdram, s + text::slot::changed, 0);
        store_u8(rdram, s + text::slot::visible, 0);
        store_u16(rdram, s + text::slot::x, 0);
        store_u16(rdram, s + text::slot::y, 0);
        store_u16(rdram, s + text::slot::reveal_wait, 0);
        for (uint32_t b = 0; b < text::control::size; ++b)
            store_u8(rdram, s + text::slot::control + b, load_u8(rdram, form.block + b));
        for (uint32_t b = 0; b < text::glyph::size; ++b)
            store_u8(rdram, s + text::slot::glyphs + b, load_u8(rdram, form.record + b));
        call(rdram, ctx, vram::part_create, object, load_u32(rdram, form.templates + 4 * (i / 4)));
    }
}

// The slot's position and reveal wait copied into its part's state, with the
// scroll and frame counters cleared.
void copy_slot(uint8_t* rdram, uint32_t slot, uint32_t state) {
    store_u16(rdram, state + tp::x, load_u16(rdram, slot + text::slot::x));
    store_u16(rdram, state + tp::y, load_u16(rdram, slot + text::slot::y));
    store_u8(rdram, state + tp::scroll_count, 0);
    store_u16(rdram, state + tp::scroll_acc, 0);
    store_u16(rdram, state + tp::wait, load_u16(rdram, slot + text::slot::reveal_wait));
    store_u8(rdram, state + tp::frames, 0);
}

// Step 3: each slot's part hidden, pointing at the slot, its pair's image and work area.
void attach_parts(uint8_t* rdram) {
    for (uint32_t i = 0; i < text::kSlotCount; ++i) {
        const uint32_t part = gathered(rdram, kGatheredParts, i), s = text::slot_address(i);
        store_u8(rdram, part + kernel::part::visible, 0);
        const uint32_t st = state_of(rdram, part);
        copy_slot(rdram, s, st);
        store_u8(rdram, st + tp::half, static_cast<uint8_t>(i & 1));
        store_u32(rdram, st + tp::image, text::kImages + (i >> 1) * text::kImageSize);
        store_u32(rdram, st + tp::work, text::kWorkAreas + (i >> 1) * text::kWorkAreaSize);
        store_u32(rdram, st + tp::control, s + text::slot::control);
        store_u32(rdram, st + tp::glyphs, s + text::slot::glyphs);
    }
}

// Steps 5 and 6.
void finish(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    for (uint32_t i = 0; i < 32; i += 4) store_u32(rdram, text::kFontBuffer + i, 0);
    store_u32(rdram, text::kFontBufferTail, 0);
    call(rdram, ctx, vram::object_set_state, object, vram::text_layer_state);
}
}  // namespace

// a0 object: the slots reset, a part per slot and the frame part around the screen.
void text_layer_init_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    reset_slots(rdram, ctx, object, kMainForm);
    call(rdram, ctx, vram::part_create, object, kFrameTemplate);
    call(rdram, ctx, vram::object_gather_parts, object);
    attach_parts(rdram);
    const uint32_t frame = gathered(rdram, kGatheredParts, kFramePart);
    store_u8(rdram, frame + kernel::part::visible, 1);
    const bool high = call(rdram, ctx, vram::is_high_resolution) != 0;
    const uint16_t rect[2][4] = {{16, 8, 304, 232}, {32, 16, 608, 464}};
    const uint32_t st = state_of(rdram, frame);
    for (uint32_t i = 0; i < 4; ++i) store_u16(rdram, st + 2 * i, rect[high][i]);
    finish(rdram, ctx, object);
}

// a0 object: the second form, in its slot-object place, without a frame part.
void text_layer_init_state_b(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, vram::open_slot_object, kLayerSlotId);
    reset_slots(rdram, ctx, object, kSecondForm);
    call(rdram, ctx, vram::object_gather_parts, object);
    attach_parts(rdram);
    finish(rdram, ctx, object);
}

// a0 object, a1 gathered parts: every slot written or placed since the last
// frame is shown by its part from this frame; the others keep what they show.
void text_layer_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg1(ctx);
    for (uint32_t i = 0; i < text::kSlotCount; ++i) {
        const uint32_t s = text::slot_address(i);
        if (load_u8(rdram, s + text::slot::changed) != 1) continue;
        store_u8(rdram, s + text::slot::changed, 0);
        const uint32_t part = gathered(rdram, parts, i);
        store_u8(rdram, part + kernel::part::visible, load_u8(rdram, s + text::slot::visible));
        copy_slot(rdram, s, state_of(rdram, part));
    }
}

}  // namespace game
