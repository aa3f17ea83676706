// The area menu: a list of areas in one of two layouts on the scene's host
// object; the cursor sets the game state's area number every frame and a
// confirm asks for the area change.
#include <array>

#include "game/collision/startup_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/screen_vars.h"
#include "game/screen_module/title_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;

// Builds and runs a text menu as a chain of steps on one object, each step installing its
// successor: open, start, wait, clear, draw, then run, which stays installed. The host address has
// to be stored beforehand by area_menu_host_set; open looks it up, and the later steps take the
// object from a0. Draw and run both pick their table through layout(), so a list's text,
// highlights, area numbers and requests sit together in one Position. The object itself carries
// the frame counter and the cursor between frames.
constexpr uint32_t area_menu_layout = 0x8008D5AE;  // u8: 1 the short layout
constexpr uint32_t kMenuChild = 0x80044090;
constexpr uint32_t kFrames = 0x90, kCursor = 0x92;  // host u16s
constexpr uint32_t kKernelHalves[4] = {0x80089342, 0x80089344, 0x80089346, 0x80089348};
constexpr uint32_t kSceneFlag = gs::at(0xF6);
constexpr uint16_t kKeep = 0xFFFF;  // an area entry that leaves the area number as it is

// One printed line: slot, x, y, format and its arguments (count of them).
struct Line {
    uint32_t slot, x, y, format, args, arg0, arg1;
};
constexpr uint32_t kNone = 0;
// A confirm's request: type, area (0: the current area number), fifth word.
struct Request {
    uint32_t type, area, fifth;
};
// line is printed once by area_menu_draw, while highlight, area and clears_flag are applied by
// area_menu_run on each frame the cursor is here; request is used when a confirm button is
// pressed.
struct Position {
    Line line, highlight;  // highlight.format 0: nothing printed
    uint16_t area;         // set each frame (kKeep: left as it is)
    Request request;
    bool clears_flag;
};
constexpr Line short_line(uint32_t slot, uint32_t y, uint32_t format) { return {slot, 128, y, format, 2, 3, 2}; }
// The y follows the rows given to short_line, 12 apart from 96: p 3 gives 96 + 36 = 132, the y of
// the fourth line. Change both together.
constexpr Line short_mark(uint32_t p) { return {1, 100, 96 + 12 * p, 0x801CE8A8, 1, 1, 0}; }
constexpr Line long_line(uint32_t slot, uint32_t y, uint32_t format) { return {slot, 116, y, format, 1, 2, 0}; }
constexpr Line long_mark(uint32_t y, uint32_t format) { return {1, 106, y, format, 2, 5, 2}; }

constexpr Line kShortHeader{0, 140, 80, 0x801CE700, 0, 0, 0};
constexpr std::array<Position, 7> kShort = {{
    {short_line(2, 96, 0x801CE70C), short_mark(0), 0, {7, kNone, 2}, false},
    {short_line(4, 108, 0x801CE728), short_mark(1), 260, {7, kNone, 0}, false},
    {short_line(6, 120, 0x801CE744), short_mark(2), 140, {7, kNone, 0}, false},
    {short_line(8, 132, 0x801CE760), short_mark(3), 110, {7, kNone, 0}, false},
    {short_line(10, 144, 0x801CE77C), short_mark(4), 130, {7, kNone, 0}, false},
    {short_line(12, 156, 0x801CE798), short_mark(5), 120, {7, kNone, 0}, false},
    {short_line(13, 168, 0x801CE7B4), short_mark(6), 194, {20, 190, 0}, false},
}};
constexpr Line kLongHeader{0, 2000, 25, 0x801CE7D4, 1, 2, 0};
// Slots 0 and 1 belong to the header and the highlight, so row p prints in slot 2 + p. Row 15
// alone asks with type 20 and area 190, and row 0 alone has fifth word 2; the other rows send 15,
// no area and 0.
constexpr Position long_row(uint32_t p, uint32_t y, uint32_t line, uint32_t mark, uint16_t area) {
    return {long_line(2 + p, y, line), long_mark(y, mark), area, {p == 15 ? 20u : 15u, p == 15 ? 190u : kNone, p == 0 ? 2u : 0u},
            true};
}
constexpr std::array<Position, 17> kLong = {{
    long_row(0, 44, 0x801CE7E4, 0x801CE8B0, 260),   long_row(1, 62, 0x801CE7F4, 0x801CE8B8, 0),
    long_row(2, 70, 0x801CE800, 0x801CE8C0, 10),    long_row(3, 78, 0x801CE80C, 0x801CE8C8, 20),
    long_row(4, 86, 0x801CE818, 0x801CE8D0, 30),    long_row(5, 94, 0x801CE824, 0x801CE8D8, 40),
    long_row(6, 102, 0x801CE830, 0x801CE8E0, 50),   long_row(7, 110, 0x801CE83C, 0x801CE8E8, 60),
    long_row(8, 118, 0x801CE848, 0x801CE8F0, 75),   long_row(9, 126, 0x801CE854, 0x801CE8F8, 80),
    long_row(10, 134, 0x801CE860, 0x801CE900, 90),  long_row(11, 142, 0x801CE86C, 0x801CE908, 100),
    long_row(12, 158, 0x801CE878, 0x801CE910, 140), long_row(13, 166, 0x801CE884, 0x801CE918, 150),
    long_row(14, 174, 0x801CE890, 0x801CE920, 154), long_row(15, 190, 0x801CE89C, 0x801CE928, 190),
    {{}, {}, kKeep, {15, kNone, 0}, false},  // position 16: no line, no highlight
}};

struct Layout {
    const Line& header;
    std::span<const Position> positions;
};
// Any byte but 1 selects the long list. Draw and run each read it anew, so a change between them
// would leave the printed lines and the cursor's positions from different lists.
Layout layout(uint8_t* rdram) {
    if (load_u8(rdram, area_menu_layout) == 1) return {kShortHeader, kShort};
    return {kLongHeader, kLong};
}

// A format of 0 prints nothing, which is how position 16 gets by without text. With args 1 the
// last argument is left out of the call, not sent as 0.
void print(uint8_t* rdram, vuderu_context* ctx, const Line& l) {
    if (l.format == 0) return;
    if (l.args == 0) return print_line(rdram, ctx, l.slot, l.x, l.y, l.format);
    if (l.args == 1) return call_args(rdram, ctx, gv::text_print, {l.slot, l.x, l.y, l.format, l.arg0}), void();
    call_args(rdram, ctx, gv::text_print, {l.slot, l.x, l.y, l.format, l.arg0, l.arg1});
}

uint32_t host(uint8_t* rdram) { return load_u32(rdram, area_menu_host); }

}  // namespace

void area_menu_host_set(uint8_t* rdram, vuderu_context* ctx) { store_u32(rdram, area_menu_host, arg0(ctx)); }

void area_menu_open(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = host(rdram);
    if (present_or_skip(h, "area_menu_open", vram::area_menu_open, "host object", kernel::obj::size))
        install(rdram, ctx, h, vram::area_menu_start);
}

void area_menu_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    call(rdram, ctx, gv::object_create_child, h, kMenuChild);
    store_u32(rdram, area_menu_counters, h + kFrames);
    store_u16(rdram, h + kFrames, 0);
    call(rdram, ctx, gv::pad_set_repeat, 0x0C000C0C, 10, 2, 0);
    install(rdram, ctx, h, vram::area_menu_wait);
}

void area_menu_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    // The next step is installed on the first call, so this one passes a single time and the
    // counter goes from 0 to 1.
    install(rdram, ctx, h, vram::area_menu_clear);
    store_u16(rdram, h + kFrames, static_cast<uint16_t>(load_u16(rdram, h + kFrames) + 1));
}

void area_menu_clear(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    call(rdram, ctx, gv::close_slot_object, 0x80);
    for (uint32_t a : kKernelHalves) store_u16(rdram, a, 0);
    call(rdram, ctx, vram::title_objects_destroy);
    install(rdram, ctx, h, vram::area_menu_draw);
}

void area_menu_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    store_u32(rdram, area_menu_counters, h + kFrames);
    const Layout l = layout(rdram);
    print(rdram, ctx, l.header);
    for (const Position& p : l.positions) print(rdram, ctx, p.line);
    // Run relies on these two words: it starts at position 0, with the count that wait had raised
    // put back to 0.
    store_u16(rdram, h + kFrames, 0);
    store_u16(rdram, h + kCursor, 0);
    call(rdram, ctx, gv::pad_set_repeat, 0x0C000C0C, 10, 2, 0);
    install(rdram, ctx, h, vram::area_menu_run);
}

// Cursor, highlight, confirm, then the area number of the cursor's position.
void area_menu_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx);
    const Layout l = layout(rdram);
    const uint16_t last = static_cast<uint16_t>(l.positions.size() - 1);
    const uint16_t buttons = load_u16(rdram, title::kPadPressed), stick = load_u16(rdram, title::kPadStick);
    uint16_t cursor = load_u16(rdram, h + kCursor);
    if ((buttons & 0x0808) || (stick & 0x0800)) {
        cursor = cursor == 0 ? last : static_cast<uint16_t>(cursor - 1);
        store_u16(rdram, h + kFrames, 0);
    }
    // Tested after the first move and on its result, so both directions in one frame cancel out:
    // cursor 0 goes to last, then back to 0.
    if ((buttons & 0x0404) || (stick & 0x0400)) {
        cursor = cursor == last ? 0 : static_cast<uint16_t>(cursor + 1);
        store_u16(rdram, h + kFrames, 0);
    }
    store_u16(rdram, h + kCursor, cursor);
    if (cursor <= last) {  // a cursor word off the list: nothing of a position applies
        const Position& p = l.positions[cursor];
        print(rdram, ctx, p.highlight);
        // The request goes out before this frame's area number is stored below. A position without
        // an area of its own therefore sends the number already in the game state, not the one
        // about to be written.
        if (buttons & 0xF000) {
            const uint32_t area = p.request.area != kNone ? p.request.area : load_u16(rdram, gs::at(gs::area_number));
            call_args(rdram, ctx, gv::func_8012FE50_1028620, {p.request.type, area, 0, 0, p.request.fifth});
        }
        if (p.area != kKeep) store_u16(rdram, gs::at(gs::area_number), p.area);
        if (p.clears_flag) store_u8(rdram, kSceneFlag, 0);
    }
    // A move zeroed the counter above, so it ends that frame at 1; without a move it counts on and
    // wraps from 65535 to 0.
    store_u16(rdram, h + kFrames, static_cast<uint16_t>(load_u16(rdram, h + kFrames) + 1));
}

}  // namespace game::screen_module
