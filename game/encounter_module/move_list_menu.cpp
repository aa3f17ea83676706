// The move list menu: its boxes, title and numbered move lines, the
// two-choice prompt that leads to the selection or closes, and the close that
// clears the texts and hands back to the encounter host.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kCursor = 0x90, kChoice = 0x91, kOwner = 0x94, kListBoxPart = 0x98;
constexpr uint32_t kLastEntry = kPlayerSide + 0x375, kEntries = kPlayerSide + 0x378;
constexpr uint32_t kPressed = 0x801BBC90, kDirections = 0x801BBC98;
constexpr uint16_t kLeft = 0x200, kRight = 0x100, kA = 0x8000;
constexpr uint32_t kTitleFormat = 0x8038BC90, kLineFormat = 0x8038BCB4, kPromptFormat = 0x8038BCC0;
constexpr uint32_t kClear6 = 0x8038BCD4, kClear7 = 0x8038BCD8, kSelectTitle = 0x8038BCDC, kClearFormats = 0x8038BD78;
constexpr uint32_t kEncounterTurnState = 0x8021C934;
constexpr uint32_t kFirstLineSlot = 3, kLastSlot = 27;  // text_print keeps slots below 28
constexpr uint32_t kTick = 0x300;

struct Box {
    uint32_t x, y, width, height;
};
constexpr Box kTitleBox{60, 84, 206, 16}, kPromptBox{186, 180, 80, 16}, kSelectionBox{60, 120, 168, 40};

// A translucent box of the menu: draw flags 11, grey at half and a quarter alpha.
void box(uint8_t* rdram, vuderu_context* ctx, uint32_t menu, const Box& b) {
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    call_args(rdram, ctx, gv::create_part_from_args,
              {menu, frame.addr(0), b.x, b.y, b.width, b.height, 11, 32, 32, 32, 128, 2, 32, 32, 32, 64});
}
void pad_repeat(uint8_t* rdram, vuderu_context* ctx, uint32_t mask) { call(rdram, ctx, gv::pad_set_repeat, mask, 10, 3, 0); }
}  // namespace

// a0 menu: the title box and line, a numbered line per move of the player
// side's list (the lines past text slot 27 are not printed), the prompt and
// list boxes, left and right repeating.
void move_list_menu_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), count = load_u8(rdram, kLastEntry);
    box(rdram, ctx, m, kTitleBox);
    call_args(rdram, ctx, gv::text_print, {1, 66, 87, kTitleFormat, 4, 0, count + 1});
    for (uint32_t i = 0; i <= count && kFirstLineSlot + i <= kLastSlot; ++i) {
        const uint32_t id = load_u8(rdram, kEntries + i);
        const uint32_t name = load_u32(rdram, load_u32(rdram, kMoveRows + kMoveRowSize * id));
        call_args(rdram, ctx, gv::text_print, {kFirstLineSlot + i, 76, 104 + 12 * i, kLineFormat, 4, 0, i + 1, name});
    }
    box(rdram, ctx, m, kPromptBox);
    box(rdram, ctx, m, {70, 102, 192, (12 * count + 16) & 0xFFFF});
    call(rdram, ctx, gv::object_gather_parts, m);
    store_u8(rdram, m + kChoice, 0);
    pad_repeat(rdram, ctx, 0x03000000);
    call(rdram, ctx, gv::object_set_state, m, vram::move_list_menu_confirm_state);
}

// a0 menu, a1 gathered parts: left or right toggles the choice; A on the first
// goes to the selection in the list, on the second closes the menu.
void move_list_menu_confirm_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), parts = arg1(ctx);
    if ((load_u16(rdram, kDirections) & (kLeft | kRight)) != 0) {
        call(rdram, ctx, gv::sound_play, kTick);
        store_u8(rdram, m + kChoice, static_cast<uint8_t>(load_u8(rdram, m + kChoice) ^ 1));
    }
    const bool first = load_u8(rdram, m + kChoice) == 0;
    call_args(rdram, ctx, gv::text_print, {2, 192, 181, kPromptFormat, first ? 1u : 0u, first ? 0u : 3u, first ? 0u : 1u, first ? 3u : 0u});
    if ((load_u16(rdram, kPressed) & kA) == 0) return;
    if (!first) return static_cast<void>(call(rdram, ctx, gv::object_set_state, m, vram::move_list_menu_close_state));
    store_u8(rdram, m + kCursor, 0);
    const uint32_t list_box = load_u32(rdram, parts + 4 * (load_u8(rdram, m + kListBoxPart) + 2));
    if (present_or_skip(list_box, GAME_REPORT_NAME(move_list_menu_confirm_state), vram::move_list_menu_confirm_state, "the list box", 0x34))
        call(rdram, ctx, gv::part_destroy, list_box);
    call(rdram, ctx, gv::text_print, 6, 0, 0, kClear6);
    call(rdram, ctx, gv::text_print, 7, 0, 0, kClear7);
    call_args(rdram, ctx, gv::text_print, {1, 66, 87, kSelectTitle, 4, 0});
    box(rdram, ctx, m, kSelectionBox);
    pad_repeat(rdram, ctx, 0x0C000C00);
    call(rdram, ctx, gv::object_set_state, m, vram::move_list_menu_select_state);
}

// a0 menu: the pad's repeat back to its default, text slots 1-8 cleared (the
// game clears no more), the owner back in the encounter host's turn, the menu ended.
void move_list_menu_close_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx);
    call(rdram, ctx, gv::pad_reset_repeat, 0);
    for (uint32_t k = 1; k <= 8; ++k) call(rdram, ctx, gv::text_print, k, 0, 0, kClearFormats + 4 * (k - 1));
    call(rdram, ctx, gv::object_set_state, load_u32(rdram, m + kOwner), kEncounterTurnState);
    call(rdram, ctx, gv::object_destroy, m);
}

}  // namespace game::encounter_module
