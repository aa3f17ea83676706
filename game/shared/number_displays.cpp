// Number displays: rows of digit parts cut out of a digit strip (four digits of
// kind 521's strip, two of kind 540's), leading zeros hidden.
#include "game/records/kernel_records.h"
#include "game/shared/panel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game {

namespace {
using namespace panel;

constexpr uint32_t kDigitFlags = 38;

// A digit part of the strip: kind, entry, digit width and height.
struct Strip {
    uint32_t kind, entry, width, height;
};
constexpr Strip kFourDigits{521, 3, 8, 8}, kTwoDigits{540, 6, 5, 7};

uint32_t create_digit(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t counter, const Strip& s,
                      int32_t x, uint32_t y, uint32_t digit) {
    return call_args(rdram, ctx, vram::create_kind_part,
                     {owner, counter, kDigitFlags, static_cast<uint32_t>(static_cast<int16_t>(x)), y, s.width,
                      s.height, s.width * digit, 0, 255, s.kind, s.entry});
}

// The visible byte of part word `part`, unless the word is missing.
void set_visible(uint8_t* rdram, uint32_t part, uint8_t v, const char* routine, uint32_t at) {
    if (present_or_skip(part, routine, at, "a digit part", 0x34)) store_u8(rdram, part + kPartVisible, v);
}
}  // namespace

// a0 owner, a1 gathered-part table, a2 value, a3 x of the units digit, arg5 y.
void create_number_display(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), table = arg1(ctx);
    uint32_t value = arg2(ctx) & 0xFFFF;
    const int32_t x = static_cast<int16_t>(arg3(ctx));
    const uint32_t y = static_cast<uint32_t>(static_cast<int16_t>(stack_arg(rdram, ctx, 4)));
    const uint32_t c = call(rdram, ctx, vram::object_gather_parts, owner) & 0xFF;
    StackFrame frame(ctx, 8);
    const uint32_t counter = frame.addr();
    store_u8(rdram, counter, 0);
    uint32_t digit[4];
    for (uint32_t i = 0; i < 4; ++i) {
        digit[i] = value % 10;
        create_digit(rdram, ctx, owner, counter, kFourDigits, x - 7 * static_cast<int32_t>(i), y, digit[i]);
        value = (value / 10) & 0xFFFF;
    }
    for (uint32_t j = 0; j < 3 && digit[3 - j] == 0; ++j)
        set_visible(rdram, load_u32(rdram, table + 4 * (c + 3 - j)), 0, "create_number_display",
                    vram::create_number_display);
}

// a0 part table, a1 index of the units part, a2 value.
void show_number_in_parts(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), index = arg1(ctx) & 0xFFFF;
    uint32_t value = arg2(ctx) & 0xFFFF;
    uint32_t digit[4], part[4];
    for (uint32_t i = 0; i < 4; ++i) {
        digit[i] = value % 10;
        value /= 10;
        part[i] = load_u32(rdram, table + 4 * (index + i));
        if (present_or_skip(part[i], "show_number_in_parts", vram::show_number_in_parts, "a digit part", 0x34)) {
            const uint32_t c = load_u32(rdram, part[i] + kPartCompact);
            if (present_or_skip(c, "show_number_in_parts", vram::show_number_in_parts, "a digit's compact record", 0x50))
                store_u16(rdram, c + compact::image_x, static_cast<uint16_t>(8 * digit[i]));
        }
    }
    bool shown = false;
    for (uint32_t j = 0; j < 4; ++j) {
        const bool hide = digit[3 - j] == 0 && !shown && j < 3;
        shown = shown || !hide;
        set_visible(rdram, part[3 - j], hide ? 0 : 1, "show_number_in_parts", vram::show_number_in_parts);
    }
}

// a0 owner, a1 value (u8), a2 x of the units digit, a3 y.
void create_two_digit_display(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), value = arg1(ctx) & 0xFF;
    const int32_t x = static_cast<int16_t>(arg2(ctx));
    const uint32_t y = static_cast<uint32_t>(static_cast<int16_t>(arg3(ctx)));
    StackFrame frame(ctx, 8);
    const uint32_t counter = frame.addr();
    store_u8(rdram, counter, 0);
    const uint32_t units = value % 10, tens = (value / 10) & 0xFF;
    create_digit(rdram, ctx, owner, counter, kTwoDigits, x, y, units);
    create_digit(rdram, ctx, owner, counter, kTwoDigits, x - 4, y, tens);
    if (tens != 0) return;
    const uint32_t m = call(rdram, ctx, vram::object_gather_parts, owner);
    set_visible(rdram, load_u32(rdram, kernel::kGatheredParts + 4 * ((m - 1) & 0xFF)), 0, "create_two_digit_display",
                vram::create_two_digit_display);
}

}  // namespace game
