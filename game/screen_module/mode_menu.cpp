// Title-menu row 2: the mode menu (a separate area, the staged mode through
// the second pak load screen, the pak manager) and its variant menu.
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/screen_callees.h"
#include "game/screen_module/screen_vars.h"
#include "game/screen_module/title_support.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;

// Moves the title object through a chain of states, in which a routine does its step and then
// installs the address of the next one on the object passed as first argument. The start routines
// print a menu and hand over to a run routine, which reads input and picks the way out. Both pak
// screens replace the title's logo and scene object with a child whose pointer stays in one shared
// word until the run state destroys it. `submenu_cursor` is shared too: the variant chosen there
// is read again after the load, so the states between must not reset it.
constexpr uint32_t kPakChildWord = 0x801CC8BC, kPakChild = 0x80044090;
constexpr uint32_t pak_manager_object = 0x801CC8C0, kPakManagerTemplate = 0x801CCA34;
// The 3 is the index of the last row, not a row count: four rows are printed and `mode_menu_run`
// handles 0 to 3.
constexpr ListScreen kModeMenu{3, 138, 0x801CEE10, vram::title_menu_return};
constexpr uint32_t kVariantMarker = 0x801CEE68, kVariantY = 148;

// The request's result is dropped, so callers go on to their idle state whether or not it was
// taken.
void leave_to(uint8_t* rdram, vuderu_context* ctx, uint32_t type, uint32_t area) {
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {type, area, 1, 1, 0});
}
// Zeroes the word even when the presence check fails, so no later state can find a stale pointer
// in it. `address` is the calling routine's own address, passed to that check.
void destroy_word(uint8_t* rdram, vuderu_context* ctx, uint32_t word, uint32_t address) {
    const uint32_t o = load_u32(rdram, word);
    if (present_or_skip(o, "mode menu", address, "object", kernel::obj::size)) call(rdram, ctx, gv::object_destroy, o);
    store_u32(rdram, word, 0);
}
// For words that may rightly be 0: the test comes first, so an object that was never made does not
// reach the presence check.
void destroy_if_set(uint8_t* rdram, vuderu_context* ctx, uint32_t word, uint32_t address) {
    if (load_u32(rdram, word) != 0) destroy_word(rdram, ctx, word, address);
}
// The title's logo and second scene object go; a pak screen's child comes.
void open_pak_screen(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t address) {
    destroy_word(rdram, ctx, title_logo_object, address);
    destroy_word(rdram, ctx, title_scene_objects + 4, address);
    // The child's pointer is kept because the run states need it to destroy the child when the
    // screen closes.
    store_u32(rdram, kPakChildWord, call(rdram, ctx, gv::object_create_child, o, kPakChild));
}
void clear_screen(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, gv::pak_screen_text_reset);
    call(rdram, ctx, gv::message_start, 0);
}

}  // namespace

void mode_menu_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u8(rdram, submenu_cursor, 0);
    print_line(rdram, ctx, 0, title::kCentred, 138, 0x801CEDA4);
    const uint32_t rows[] = {0x801CEDB8, 0x801CEDCC, 0x801CEDE0, 0x801CEDF4};
    for (uint32_t i = 0; i < 4; ++i) print_line(rdram, ctx, i + 1, title::kCentred, 138 + title::kMenuLine * i, rows[i]);
    print_blank_lines(rdram, ctx, 5, {0x801CEE08, 0x801CEE0C});
    call(rdram, ctx, gv::save_setup_new_game);
    install(rdram, ctx, o, vram::mode_menu_run);
}

void mode_menu_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!list_screen_input(rdram, ctx, o, kModeMenu)) return;
    switch (load_u8(rdram, submenu_cursor)) {
        case 0:
            call(rdram, ctx, gv::pad_reset_repeat, 0);
            call(rdram, ctx, gv::sound_play, 10);
            leave_to(rdram, ctx, 20, 190);
            return install(rdram, ctx, o, vram::mode_menu_idle);
        case 1: return install(rdram, ctx, o, vram::variant_menu_start);
        case 2:
            // The repeat reset is done here for the pak manager, as `pak_manager_open` has none;
            // `variant_pak_open` does its own.
            call(rdram, ctx, gv::pad_reset_repeat, 0);
            call(rdram, ctx, gv::sound_play, 8);
            return install(rdram, ctx, o, vram::pak_manager_open);
        case 3: return install(rdram, ctx, o, vram::title_menu_return);
        default: return;
    }
}

void variant_menu_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u8(rdram, submenu_cursor, 0);
    call_args(rdram, ctx, gv::text_print, {0, title::kCentred, 138, 0x801CEE24, 2});
    print_line(rdram, ctx, 1, title::kCentred, 148, 0x801CEE38);
    print_line(rdram, ctx, 2, title::kCentred, 148, 0x801CEE44);
    print_line(rdram, ctx, 3, title::kCentred, 158, 0x801CEE50);
    print_blank_lines(rdram, ctx, 4, {0x801CEE5C, 0x801CEE60, 0x801CEE64});
    install(rdram, ctx, o, vram::variant_menu_run);
}

// Two rows without wrap; the cursor remembers the variant for the pak run.
void variant_menu_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    uint8_t cursor = load_u8(rdram, submenu_cursor);
    // Up is tested before down on the same local cursor, so with both bits set the result is 1
    // from either row. At an end the cursor stays put.
    if ((call(rdram, ctx, vram::pad0_stick_pressed) & title::kStickUp) && cursor == 1) cursor = 0;
    if ((call(rdram, ctx, vram::pad0_stick_pressed) & title::kStickDown) && cursor == 0) cursor = 1;
    store_u8(rdram, submenu_cursor, cursor);
    print_line(rdram, ctx, 1, title::kCentred, kVariantY + title::kMenuLine * cursor, kVariantMarker);
    // 0x4000 is the controller's B button; it leads to the title menu, not back to the mode menu.
    if (call(rdram, ctx, vram::pad0_pressed) & 0x4000) install(rdram, ctx, o, vram::title_menu_return);
    if ((call(rdram, ctx, vram::pad0_pressed) & title::kConfirm) == 0) return;
    call(rdram, ctx, gv::sound_play, 8);
    call(rdram, ctx, callee::mode_variant_set, cursor);
    install(rdram, ctx, o, vram::variant_pak_open);
}

void variant_pak_open(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::pad_reset_repeat, 0);
    open_pak_screen(rdram, ctx, o, vram::variant_pak_open);
    install(rdram, ctx, o, vram::variant_pak_start);
}

// After a load: the mode record prepared from the save and the variant, and
// the first stage's area; leaving the screen goes back to the title area.
void variant_pak_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Only the low byte counts: 2 leaves the screen, 1 means an entry was loaded, and other values
    // wait for the next call.
    const uint32_t r = call(rdram, ctx, gv::pak_load_menu_step_b) & 0xFF;
    if (r == 2) {
        leave_to(rdram, ctx, 23, 115);
        return install(rdram, ctx, o, vram::variant_pak_idle);
    }
    if (r != 1) return;
    clear_screen(rdram, ctx);
    destroy_if_set(rdram, ctx, kPakChildWord, vram::variant_pak_run);
    // Both settings come from the entry's location byte: 2 gives value 0 and flag 0, 3 gives 1 and
    // 0, and 255 gives 1 and 1.
    call(rdram, ctx, callee::mode_value_select, (call(rdram, ctx, gv::pak_entry_location) & 0xFF) > 2 ? 1 : 0);
    call(rdram, ctx, callee::mode_flag_set, (call(rdram, ctx, gv::pak_entry_location) & 0xFF) == 255 ? 1 : 0);
    // Variant 0 alone shuffles the sequence. This precedes the choice of the next stage, and the
    // area is asked for last, once that stage is set.
    if (load_u8(rdram, submenu_cursor) == 0) call(rdram, ctx, callee::mode_sequence_shuffle);
    call(rdram, ctx, callee::mode_next_stage_set);
    call(rdram, ctx, gv::sound_play, 10);
    leave_to(rdram, ctx, 32, call(rdram, ctx, callee::mode_stage_area) & 0xFFFF);
    install(rdram, ctx, o, vram::variant_pak_idle);
}

void pak_manager_open(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    open_pak_screen(rdram, ctx, o, vram::pak_manager_open);
    install(rdram, ctx, o, vram::pak_manager_start);
}

void pak_manager_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::pak_copy_menu_open);
    store_u32(rdram, pak_manager_object, call(rdram, ctx, gv::object_create_child, o, kPakManagerTemplate));
    // These repeat settings last only while the manager is open; `pak_manager_run` resets them
    // before leaving.
    call(rdram, ctx, gv::pad_set_repeat, 0x0C000C0C, 10, 2, 0);
    install(rdram, ctx, o, vram::pak_manager_run);
}

void pak_manager_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // A zero low byte means the manager is still in use, so nothing is torn down yet.
    if ((call(rdram, ctx, gv::pak_copy_menu_step) & 0xFF) == 0) return;
    clear_screen(rdram, ctx);
    destroy_if_set(rdram, ctx, kPakChildWord, vram::pak_manager_run);
    // Two children were made, by the open and the start state, and each has its own word to clear.
    destroy_if_set(rdram, ctx, pak_manager_object, vram::pak_manager_run);
    call(rdram, ctx, gv::pad_reset_repeat, 0);
    leave_to(rdram, ctx, 23, 115);
    install(rdram, ctx, o, vram::pak_manager_idle);
}

}  // namespace game::screen_module
