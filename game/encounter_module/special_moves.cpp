// Special moves 0-7 applied to the other side: an amount from the acting
// side's base value and a percentage, a counted status, or the effect tag;
// the status setters and the percentage with a floor that the effect
// dispatch shares, and the tag's first state.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kStatus4Counter = 0x396, kAmount = 0x40, kBaseValue = 0x4E, kSecondCounter = 0x9E;
constexpr uint32_t kA6Counter = 0xA0, kA6Byte = 0xA6;
constexpr uint32_t kGuardedFactor = 0x8038BB18, kBaseFactor = 0x8038BB40;  // doubles
constexpr uint32_t kTagTemplate = 0x803896DC, kTagVariant = 0x90;
constexpr uint32_t kAmountTemplate = 0x802176F0;  // code file 10's amount object
constexpr uint32_t kSideDamageGrade = 0x8023011C;
constexpr uint32_t kSecondStateFrames = 160;
}  // namespace

// a0 side record, a1, a2 (u8), a3 factor (bits): status 4 counted for
// f x (80 a1 a2 / 100) frames, its low byte; a count of 0 clears the counter only.
void side_status4_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx);
    const int32_t n = static_cast<int32_t>(80 * (arg1(ctx) & 0xFF) * (arg2(ctx) & 0xFF)) / 100;
    const uint8_t count = static_cast<uint8_t>(mips::trunc_w(std::bit_cast<float>(arg3(ctx)) * static_cast<float>(n)));
    store_u8(rdram, s + kStatus4Counter, count);
    if (count == 0) return;
    store_u8(rdram, s + side::status, static_cast<uint8_t>((load_u8(rdram, s + side::status) & 0xE1) | 8));
}

// a0 side record: the counted state of +0xA0 and bit 5 of +0xA6 off.
void side_status_a6_clear(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx);
    store_u16(rdram, s + kA6Counter, 0);
    store_u8(rdram, s + kA6Byte, static_cast<uint8_t>(load_u8(rdram, s + kA6Byte) & ~0x20u));
}

// a0 side record: the second state's counter off.
void side_counter_9e_clear(uint8_t* rdram, vuderu_context* ctx) { store_u16(rdram, arg0(ctx) + kSecondCounter, 0); }

// a0 address of a s16, a1 percentage, a2 floor: v0 the percentage of the
// value, at least the floor.
void value_percent_at_least(uint8_t* rdram, vuderu_context* ctx) {
    const float f = static_cast<float>(load_s16(rdram, arg0(ctx))) * static_cast<float>(arg1(ctx) & 0xFF) / 100.0f;
    const uint32_t floor = arg2(ctx) & 0xFFFF;
    set_v0(ctx, static_cast<float>(floor) <= f ? static_cast<uint16_t>(mips::trunc_w(f)) : floor);
}

// a0 parent of the objects made, a1 the acting side record: the special
// move applied to the other side. Moves from 8 take no percentage (0).
void special_move_apply(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parent = arg0(ctx), a = arg1(ctx), b = other_side(a);
    const float f = load_u8(rdram, b + side::category) == 13 ? static_cast<float>(load_f64(rdram, kGuardedFactor)) : 1.0f;
    uint32_t p = 0;
    switch (load_u8(rdram, a + side::move)) {
    case 0: case 5: p = load_u8(rdram, b + 0xA2); break;
    case 1: case 6:
        p = load_u8(rdram, b + 0xA3);
        call(rdram, ctx, vram::side_status4_set, b, 2, p, f32_bits(f));
        break;
    case 2: case 7: {
        store_u16(rdram, b + kSecondCounter, kSecondStateFrames);
        const uint32_t tag = call(rdram, ctx, gv::object_create_child, parent, kTagTemplate);
        if (tag != 0) store_u8(rdram, tag + kTagVariant, 0);
        call(rdram, ctx, vram::special_move_stub, b);
        return;
    }
    case 3: p = load_u8(rdram, b + 0xA5); break;
    case 4: p = 100; break;
    default: break;
    }
    const uint32_t value =
        static_cast<uint16_t>(mips::trunc_w(static_cast<double>(load_u16(rdram, a + kBaseValue)) * load_f64(rdram, kBaseFactor)));
    const uint32_t amount = call(rdram, ctx, vram::side_scaled_amount, a, value, p, f32_bits(f)) & 0xFFFF;
    store_u16(rdram, b + kAmount, static_cast<uint16_t>(amount));
    const uint32_t shown = call(rdram, ctx, gv::object_create_child, parent, kAmountTemplate);
    store_u16(rdram, b + side::value_9a, static_cast<uint16_t>(amount));
    if (shown != 0) {
        store_u16(rdram, shown + 0x94, static_cast<uint16_t>(amount));
        store_u8(rdram, shown + 0x96, a == kPlayerSide ? 1 : 0);
        store_u8(rdram, shown + 0x97, 0);
    }
    call(rdram, ctx, kSideDamageGrade, amount, b, shown);
}

// a0 the effect tag: its picture (variant +0x90; 0 at (0x7C, 0x6E), others at
// (0x88, 0x6E)), then the display's count-down.
void effect_tag_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t tag = arg0(ctx), variant = load_u8(rdram, tag + kTagVariant);
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    call_args(rdram, ctx, vram::create_tag_image_part, {tag, variant == 0 ? 0x7Cu : 0x88u, 0x6E, variant, frame.addr(0)});
    store_u16(rdram, tag + display::count, 0);
    call(rdram, ctx, gv::object_set_state, tag, vram::display_expire_state);
}

}  // namespace game::encounter_module
