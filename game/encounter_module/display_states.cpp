// The side displays' states: the stance icon, the gauge and label pictures,
// the status rows, and the action message's fade-in and list hold.
#include "game/core/core_vram.h"
#include "game/encounter_module/encounter_module_vram.h"
#include "game/encounter_module/module_records.h"
#include "game/kernel/kernel_vram.h"
#include "game/support/routine.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
using display::count;

uint32_t display_side(uint8_t* rdram, uint32_t o) {
    return load_u8(rdram, o + display::side_byte) != 0 ? kOpponentSide : kPlayerSide;
}
int16_t counter(uint8_t* rdram, uint32_t o) { return load_s16(rdram, o + count); }
void set_counter(uint8_t* rdram, uint32_t o, int32_t v) { store_u16(rdram, o + count, static_cast<uint16_t>(v)); }

// Action message fields.
namespace message {
constexpr uint32_t acting = 0x90, category = 0x93, list_number = 0x97, upper_arg = 0x98, lower_arg = 0x99,
                   upper_lift = 0x9A, lower_lift = 0x9B, player_value = 0xA0, opponent_value = 0xA2, fade = 0xA4,
                   upper_slot = 0xA9, lower_slot = 0xAA;
constexpr uint32_t kUpperFormat = 0x8038BC14, kLowerFormat = 0x8038BC1C;
constexpr uint32_t kLineX = 0x468, kListMove = 0x376;
}  // namespace message
}  // namespace

// a0 display: the 8 x 8 icon of its side's stance (status bits 19-20). Where
// it is placed is not known: at (0, 0).
void side_stance_icon_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t stance = (load_u32(rdram, display_side(rdram, o) + side::status) >> side::kStanceShift) & side::kStanceMask;
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    call_args(rdram, ctx, vram::create_small_image_part, {o, 0, 0, stance, frame.addr(0)});
}

// a0 display: at a full gauge (30) the count 20 and the next state. How the
// picture pulses below 30 is not known: it stays as it is.
void side_gauge_display_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_s16(rdram, display_side(rdram, o) + side::gauge) != 30) return;
    set_counter(rdram, o, 20);
    call(rdram, ctx, gv::object_set_state, o, vram::side_gauge_full_state);
}

// a0 display: counts up; the count read at 65 ends it. Its colour pulse is
// not known: the colours stay.
void side_label_display_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int32_t c = counter(rdram, o);
    set_counter(rdram, o, c + 1);
    if (c >= 65) call(rdram, ctx, gv::object_destroy, o);
}

// a0 display: counts down from 60 and ends below 0. How the rows fade is not
// known: they stay.
void status_rows_display_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int32_t c = counter(rdram, o) - 1;
    set_counter(rdram, o, c);
    if (c < 0) call(rdram, ctx, gv::object_destroy, o);
}

// a0 message, a1 gathered parts: both lines with the rising value for five
// frames, then the hold (or the list hold for category 10).
void action_message_fade_in_state(uint8_t* rdram, vuderu_context* ctx) {
    using namespace message;  // NOLINT
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const int32_t c = counter(rdram, o);
    const uint32_t value = static_cast<uint32_t>(c * 255 / 4);
    const struct {
        uint32_t slot, part, lift, format, arg, which;
    } lines[2] = {{upper_slot, 0, upper_lift, kUpperFormat, upper_arg, 0}, {lower_slot, 4, lower_lift, kLowerFormat, lower_arg, 1}};
    for (const auto& l : lines) {
        const uint32_t banner = load_u32(rdram, load_u32(rdram, parts + l.part) + 0x30);
        const uint32_t x = static_cast<uint16_t>(load_u16(rdram, banner) + kLineX);
        const uint32_t y = static_cast<uint16_t>(load_u16(rdram, banner + 2) - load_u8(rdram, o + l.lift) + 3);
        const uint32_t text = call(rdram, ctx, callee::action_message_text, o, l.which);
        call_args(rdram, ctx, gv::text_print, {load_u8(rdram, o + l.slot), sext16(x), sext16(y), l.format, value,
                                                load_u8(rdram, o + l.arg), text});
    }
    set_counter(rdram, o, c + 1);
    if (c + 1 <= 4) return;
    store_u16(rdram, o + player_value, load_u16(rdram, kPlayerSide + side::value_9a));
    store_u16(rdram, o + opponent_value, load_u16(rdram, kOpponentSide + side::value_9a));
    const bool list = load_u8(rdram, o + category) == 10;
    set_counter(rdram, o, list ? 10 : 32);
    call(rdram, ctx, gv::object_set_state, o, list ? vram::action_message_list_hold_state : callee::action_message_hold_state);
}

// a0 message: counts down; below 0 the common fade, 20 frames when the acting
// side's list move is the message's, else 16.
void action_message_list_hold_state(uint8_t* rdram, vuderu_context* ctx) {
    using namespace message;  // NOLINT
    const uint32_t o = arg0(ctx);
    const int32_t c = counter(rdram, o) - 1;
    set_counter(rdram, o, c);
    if (c >= 0) return;
    const uint32_t acting_side = load_u8(rdram, o + acting) == 0 ? kPlayerSide : kOpponentSide;
    const uint32_t frames = load_u8(rdram, acting_side + kListMove) == load_u8(rdram, o + list_number) ? 20 : 16;
    set_counter(rdram, o, static_cast<int32_t>(frames));
    store_u8(rdram, o + fade, static_cast<uint8_t>(frames));
    call(rdram, ctx, gv::object_set_state, o, callee::action_message_fade_both_state);
}

}  // namespace game::encounter_module
