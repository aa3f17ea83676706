// The text-box layer: one object whose ten parts show the ten text boxes, each
// copied to its part when it changed, and a frame part shown on request.
#include "game/core/message_records.h"
#include "game/core/text_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kFramePart = text::kBoxCount;  // gathered after the boxes' parts
constexpr uint32_t kFrameTemplate = 3;

uint32_t state_of(uint8_t* rdram, uint32_t table, uint32_t i) {
    return load_u32(rdram, load_u32(rdram, table + 4 * i) + kernel::part::state);
}
}  // namespace

// a0 the layer object: every box cleared with a part of its own, and the frame part.
void text_box_layer_init_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    StackFrame frame(ctx, 4 * text::kBoxCount);
    const uint32_t templates = frame.addr();
    for (uint32_t i = 0; i < text::kBoxCount; ++i)
        store_u32(rdram, templates + 4 * i, load_u32(rdram, message::kBoxTemplates + 4 * i));
    for (uint32_t i = 0; i < text::kBoxCount; ++i) {
        const uint32_t b = text::kBoxes + text::kBoxSize * i;
        for (uint32_t k = 0; k < text::kBoxSize; ++k) store_u8(rdram, b + k, 0);
        call(rdram, ctx, vram::part_create, object, load_u32(rdram, templates + 4 * i));
    }
    call(rdram, ctx, vram::part_create, object, load_u32(rdram, templates + 4 * kFrameTemplate));
    call(rdram, ctx, vram::object_set_state, object, vram::text_box_layer_state);
}

// a0 the layer object, a1 its gathered parts: changed boxes reach their parts
// (x 2000 centred on the 320-pixel line), and the frame part is shown or hidden.
void text_box_layer_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg1(ctx);
    for (uint32_t i = 0; i < text::kBoxCount; ++i) {
        const uint32_t b = text::kBoxes + text::kBoxSize * i;
        if (load_u8(rdram, b + text::box::changed) != 1) continue;
        store_u8(rdram, b + text::box::changed, 0);
        const uint32_t s = state_of(rdram, table, i);
        const int16_t x = load_s16(rdram, b + text::box::x);
        const uint16_t width = load_u16(rdram, b + text::box::width);
        store_u16(rdram, s + 0x0, static_cast<uint16_t>(x == 2000 ? (320 - static_cast<int32_t>(width)) / 2 : x));
        store_u16(rdram, s + 0x2, load_u16(rdram, b + text::box::y));
        for (uint32_t k = 0; k < 8; ++k) store_u8(rdram, s + 0x4 + k, load_u8(rdram, b + text::box::colour_w + k));
        store_u16(rdram, s + 0xC, width);
        store_u16(rdram, s + 0xE, load_u16(rdram, b + text::box::height));
        store_u16(rdram, s + 0x10, load_u16(rdram, b + text::box::third));
    }
    const uint32_t f = state_of(rdram, table, kFramePart);
    if (load_u8(rdram, gs::at(gs::text_box_frame)) == 0) {
        store_u8(rdram, f + 7, 0);
        return;
    }
    const bool high = call(rdram, ctx, vram::high_resolution_option_set) != 0;
    store_u16(rdram, f + 0x0, high ? 241 : 197);
    store_u16(rdram, f + 0x2, high ? 136 : 143);
    store_u16(rdram, f + 0xC, high ? 60 : 80);
    store_u16(rdram, f + 0xE, high ? 60 : 80);
    store_u8(rdram, f + 7, 96);
    store_u16(rdram, f + 0x10, 0);
}

}  // namespace game
