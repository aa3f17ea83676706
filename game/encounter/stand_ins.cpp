// The plug-in host's stand-ins (support/stand_in.h): routines known by their
// contracts that the encounter waits on. The exchange steps end the exchange at
// once with the move's damage, the action values give the damage in full, the
// command menu's unknown screens let the player out, the closing message opens
// its save dialog, and the kind-specific stick release takes the plain one.
#include "game/encounter/combatant_states.h"
#include "game/encounter/command_menu.h"
#include "game/encounter/encounter_forms.h"
#include "game/encounter/encounter_records.h"
#include "game/kernel/frame_loop.h"
#include "game/support/missing.h"
#include "game/support/stand_in.h"
#include "game/vram/encounter.h"
#include "game/vram/shared.h"

namespace game::encounter {

namespace stand_ins {

uint32_t acting_side(uint8_t* rdram) { return load_u8(rdram, kActingSide) == 0 ? kPlayerSide : kOpponentSide; }

// The host counts no running frame of an exchange of category 9 or 10, and the
// closing after a knock-out waits for a counted one: a knock-out there would
// hold the encounter for ever, so those exchanges end without damage.
bool damages(uint8_t category) { return category != 9 && category != 10; }

constexpr uint32_t kMenuFrames = 0xAC;  // the command menu's frame counter (u16), counted by its object routine

// What the player can do on a screen the stand-in runs.
enum class Back : uint8_t {
    none,           // no way back is known: B waits on like no input
    always,
    in_short_mode,  // only while the command menu mode byte is nonzero
    when_faced,     // only when the defender faced the attacker at the prompt (+0xA8)
};

struct ScreenWay {
    uint8_t entries;            // a cursor outside them is put on the first
    uint32_t chosen;            // the state the entry under the cursor goes to
    uint32_t chosen_in_stance;  // for the first entry while the side is in its stance (0: `chosen`)
    bool counts_from_choice;    // the next state counts its frames from the choice
    Back back;
    uint32_t back_to;
    bool back_restores_cursor;  // the category cursor saved at +0xA6
    bool back_clears_parts;     // the screen's parts go, the cursor to the first entry
    const char* said;
};

constexpr uint32_t kFacedFlag = 0xA8;

// The four screens, in the order of `Screen`; their reports give the wait.
static_assert(kScreenWaitFrames == 90, "the screens' reports say 90 frames");
const ScreenWay kScreenWays[] = {
    {5, vram::list_move_commit_state, 0, true, Back::in_short_mode, vram::command_short_menu_state, true, false,
     "the list screen's own frames (cursor, page turns) are not known: A takes the entry under the cursor "
     "(list_move_commit_state), B or stick left goes back to the short menu with its saved cursor, and after "
     "90 frames with neither the entry under the cursor is taken"},
    {2, vram::command_short_menu_state, 0, false, Back::always, vram::command_short_menu_state, false, false,
     "the screen after a back slide is not known (nor the byte 0x8023E3A8 it sets, left as it is): A, B or 90 "
     "frames go back to the short menu, the one screen it is known to install"},
    {3, vram::reaction_commit_state, vram::side_choice_setup_state, true, Back::none, 0, false, false,
     "the reaction menu is not known (it is not built or shown): A takes the option under the cursor (the "
     "first in a stance: the side choice; else reaction_commit_state), and after 90 frames without A so does "
     "the stand-in; it has no way back"},
    {8, vram::list_choice_commit_state, 0, false, Back::when_faced, vram::reaction_menu_setup_state, false, true,
     "the eight-way direction choice is not known (not built or shown): A takes the direction under the "
     "cursor as the two-way choice commits it (list_choice_commit_state), B goes back to the reaction menu "
     "only when the defender faced the attacker, and after 90 frames without A the direction is taken"},
};

bool back_allowed(uint8_t* rdram, const ScreenWay& w, uint32_t menu_object) {
    switch (w.back) {
    case Back::none: return false;
    case Back::always: return true;
    case Back::in_short_mode: return load_u8(rdram, kMenuMode) != 0;
    case Back::when_faced: return load_u8(rdram, menu_object + kFacedFlag) != 0;
    }
    return false;
}

}  // namespace stand_ins

void exchange_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at) {
    stand_in_said(at,
                  "the exchange's own frames and effects are not known: it ends at once, the acting side's move "
                  "doing its damage (move_damage_compute) to the other side's strength, which stops at 0 (none in "
                  "categories 9 and 10, whose frames the host does not count); a side left without strength lies "
                  "down (status bits 29-30); the host is answered as the exchange object");
    const uint32_t host = arg0(ctx);
    const uint32_t a = stand_ins::acting_side(rdram), o = other_side(a);
    if (load_u32(rdram, host + host::child) == 0 && stand_ins::damages(load_u8(rdram, a + side::category))) {
        if (present_or_skip(load_u32(rdram, a + side::move_data), at.name, at.vram, "the acting side's move row",
                            kMoveRowSize)) {
            call(rdram, ctx, vram::move_damage_compute, 0, a);
            const int32_t left = load_s16(rdram, o + side::strength) - load_s16(rdram, o + side::pending_damage);
            store_u16(rdram, o + side::strength, static_cast<uint16_t>(left > 0 ? left : 0));
            if (left <= 0) status_change(rdram, o, status::stage.mask(), 0);
        }
    }
    for (uint32_t r : {kPlayerSide, kOpponentSide}) status_change(rdram, r, 0, status::running);
    set_v0(ctx, host);
}

void damage_percentage_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at) {
    stand_in_said(at, "the acting side's action values are not known: only its damage percentage is set, to 100 "
                      "(the move's damage in full); +0x42, +0x44, +0x46 and +0x302 stay as they are");
    store_u16(rdram, arg0(ctx) + side::damage_percent, 100);
}

void screen_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at, Screen screen) {
    const stand_ins::ScreenWay& w = stand_ins::kScreenWays[static_cast<uint32_t>(screen)];
    stand_in_said(at, w.said);
    const uint32_t c = arg0(ctx);
    const uint32_t pad_record = load_u32(rdram, c + menu::kPad);
    const uint16_t buttons = load_u16(rdram, pad_record + 0x04), directions = load_u16(rdram, pad_record + 0x0C);
    const uint32_t waited = stand_in_frames(rdram, at, c, load_u16(rdram, frame::kFrameCounter));
    const bool back = (buttons & menu::kButtonB) != 0 || (screen == Screen::list && (directions & menu::kStickLeft) != 0);
    if (back && stand_ins::back_allowed(rdram, w, c)) {
        if (w.back_restores_cursor) store_u8(rdram, c + menu::kCursor, load_u8(rdram, c + menu::kSavedCursor));
        if (w.back_clears_parts) {
            call(rdram, ctx, game::vram::destroy_object_parts, c);
            store_u8(rdram, c + menu::kCursor, 0);
        }
        install_state(rdram, ctx, c, w.back_to);
        return;
    }
    if ((buttons & menu::kButtonA) == 0 && waited < kScreenWaitFrames) return;
    const int8_t cursor = load_s8(rdram, c + menu::kCursor);
    if (cursor < 0 || cursor >= w.entries) store_u8(rdram, c + menu::kCursor, 0);
    uint32_t next = w.chosen;
    if (w.chosen_in_stance != 0 && load_s8(rdram, c + menu::kCursor) == 0 && call(rdram, ctx, vram::own_stance_set, c) == 1)
        next = w.chosen_in_stance;
    if (w.counts_from_choice) store_u16(rdram, c + stand_ins::kMenuFrames, 0);
    install_state(rdram, ctx, c, next);
}

void stick_release_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at) {
    stand_in_said(at, "the release of a side in kind sub-state 4 is not known: the plain release is taken "
                      "(side_stick_release) and the move decision installed");
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    call(rdram, ctx, vram::side_stick_release, c.object, c.parts);
    install(rdram, ctx, c, vram::side_move_decision_state);
}

void after_action_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at) {
    stand_in_said(at, "the combatant's state after its action is not known: its side's status bit 24 is cleared; a "
                      "side without strength lies down (status bits 29-30), and when the fight goes on a side with "
                      "strength gets its saved state back as the dispatch gives it");
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    status_change(rdram, c.own, 0, status::running);
    if (strength_of(rdram, c.own) <= 0) return status_change(rdram, c.own, status::stage.mask(), 0);
    if (encounter_phase(rdram) != phase::fighting) return;
    restore_saved(rdram, ctx, c, status::chosen | status::bit31);
}

void message_start_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at, uint32_t next) {
    stand_in_said(at, "the closing message's own text box is not known: the save dialog its wait steps is opened "
                      "(pak_save_menu_open) as the record screen and the save marker open it, and the wait installed");
    const uint32_t host = arg0(ctx);
    call(rdram, ctx, game::vram::pak_save_menu_open);
    install_state(rdram, ctx, host, next);
}

}  // namespace game::encounter
