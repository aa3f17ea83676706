// The tally screen: the encounter's gains in two groups of six categories,
// a panel cell per category and group and an icon column; one marker every
// 32 frames per counted gain flashes its category's icon and lights its cell.
#include <cmath>

#include "game/encounter_module/module_forms.h"
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
// The encounter result record's counts and totals.
constexpr uint32_t kFirstCounts = kResultRecord + 0x14, kSecondCounts = kResultRecord + 0x1A;
constexpr uint32_t kFirstTotal = kResultRecord + 0x21, kSecondTotal = kResultRecord + 0x22;
constexpr uint32_t kFirstMarker = 0x80389B28, kSecondMarker = 0x80389B3C;
// Screen fields; the marker's category shares +0xA9 with the screen's count.
constexpr uint32_t kTallyCategory = 0x9C, kMade = 0xA9, kTallyParts = 0xAB;
constexpr uint32_t kNone = 6;
constexpr uint32_t kFirstCell = 7, kLastCell = 30;

int16_t tally_count(uint8_t* rdram, uint32_t o) { return load_s16(rdram, o + display::count); }
void set_tally_count(uint8_t* rdram, uint32_t o, int32_t v) { store_u16(rdram, o + display::count, static_cast<uint16_t>(v)); }

// The compact record of the screen's part i, or 0 when the screen has no
// such part (a picture that could not be made): nothing is written there.
uint32_t cell(uint8_t* rdram, uint32_t screen, uint32_t i) {
    if (i >= load_u8(rdram, screen + kTallyParts)) return 0;
    const uint32_t part = load_u32(rdram, kGathered + 4 * i);
    return part == 0 ? 0 : load_u32(rdram, part + 0x30);
}

// One marker of the group: its category's next count taken and the marker made.
void spawn_marker(uint8_t* rdram, vuderu_context* ctx, uint32_t screen, uint32_t marker_template, uint32_t counts) {
    const uint32_t m = call(rdram, ctx, gv::object_create_child, screen, marker_template);
    const uint32_t i = call(rdram, ctx, vram::tally_next_index, screen, counts + load_u8(rdram, screen + kTallyCategory));
    if (m == 0) return;
    store_u8(rdram, m + kMade, static_cast<uint8_t>(i));
    set_tally_count(rdram, m, 0);
}

uint8_t level(const TallyLevel& l, float s) { return static_cast<uint8_t>(mips::trunc_w(static_cast<float>(l.base) + static_cast<float>(l.swing) * s)); }
void paint(uint8_t* rdram, uint32_t record, const TallyLevel (&rgb)[3], float s) {
    if (record == 0) return;
    for (uint32_t c = 0; c < 3; ++c)
        if (rgb[c].kept == 0) store_u8(rdram, record + 8 + c, level(rgb[c], s));
}
}  // namespace

// a0 screen: the panels, cells and icons drawn and darkened, then the first
// group's markers (or the second's); with nothing gained straight to the close.
void tally_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u8(rdram, kFirstTotal) == 0 && load_u8(rdram, kSecondTotal) == 0) {
        set_tally_count(rdram, o, 0);
        call(rdram, ctx, gv::object_set_state, o, vram::tally_close);
        return;
    }
    StackFrame frame(ctx, 8);
    const uint32_t counter_byte = frame.addr(0);
    store_u8(rdram, counter_byte, 0);
    call_args(rdram, ctx, gv::create_part_from_args, {o, counter_byte, 36, 56, 240, 140, 11, 32, 32, 32, 128, 2, 32, 32, 32, 64});
    for (uint32_t l = 0; l < 6; ++l) call_args(rdram, ctx, vram::func_80382B2C_133D7FC, {o, 242, 90, l, counter_byte});
    for (uint32_t group = 0; group < 2; ++group) {
        store_u8(rdram, kActingSide, static_cast<uint8_t>(group));
        for (uint32_t l = 0; l < 6; ++l) {
            const uint32_t x = 40 + 68 * (l / 2), y = (group == 0 ? 72 : 144) + 24 * (l % 2);
            call_args(rdram, ctx, vram::create_status_row_image_part, {o, x, y, 32, 6, counter_byte});
            call_args(rdram, ctx, vram::create_status_row_image_part, {o, x, y, 32, l, counter_byte});
        }
    }
    call_args(rdram, ctx, vram::create_frame_image_part, {o, 40, 60, 255, 128, 0, 8, counter_byte});
    call_args(rdram, ctx, vram::create_frame_image_part, {o, 40, 132, 0, 128, 255, 9, counter_byte});
    call_args(rdram, ctx, vram::func_80382B2C_133D7FC, {o, 242, 92, 6, counter_byte});
    call_args(rdram, ctx, vram::func_80382B2C_133D7FC, {o, 242, 156, 7, counter_byte});
    store_u8(rdram, o + kTallyParts, static_cast<uint8_t>(call(rdram, ctx, gv::object_gather_parts, o)));
    for (uint32_t i = kFirstCell; i <= kLastCell; ++i) {
        const uint32_t r = cell(rdram, o, i);
        if (r == 0) continue;
        for (uint32_t c = 8; c <= 0xA; ++c) store_u8(rdram, r + c, static_cast<uint8_t>(load_u8(rdram, r + c) >> 2));
    }
    store_u8(rdram, o + kMade, 0);
    store_u8(rdram, o + kTallyCategory, 0);
    set_tally_count(rdram, o, 10);
    call(rdram, ctx, gv::object_set_state, o, load_u8(rdram, kFirstTotal) != 0 ? vram::tally_spawn_first : vram::tally_spawn_second);
}

// a0 screen, a1 the count of its category +0x9C: v0 the first category from
// there with a count left (the count taken), or 6 when none has.
void tally_next_index(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    uint32_t at = arg1(ctx);
    while (load_u8(rdram, o + kTallyCategory) < kNone) {
        const uint8_t n = load_u8(rdram, at);
        if (n != 0) {
            store_u8(rdram, at, static_cast<uint8_t>(n - 1));
            return set_v0(ctx, load_u8(rdram, o + kTallyCategory));
        }
        add_u8(rdram, o + kTallyCategory, 1);
        ++at;
    }
    set_v0(ctx, kNone);
}

// a0 screen: a first-group marker every 32 frames until the group's total;
// then the second group (or the close).
void tally_spawn_first(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    set_tally_count(rdram, o, tally_count(rdram, o) - 1);
    if (tally_count(rdram, o) >= 0) return;
    spawn_marker(rdram, ctx, o, kFirstMarker, kFirstCounts);
    add_u8(rdram, o + kMade, 1);
    if (load_u8(rdram, o + kMade) >= load_u8(rdram, kFirstTotal)) {
        store_u8(rdram, o + kMade, 0);
        store_u8(rdram, o + kTallyCategory, 0);
        call(rdram, ctx, gv::object_set_state, o, load_u8(rdram, kSecondTotal) != 0 ? vram::tally_spawn_second : vram::tally_close);
    }
    set_tally_count(rdram, o, 31);
}

// a0 screen: a second-group marker every 32 frames until the group's total,
// then the close after 200 frames.
void tally_spawn_second(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    set_tally_count(rdram, o, tally_count(rdram, o) - 1);
    if (tally_count(rdram, o) >= 0) return;
    spawn_marker(rdram, ctx, o, kSecondMarker, kSecondCounts);
    add_u8(rdram, o + kMade, 1);
    if (load_u8(rdram, o + kMade) < load_u8(rdram, kSecondTotal)) {
        set_tally_count(rdram, o, 31);
        return;
    }
    set_tally_count(rdram, o, 200);
    call(rdram, ctx, gv::object_set_state, o, vram::tally_close);
}

void tally_mark(uint8_t* rdram, vuderu_context* ctx, const TallyMark& mark) {
    const uint32_t m = arg0(ctx), screen = load_u32(rdram, m + kernel::obj::parent);
    const uint32_t i = load_u8(rdram, m + kMade);
    if (i == kNone) {
        call(rdram, ctx, gv::object_destroy, m);
        return;
    }
    call(rdram, ctx, gv::object_gather_parts, screen);
    const int32_t t = tally_count(rdram, m);
    if (t < 33) {
        call(rdram, ctx, gv::angle_sin, static_cast<uint32_t>(t * 128));
        const float s = std::fabs(ctx->f0.fl);
        paint(rdram, cell(rdram, screen, i + 1), mark.icon, s);
        if (t < 17) {
            paint(rdram, cell(rdram, screen, mark.first_cell + 2 * i), mark.frame, s);
            paint(rdram, cell(rdram, screen, mark.first_cell + 1 + 2 * i), mark.cell_icon, s);
        }
    }
    set_tally_count(rdram, m, t + 1);
    if (t + 1 > 32) call(rdram, ctx, gv::object_destroy, m);
}

}  // namespace game::encounter_module
