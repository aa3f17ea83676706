// The save copy screen: a saved game copied from a slot of one Controller Pak
// to a slot of the same or the other pak. The paks come from the first
// message's answer or from a two-row pak list in each panel; then the source
// and destination slots are picked in panels A and B and the copy confirmed.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/pak_menu.h"
#include "game/shared/save_note.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game {

namespace {
using namespace pak_menu;

// Both hold a message's answer as a halfword. They are read only in states that two_panels_busy
// has let through, so the question has ended by then.
constexpr uint32_t kFirstAnswer = gs::at(gs::pak_delete_flag), kConfirmAnswer = gs::at(gs::pak_copy_answer);
// A press is any one of the three bits set in 0xB000, and only pad 0 is read for it.
constexpr uint32_t kPad0Pressed = 0x80089478, kPad1Present = 0x80089474 + 32, kChoose = 0xB000;
constexpr uint32_t kPakDirectories = 0x801812E8;
constexpr uint32_t kAskTwo = 0x80180BA8, kAskOne = 0x80180B54, kOpenMessage = 0x80180B38, kNothing = 0x80181214,
                   kChooseSource = 0x80180DD8, kChooseDestination = 0x80180E80, kChooseSlots = 0x80180F28,
                   kSourceSlot = 0x80180F94, kConfirm = 0x80181010, kCopied = 0x801810D4, kFailed = 0x8018110C,
                   kNotCopied = 0x80181150;
constexpr uint32_t kBox = 9, kHiddenKey = 0x8018EEE4;
// Indexed by source pak, then destination pak, both from 0: a copy from pak 0 to pak 1 uses
// 0x8018EE08.
constexpr uint32_t kPakLines[2][2] = {{0x8018EDCC, 0x8018EE08}, {0x8018EE44, 0x8018EE80}};

uint32_t state(uint8_t* rdram) { return load_u8(rdram, kState); }
void go(uint8_t* rdram, uint32_t s) { store_u8(rdram, kState, static_cast<uint8_t>(s)); }
bool pressed(uint8_t* rdram) { return (load_u16(rdram, kPad0Pressed) & kChoose) != 0; }
// Each state says at most one message, and two_panels_busy then holds the next state back until it
// is idle.
void say(uint8_t* rdram, vuderu_context* ctx, uint32_t message) { call(rdram, ctx, vram::message_start_if_idle, message); }
// The same box number is passed each time: x is 166 while panel A is being steered and 32 while
// panel B is.
void mark(uint8_t* rdram, vuderu_context* ctx, uint32_t key, uint32_t x) {
    call_args(rdram, ctx, vram::text_box_set, {kBox, key, x, 66, 122, 92, 0, 0, 0, 0, 128, 0, 0, 0, 0});
}
// Paks count from 0 here and in the stored choices, but from 1 in the pak calls and the printed
// line, hence the + 1 there.
uint32_t directory_of(uint8_t* rdram, uint32_t pak) { return load_u32(rdram, kPakDirectories + 4 * (pak & 1)); }
uint32_t source(uint8_t* rdram) { return load_u8(rdram, kController); }
uint32_t destination(uint8_t* rdram) { return load_u8(rdram, kCopyDestinationPak); }
void set_paks(uint8_t* rdram, uint32_t src, uint32_t dst) {
    store_u8(rdram, kController, static_cast<uint8_t>(src));
    store_u8(rdram, kCopyDestinationPak, static_cast<uint8_t>(dst));
}
// Row and window are cleared together because copy_and_show subtracts window from row, which would
// wrap if window were the larger.
void reset_panels(uint8_t* rdram) {
    for (const PanelBytes& p : kPanels) store_u8(rdram, p.row, 0), store_u8(rdram, p.window, 0);
}
// A panel's cursor and row highlight over `rows` rows of `directory`.
void steer(uint8_t* rdram, vuderu_context* ctx, uint32_t panel, uint32_t rows, uint32_t directory) {
    // The cursor runs first, so the highlight is drawn from the window position it leaves behind.
    call(rdram, ctx, panel == 0 ? vram::pak_list_cursor_a : vram::pak_list_cursor_b, 0u, rows, directory);
    call(rdram, ctx, vram::pak_row_highlight, panel, load_u8(rdram, kPanels[panel].window));
}

// Copies the chosen slot, then rereads the destination header so that panel B lists the new
// contents. A nonzero result from either call ends in the failure message without a redraw.
void copy_and_show(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t src = source(rdram), dst = destination(rdram);
    uint32_t r = call(rdram, ctx, vram::pak_slot_copy, src + 1, dst + 1, load_u8(rdram, kPanels[0].row),
                      load_u8(rdram, kPanels[1].row));
    if (r == 0) r = call(rdram, ctx, vram::pak_header_read, dst + 1, directory_of(rdram, dst));
    if (r != 0) return say(rdram, ctx, kFailed);
    // The first directory entry in view is the row less its position in the window. Row 5 at
    // window position 2 gives 3, so drawing starts 24 bytes in, at 8 bytes an entry.
    const uint32_t top = load_u8(rdram, kPanels[1].row) - load_u8(rdram, kPanels[1].window);
    call(rdram, ctx, vram::pak_list_rows_draw, 1u, 1u, directory_of(rdram, dst) + 8 * top);
    say(rdram, ctx, kCopied);
}
}  // namespace

// True while a message is up or a panel scrolls. Each call advances one scroll by one step, panel
// A before panel B, and the call that ends a scroll still returns true, so input resumes on a
// later call.
bool pak_menu::two_panels_busy(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, vram::message_is_idle) == 0) return true;
    for (uint32_t panel = 0; panel < 2; ++panel) {
        if (load_u8(rdram, kPanels[panel].scrolling) != 1) continue;
        call(rdram, ctx, vram::pak_row_highlight_clear, panel);
        if (call(rdram, ctx, vram::pak_scroll_step) == 1) store_u8(rdram, kPanels[panel].scrolling, 0);
        return true;
    }
    return false;
}

void pak_copy_menu_open(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, kPanels[0].scrolling, 0);
    // The halfword store clears the state byte and the byte after it.
    store_u16(rdram, kState, 0);
    store_u8(rdram, kPanels[1].scrolling, 0);
    // Directory C serves as the two-row pak list, so its two entries need their kinds before the
    // panels are drawn from it. A row number in this list is the pak number.
    store_u8(rdram, kDirectoryC + save_note::entry::kind, 3);
    store_u8(rdram, kDirectoryC + 8 + save_note::entry::kind, 4);
    call(rdram, ctx, vram::message_start, kOpenMessage);
    call(rdram, ctx, vram::pak_list_panel_draw, 0u, 255u, kDirectoryC);
    call(rdram, ctx, vram::pak_list_panel_draw, 1u, 255u, kDirectoryC);
    call(rdram, ctx, vram::pak_layout_copy);
    call(rdram, ctx, vram::pad_set_repeat, 0x0C000C0C, 10, 2, 0u);
}

// v0 0 while the screen runs, 1 once it is finished.
void pak_copy_menu_step(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t finished = 0;
    if (two_panels_busy(rdram, ctx)) return set_v0(ctx, 0);
    switch (state(rdram)) {
    case 0:
        reset_panels(rdram);
        say(rdram, ctx, load_u16(rdram, kPad1Present) == 1 ? kAskTwo : kAskOne);
        go(rdram, 1);
        break;
    case 1:
        call(rdram, ctx, vram::pak_header_read, 1u, kDirectoryA);
        call(rdram, ctx, vram::pak_header_read, 2u, kDirectoryB);
        // Answers 1 and 2 copy within a single pak and skip the pak lists; 3 goes through them.
        // Any other value above 3 stays in this state, and the headers are read again on the next
        // call.
        switch (load_u16(rdram, kFirstAnswer)) {
        case 0: say(rdram, ctx, kNothing), go(rdram, 9); break;
        case 1: set_paks(rdram, 0, 0), go(rdram, 4); break;
        case 2: set_paks(rdram, 1, 1), go(rdram, 4); break;
        case 3:
            call(rdram, ctx, vram::pak_list_panel_draw, 0u, 0u, kDirectoryC);
            call(rdram, ctx, vram::pak_list_panel_draw, 1u, 0u, kDirectoryC);
            say(rdram, ctx, kChooseSource);
            mark(rdram, ctx, 0x8018ED54, 166);
            go(rdram, 2);
            break;
        default: break;
        }
        break;
    case 2:
        if (pressed(rdram)) {
            store_u8(rdram, kController, load_u8(rdram, kPanels[0].row));
            say(rdram, ctx, kChooseDestination);
            mark(rdram, ctx, 0x8018ED7C, 32);
            go(rdram, 3);
        }
        steer(rdram, ctx, 0, 2, kDirectoryC);
        break;
    case 3:
        if (pressed(rdram)) {
            store_u8(rdram, kCopyDestinationPak, load_u8(rdram, kPanels[1].row));
            go(rdram, 4);
        }
        steer(rdram, ctx, 1, 2, kDirectoryC);
        break;
    case 4: {
        // After the pak lists the rows still hold the pak choices, so they return to 0 before
        // slots are picked.
        reset_panels(rdram);
        const uint32_t src = source(rdram), dst = destination(rdram);
        call(rdram, ctx, vram::pak_list_panel_draw, 0u, 0u, directory_of(rdram, src));
        call(rdram, ctx, vram::pak_list_panel_draw, 1u, 0u, directory_of(rdram, dst));
        say(rdram, ctx, kChooseSlots);
        mark(rdram, ctx, 0x8018EDA4, 166);
        call_args(rdram, ctx, vram::text_print, {11, 38, 48, kPakLines[src & 1][dst & 1], src + 1, dst + 1});
        go(rdram, 5);
        break;
    }
    case 5:
        if (pressed(rdram)) {
            say(rdram, ctx, kSourceSlot);
            mark(rdram, ctx, 0x8018EEBC, 32);
            go(rdram, 6);
        }
        steer(rdram, ctx, 0, 4, directory_of(rdram, source(rdram)));
        break;
    case 6:
        if (pressed(rdram)) {
            say(rdram, ctx, kConfirm);
            // Zero position and size replace the marker while the confirmation is asked.
            call_args(rdram, ctx, vram::text_box_set, {kBox, kHiddenKey, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            go(rdram, 7);
        }
        steer(rdram, ctx, 1, 4, directory_of(rdram, destination(rdram)));
        break;
    case 7:
        // Answer 0 means copy; anything else declines.
        if (load_u16(rdram, kConfirmAnswer) != 0) say(rdram, ctx, kNotCopied);
        else copy_and_show(rdram, ctx);
        go(rdram, 8);
        break;
    // Declining restarts from the first question. An accepted copy finishes the screen even when
    // it failed.
    case 8: go(rdram, load_u16(rdram, kConfirmAnswer) != 0 ? 0 : 9); break;
    // The state stays 9, so later calls that are not busy keep returning 1 until
    // pak_copy_menu_open resets it.
    case 9: finished = 1; break;
    default: break;
    }
    set_v0(ctx, finished);
}

}  // namespace game
