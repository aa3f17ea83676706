// The encounter's closing screens and menus: the move list menu's opening,
// the notice's close, the statistics, tally, stat and learned-move lists'
// states and the choice menu's set-up.
#include "game/encounter_module/module_forms.h"
#include "game/encounter_module/module_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kMoveListMenu = 0x80389780;
constexpr uint32_t kMenuOwner = 0x94, kNoticeResume = 0x94, kNoticeTarget = 0xA4;
constexpr uint32_t kStatValues = 0x90, kRisen = 0xA0, kRow = 0xA9;
constexpr uint32_t kPageRows = 5;

void clear_slots(uint8_t* rdram, vuderu_context* ctx, uint32_t first, uint32_t end) {
    for (uint32_t slot = first; slot < end; ++slot) call(rdram, ctx, gv::text_print, slot, 0, 100, kBlankText);
}

// The wait every result screen starts with: the delay counted down; true when
// the stored value is negative or A or Z is newly pressed on pad 0.
bool wait_over(uint8_t* rdram, uint32_t o) {
    const int32_t v = load_s16(rdram, o + display::count) - 1;
    store_u16(rdram, o + display::count, static_cast<uint16_t>(v));
    return v < 0 || (load_u16(rdram, kPad0Pressed) & kButtonsAZ) != 0;
}

// The delay counted down; once the stored value is negative, `state` (no button skips it).
void delay_then(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    const int32_t v = load_s16(rdram, o + display::count) - 1;
    store_u16(rdram, o + display::count, static_cast<uint16_t>(v));
    if (v < 0) call(rdram, ctx, gv::object_set_state, o, state);
}
}  // namespace

// a0 the object to resume: the move list menu under the player's combatant.
void move_list_menu_open(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx);
    const uint32_t menu = call(rdram, ctx, gv::object_create_child, load_u32(rdram, kPlayerCombatant), kMoveListMenu);
    if (menu != 0) store_u32(rdram, menu + kMenuOwner, owner);
}

// a0 menu: up and down move the list cursor within the list, left and right
// toggle the prompt, each with its sound; the prompt printed; A closes the menu.
// The prompt's place and its option arguments are the confirmation's.
void move_list_menu_select_state(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t kCursor = 0x90, kChoice = 0x91, kLastEntry = kPlayerSide + 0x375;
    constexpr uint32_t kPressed = 0x801BBC90, kDirections = 0x801BBC98, kPrompt = 0x8038BD28, kTick = 0x300;
    constexpr uint16_t kUp = 0x800, kDown = 0x400, kLeft = 0x200, kRight = 0x100, kA = 0x8000;
    const uint32_t m = arg0(ctx);
    const uint16_t dirs = load_u16(rdram, kDirections);
    const uint32_t cursor = load_u8(rdram, m + kCursor);
    if ((dirs & kUp) != 0 && cursor > 0) {
        store_u8(rdram, m + kCursor, static_cast<uint8_t>(cursor - 1));
        call(rdram, ctx, gv::sound_play, kTick);
    } else if ((dirs & kDown) != 0 && cursor < load_u8(rdram, kLastEntry)) {
        store_u8(rdram, m + kCursor, static_cast<uint8_t>(cursor + 1));
        call(rdram, ctx, gv::sound_play, kTick);
    }
    if ((dirs & (kLeft | kRight)) != 0) {
        call(rdram, ctx, gv::sound_play, kTick);
        store_u8(rdram, m + kChoice, static_cast<uint8_t>(load_u8(rdram, m + kChoice) ^ 1));
    }
    const bool first = load_u8(rdram, m + kChoice) == 0;
    call_args(rdram, ctx, gv::text_print, {2, 192, 181, kPrompt, first ? 1u : 0u, first ? 0u : 3u, first ? 0u : 1u, first ? 3u : 0u});
    if ((load_u16(rdram, kPressed) & kA) != 0) call(rdram, ctx, gv::object_set_state, m, vram::move_list_menu_close_state);
}

// a0 notice: text slots 16-19 cleared, the encounter host back in its wait or
// fight state, the freeze cleared and the notice destroyed.
void notice_close(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx);
    clear_slots(rdram, ctx, 16, 20);
    const uint32_t next = load_u8(rdram, n + kNoticeResume) != 0 ? callee::encounter_exchange_wait_state : callee::encounter_fight_state;
    const uint32_t target = load_u32(rdram, n + kNoticeTarget);
    if (present_or_skip(target, "notice_close", vram::notice_close, "the object to resume", 0x24))
        call(rdram, ctx, gv::object_set_state, target, next);
    call(rdram, ctx, gv::freeze_clear);
    call(rdram, ctx, gv::object_destroy, n);
}

void screen_close(uint8_t* rdram, vuderu_context* ctx, const ScreenClose& close) {
    const uint32_t o = arg0(ctx);
    if (!wait_over(rdram, o)) return;
    clear_slots(rdram, ctx, 0, close.text_slots);
    call(rdram, ctx, gv::object_create_child, load_u32(rdram, o + kernel::obj::parent), close.next_template);
    call(rdram, ctx, gv::object_destroy, o);
}

// a0 screen: on to the counts. The grade code file 11 computes, the
// background and the titles are not known: nothing is stored or drawn.
void stats_begin(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, gv::object_set_state, arg0(ctx), vram::stats_show_counts);
}

// a0 stat list: the six stat values before the growth, the growth's mask of
// risen stats, then the rows from the first.
void stat_list_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    for (uint32_t i = 0; i < 6; ++i)
        store_u16(rdram, o + kStatValues + 2 * i, static_cast<uint16_t>(call(rdram, ctx, vram::player_stat_value, i)));
    store_u8(rdram, o + kRisen, static_cast<uint8_t>(call(rdram, ctx, vram::player_stat_growth)));
    store_u8(rdram, o + kRow, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::stat_list_delay);
}

// a0 stat list: the first row once the delay has run out (A and Z do not skip it).
void stat_list_delay(uint8_t* rdram, vuderu_context* ctx) { delay_then(rdram, ctx, arg0(ctx), vram::stat_list_row_show); }

// a0 stat list: row +0xA9 with the stat's level and value; a risen stat
// brighter, with its old value and a marker.
void stat_list_row_show(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t kMarkerTemplate = 0x80389B64, kPlainFormat = 0x8038CB00, kRisenFormat = 0x8038CAE0;
    const uint32_t o = arg0(ctx), i = load_u8(rdram, o + kRow), y = 100 + 14 * i;
    const bool risen = (load_u8(rdram, o + kRisen) >> i & 1) != 0;
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    const uint32_t grey = risen ? 192 : 96;
    call_args(rdram, ctx, vram::create_frame_image_part, {o, 46, y, grey, grey, grey, i + 6, frame.addr(0)});
    const uint32_t level = call(rdram, ctx, vram::player_stat_level, i), value = call(rdram, ctx, vram::player_stat_value, i);
    if (!risen) {
        call_args(rdram, ctx, gv::text_print, {i, 117, y, kPlainFormat, 1, 0, level, 0, value});
    } else {
        call_args(rdram, ctx, gv::text_print,
                  {i, 117, y, kRisenFormat, 1, 2, level, 0, 0, load_u16(rdram, o + kStatValues + 2 * i), 1, 2, value});
        const uint32_t marker = call(rdram, ctx, gv::object_create_child, o, kMarkerTemplate);
        if (marker != 0) {
            store_u16(rdram, marker + display::count, 2);
            store_u8(rdram, marker + kRow, static_cast<uint8_t>(i + 3));
        }
    }
    store_u16(rdram, o + display::count, 10);
    call(rdram, ctx, gv::object_set_state, o, vram::stat_list_row_wait);
}

// a0 stat list: after the delay or A or Z the next row, the close after row 5.
void stat_list_row_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!wait_over(rdram, o)) return;
    const uint8_t next = static_cast<uint8_t>(load_u8(rdram, o + kRow) + 1);
    store_u8(rdram, o + kRow, next);
    if (next != 6) return static_cast<void>(call(rdram, ctx, gv::object_set_state, o, vram::stat_list_row_show));
    store_u16(rdram, o + display::count, 200);
    call(rdram, ctx, gv::object_set_state, o, vram::stat_list_close);
}

// a0 learned-move list: entry +0xA9's name on its row of the page; the
// page's last row waits 50 frames, the others 10.
void learned_move_row_show(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), k = load_u8(rdram, o + kRow), r = k % kPageRows;
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    call_args(rdram, ctx, vram::create_frame_image_part, {o, 40, 90 + 20 * r, 160, 160, 160, 23, frame.addr(0)});
    const uint32_t id = load_u8(rdram, kResultRecord + k);
    const uint32_t name = load_u32(rdram, load_u32(rdram, kMoveRows + kMoveRowSize * id));
    call_args(rdram, ctx, gv::text_print, {r, 92, 93 + 20 * r, 0x8038CB14, 4, name});
    store_u16(rdram, o + display::count, r == 4 ? 50 : 10);
    call(rdram, ctx, gv::object_set_state, o, vram::learned_move_row_wait);
}

// a0 value, a1 line, a2 value: one line of the stat list's layout (no game
// routine calls it).
void list_line_print(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t line = arg1(ctx) & 0xFF;
    call_args(rdram, ctx, gv::text_print, {line + 1, 117, 100 + 14 * line, 0x8038CA30, 1, arg2(ctx) & 0xFF, arg0(ctx) & 0xFF});
}

// a0 learned-move list: the first row once the delay has run out.
void learned_move_list_delay(uint8_t* rdram, vuderu_context* ctx) {
    delay_then(rdram, ctx, arg0(ctx), vram::learned_move_row_show);
}

// a0 learned-move list: after the delay or A or Z the next entry, a fresh page
// after every fifth (its text slots cleared), the end after the last.
void learned_move_row_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!wait_over(rdram, o)) return;
    const uint8_t next = static_cast<uint8_t>(load_u8(rdram, o + kRow) + 1);
    store_u8(rdram, o + kRow, next);
    if (next >= load_u8(rdram, kLearnedCount)) return void(call(rdram, ctx, gv::object_destroy, o));
    if (next % kPageRows == 0) clear_slots(rdram, ctx, 0, kPageRows);
    call(rdram, ctx, gv::object_set_state, o, vram::learned_move_row_show);
}

// a0 choice menu: on to its run. The file, the box, the lines and the
// cursor's texts it sets up are not known: none is loaded or drawn.
void choice_menu_begin(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, gv::object_set_state, arg0(ctx), vram::choice_menu_run);
}

namespace {
namespace choice {
constexpr uint32_t kCursor = 0xA4;  // the parent's halfword
constexpr uint32_t kPads[2] = {0x801BBC8C, 0x801BBCAC};  // the side pad records
constexpr uint32_t kPressed = 0x04, kDirections = 0x0C;
constexpr uint16_t kUp = 0x800, kDown = 0x400, kA = 0x8000;
constexpr uint32_t kUpFormat = 0x8038CB68, kDownFormat = 0x8038CB74, kConfirmFormat = 0x8038CB80, kClearFormats = 0x8038CB8C;
constexpr uint32_t kMove = 0x300, kConfirm = 0x104, kFile303 = 303;

bool either(uint8_t* rdram, uint32_t field, uint16_t bits) {
    return ((load_u16(rdram, kPads[0] + field) | load_u16(rdram, kPads[1] + field)) & bits) != 0;
}
void print_cursor(uint8_t* rdram, vuderu_context* ctx, int32_t line, uint32_t format, uint32_t last) {
    call_args(rdram, ctx, gv::text_print, {13, 106, static_cast<uint32_t>(128 + 12 * line), format, 1, 1, last});
}
}  // namespace choice
}  // namespace

// a0 menu: either side's pad moves the cursor (up, then down, wrapping over
// the three lines) in the parent's +0xA4 and confirms with A.
void choice_menu_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace choice;  // NOLINT
    const uint32_t m = arg0(ctx), cursor = load_u32(rdram, m + kernel::obj::parent) + kCursor;
    int32_t line = load_s16(rdram, cursor);
    if (either(rdram, kDirections, kUp)) {
        call(rdram, ctx, gv::sound_play, kMove);
        if (--line < 0) line = 2;
        store_u16(rdram, cursor, static_cast<uint16_t>(line));
        print_cursor(rdram, ctx, line, kUpFormat, 8);
    }
    if (either(rdram, kDirections, kDown)) {
        call(rdram, ctx, gv::sound_play, kMove);
        if (++line >= 3) line = 0;
        store_u16(rdram, cursor, static_cast<uint16_t>(line));
        print_cursor(rdram, ctx, line, kDownFormat, 8);
    }
    if (!either(rdram, kPressed, kA)) return;
    print_cursor(rdram, ctx, line, kConfirmFormat, 4);
    call(rdram, ctx, gv::sound_play, kConfirm);
    store_u16(rdram, m + display::count, 20);
    call(rdram, ctx, gv::object_set_state, m, vram::choice_menu_close);
}

// a0 menu: after the delay the choice marked (bit 0x80), slots 10-13
// cleared, file 303 released, the pads' repeat reset, the menu ended.
void choice_menu_close(uint8_t* rdram, vuderu_context* ctx) {
    using namespace choice;  // NOLINT
    const uint32_t m = arg0(ctx);
    const int32_t c = load_s16(rdram, m + display::count);
    store_u16(rdram, m + display::count, static_cast<uint16_t>(c - 1));
    if (c >= 0) return;
    const uint32_t cursor = load_u32(rdram, m + kernel::obj::parent) + kCursor;
    store_u16(rdram, cursor, static_cast<uint16_t>(load_u16(rdram, cursor) | 0x80));
    for (uint32_t k = 0; k < 4; ++k) call(rdram, ctx, gv::text_print, 10 + k, 0, 0, kClearFormats + 4 * k);
    call(rdram, ctx, gv::release_file_reference, kFile303);
    call(rdram, ctx, gv::pads_reset_repeat);
    call(rdram, ctx, gv::object_destroy, m);
}

}  // namespace game::encounter_module
