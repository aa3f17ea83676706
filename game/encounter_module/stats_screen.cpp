// The statistics screen after an encounter: the two sides' counts, the
// player side's percentage and its grade picture, one after the other, then
// the next screen.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kCount = 0x2FC, kSecondCount = 0x2FD, kPercent = 0x2FE;
constexpr uint32_t kGradeRed = 0x80389BC4, kGradeGreen = 0x80389BCC, kGradeBlue = 0x80389BD4;
constexpr uint32_t kNextScreen = 0x80389B14, kStatsClearFormats[5] = {0x8038CA7C, 0x8038CA80, 0x8038CA84, 0x8038CA88, 0x8038CA8C};

// The delay counted down: true once the value read is negative, or A or Z is
// newly pressed on pad 0.
bool goes_on(uint8_t* rdram, uint32_t o) {
    const int32_t v = load_s16(rdram, o + display::count);
    store_u16(rdram, o + display::count, static_cast<uint16_t>(v - 1));
    return v < 0 || (load_u16(rdram, kPad0Pressed) & kButtonsAZ) != 0;
}

struct Frame {
    uint32_t x, y, r, g, b, picture;
};
void picture(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t creator, const Frame& f, uint32_t counter) {
    call_args(rdram, ctx, creator, {o, f.x, f.y, f.r, f.g, f.b, f.picture, counter});
}
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, int32_t delay, uint32_t state) {
    store_u16(rdram, o + display::count, static_cast<uint16_t>(delay));
    call(rdram, ctx, gv::object_set_state, o, state);
}
}  // namespace

// a0 screen: the count frames and both sides' counts.
void stats_show_counts(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!goes_on(rdram, o)) return;
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    for (const Frame& f : {Frame{46, 116, 80, 80, 255, 1}, Frame{110, 116, 192, 192, 0, 4}, Frame{170, 116, 192, 0, 0, 5}})
        picture(rdram, ctx, o, vram::create_stats_image_part, f, frame.addr(0));
    call_args(rdram, ctx, gv::text_print, {3, 140, 118, 0x8038CA64, 4, load_u8(rdram, kPlayerSide + kCount)});
    call_args(rdram, ctx, gv::text_print, {4, 208, 118, 0x8038CA6C, 4, load_u8(rdram, kOpponentSide + kCount)});
    next(rdram, ctx, o, 20, vram::stats_show_ratio);
}

// a0 screen: the player side's percentage, kept to its low byte (255 for a
// count of 0, whose quotient is not a number or infinite).
void stats_show_ratio(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!goes_on(rdram, o)) return;
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    picture(rdram, ctx, o, vram::create_stats_image_part, {46, 136, 80, 80, 255, 2}, frame.addr(0));
    const float q = static_cast<float>(load_u8(rdram, kPlayerSide + kSecondCount)) / static_cast<float>(load_u8(rdram, kPlayerSide + kCount));
    const uint32_t p = static_cast<uint32_t>(mips::trunc_w(100.0f * q)) & 0xFF;
    store_u8(rdram, kPlayerSide + kPercent, static_cast<uint8_t>(p));
    call_args(rdram, ctx, gv::text_print, {5, 116, 139, 0x8038CA74, 4, p});
    next(rdram, ctx, o, 20, vram::stats_show_grade);
}

// a0 screen: the grade's frame and picture in the grade's colour.
void stats_show_grade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!goes_on(rdram, o)) return;
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    picture(rdram, ctx, o, vram::create_stats_image_part, {46, 156, 80, 80, 255, 3}, frame.addr(0));
    const uint32_t g = load_u8(rdram, kPlayerSide + side::grade);
    picture(rdram, ctx, o, vram::create_grade_image_part,
            {124, 158, load_u8(rdram, kGradeRed + g), load_u8(rdram, kGradeGreen + g), load_u8(rdram, kGradeBlue + g), g}, frame.addr(0));
    next(rdram, ctx, o, 64, vram::stats_hold);
}

// a0 screen: after its delay, the close.
void stats_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (goes_on(rdram, o)) call(rdram, ctx, gv::object_set_state, o, vram::stats_close);
}

// a0 screen: text slots 2-6 cleared, the next screen under the parent, this one ended.
void stats_close(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    for (uint32_t k = 0; k < 5; ++k) call(rdram, ctx, gv::text_print, 2 + k, 0, 0, kStatsClearFormats[k]);
    call(rdram, ctx, gv::object_create_child, load_u32(rdram, o + kernel::obj::parent), kNextScreen);
    call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::encounter_module
