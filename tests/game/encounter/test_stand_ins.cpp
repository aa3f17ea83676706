// The stand-ins of the plug-in host and of code file 57's actions, run with
// the program's rows of both files: each lets the wait it is in end. The
// exchange ends with its move's damage and a knock-out when the strength runs
// out, file 57's actions end their side's part of it, the states after an
// action give the combatant back, the command menu's unknown screens let the
// player out with A, B or no input, the kind-4 stick release goes back to the
// move decision, and each says once what it stands in for.
#include <bit>
#include <string>

#include "game/encounter/command_menu.h"
#include "game/encounter_module/module_records.h"
#include "game/kernel/frame_loop.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/encounter_actions.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace stand_ins_test {

namespace ev = game::encounter::vram;
namespace act = game::encounter_actions::vram;
namespace cal = game::encounter::callee;
namespace enc = game::encounter;
namespace mn = game::encounter::menu;
using gametest::Fake;

constexpr uint32_t kParts = 0x8008DA88;  // the gathered-part table every state is given
constexpr uint32_t kRunning = 1u << 24, kChosen = 1u << 23, kDown = 3u << 29;

class StandIns : public gametest::EncounterTest {
protected:
    StandIns() {
        for (auto part : game::code_file_rows(57))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        for (uint32_t t : {cal::kMarkerTemplate, cal::kResultTemplate}) mem().words(t, {0x70200000 | (t & 0xFFFF), 0x100, 0, 0, 0});
        host_ = run(game::vram::object_create, object_template(3, 0x70000003, 0x100));
    }
    // One frame of `object`'s state routine, the game's frame counter on.
    void frame(uint32_t object) {
        run(state_of(object), object, kParts);
        mem().u16(game::frame::kFrameCounter, static_cast<uint16_t>(mem().u16(game::frame::kFrameCounter) + 1));
    }
    uint32_t status(uint32_t side_record) { return mem().u32(side_record + 0x30); }
    uint32_t host_ = 0;
};

// An exchange of category 2, the player acting with a move of power 20 whose
// per-move value is 10 (the damage divisor 1.0): from the wait for both
// choices to its end. The damage (Part's move damage: trunc(20 x (10 x 1.5 +
// 1.0) / 1.0) = 320, halved to 160 since the other side's action category is
// 1 once the exchange begins, in full, at most the other side's +0x0A) comes
// off the other side's strength, which stops at 0, and a side without strength
// lies down; the host counts the exchange and ends it.
TEST_F(StandIns, AnExchangeEndsWithItsMovesDamageAndAKnockOutWhenTheStrengthRunsOut) {
    struct Case {
        int16_t strength, cap;
        uint16_t left;
        bool down;
    };
    constexpr uint32_t kRow = 0x801842A0 + 28 * 40;
    for (const Case& k : {Case{500, 999, 340, false}, Case{500, 50, 450, false}, Case{160, 999, 0, true},
                          Case{100, 999, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "strength " << k.strength << " cap " << k.cap);
        mem().fill(kPlayerSide, enc::kSideRecordSize, 0).fill(kOpponentSide, enc::kSideRecordSize, 0);
        mem().fill(kRow, 28, 0).u8(kRow + 0x08, 20).u8(kRow + 0x0A, 3).u32(0x8023FAE0, 0x3FF00000).u32(0x8023FAE4, 0);
        mem().u16(kPlayerSide + 0xAA + 6 * 3, 10).u8(kPlayerSide + 0x2D8, 2).u8(kPlayerSide + 0x2D9, 40).u32(kPlayerSide + 0x2D4, kRow);
        mem().u16(kOpponentSide + 0x02, static_cast<uint16_t>(k.strength)).u16(kOpponentSide + 0x0A, static_cast<uint16_t>(k.cap));
        for (uint32_t s : {kPlayerSide, kOpponentSide}) mem().u32(s + 0x30, kChosen);
        mem().u8(enc::kActingSide, 0).u8(enc::kPhase, 6).u32(host_ + 0x1C, ev::encounter_exchange_wait_state);
        frame(host_);
        ASSERT_EQ(state_of(host_), ev::encounter_exchange_state);
        EXPECT_EQ(mem().u16(kPlayerSide + 0x300), 100u) << "the action values: the damage in full";
        frame(host_);
        EXPECT_EQ(status(kPlayerSide), 1u << 31) << "bit 24 cleared, as the exchange's begin left the rest";
        EXPECT_EQ(status(kOpponentSide) & ~kDown, 1u << 31);
        EXPECT_EQ(mem().u16(kOpponentSide + 0x02), k.left);
        EXPECT_EQ((status(kOpponentSide) & kDown) == kDown, k.down);
        EXPECT_EQ(mem().u16(kPlayerSide + 0x02), 0u) << "the acting side takes nothing";
        EXPECT_EQ(mem().u32(host_ + 0x9C), host_) << "the exchange object";
        EXPECT_EQ(mem().u8(host_ + 0xB3), 1u) << "one running frame counted";
        // A combatant's action marks its side running again: the exchange goes on, its damage done once.
        mem().u32(kPlayerSide + 0x30, status(kPlayerSide) | kRunning);
        frame(host_);
        EXPECT_EQ(state_of(host_), ev::encounter_exchange_state);
        EXPECT_EQ(mem().u16(kOpponentSide + 0x02), k.left);
        frame(host_);
        EXPECT_EQ(state_of(host_), ev::encounter_exchange_end_state) << "the exchange over";
        EXPECT_EQ(phase(), 8u);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2FD), 1u) << "a completed exchange";
    }
}

// Every category the host has an exchange step for ends through it (the step
// for categories 0, 1, 8, 9 and 10, 2 and 4-7, 12 and 19, 15), with the move's
// damage (here 10, at most the other side's +0x0A) but in categories 9 and 10:
// the host counts no frame of theirs, and a knock-out's closing waits for one.
TEST_F(StandIns, EveryExchangeStepEndsItsExchange) {
    constexpr uint32_t kRow = 0x801842A0 + 28 * 41;
    mem().fill(kRow, 28, 0).u8(kRow + 0x08, 10).u32(0x8023FAE0, 0x3FF00000).u32(0x8023FAE4, 0);
    for (uint8_t c : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 15, 19}) {
        SCOPED_TRACE(int(c));
        for (uint32_t s : {kPlayerSide, kOpponentSide}) mem().u32(s + 0x30, kRunning);
        mem().u8(kPlayerSide + 0x2D8, c).u8(enc::kActingSide, 0).u8(enc::kPhase, 7).u32(host_ + 0x9C, 0);
        mem().u32(kPlayerSide + 0x2D4, kRow).u16(kPlayerSide + 0x300, 100).u8(kOpponentSide + 0x2DB, 0);
        mem().u16(kOpponentSide + 0x02, 500).u16(kOpponentSide + 0x0A, 999);
        mem().u32(host_ + 0x1C, ev::encounter_exchange_state);
        frame(host_);
        frame(host_);
        EXPECT_EQ(state_of(host_), ev::encounter_exchange_end_state);
        EXPECT_EQ(mem().u16(kOpponentSide + 0x02), c == 9 || c == 10 ? 500u : 490u);
    }
}

// Code file 57's actions, as the dispatch calls them in an exchange: each
// ends its side's part, so the exchange of a category the host has no step
// for (3) ends too once both combatants have acted.
TEST_F(StandIns, FileFiftySevensActionsEndTheirSidesPartOfTheExchange) {
    for (uint32_t at : {game::vram::model_anim_clear_repeat, game::vram::model_anim_resume}) fake(at);
    struct Case {
        uint8_t category;
        uint32_t stance, own_state, foe_category;
    };
    const Case cases[] = {{0, 0, 0, 0},          {1, 0, 0, 0},  {3, 0, 0, 0},  {9, 0, 0, 0}, {2, 0, 0, 0},
                          {2, 0, 1u << 31, 0},   {4, 0, 0, 0},  {7, 0, 0, 0},  {8, 0, 0, 0}, {19, 0, 0, 0},
                          {14, 1u << 19, 0, 12}, {15, 1u << 19, 0, 0},         {16, 1u << 19, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.category) << " stance " << k.stance);
        mem().u8(kPlayerSide + 0x2D8, k.category).u8(kOpponentSide + 0x2D8, static_cast<uint8_t>(k.foe_category));
        mem().u32(kPlayerSide + 0x30, kRunning | k.stance).u32(kPlayerSide + 0x38, k.own_state);
        mem().u32(kOpponentSide + 0x38, k.own_state).u8(enc::kPhase, 7);
        mem().u32(player() + 0x1C, ev::combatant_action_dispatch_state);
        frame(player());
        EXPECT_EQ(status(kPlayerSide) & kRunning, 0u);
    }
    // Category 3 acting: no exchange step; both combatants dispatch, and the exchange ends.
    mem().u8(kPlayerSide + 0x2D8, 3).u8(kOpponentSide + 0x2D8, 0).u8(enc::kActingSide, 0).u8(enc::kPhase, 7);
    for (uint32_t s : {kPlayerSide, kOpponentSide}) mem().u32(s + 0x30, kRunning).u32(s + 0x38, 0);
    for (uint32_t c : {player(), other()}) mem().u32(c + 0x1C, ev::combatant_action_dispatch_state);
    mem().u32(host_ + 0x1C, ev::encounter_exchange_state).u32(host_ + 0x9C, 0);
    frame(host_);
    EXPECT_EQ(state_of(host_), ev::encounter_exchange_state) << "running";
    frame(player());
    frame(other());
    frame(host_);
    EXPECT_EQ(state_of(host_), ev::encounter_exchange_end_state);
}

// The states that call an action of file 57 every frame until it installs
// another, and the action routines they wait on: each gives its combatant a
// way on.
TEST_F(StandIns, TheStatesThatWaitOnAnActionGoOn) {
    constexpr uint32_t kCode = 0xFu << 25, kSustained = 3u << 3;
    // The category-12 state of moves 20-29: the step ends, the saved state given back.
    mem().u8(enc::kPhase, 7).u32(kPlayerSide + 0x30, kRunning).u32(kPlayerSide + 0x34, 0).u32(kPlayerSide + 0x324, ev::side_move_decision_state);
    mem().u32(player() + 0x1C, ev::combatant_category12_state);
    frame(player());
    EXPECT_EQ(state_of(player()), ev::combatant_restore_saved_state);
    EXPECT_EQ(status(kPlayerSide) & kRunning, 0u);
    frame(player());
    EXPECT_EQ(state_of(player()), ev::side_move_decision_state) << "the saved state";
    // The category-15 action after a turn: the same.
    mem().u32(kPlayerSide + 0x30, kRunning);
    run(act::category15_turned_action, player(), kParts);
    EXPECT_EQ(state_of(player()), ev::combatant_restore_saved_state);
    EXPECT_EQ(status(kPlayerSide) & kRunning, 0u);
    // The recovery's continuations: the code cleared (as code 2's is), the kind-285 sub-state cleared.
    for (uint32_t at : {act::recover_code1_continue, act::recover_code4_continue}) {
        mem().u32(kPlayerSide + 0x30, 4u << 25 | kRunning);
        run(at, player(), kParts);
        EXPECT_EQ(status(kPlayerSide) & kCode, 0u);
        EXPECT_NE(status(kPlayerSide) & kRunning, 0u) << "nothing else";
    }
    mem().u32(kPlayerSide + 0x30, 1u << 3).u8(kPlayerSide + 0x390, 2);
    run(act::kind285_recover_continue, player(), kParts);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x390), 0u);
    EXPECT_EQ(status(kPlayerSide) & kSustained, 0u);
    // Kind 285's takeover: the action's blend, as every other kind's.
    mem().u32(player() + 0x1C, 0).u32(kPlayerSide + 0x30, 0xA5A5A5A5);
    run(act::kind285_action_takeover, player(), kParts);
    EXPECT_EQ(state_of(player()), ev::side_action_blend_state);
    EXPECT_EQ(status(kPlayerSide), 0xA5A5A5A5u) << "nothing else";
    // The struck combatant's hit reaction: its recovery.
    mem().u32(other() + 0x1C, act::hit_reaction_state);
    frame(other());
    EXPECT_EQ(state_of(other()), ev::combatant_recover_entry_state);
}

// The encounter camera at the other end of a cue: released as at the cue's
// plain end, so its word is given back and later cues make their camera.
TEST_F(StandIns, TheCameraAtACuesOtherEndIsReleasedAsAtItsPlainEnd) {
    namespace em = game::encounter_module::vram;
    const uint32_t camera = run(game::vram::object_create, object_template(7, 0x70000007, 0x100));
    mem().u32(camera + 0x1C, em::encounter_camera_cue_end_state);
    frame(camera);
    EXPECT_EQ(state_of(camera), em::encounter_camera_release_state);
}

// The combatant's states after an action that are not known (the common
// state, category 13's, the fallen state and the finish state's rest): the
// side's part of the exchange ends; when the fight goes on a side with
// strength gets its saved state back; one without stays, lying down (so a
// fallen foe whose action ran, as side_begin_action gives a side without
// strength one, is down when the closing waits for it).
TEST_F(StandIns, TheStatesAfterAnActionGiveTheCombatantBackWhenTheFightGoesOn) {
    for (uint32_t state : {ev::combatant_action_common_state, ev::combatant_category13_state, ev::combatant_fallen_state,
                           ev::side_action_finish_state}) {
        SCOPED_TRACE(testing::Message() << std::hex << state);
        mem().u32(kPlayerSide + 0x30, kRunning | kChosen).u32(kPlayerSide + 0x34, 1u << 19 | 5u << 16);
        mem().u32(kPlayerSide + 0x38, 0).u32(kPlayerSide + 0x3C, 0x77).u32(kPlayerSide + 0x324, ev::side_move_decision_state);
        mem().u16(kPlayerSide + 0x02, 50).u8(enc::kPhase, 7).u32(player() + 0x1C, state);
        frame(player());
        EXPECT_EQ(state_of(player()), state) << "in the exchange it stays";
        EXPECT_EQ(status(kPlayerSide) & kRunning, 0u) << "its side's part over";
        mem().u8(enc::kPhase, 5);
        frame(player());
        EXPECT_EQ(state_of(player()), ev::side_move_decision_state);
        EXPECT_EQ(status(kPlayerSide), 1u << 19) << "the saved status, its state field cleared";
        EXPECT_EQ(mem().u32(kPlayerSide + 0x38), 0x77u);
        mem().u16(kPlayerSide + 0x02, 0).u32(player() + 0x1C, state).u32(kPlayerSide + 0x30, 1u << 29 | kRunning);
        frame(player());
        EXPECT_EQ(state_of(player()), state) << "no strength: it stays";
        EXPECT_EQ(status(kPlayerSide), kDown) << "lying down";
    }
    mem().u16(enc::kShatterStatus, 2).u32(player() + 0x1C, ev::side_action_finish_state);
    frame(player());
    EXPECT_EQ(mem().u16(enc::kShatterStatus), 0u) << "a finished shatter set idle, as before";
}

// The command menu's screens the Parts give only by what installs them and
// what they install. From each, with A, B (or the list's stick left) or no
// input, the menu leaves the screen for the state the Parts name, at once
// for A and a way back, and after 91 frames (the stand-ins wait 90) without.
class CommandScreens : public StandIns {
protected:
    CommandScreens() {
        menu_ = run(game::vram::object_create, object_template(5, 0x70000005, 0x100));
        mem().u32(menu_ + 0x90, player()).u32(menu_ + 0x94, enc::kPlayerPad).u32(menu_ + 0x98, kPlayerSide);
        mem().u32(menu_ + 0x9C, kOpponentSide).u16(menu_ + 0xAC, 40);
        destroy_parts_ = &fake(game::vram::destroy_object_parts);
    }
    // Frames of the screen until the menu leaves it (the next state's own frames are not run): how many.
    int frames_on(uint32_t screen, uint16_t buttons, uint16_t directions, int limit) {
        mem().u32(menu_ + 0x1C, screen);
        for (int n = 1; n <= limit; ++n) {
            mem().u16(enc::kPlayerPad + 0x04, buttons).u16(enc::kPlayerPad + 0x0C, directions);
            frame(menu_);
            if (state_of(menu_) != screen) return n;
        }
        return -1;
    }
    uint32_t menu_ = 0;
    Fake* destroy_parts_ = nullptr;
};

TEST_F(CommandScreens, EachScreenLeadsOutWithConfirmBackOrNoInput) {
    constexpr uint16_t A = mn::kButtonA, B = mn::kButtonB, kLeft = mn::kStickLeft;
    struct Row {
        const char* what;
        uint32_t screen;
        uint8_t mode, cursor, faced;
        uint32_t stance;
        uint16_t buttons, directions;
        uint32_t next;
        int frames;
        int8_t cursor_after;  // -1: not looked at
        bool counter_reset;
    };
    const Row rows[] = {
        // The list screen: A commits the entry (list_move_commit_state); B or stick left go back to the
        // short menu with the saved cursor while the mode byte is set; with mode 0 there is no way back.
        {"list, A", ev::command_list_screen_state, 1, 2, 0, 0, A, 0, ev::list_move_commit_state, 1, 2, true},
        {"list, B", ev::command_list_screen_state, 1, 2, 0, 0, B, 0, ev::command_short_menu_state, 1, 4, false},
        {"list, left", ev::command_list_screen_state, 2, 2, 0, 0, 0, kLeft, ev::command_short_menu_state, 1, 4, false},
        {"list, B, mode 0", ev::command_list_screen_state, 0, 2, 0, 0, B, 0, ev::list_move_commit_state, 91, 2, true},
        {"list, nothing", ev::command_list_screen_state, 1, 2, 0, 0, 0, 0, ev::list_move_commit_state, 91, 2, true},
        // After a back slide: the short menu, the one screen it is known to install.
        {"slide back, A", ev::command_slide_back_state, 1, 1, 0, 0, A, 0, ev::command_short_menu_state, 1, -1, false},
        {"slide back, B", ev::command_slide_back_state, 1, 1, 0, 0, B, 0, ev::command_short_menu_state, 1, -1, false},
        {"slide back, nothing", ev::command_slide_back_state, 1, 1, 0, 0, 0, 0, ev::command_short_menu_state, 91, -1, false},
        // The reaction menu: option 0 in a stance goes to the side choice, the others to the reaction's
        // commit; no way back.
        {"reaction, A", ev::reaction_menu_setup_state, 0, 1, 0, 0, A, 0, ev::reaction_commit_state, 1, 1, true},
        {"reaction, A, stance", ev::reaction_menu_setup_state, 0, 0, 0, 1u << 19, A, 0, ev::side_choice_setup_state, 1, 0, true},
        {"reaction, A, cursor outside", ev::reaction_menu_setup_state, 0, 7, 0, 0, A, 0, ev::reaction_commit_state, 1, 0, true},
        {"reaction, B", ev::reaction_menu_setup_state, 0, 2, 0, 0, B, 0, ev::reaction_commit_state, 91, 2, true},
        {"reaction, nothing", ev::reaction_menu_setup_state, 0, 2, 0, 0, 0, 0, ev::reaction_commit_state, 91, 2, true},
        // The eight-way choice: A commits the direction (list_choice_commit_state); back to the reaction
        // menu only when the defender faced the attacker.
        {"direction, A", ev::direction_choice_setup_state, 0, 5, 0, 0, A, 0, ev::list_choice_commit_state, 1, 5, false},
        {"direction, A, stance", ev::direction_choice_setup_state, 0, 0, 0, 1u << 19, A, 0, ev::list_choice_commit_state, 1, 0, false},
        {"direction, B, faced", ev::direction_choice_setup_state, 0, 5, 1, 0, B, 0, ev::reaction_menu_setup_state, 1, 0, false},
        {"direction, B", ev::direction_choice_setup_state, 0, 5, 0, 0, B, 0, ev::list_choice_commit_state, 91, 5, false},
        {"direction, nothing", ev::direction_choice_setup_state, 0, 5, 0, 0, 0, 0, ev::list_choice_commit_state, 91, 5, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        mem().u8(enc::kMenuMode, r.mode).u8(menu_ + 0xA5, r.cursor).u8(menu_ + 0xA6, 4).u8(menu_ + 0xA8, r.faced);
        mem().u32(kPlayerSide + 0x30, r.stance).u16(menu_ + 0xAC, 40);
        const size_t destroyed = destroy_parts_->count();
        mem().u16(game::frame::kFrameCounter, static_cast<uint16_t>(mem().u16(game::frame::kFrameCounter) + 5));  // entered anew
        EXPECT_EQ(frames_on(r.screen, r.buttons, r.directions, 100), r.frames);
        EXPECT_EQ(state_of(menu_), r.next);
        if (r.cursor_after >= 0) { EXPECT_EQ(mem().u8(menu_ + 0xA5), static_cast<uint8_t>(r.cursor_after)); }
        EXPECT_EQ(mem().u16(menu_ + 0xAC), r.counter_reset ? 0u : 40u) << "the commit counts from the choice";
        EXPECT_EQ(destroy_parts_->count() - destroyed, r.next == ev::reaction_menu_setup_state ? 1u : 0u);
    }
}

// A released stick: with the kind sub-state 4 the kind's own release is not
// known, so the plain release is taken and the move decision follows, as for
// every other side.
TEST_F(StandIns, AReleasedStickInKindSubState4GoesBackToTheMoveDecision) {
    auto& release = fake(ev::side_stick_release);
    mem().u32(player() + 0x68, enc::kPlayerPad).u16(enc::kPlayerPad + 0x06, 0).u16(enc::kPlayerPad + 0x08, 0);
    for (uint8_t sub_state : {4, 0}) {
        SCOPED_TRACE(int(sub_state));
        const size_t before = release.count();
        mem().u8(kPlayerSide + 0x390, sub_state).u32(player() + 0x1C, ev::combatant_stick_state);
        frame(player());
        EXPECT_EQ(state_of(player()), ev::side_move_decision_state);
        ASSERT_EQ(release.count(), before + 1);
        EXPECT_EQ(release.calls().back().a[0], player());
        EXPECT_EQ(release.calls().back().a[1], kParts);
    }
}

// The closing message: its start opens the save dialog its wait steps, so the
// player is asked before anything is saved, whatever an earlier dialog left in
// the menu's state (its slot list, or a confirmed save). Answered "no", the
// save is untouched and the host leaves for area 115; "yes" and a slot chosen,
// the game is saved there, once.
class ClosingMessage : public StandIns {
protected:
    ClosingMessage() {
        for (uint32_t at : {game::vram::pad_set_repeat, game::vram::pad_reset_repeat, game::vram::pak_layout_save,
                            game::vram::pak_list_panel_draw, game::vram::pak_header_read, game::vram::pak_list_cursor_a,
                            game::vram::pak_row_highlight, game::vram::rumble_init, game::vram::pak_screen_text_reset})
            fake(at);
        fake(game::vram::message_is_idle).returns({1});  // each message has ended when the menu looks
        // The question and the confirmation leave the player's answer where the menu reads it.
        questions_ = &fake(game::vram::message_start).does([this](uint8_t*, vuderu_context* c) {
            if (static_cast<uint32_t>(c->r4) == kSaveQuestion) mem().u16(kAnswer, answer_);
        });
        fake(game::vram::message_start_if_idle).does([this](uint8_t*, vuderu_context* c) {
            if (static_cast<uint32_t>(c->r4) == kSaveConfirm) mem().u16(kAnswer, 0);
        });
        saves_ = &fake(game::vram::pak_save_selected).returns({0});
        leave_ = &fake(game::vram::func_8012FE50_1028620).returns({1});
    }
    static constexpr uint32_t kSaveQuestion = 0x8018079C, kSaveConfirm = 0x801808E8;
    static constexpr uint32_t kMenuState = 0x801BEBCC, kAnswer = game::gs::at(game::gs::pak_delete_flag);
    uint16_t answer_ = 2;
    Fake* questions_ = nullptr;
    Fake* saves_ = nullptr;
    Fake* leave_ = nullptr;
};

TEST_F(ClosingMessage, TheSaveDialogAsksBeforeAnythingIsSaved) {
    struct Row {
        const char* what;
        uint8_t stale_state;  // what an earlier dialog left
        uint16_t answer;      // the player's answer to the question: 0 yes, 2 no
        size_t saves;
    };
    for (const Row& r : {Row{"a slot list left, no", 1, 2, 0}, Row{"a confirmed save left, no", 2, 2, 0},
                         Row{"yes, a slot chosen", 2, 0, 1}}) {
        SCOPED_TRACE(r.what);
        const uint32_t host = run(game::vram::object_create, object_template(6, 0x70000006, 0x100));
        const size_t saves = saves_->count(), leaves = leave_->count(), questions = questions_->count();
        answer_ = r.answer;
        mem().u8(kMenuState, r.stale_state).u16(kAnswer, 0).u32(host + 0x1C, ev::encounter_message_setup_state);
        int frames = 0;
        for (; frames < 20 && leave_->count() == leaves; ++frames) {
            mem().u16(0x80089478, r.answer == 0 && mem().u8(kMenuState) == 1 ? 0x8000 : 0);  // A on the list's slot
            frame(host);
        }
        EXPECT_LE(frames, 7) << "set-up, start, the question, the end of the dialog, the leave (and the slot's A and save)";
        ASSERT_GT(questions_->count(), questions);
        EXPECT_EQ(questions_->calls()[questions].a[0], kSaveQuestion) << "the player asked first";
        EXPECT_EQ(saves_->count() - saves, r.saves);
        ASSERT_EQ(leave_->count(), leaves + 1);
        EXPECT_EQ(leave_->calls().back().a[0], 14u);
        EXPECT_EQ(leave_->calls().back().a[1], 115u);
    }
}

// Each stand-in says once, by its game name and address, what it stands in for.
TEST_F(StandIns, EachSaysOnceWhatItStandsIn) {
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        mem().u8(kPlayerSide + 0x2D8, 2).u32(kPlayerSide + 0x2D4, 0x801842A0).u32(host_ + 0x9C, 0);
        run(ev::exchange_step_move, host_);
        run(ev::exchange_step_basic, host_);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const auto count = [&](const std::string& s) {
        size_t n = 0;
        for (size_t at = err.find(s); at != std::string::npos; at = err.find(s, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("exchange_step_move (0x8022BA44) stands in: the exchange's own frames"), 1u) << err;
    EXPECT_EQ(count("exchange_step_basic (0x8022B66C) stands in: "), 1u) << err;
    EXPECT_EQ(count("stands in: "), 2u) << err;
}

}  // namespace stand_ins_test
