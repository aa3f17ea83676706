// Addressing and placing text slots, and setting a text box from a key string.
#include <initializer_list>
#include <utility>

#include "game/core/text_records.h"
#include "game/support/routine.h"

namespace game {

namespace {
// Variadic argument k of a routine whose fixed arguments take a0 and a1: a2, a3,
// then the words at sp + 0x10 on.
uint32_t vararg_from_a2(uint8_t* rdram, const vuderu_context* ctx, unsigned k) {
    if (k == 0) return arg2(ctx);
    if (k == 1) return arg3(ctx);
    return stack_arg(rdram, ctx, 2 + k);
}
}  // namespace

// a0 slot: its address, or 0 past the last slot.
void text_slot_address(uint8_t* rdram, vuderu_context* ctx) {
    (void)rdram;
    const uint32_t n = arg0(ctx);
    set_v0(ctx, n < text::kSlotCount ? text::slot_address(n) : 0);
}

// a0 slot (low byte), a1 x (2000 keeps the old one), a2 y, a3 style: the slot is
// shown there from the next frame. Any slot number the low byte gives is written.
void text_slot_place(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = text::slot_address(arg0(ctx) & 0xFF);
    store_u8(rdram, s + text::slot::changed, 1);
    store_u8(rdram, s + text::slot::visible, 1);
    store_u8(rdram, s + text::slot::control + text::control::style, static_cast<uint8_t>(arg3(ctx)));
    store_u16(rdram, s + text::slot::y, static_cast<uint16_t>(arg2(ctx)));
    if (arg1(ctx) != 2000) store_u16(rdram, s + text::slot::x, static_cast<uint16_t>(arg1(ctx)));
}

// a0 box (low byte), a1 key string ("px py wr ... sf"), then one word per key
// that takes a value. The four tests run one after the other on the byte each
// leaves, so the second letter of a key can start the next test ("sfr" sets the
// third size and colour f's red).
void text_box_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t b = text::kBoxes + (arg0(ctx) & 0xFF) * text::kBoxSize;
    store_u8(rdram, b + text::box::changed, 1);
    unsigned next = 0;
    const auto value = [&] { return vararg_from_a2(rdram, ctx, next++); };
    uint32_t p = arg1(ctx);
    for (uint8_t c = load_u8(rdram, p); c != 0; c = load_u8(rdram, ++p)) {
        if (c == ' ') continue;
        if (c == 'p') {
            c = load_u8(rdram, ++p);
            if (c == 'x') store_u16(rdram, b + text::box::x, static_cast<uint16_t>(value()));
            else if (c == 'y') store_u16(rdram, b + text::box::y, static_cast<uint16_t>(value()));
        }
        if (c == 's') {
            c = load_u8(rdram, ++p);
            if (c == 'x') store_u16(rdram, b + text::box::width, static_cast<uint16_t>(value()));
            else if (c == 'y') store_u16(rdram, b + text::box::height, static_cast<uint16_t>(value()));
            else if (c == 'f') store_u16(rdram, b + text::box::third, static_cast<uint16_t>(value()));
        }
        for (const auto& [letter, colour] : {std::pair{'w', text::box::colour_w}, std::pair{'f', text::box::colour_f}}) {
            if (c != letter) continue;
            c = load_u8(rdram, ++p);
            const int channel = c == 'r' ? 0 : c == 'g' ? 1 : c == 'b' ? 2 : c == 'a' ? 3 : -1;
            if (channel >= 0) store_u8(rdram, b + colour + channel, static_cast<uint8_t>(value()));
        }
        if (c == 0) break;  // a key cut short by the end of the string
    }
}

}  // namespace game
