// The field pause menu: four entries as a cross over a dimmed screen, steered
// by the player side's pad; and the common closing of menus and panels (a
// five-frame countdown, two release routines from the release table, then the
// next state) with the two final states.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/panel_records.h"
#include "game/shared/shared_callees.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace panel;

// One word per release index, each the address of a routine; a zero word means nothing to run for
// that index.
constexpr uint32_t kReleaseTable = 0x80181AA0;
// Both are offsets into the menu object: a halfword of calls left before closing, and a byte that
// must be nonzero before an entry can be confirmed.
constexpr uint32_t kCloseCountdown = 0x3C, kSelectionShown = 0x94;
constexpr uint32_t kMenuFile = 275;
constexpr uint32_t kMenuKind = 526;

// The result is used as the number of the object's parts, so it is also the index the next new
// part would take.
uint32_t menu_gather(uint8_t* rdram, vuderu_context* ctx, uint32_t self) {
    return call(rdram, ctx, vram::object_gather_parts, self);
}
// A kind part of the menu's images; v0 of create_kind_part.
uint32_t menu_part(uint8_t* rdram, vuderu_context* ctx, uint32_t self, uint32_t counter, uint32_t flags, uint32_t x,
                   uint32_t y, uint32_t w, uint32_t h, uint32_t entry) {
    return call_args(rdram, ctx, vram::create_kind_part, {self, counter, flags, x, y, w, h, 0, 0, 255, kMenuKind, entry});
}
// Clears bit 0x10 alone and leaves the rest of the halfword as it was; both final states go
// through here.
void clear_panel_bit(uint8_t* rdram) {
    const uint32_t bits = gs::at(gs::player_state_bits);
    store_u16(rdram, bits, static_cast<uint16_t>(load_u16(rdram, bits) & ~0x10u));
}
}  // namespace

// While the file request answers 0 nothing else is touched and the state stays the same, so the
// set-up below runs once, when the request succeeds.
void pause_menu_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    if (call(rdram, ctx, vram::request_resource_file, self, kMenuFile, 0) == 0) return;
    store_u8(rdram, gs::at(gs::panel_activity), 3);
    if (call(rdram, ctx, vram::scene_is_17) == 0) call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, vram::sound_play_twin, 3);
    for (uint32_t slot : {0x200u, 0x10u, 0x800u}) call(rdram, ctx, vram::open_slot_object, slot);
    {
        // The part routine takes its counter by address, so the zero byte has to live in emulated
        // stack memory; the inner block gives that space back before the later calls.
        StackFrame frame(ctx, 8);
        store_u8(rdram, frame.addr(), 0);
        call_args(rdram, ctx, vram::create_part_from_args2, {self, frame.addr(), 0, 0, 320, 240, 2, 0, 0, 0, 102});
    }
    const uint32_t n = menu_gather(rdram, ctx, self);
    // The layer just made is the last part gathered: with n = 1 the word at offset 0 is read, with
    // n = 3 the one at offset 8.
    const uint32_t dim = load_u32(rdram, kernel::kGatheredParts + 4 * ((n - 1) & 0xFF));
    if (present_or_skip(dim, "pause_menu_start", vram::pause_menu_start, "the dim layer part", 0x34))
        store_u16(rdram, dim + 0x28, 0x800);
    store_u8(rdram, self + item::context_mask, 1);
    store_u32(rdram, self + item::pad, gs::at(gs::player_pad));
    store_u8(rdram, self + item::page_count, 3);
    store_u8(rdram, self + item::menu_selection, 1);
    store_u32(rdram, self + item::acting_side, item::kPlayerSide);
    call(rdram, ctx, vram::object_set_state, self, vram::pause_menu_setup);
}

// Builds the cross on top of the dim layer, then hands over to pause_menu_input. a1 is read as a
// table of part addresses, indexed by part number.
void pause_menu_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, vram::pad_set_repeat, 0x0F000F0F, 10, 2, 0);
    store_u8(rdram, self + item::page, 0);
    StackFrame frame(ctx, 8);
    const uint32_t counter = frame.addr();
    store_u8(rdram, counter, static_cast<uint8_t>(menu_gather(rdram, ctx, self)));
    struct Entry {
        uint32_t x, y, entry;
    };
    // Array order is the selection number: 0 left, 1 top, 2 right, 3 bottom. Each label sits 12 to
    // the right of its frame on the same y, so a frame moved alone loses its label.
    const Entry frames[4] = {{26, 112, 4}, {96, 92, 4}, {166, 112, 4}, {96, 132, 4}};
    const Entry labels[4] = {{38, 112, 2}, {108, 92, 0}, {178, 112, 1}, {108, 132, 3}};
    // The part count taken before the loop is the index of the group's first part, so the table
    // word is read only after the parts exist. If one part is there already and each call adds
    // one, the frames start at index 1 and the labels at 5.
    const auto chain = [&](const Entry (&e)[4], uint32_t flags, uint32_t w, uint32_t word) {
        const uint32_t first = menu_gather(rdram, ctx, self) & 0xFF;
        for (const Entry& x : e) menu_part(rdram, ctx, self, counter, flags, x.x, x.y, w, 16, x.entry);
        store_u32(rdram, word, load_u32(rdram, table + 4 * first));
    };
    chain(frames, 102, 128, item::kMenuChainA);
    chain(labels, 38, 104, item::kMenuChainB);
    menu_part(rdram, ctx, self, counter, 4, 149, 161, 16, 16, 5);
    call(rdram, ctx, vram::text_print, 2, 2000, 160, 0x8018FAD8);
    call(rdram, ctx, vram::text_print, 0, 2000, 208, 0x8018FAE8);
    call_args(rdram, ctx, vram::text_print, {1, 2000, 208, 0x8018FB00, 1});
    // Set before the first input pass so that the preset entry can be confirmed without moving the
    // stick first.
    store_u8(rdram, self + kSelectionShown, 1);
    call(rdram, ctx, vram::highlight_menu_entry, self);
    call(rdram, ctx, vram::object_set_state, self, vram::pause_menu_input);
}

void pause_menu_input(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    const uint32_t pad = load_u32(rdram, self + item::pad);
    const uint16_t stick = load_u16(rdram, pad + 0xC);
    const uint8_t before = load_u8(rdram, self + item::menu_selection);
    // Each direction names its arm of the cross outright, so one push goes from any entry to any
    // other; there is no stepping through neighbours.
    const struct {
        uint16_t bit;
        uint8_t entry;
    } moves[] = {{0x800, 1}, {0x400, 3}, {0x200, 0}, {0x100, 2}};
    // The first matching bit wins: up and left together (0xA00) select entry 1, not 0.
    for (const auto& m : moves)
        if (stick & m.bit) {
            store_u8(rdram, self + item::menu_selection, m.entry);
            store_u8(rdram, self + kSelectionShown, 1);
            break;
        }
    const uint8_t selection = load_u8(rdram, self + item::menu_selection);
    if (load_u8(rdram, self + kSelectionShown) != 0) {
        // Compared with the entry held before this pass, so pushing toward the arm already
        // selected makes no sound.
        if (selection != before) call(rdram, ctx, vram::sound_play_twin, 768);
        call(rdram, ctx, vram::highlight_menu_entry, self);
    }
    const uint16_t pressed = load_u16(rdram, pad + 4);
    // Confirm is tested first, so it wins when pressed together with a cancel button.
    if ((pressed & 0x8000) && load_u8(rdram, self + kSelectionShown) != 0) {
        call(rdram, ctx, vram::clear_text_slots_from, 2);
        call(rdram, ctx, vram::sound_play_twin, 260);
        call(rdram, ctx, vram::destroy_part_chain, load_u32(rdram, item::kMenuChainA));
        // Code file 56's list menu, status screen and options screen beside the item panel.
        const uint32_t next[4] = {scene_module::vram::list_menu_enter, vram::item_panel_setup,
                                  scene_module::vram::status_screen_setup, scene_module::vram::options_screen_setup};
        // The bound keeps the byte from indexing past the four states.
        if (selection < 4) call(rdram, ctx, vram::object_set_state, self, next[selection]);
    } else if (pressed & (0x4000 | 0x1000)) {
        call(rdram, ctx, vram::clear_texts_and_parts, self);
        call(rdram, ctx, vram::panel_close, self, vram::panel_finish, 1, 0);
    }
}

// a0 object, a1 next state, a2/a3 release indexes: the countdown of five frames.
void panel_close(uint8_t* rdram, vuderu_context* ctx) {
    // The next state and the release indexes go to fixed addresses, not into the object, so a
    // second close begun during the countdown would replace those of the first. Only the countdown
    // is per object.
    const uint32_t self = arg0(ctx);
    store_u32(rdram, item::kCloseNext, arg1(ctx));
    store_u8(rdram, item::kReleaseFirst, static_cast<uint8_t>(arg2(ctx)));
    store_u8(rdram, item::kReleaseSecond, static_cast<uint8_t>(arg3(ctx)));
    store_u16(rdram, self + kCloseCountdown, 5);
    call(rdram, ctx, vram::object_set_state, self, vram::panel_close_countdown);
}

// The release routines are the table's words in RDRAM, reached by address.
void panel_close_countdown(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    // From 5 the calls store 4, 3, 2 and 1, and the fifth reaches 0 and goes on to the release.
    // The stored count must start at 1 or more, as 0 would wrap to 65535.
    const uint16_t count = static_cast<uint16_t>(load_u16(rdram, self + kCloseCountdown) - 1);
    if (count != 0) return store_u16(rdram, self + kCloseCountdown, count);
    store_u16(rdram, self + kCloseCountdown, 0);
    // The first index runs before the second, and equal indexes run the same routine twice. Index
    // 1 reads the word at 0x80181AA4.
    for (uint32_t index_byte : {item::kReleaseFirst, item::kReleaseSecond}) {
        const uint32_t routine = load_u32(rdram, kReleaseTable + 4 * load_u8(rdram, index_byte));
        if (routine != 0) call(rdram, ctx, routine, self);
    }
    call(rdram, ctx, vram::object_set_state, self, load_u32(rdram, item::kCloseNext));
}

// Undoes what pause_menu_start and pause_menu_setup put in place: panel activity, pad repeat and,
// outside scene 17, the field display flag. The object is destroyed last because the state has no
// further use for it.
void panel_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    call(rdram, ctx, vram::clear_text_slots_before, 28);
    clear_panel_bit(rdram);
    store_u8(rdram, gs::at(gs::panel_activity), 0);
    // With the encounter flag set, the pad repeat is left as it is.
    if (call(rdram, ctx, vram::get_encounter_flag) == 0) call(rdram, ctx, vram::pad_reset_repeat, 0);
    store_u16(rdram, gs::at(gs::lighting_mode), 0);
    call(rdram, ctx, vram::freeze_clear);
    call(rdram, ctx, vram::sound_play_twin, 4);
    if (call(rdram, ctx, vram::scene_is_17) == 0) call(rdram, ctx, field::vram::field_display_flag_set);
    call(rdram, ctx, vram::object_destroy, self);
}

// Waits in this state until panel activity is 0, then ends without a sound and without touching
// the pad repeat or the field display flag.
void panel_finish_quiet(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    if (load_u8(rdram, gs::at(gs::panel_activity)) != 0) return;
    if (call(rdram, ctx, vram::get_encounter_flag) == 1) call(rdram, ctx, shared_callee::encounter_panel_done);
    clear_panel_bit(rdram);
    store_u16(rdram, gs::at(gs::lighting_mode), 0);
    call(rdram, ctx, vram::freeze_clear);
    call(rdram, ctx, vram::object_destroy, self);
}

}  // namespace game
