// The command menu's last screens: the chosen action written into the side
// record (move row, category, move, action category), the frame counter that
// times them, the end of the selection, the menu's fade-out and the closing
// screens, and the one-time message object.
#include "game/encounter/command_menu.h"
#include "game/encounter/combatant_states.h"
#include "game/encounter/encounter_forms.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::encounter {

namespace {

// Command menu object fields of these screens.
constexpr uint32_t kFrames = 0xAC;
constexpr uint32_t kFollowUps = 0x8023E3AC;      // u8
constexpr uint32_t kMessageObject = 0x8023E544, kMessageTemplate = 0x8023E530, kMessageParent = 0x801BBC2C;
constexpr uint32_t kCommitAfter = 32;            // frames of the counter
constexpr uint32_t kMoveLists = 0xB0;            // side record: the side's move list block
constexpr uint32_t kMoveListEntries = 0x808;     // 8-byte entries of that block, word 0 a move row
constexpr uint8_t kListMoveCategory = 9, kSequenceAction = 10, kListChoiceCategory = 14;

uint32_t deciding(uint8_t* rdram, uint32_t menu_object) { return load_u32(rdram, menu_object + menu::kDeciding); }

// The side record chosen by the side code of the menu's combatant.
uint32_t coded_side(uint8_t* rdram, uint32_t menu_object) {
    const uint8_t code = menu_side_code(rdram, menu_object);
    return code == 0 || code == 2 ? kPlayerSide : kOpponentSide;
}

void mark_ready(uint8_t* rdram, uint32_t side_record) {
    store_u8(rdram, side_record + 0x31, static_cast<uint8_t>((load_u8(rdram, side_record + 0x31) & 0xF8) | 0x80));
}

bool counted_out(uint8_t* rdram, uint32_t menu_object) { return load_u16(rdram, menu_object + kFrames) >= kCommitAfter; }

void prepare_sequence(uint8_t* rdram, vuderu_context* ctx, uint32_t side_record, uint32_t number, uint32_t flag) {
    call(rdram, ctx, game::vram::move_sequence_start, side_record, number & 0xFF, flag);
}

}  // namespace

void command_frame_count(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx);
    store_u16(rdram, m + kFrames, static_cast<uint16_t>(load_u16(rdram, m + kFrames) + 1));
}

// The deciding side marked ready, the texts cleared, the menu's close.
void command_done_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx);
    mark_ready(rdram, deciding(rdram, m));
    call(rdram, ctx, game::vram::clear_text_slots_before, 10);
    install_state(rdram, ctx, m, vram::command_menu_close_state);
}

// After 32 frames: the move of entry 5 (page - 1) + cursor of the side's move list.
void list_move_commit_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx);
    if (!counted_out(rdram, m)) return;
    const uint32_t s = coded_side(rdram, m);
    const int32_t entry = 5 * (static_cast<int32_t>(load_u8(rdram, m + menu::kPage)) - 1) + load_s8(rdram, m + menu::kCursor);
    const uint32_t row = load_u32(rdram, load_u32(rdram, s + kMoveLists) + kMoveListEntries + 8 * static_cast<uint32_t>(entry));
    store_u32(rdram, s + side::move_data, row);
    store_u8(rdram, s + side::category, kListMoveCategory);
    store_u8(rdram, s + side::move, load_u8(rdram, row + 10));
    if (load_u8(rdram, kMenuMode) == 1) prepare_sequence(rdram, ctx, s, 0, 1);
    store_u8(rdram, kMenuMode, 2);
    store_u8(rdram, kFollowUps, static_cast<uint8_t>(load_u8(rdram, kFollowUps) + 1));
    call(rdram, ctx, vram::empty_routine_b, s);
    install_state(rdram, ctx, m, vram::command_done_state);
}

// After 32 frames: the cursor's sequence as the side's action.
void list_action_commit_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx);
    if (!counted_out(rdram, m)) return;
    const uint32_t s = coded_side(rdram, m);
    store_u8(rdram, s + side::marked, kSequenceAction);
    prepare_sequence(rdram, ctx, s, load_u8(rdram, m + menu::kCursor), 0);
    install_state(rdram, ctx, m, vram::command_done_state);
}

void command_category_finish_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), s = coded_side(rdram, m);
    const uint8_t action = load_u8(rdram, s + side::marked);
    if (action == 11 || action == 12) {
        const uint32_t d = deciding(rdram, m);
        const uint8_t category = load_u8(rdram, d + side::category);
        if (category == 11 || category == 12) {
            store_u8(rdram, 0x801BCC25, 1);
            mark_ready(rdram, d);
        }
        install_state(rdram, ctx, m, vram::command_menu_close_state);
        return;
    }
    if (action == kSequenceAction) {
        prepare_sequence(rdram, ctx, s, load_u8(rdram, s + side::move), 0);
    } else {
        store_u32(rdram, s + side::move_data, kMoveRows + kMoveRowSize * load_u8(rdram, s + side::move));
        call(rdram, ctx, vram::empty_routine_b, s);
    }
    install_state(rdram, ctx, m, vram::command_done_state);
}

// Arrows hidden, both parts of each entry on show 16 alpha fainter; once the
// first is below 17, the fight goes on.
void command_menu_fade_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), parts = arg1(ctx);
    for (uint32_t i : {1u, 0u}) {
        const uint32_t arrow = load_u32(rdram, parts + 4 * i);
        if (arrow != 0) store_u8(rdram, arrow + kernel::part::visible, 0);
    }
    const auto alpha_at = [&](uint32_t table, uint32_t i) -> uint32_t {
        const uint32_t part = load_u32(rdram, load_u32(rdram, table) + 4 * i);
        return part == 0 ? 0 : load_u32(rdram, part + kernel::part::compact) + 0x0B;
    };
    const uint32_t shown = load_u8(rdram, m + menu::kRowsOnShow);
    for (uint32_t i = 0; i < shown; ++i)
        for (uint32_t table : {menu::kShownStrips, menu::kShownLabels}) {
            const uint32_t a = alpha_at(table, i);
            if (a != 0) store_u8(rdram, a, static_cast<uint8_t>(load_u8(rdram, a) - 16));
        }
    const uint32_t first = alpha_at(menu::kShownStrips, 0);
    if (first == 0 || load_u8(rdram, first) < 17) install_state(rdram, ctx, m, vram::command_menu_close_fight_state);
}

// The fight goes on: phase 5, the deciding side's state field cleared, the
// menu's words cleared for a player side, the menu gone.
void command_menu_close_fight_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), d = deciding(rdram, m);
    store_u8(rdram, kPhase, phase::fighting);
    store_u8(rdram, d + 0x31, static_cast<uint8_t>(load_u8(rdram, d + 0x31) & 0xF8));
    menu_words_release(rdram, ctx, m, 0b101);
    call(rdram, ctx, game::vram::object_destroy, m);
}

// The list's choice: the list record, category 14 and the cursor as the move.
void list_choice_commit_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), d = deciding(rdram, m);
    store_u32(rdram, d + side::move_data, load_u32(rdram, m + menu::kList));
    store_u8(rdram, d + side::category, kListChoiceCategory);
    store_u8(rdram, d + side::move, load_u8(rdram, m + menu::kCursor));
    install_state(rdram, ctx, m, vram::command_done_state);
}

void coded_side_commit_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx);
    call(rdram, ctx, game::vram::move_sequence_cut, coded_side(rdram, m));
    install_state(rdram, ctx, m, vram::command_done_state);
}

// The message object, made once: 1 when made now, else 0.
void message_object_spawn_once(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kMessageObject) != 0) return set_v0(ctx, 0);
    const uint32_t t = kMessageTemplate;
    const uint32_t o = call_args(rdram, ctx, game::vram::spawn_object_in_class,
                                 {load_u32(rdram, kMessageParent), load_u32(rdram, t), load_u32(rdram, t + 4),
                                  load_u32(rdram, t + 8), load_u32(rdram, t + 12), load_u32(rdram, t + 16), 8});
    store_u32(rdram, kMessageObject, o);
    set_v0(ctx, 1);
}

}  // namespace game::encounter
