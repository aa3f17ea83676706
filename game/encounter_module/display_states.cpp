// The side displays' states: the stance icon, the gauge and label pictures
// and the status rows.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
using display::count;

uint32_t display_side(uint8_t* rdram, uint32_t o) {
    return load_u8(rdram, o + display::side_byte) != 0 ? kOpponentSide : kPlayerSide;
}
int16_t counter(uint8_t* rdram, uint32_t o) { return load_s16(rdram, o + count); }
void set_counter(uint8_t* rdram, uint32_t o, int32_t v) { store_u16(rdram, o + count, static_cast<uint16_t>(v)); }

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

}  // namespace game::encounter_module
