// Code file 99's value-selection screen: each frame its five texts, the area
// number edited digit by digit with the D-pad or the stick, the second value
// with the C buttons, and A, B, Z or START leaving for start_area.
#include "game/area_select_screen/area_select_screen.h"

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::area_select_screen {

namespace {
// Controller 0's newly pressed buttons and newly entered stick directions.
constexpr uint32_t kPressed = 0x80089478, kStick = 0x80089480;
constexpr uint32_t kA = 0x8000, kLeaveOthers = 0x7000;  // B, Z, START
constexpr uint32_t kUp = 0x0800, kDown = 0x0400, kLeft = 0x0200, kRight = 0x0100;
constexpr uint32_t kCUp = 0x0008, kCDown = 0x0004, kCLeft = 0x0002, kCRight = 0x0001;

// The game state's halfwords the screen edits.
constexpr uint32_t kArea = gs::at(gs::area_number), kValue = gs::at(0x02);
constexpr uint32_t kAreaSelector = gs::at(0x36), kValueSelector = gs::at(0x34);

// File 99's data: the area table's words and the format strings.
constexpr uint32_t kAreaTable = 0x8038BD30;
constexpr uint32_t kAreaLabels[] = {0x8038D2B4, 0x8038D2C4, 0x8038D2D4};
constexpr uint32_t kAreaTableText = 0x8038D2E8, kAreaNumberText = 0x8038D2EC;
constexpr uint32_t kValueLabels[] = {0x8038D2F0, 0x8038D300, 0x8038D310, 0x8038D324};
constexpr uint32_t kValueText = 0x8038D338;

// A value edited digit by digit: its halfword, its selector, the selector's
// labels and steps, the end the value keeps below (one past its largest) and
// where the label is printed.
struct Digits {
    uint32_t field, selector;
    const uint32_t* labels;
    const uint32_t* steps;
    uint32_t count, end, slot, x, y;
};
constexpr uint32_t kAreaSteps[] = {1, 10, 100}, kValueSteps[] = {1, 16, 256, 4096};
constexpr Digits kAreaDigits{kArea, kAreaSelector, kAreaLabels, kAreaSteps, 3, 300, 0, 100, 80};
constexpr Digits kValueDigits{kValue, kValueSelector, kValueLabels, kValueSteps, 4, 0x10000, 3, 100, 40};

void print(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, uint32_t x, uint32_t y, uint32_t format) {
    call(rdram, ctx, vram::text_print, slot, x, y, format);
}
void print_value(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, uint32_t x, uint32_t y, uint32_t format,
                 uint32_t value) {
    call_args(rdram, ctx, vram::text_print, {slot, x, y, format, value});
}

// The selector's label printed, then `less` takes a step off the value (when
// the value holds one) and `more` adds one (when the value stays below the
// end). A selector outside its labels prints nothing and edits nothing.
void edit_digit(uint8_t* rdram, vuderu_context* ctx, const Digits& d, bool less, bool more) {
    const uint32_t k = load_u16(rdram, d.selector);
    if (k >= d.count) return;
    print(rdram, ctx, d.slot, d.x, d.y, d.labels[k]);
    const uint32_t step = d.steps[k];
    if (less && load_u16(rdram, d.field) >= step)
        store_u16(rdram, d.field, static_cast<uint16_t>(load_u16(rdram, d.field) - step));
    if (more && load_u16(rdram, d.field) < d.end - step)
        store_u16(rdram, d.field, static_cast<uint16_t>(load_u16(rdram, d.field) + step));
}

// `larger` moves the selector to the larger step (up to `last`), then `smaller` back.
void move_selector(uint8_t* rdram, uint32_t selector, uint32_t last, bool larger, bool smaller) {
    if (larger && load_u16(rdram, selector) < last) store_u16(rdram, selector, static_cast<uint16_t>(load_u16(rdram, selector) + 1));
    if (smaller && load_u16(rdram, selector) > 0) store_u16(rdram, selector, static_cast<uint16_t>(load_u16(rdram, selector) - 1));
}

void leave(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    call(rdram, ctx, vram::pad_reset_repeat, 0);
    call(rdram, ctx, vram::empty_routine);
    call(rdram, ctx, vram::object_set_state, object, vram::start_area);
}
}  // namespace

// a0 the screen's object, a1 the gathered-part table: one frame of the screen.
void area_select_screen_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t pressed = load_u16(rdram, kPressed), stick = load_u16(rdram, kStick);
    const auto dpad = [&](uint32_t bit) { return ((pressed | stick) & bit) != 0; };
    const auto button = [&](uint32_t bit) { return (pressed & bit) != 0; };

    edit_digit(rdram, ctx, kAreaDigits, dpad(kUp), dpad(kDown));
    move_selector(rdram, kAreaSelector, 2, dpad(kLeft), dpad(kRight));
    const uint32_t area = load_u16(rdram, kArea);
    print_value(rdram, ctx, 1, 80, 100, kAreaTableText, load_u32(rdram, kAreaTable + 4 * area));
    print_value(rdram, ctx, 2, 140, 120, kAreaNumberText, area);

    edit_digit(rdram, ctx, kValueDigits, button(kCUp), button(kCDown));
    const uint32_t value = load_u16(rdram, kValue);
    move_selector(rdram, kValueSelector, 3, button(kCRight), button(kCLeft));
    print_value(rdram, ctx, 4, 140, 50, kValueText, value);

    if ((load_u16(rdram, kPressed) & kLeaveOthers) != 0) leave(rdram, ctx, object);
    if ((load_u16(rdram, kPressed) & kA) != 0) leave(rdram, ctx, object);
}

}  // namespace game::area_select_screen
