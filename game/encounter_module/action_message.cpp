// The action message: two banners with the two sides' lines (the player's
// above), green for the acting side and red for its target; they fade in,
// hold, flash white, and either fade together or let the lower banner drop
// away before it fades. The lines follow their banners' positions.
#include <initializer_list>
#include <span>

#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
using display::count;

// Action message fields.
constexpr uint32_t kActing = 0x90, kOtherCategory = 0x91, kOtherMove = 0x92, kActingCategory = 0x93, kActingMove = 0x94, kActing2DD = 0x95,
                   kDrops = 0x96, kListNumber = 0x97, kUpperArg = 0x98, kLowerArg = 0x99, kUpperLift = 0x9A,
                   kLowerLift = 0x9B, kPlayerValue = 0xA0, kOpponentValue = 0xA2, kFadeFrames = 0xA4, kDropX = 0xA4,
                   kDropY = 0xA6, kUpperSlot = 0xA9, kLowerSlot = 0xAA, kBannerCount = 0xAB, kOther2DB = 0xAC, kParent98 = 0xAD;
// The parent's byte: 1 once the message has ended.
constexpr uint32_t kParentEnded = 0xAE, kParentByte98 = 0x98;
constexpr uint32_t kListMove = 0x376, kListLast = 0x375;
constexpr uint32_t kLineX = 0x468;
constexpr uint32_t kDropSlot = 14, kUpperClearSlot = 13;
constexpr uint32_t kHostFlag = 0x801BCC25;
// Side record bytes the message copies.
constexpr uint32_t kSide2DB = 0x2DB, kSide2DD = 0x2DD;
// Banner compact record: x, y, colours, alpha of colour 1.
constexpr uint32_t kX = 0, kY = 2, kRed = 0x08, kGreen = 0x09, kBannerAlpha = 0x0B, kRed2 = 0x0C, kGreen2 = 0x0D, kBannerVisible = 0x22;
// Formats of code file 57.
constexpr uint32_t kFadeInUpper = 0x8038BC14, kFadeInLower = 0x8038BC1C, kHoldUpper = 0x8038BC24, kHoldLower = 0x8038BC2C,
                   kClearUpperDrop = 0x8038BC34, kDropLine = 0x8038BC38, kClearDrop = 0x8038BC40, kFadeLowerLine = 0x8038BC44,
                   kFadeUpper = 0x8038BC4C, kFadeLower = 0x8038BC54, kClearUpper = 0x8038BC5C, kClearLower = 0x8038BC60,
                   kSkipClear13 = 0x8038BC0C, kSkipClear14 = 0x8038BC10;
// The drop's gravity by scene (10 and 11, the others) and its sideways pull.
constexpr uint32_t kDropGravityNear = 0x8038BC7C, kDropGravity = 0x8038BC80, kDropPull = 0x8038BC84;

int16_t msg_count(uint8_t* rdram, uint32_t o) { return load_s16(rdram, o + count); }
void set_msg_count(uint8_t* rdram, uint32_t o, int32_t v) { store_u16(rdram, o + count, static_cast<uint16_t>(v)); }
uint32_t parent_of(uint8_t* rdram, uint32_t o) { return load_u32(rdram, o + kernel::obj::parent); }

// Banner i's compact record, or 0 when that banner was not made (reported
// once per routine): nothing is written to it and its line is not printed.
uint32_t banner(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t i, const char* routine, uint32_t vram) {
    const uint32_t part = i < load_u8(rdram, o + kBannerCount) ? load_u32(rdram, parts + 4 * i) : 0;
    if (!present_or_skip(part, routine, vram, i == 0 ? "the upper banner" : "the lower banner", 0x34)) return 0;
    const uint32_t record = load_u32(rdram, part + 0x30);
    return present_or_skip(record, routine, vram, "a banner's picture record", 0x10) ? record : 0;
}
uint32_t banner_part(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t i) {
    return i < load_u8(rdram, o + kBannerCount) ? load_u32(rdram, parts + 4 * i) : 0;
}

// One line printed at its banner: x + 1128, y less its lift plus 3.
void print_at(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t record, uint32_t lift_byte, uint32_t slot, uint32_t format,
              std::initializer_list<uint32_t> args) {
    const uint32_t x = static_cast<uint16_t>(load_u16(rdram, record + kX) + kLineX);
    const uint32_t y = static_cast<uint16_t>(load_u16(rdram, record + kY) - load_u8(rdram, o + lift_byte) + 3);
    uint32_t words[8] = {slot, sext16(x), sext16(y), format};
    uint32_t n = 4;
    for (uint32_t a : args) words[n++] = a;
    call_args(rdram, ctx, gv::text_print, std::span<const uint32_t>(words, n));
}
void clear(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, uint32_t format) { call(rdram, ctx, gv::text_print, slot, 0, 100, format); }
uint32_t text(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t which) {
    return call(rdram, ctx, vram::action_message_text, o, which);
}
uint32_t upper_text(uint8_t* rdram, vuderu_context* ctx, uint32_t o) { return text(rdram, ctx, o, load_u8(rdram, o + kActing)); }
uint32_t lower_text(uint8_t* rdram, vuderu_context* ctx, uint32_t o) { return text(rdram, ctx, o, load_u8(rdram, o + kActing) ^ 1u); }

void end_message(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    store_u8(rdram, parent_of(rdram, o) + kParentEnded, 1);
    call(rdram, ctx, gv::object_destroy, o);
}
}  // namespace

// a0 message: a side's action and its target's reaction stored, the banners
// placed (a list move moves them by its index) and made, then the fade-in.
void action_message_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parent = parent_of(rdram, o);
    const uint8_t acting = load_u8(rdram, kActingSide);
    const uint32_t a = acting == 0 ? kPlayerSide : kOpponentSide, other = other_side(a);
    store_u8(rdram, o + kActing, acting);
    store_u8(rdram, o + kOtherCategory, load_u8(rdram, other + side::category));
    store_u8(rdram, o + kOtherMove, load_u8(rdram, other + side::move));
    store_u8(rdram, o + kActingCategory, load_u8(rdram, a + side::category));
    store_u8(rdram, o + kActingMove, load_u8(rdram, a + side::move));
    store_u8(rdram, o + kActing2DD, load_u8(rdram, a + kSide2DD));
    store_u8(rdram, o + kOther2DB, load_u8(rdram, other + kSide2DB));
    store_u8(rdram, o + kParent98, load_u8(rdram, parent + kParentByte98));
    store_u8(rdram, parent + kParentEnded, 0);
    set_msg_count(rdram, o, 0);
    const int32_t base = scene_10_or_11(rdram) ? 170 : 198;
    int32_t ux = -20, uy = 60, lx = 60, ly = base;
    uint8_t list = 0, upper_slot = 13, lower_slot = 14;
    if (load_u8(rdram, a + side::category) == 10) {
        const int32_t n = load_u8(rdram, a + kListLast);
        if (a == kPlayerSide) {
            ux = 8 * n - 20;
            uy = 60 + 4 * n;
        } else {
            lx = 60 - 8 * n;
            ly = base - 4 * n;
        }
        list = static_cast<uint8_t>(n);
        if (acting == 0) upper_slot = n == 0 ? 13 : static_cast<uint8_t>(n);
        else lower_slot = n == 0 ? 14 : static_cast<uint8_t>(n);
    }
    store_u8(rdram, o + kListNumber, list);
    store_u8(rdram, o + kUpperSlot, upper_slot);
    store_u8(rdram, o + kLowerSlot, lower_slot);
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    call_args(rdram, ctx, vram::create_message_banner_part,
              {o, static_cast<uint32_t>(ux), static_cast<uint32_t>(uy), acting, frame.addr(0)});
    call_args(rdram, ctx, vram::create_message_banner_part,
              {o, static_cast<uint32_t>(lx), static_cast<uint32_t>(ly), acting ^ 1u, frame.addr(0)});
    store_u8(rdram, o + kBannerCount, static_cast<uint8_t>(call(rdram, ctx, gv::object_gather_parts, o)));
    call(rdram, ctx, gv::object_set_state, o, vram::action_message_fade_in_state);
}

// a0 message: its end without being shown: at once in phase 11, when the host
// flags it, or once the encounter's files are in; both lines cleared.
void action_message_skip_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u8(rdram, kPhase) != 11 && load_u8(rdram, kHostFlag) == 0 &&
        call(rdram, ctx, ::game::encounter::vram::encounter_loading_busy) != 0)
        return;
    store_u8(rdram, parent_of(rdram, o) + kParentEnded, 1);
    clear(rdram, ctx, 13, kSkipClear13);
    clear(rdram, ctx, 14, kSkipClear14);
    call(rdram, ctx, gv::object_destroy, o);
}

// a0 message, a1 gathered parts: both lines with the rising value for five
// frames, then the hold (or the list hold for category 10).
void action_message_fade_in_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const int32_t c = msg_count(rdram, o);
    const uint32_t value = static_cast<uint32_t>(c * 255 / 4);
    const uint32_t upper = banner(rdram, o, parts, 0, "action_message_fade_in_state", vram::action_message_fade_in_state);
    if (upper != 0)
        print_at(rdram, ctx, o, upper, kUpperLift, load_u8(rdram, o + kUpperSlot), kFadeInUpper, {value, load_u8(rdram, o + kUpperArg), upper_text(rdram, ctx, o)});
    const uint32_t lower = banner(rdram, o, parts, 1, "action_message_fade_in_state", vram::action_message_fade_in_state);
    if (lower != 0)
        print_at(rdram, ctx, o, lower, kLowerLift, load_u8(rdram, o + kLowerSlot), kFadeInLower, {value, load_u8(rdram, o + kLowerArg), lower_text(rdram, ctx, o)});
    set_msg_count(rdram, o, c + 1);
    if (c + 1 <= 4) return;
    store_u16(rdram, o + kPlayerValue, load_u16(rdram, kPlayerSide + side::value_9a));
    store_u16(rdram, o + kOpponentValue, load_u16(rdram, kOpponentSide + side::value_9a));
    const bool list = load_u8(rdram, o + kActingCategory) == 10;
    set_msg_count(rdram, o, list ? 10 : 32);
    call(rdram, ctx, gv::object_set_state, o, list ? vram::action_message_list_hold_state : vram::action_message_hold_state);
}

// a0 message, a1 gathered parts: held; the target's line re-printed with a
// value that falls to 1 and rises again, when the target's amount is not 0.
void action_message_hold_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const int32_t v = msg_count(rdram, o);
    set_msg_count(rdram, o, v - 1);
    if (v < 0) {
        call(rdram, ctx, gv::object_set_state, o, vram::action_message_flash_state);
        return;
    }
    const int32_t w = v - 1;
    const uint32_t p = static_cast<uint32_t>(w <= 16 ? 257 - 16 * w : 16 * w - 257);
    if (load_u8(rdram, o + kActing) != 0) {
        if (load_u16(rdram, o + kPlayerValue) == 0) return;
        const uint32_t upper = banner(rdram, o, parts, 0, "action_message_hold_state", vram::action_message_hold_state);
        if (upper != 0)
            print_at(rdram, ctx, o, upper, kUpperLift, load_u8(rdram, o + kUpperSlot), kHoldUpper, {p, load_u8(rdram, o + kUpperArg), upper_text(rdram, ctx, o)});
        return;
    }
    if (load_u16(rdram, o + kOpponentValue) == 0) return;
    const uint32_t lower = banner(rdram, o, parts, 1, "action_message_hold_state", vram::action_message_hold_state);
    if (lower != 0)
        print_at(rdram, ctx, o, lower, kLowerLift, load_u8(rdram, o + kLowerSlot), kHoldLower, {p, load_u8(rdram, o + kLowerArg), text(rdram, ctx, o, 1)});
}

// a0 message: counts down; below 0 the common fade, 20 frames when the acting
// side's list move is the message's, else 16.
void action_message_list_hold_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int32_t c = msg_count(rdram, o) - 1;
    set_msg_count(rdram, o, c);
    if (c >= 0) return;
    const uint32_t acting_side = load_u8(rdram, o + kActing) == 0 ? kPlayerSide : kOpponentSide;
    const uint32_t frames = load_u8(rdram, acting_side + kListMove) == load_u8(rdram, o + kListNumber) ? 20 : 16;
    set_msg_count(rdram, o, static_cast<int32_t>(frames));
    store_u8(rdram, o + kFadeFrames, static_cast<uint8_t>(frames));
    call(rdram, ctx, gv::object_set_state, o, vram::action_message_fade_both_state);
}

// a0 message, a1 gathered parts: the banners white for four frames; then
// their side colours back and the common fade, or, for a learned move, the
// upper banner hidden and the lower one's drop.
void action_message_flash_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const bool drops = load_u8(rdram, o + kDrops) != 0;
    call(rdram, ctx, vram::image_part_set_grey, o, banner_part(rdram, o, parts, 0), 255);
    if (!drops) call(rdram, ctx, vram::image_part_set_grey, o, banner_part(rdram, o, parts, 1), 255);
    const int32_t c = msg_count(rdram, o);
    set_msg_count(rdram, o, c + 1);
    if (c <= 0) return;
    set_msg_count(rdram, o, 0);
    const char* name = "action_message_flash_state";
    if (!drops) {
        for (uint32_t i = 0; i < 2; ++i) call(rdram, ctx, vram::image_part_set_grey, o, banner_part(rdram, o, parts, i), 0);
        const uint32_t acting = load_u8(rdram, o + kActing) == 0 ? 0 : 1;
        const uint32_t green = banner(rdram, o, parts, acting, name, vram::action_message_flash_state);
        const uint32_t red = banner(rdram, o, parts, acting ^ 1, name, vram::action_message_flash_state);
        if (green != 0) {
            store_u8(rdram, green + kGreen, 255);
            store_u8(rdram, green + kGreen2, 255);
        }
        if (red != 0) {
            store_u8(rdram, red + kRed, 255);
            store_u8(rdram, red + kRed2, 255);
        }
        set_msg_count(rdram, o, 8);
        store_u8(rdram, o + kFadeFrames, 8);
        call(rdram, ctx, gv::object_set_state, o, vram::action_message_fade_both_state);
        return;
    }
    clear(rdram, ctx, kUpperClearSlot, kClearUpperDrop);
    const uint32_t upper = banner_part(rdram, o, parts, 0);
    if (present_or_skip(upper, name, vram::action_message_flash_state, "the upper banner", 0x24)) store_u8(rdram, upper + kBannerVisible, 0);
    const uint32_t lower = banner(rdram, o, parts, 1, name, vram::action_message_flash_state);
    store_u16(rdram, o + kDropX, lower != 0 ? load_u16(rdram, lower + kX) : 0);
    store_u16(rdram, o + kDropY, lower != 0 ? load_u16(rdram, lower + kY) : 0);
    call(rdram, ctx, gv::object_set_state, o, vram::action_message_bounce_state);
}

// a0 message, a1 gathered parts: the lower banner thrown along a parabola
// with its line, held after its last moving frame, then its fade.
void action_message_bounce_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const bool near = scene_10_or_11(rdram);
    const float g = load_f32(rdram, near ? kDropGravityNear : kDropGravity), h = load_f32(rdram, kDropPull);
    const int32_t last = near ? 16 : 17, end = near ? 30 : 32;
    const int32_t t = msg_count(rdram, o);
    if (t > end) {
        set_msg_count(rdram, o, 8);
        call(rdram, ctx, gv::object_set_state, o, vram::action_message_fade_lower_state);
        return;
    }
    set_msg_count(rdram, o, t + 1);
    if (t > last) return;
    const uint32_t lower = banner(rdram, o, parts, 1, "action_message_bounce_state", vram::action_message_bounce_state);
    if (lower == 0) return;
    const float ft = static_cast<float>(t);
    const int32_t x0 = load_s16(rdram, o + kDropX), y0 = load_s16(rdram, o + kDropY);
    const int32_t x = mips::trunc_w(h * ft * ft * 0.5f + static_cast<float>(x0 - 14 * t));
    const int32_t y = mips::trunc_w(g * ft * ft / 2.0f + static_cast<float>(y0));
    store_u16(rdram, lower + kX, static_cast<uint16_t>(x));
    store_u16(rdram, lower + kY, static_cast<uint16_t>(y));
    print_at(rdram, ctx, o, lower, kLowerLift, kDropSlot, kDropLine, {load_u8(rdram, o + kLowerArg), lower_text(rdram, ctx, o)});
}

// a0 message, a1 gathered parts: the dropped banner and its line fade over
// eight frames; then its slot cleared and the message's end.
void action_message_fade_lower_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const int32_t w = msg_count(rdram, o) - 1;
    set_msg_count(rdram, o, w);
    if (w < 0) {
        clear(rdram, ctx, kDropSlot, kClearDrop);
        end_message(rdram, ctx, o);
        return;
    }
    const uint32_t a = static_cast<uint32_t>(w * 255 / 8);
    const uint32_t lower = banner(rdram, o, parts, 1, "action_message_fade_lower_state", vram::action_message_fade_lower_state);
    if (lower == 0) return;
    print_at(rdram, ctx, o, lower, kLowerLift, kDropSlot, kFadeLowerLine, {a, load_u8(rdram, o + kLowerArg), lower_text(rdram, ctx, o)});
    store_u8(rdram, lower + kBannerAlpha, static_cast<uint8_t>(a));
}

// a0 message, a1 gathered parts: both banners and lines fade over the length
// in +0xA4; then both slots cleared and the message's end. A length of 0
// takes the game's division trap.
void action_message_fade_both_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const int32_t b = msg_count(rdram, o);
    const uint32_t a = static_cast<uint32_t>(mips::div_checked(b * 255, load_u8(rdram, o + kFadeFrames), vram::action_message_fade_both_state));
    const char* name = "action_message_fade_both_state";
    const uint32_t upper = banner(rdram, o, parts, 0, name, vram::action_message_fade_both_state);
    const uint32_t lower = banner(rdram, o, parts, 1, name, vram::action_message_fade_both_state);
    if (upper != 0) store_u8(rdram, upper + kBannerAlpha, static_cast<uint8_t>(a));
    if (lower != 0) store_u8(rdram, lower + kBannerAlpha, static_cast<uint8_t>(a));
    if (upper != 0)
        print_at(rdram, ctx, o, upper, kUpperLift, load_u8(rdram, o + kUpperSlot), kFadeUpper, {a, load_u8(rdram, o + kUpperArg), upper_text(rdram, ctx, o)});
    if (lower != 0)
        print_at(rdram, ctx, o, lower, kLowerLift, load_u8(rdram, o + kLowerSlot), kFadeLower, {a, load_u8(rdram, o + kLowerArg), lower_text(rdram, ctx, o)});
    set_msg_count(rdram, o, b - 1);
    if (b - 1 >= 0) return;
    clear(rdram, ctx, load_u8(rdram, o + kUpperSlot), kClearUpper);
    clear(rdram, ctx, load_u8(rdram, o + kLowerSlot), kClearLower);
    end_message(rdram, ctx, o);
}

}  // namespace game::encounter_module
