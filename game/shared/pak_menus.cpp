// The load and save menus: one panel listing controller 1's four save slots,
// an opener called once and a step called once a frame until it answers. The
// menus ask the player through messages and, once a message has ended, read the
// answer it left in the game state; A, Z or Start chooses the slot under the
// cursor. Also the small queries on the selected entry other code uses.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/records/save_records.h"
#include "game/shared/save_note.h"
#include "game/shared/shared_callees.h"
#include "game/shared/shared_forms.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game {

namespace {
using namespace pak_menu;
namespace entry = save_note::entry;

constexpr uint32_t kEntryBytes = save_note::kEntryBytes, kRows = save_note::kSlots;
constexpr uint32_t kAnswer = gs::at(gs::pak_delete_flag);  // u16 the last message's answer
constexpr uint32_t kPad0Pressed = 0x80089478;              // pad record 0 +4
constexpr uint32_t kChoose = 0xB000;                       // A, Z, Start
constexpr uint32_t kRepeatMask = 0x0C000C0C, kRepeatDelay = 10, kRepeatInterval = 2;
constexpr uint32_t kEmptyPanel = 255;
constexpr uint32_t kSavedGame = 1, kClearedLocation = 0xFF;
constexpr uint32_t kRecord0Byte = save::kRecord0 + 0x48;  // u16, its low byte saved

// Messages.
constexpr uint32_t kPakMessage = 0x80180280;
constexpr uint32_t kLoadConfirm = 0x80180598, kLoadEmpty = 0x80180668, kLoaded = 0x801806E4, kLoadFailed = 0x8018071C;
constexpr uint32_t kSaveConfirm = 0x801808E8, kSaved = 0x801809CC, kSaveFailed = 0x80180A04;

uint32_t answer(uint8_t* rdram) { return load_u16(rdram, kAnswer); }
void go(uint8_t* rdram, uint32_t state) { store_u8(rdram, kState, static_cast<uint8_t>(state)); }
bool chosen(uint8_t* rdram) { return (load_u16(rdram, kPad0Pressed) & kChoose) != 0; }
uint32_t row(uint8_t* rdram) { return load_u8(rdram, kPanelARow); }

// Directory of the controller byte (A for 1, B for 2), 0 for any other.
uint32_t selected_directory(uint8_t* rdram) {
    switch (load_u8(rdram, kController)) {
    case 1: return kDirectoryA;
    case 2: return kDirectoryB;
    default: return 0;
    }
}

// Controller 1's header read into directory A and shown in the panel.
void read_and_show(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = call(rdram, ctx, vram::pak_header_read, 1u, kDirectoryA) & 0xFF;
    call(rdram, ctx, vram::pak_list_panel_draw, 0u, r, kDirectoryA);
}

// The start of every step: v0 stays 0 while a message shows or a scroll runs.
bool busy(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, vram::message_is_idle) == 0) return true;
    if (load_u8(rdram, kPanelAScroll) != 1) return false;
    call(rdram, ctx, vram::pak_row_boxes_reset);
    if (call(rdram, ctx, vram::pak_scroll_step) == 1) store_u8(rdram, kPanelAScroll, 0);
    return true;
}

// The list's cursor and the highlight of its row, every frame of the list state.
void move_cursor(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::pak_list_cursor_a, 0u, kRows, kDirectoryA);
    call(rdram, ctx, vram::pak_row_highlight, 0u, load_u8(rdram, kPanelAWindow));
}

void message_if_idle(uint8_t* rdram, vuderu_context* ctx, uint32_t message) {
    call(rdram, ctx, vram::message_start_if_idle, message);
}
}  // namespace

// Openers: the block and panel A emptied, controller 1, pad 0's auto-repeat on
// up and down, the opener's message and layout, and an empty panel.
void pak_menu_open(uint8_t* rdram, vuderu_context* ctx, PakMenuOpener how) {
    if (how.clears_cleared_byte) store_u8(rdram, gs::at(gs::game_cleared), 0);
    go(rdram, 0);
    store_u8(rdram, kPanelAScroll, 0);
    if (how.sets_controller) store_u8(rdram, kController, 1);
    store_u8(rdram, kPanelAWindow, 0);
    store_u8(rdram, kPanelARow, 0);
    call(rdram, ctx, vram::pak_menu_block_clear, kBlock);
    call(rdram, ctx, vram::pad_set_repeat, kRepeatMask, kRepeatDelay, kRepeatInterval, 0u);
    call(rdram, ctx, vram::message_start, how.message);
    call(rdram, ctx, how.layout);
    call(rdram, ctx, vram::pak_list_panel_draw, 0u, kEmptyPanel, kDirectoryA);
}

// The load menu's step: v0 0 while it runs, 1 once a slot is loaded, 2 when it
// is left without loading. The variant reads the pak on every frame of state 0
// and ends with 1 without loading on the answer 1.
void pak_load_menu_step_form(uint8_t* rdram, vuderu_context* ctx, bool variant) {
    uint32_t result = 0;
    if (busy(rdram, ctx)) return set_v0(ctx, 0);
    switch (load_u8(rdram, kState)) {
    case 0:
        if (variant) {
            read_and_show(rdram, ctx);
            const uint32_t a = answer(rdram);
            if (a == 0) go(rdram, 2);
            else if (a == 1) go(rdram, 5);
            else if (a == 2) go(rdram, 1);
        } else if (answer(rdram) == 0) {
            read_and_show(rdram, ctx);
            go(rdram, 2);
        } else if (answer(rdram) == 2) {
            go(rdram, 1);
        }
        break;
    case 1:
        call(rdram, ctx, vram::pad_reset_repeat, 0u);
        result = 2;
        break;
    case 2:
        if (chosen(rdram)) {
            if (call(rdram, ctx, vram::pak_entry_is_empty) != 0) {
                message_if_idle(rdram, ctx, kLoadEmpty);
            } else {
                message_if_idle(rdram, ctx, kLoadConfirm);
                go(rdram, 3);
            }
        }
        move_cursor(rdram, ctx);
        break;
    case 3:
        if (answer(rdram) == 0) go(rdram, 4);
        else if (answer(rdram) == 2) go(rdram, 1);
        break;
    case 4:
        if ((call(rdram, ctx, vram::pak_load_selected) & 0xFF) != 0) {
            message_if_idle(rdram, ctx, kLoadFailed);
            go(rdram, 1);
        } else {
            message_if_idle(rdram, ctx, kLoaded);
            go(rdram, 5);
        }
        break;
    case 5:
        call(rdram, ctx, vram::pad_reset_repeat, 0u);
        result = 1;
        break;
    default: break;
    }
    set_v0(ctx, result);
}

// The save menu's step: v0 0 while it runs, 1 once it has ended (saved or not).
void pak_save_menu_step(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t result = 0;
    if (busy(rdram, ctx)) return set_v0(ctx, 0);
    switch (load_u8(rdram, kState)) {
    case 0:
        if (answer(rdram) == 0) {
            read_and_show(rdram, ctx);
            go(rdram, 1);
        } else if (answer(rdram) == 2) {
            go(rdram, 3);
        }
        break;
    case 1:
        if (chosen(rdram)) {
            message_if_idle(rdram, ctx, kSaveConfirm);
            go(rdram, 2);
        }
        move_cursor(rdram, ctx);
        break;
    case 2:
        if (answer(rdram) == 0) {
            const uint32_t r = call(rdram, ctx, vram::pak_save_selected) & 0xFF;
            message_if_idle(rdram, ctx, r != 0 ? kSaveFailed : kSaved);
        }
        go(rdram, 3);
        break;
    case 3:
        call(rdram, ctx, vram::rumble_init, 0u);  // the accessory may have been exchanged
        call(rdram, ctx, vram::pad_reset_repeat, 0u);
        result = 1;
        break;
    default: break;
    }
    set_v0(ctx, result);
}

// a0 block: its first three bytes and the first seven bytes of each of the
// four entries after them (the level byte stays).
void pak_menu_block_clear(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t block = arg0(ctx);
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, block + i, 0);
    for (uint32_t i = 0; i < kRows; ++i) {
        const uint32_t e = block + 4 + kEntryBytes * i;
        for (uint32_t b = 0; b < 4; ++b) store_u8(rdram, e + b, 0);
        store_u16(rdram, e + entry::clock, 0);
        store_u8(rdram, e + entry::marker, 0);
    }
}

void pak_message_start(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::message_start, kPakMessage); }

void pak_message_done(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, vram::message_is_idle) != 0 ? 1 : 0);
}

// The location byte of the entry at a panel's cursor row when it holds a saved
// game, else 0.
void pak_entry_location_of(uint8_t* rdram, vuderu_context* ctx, uint32_t directory, uint32_t row_byte) {
    const uint32_t e = directory + kEntryBytes * load_u8(rdram, row_byte);
    set_v0(ctx, load_u8(rdram, e + entry::kind) == kSavedGame ? load_u8(rdram, e + entry::location) : 0);
}

// v0 0 when the selected entry holds a saved game, else 1 (also for a
// controller byte other than 1 or 2).
void pak_entry_is_empty(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t dir = selected_directory(rdram);
    set_v0(ctx, dir != 0 && load_u8(rdram, dir + kEntryBytes * row(rdram) + entry::kind) == kSavedGame ? 0 : 1);
}

// The selected slot loaded when its entry holds a saved game; else 1.
void pak_load_selected(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, vram::pak_entry_is_empty) != 0) return set_v0(ctx, 1);
    set_v0(ctx, call(rdram, ctx, vram::pak_slot_load, load_u8(rdram, kController), row(rdram)) & 0xFF);
}

// The game saved into the selected slot; once written, its entry filled from
// the game state, the header written and the panel redrawn. v0 the status of
// the last step done (0 for a controller byte other than 1 or 2).
void pak_save_selected(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t dir = selected_directory(rdram);
    if (dir == 0) return set_v0(ctx, 0);
    const uint32_t c = load_u8(rdram, kController), s = row(rdram);
    uint32_t r = call(rdram, ctx, vram::pak_slot_save, c, s) & 0xFF;
    if (r == 0) {
        const uint32_t e = dir + kEntryBytes * s;
        store_u8(rdram, e + entry::kind, kSavedGame);
        store_u8(rdram, e + entry::saved, 1);
        const uint32_t location = load_u8(rdram, gs::at(gs::game_cleared)) != 0
                                      ? kClearedLocation
                                      : call(rdram, ctx, vram::marked_object_digit_pair) & 0xFF;
        store_u8(rdram, e + entry::location, static_cast<uint8_t>(location));
        store_u8(rdram, e + entry::record_byte, static_cast<uint8_t>(load_u16(rdram, kRecord0Byte)));
        store_u16(rdram, e + entry::clock, load_u16(rdram, gs::at(gs::play_clock)));
        store_u8(rdram, e + entry::marker, static_cast<uint8_t>(load_u16(rdram, gs::at(gs::marker_actor_id))));
        store_u8(rdram, e + entry::level, load_u8(rdram, gs::at(gs::level)));
        r = call(rdram, ctx, vram::pak_header_write, c, dir) & 0xFF;
    }
    if (r == 0) {
        const uint32_t top = s - load_u8(rdram, kPanelAWindow);
        call(rdram, ctx, vram::pak_list_panel_draw, 0u, 0u, dir + kEntryBytes * top);
    }
    set_v0(ctx, r);
}

}  // namespace game
