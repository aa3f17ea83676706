// The combatants' action dispatch: the category's routine or state, scene
// 10's special moves and kind 286's move mapping, the saved state's restore.
#include "tests/game/encounter/combatant_fixture.h"

namespace combatant_dispatch_test {

namespace ev = game::encounter::vram;
namespace act = game::encounter_actions::vram;
namespace enc = game::encounter;

// Fixture for running the dispatch state on the player's side. A test sets the category, move and
// status, runs the state once, then checks which faked routine was called or which state the actor
// now holds.
class CombatantDispatch : public gametest::CombatantTest {
protected:
    // With phase 7 the dispatch goes on to the chosen action. The saved-status test overrides it
    // with 5, where the same state restores the saved words instead.
    CombatantDispatch() { mem().u8(enc::kPhase, 7); }
    // Prepares one choice. The status word is replaced, not merged, leaving bit 24 alone set, so a
    // test that needs other bits must set them after this call.
    void choose(uint8_t category, uint8_t move = 0) {
        mem().u8(kPlayerSide + 0x2D8, category).u8(kPlayerSide + 0x2D9, move);
        set_status(kPlayerSide, 1u << 24);
    }
};

// Runs one row per choice and checks that the dispatch either calls a routine and leaves the
// actor's state field alone, or installs a state. The blocks after the loop cover cases that also
// depend on or change other status bits.
TEST_F(CombatantDispatch, EachCategoryReachesItsRoutineOrState) {
    struct Case {
        uint8_t category, move;
        bool stance;
        uint8_t foe_category;
        uint32_t routine;  // called, or 0
        uint32_t state;    // installed, or 0
    };
    // Some categories need more than their own byte. Category 12 splits on the move: 29 still gets
    // its own state, 30 gets category 11's. Category 14 needs the stance bit and then looks at the
    // foe: category 12 gives its own counter, 3 the shared stance counter, and without the stance
    // even a foe of 12 leads to the common state.
    const Case cases[] = {
        {0, 0, false, 0, act::action_default, 0},
        {3, 0, false, 0, act::action_default, 0},
        {10, 0, false, 0, act::action_default, 0},
        {2, 0, false, 0, act::action_category2, 0},
        {5, 0, false, 0, act::action_categories_4_to_7, 0},
        {8, 0, false, 0, act::action_category8, 0},
        {11, 0, false, 0, 0, ev::combatant_category11_state},
        {12, 20, false, 0, 0, ev::combatant_category12_state},
        {12, 29, false, 0, 0, ev::combatant_category12_state},
        {12, 30, false, 0, 0, ev::combatant_category11_state},
        {13, 0, false, 0, 0, ev::combatant_action_common_state},
        {17, 0, false, 0, 0, ev::combatant_action_common_state},
        {14, 0, true, 12, act::action_category14_counter, 0},
        {14, 0, true, 3, act::action_stance_counter, 0},
        {14, 0, false, 12, 0, ev::combatant_action_common_state},
        {15, 0, true, 19, act::action_stance_counter, 0},
        {15, 0, false, 0, 0, ev::combatant_action_common_state},
        {16, 0, true, 0, act::action_stance_counter, 0},
        {18, 0, false, 0, 0, ev::combatant_action_common_state},
        {25, 0, true, 0, act::action_stance_counter, 0},
        {19, 0, false, 0, act::action_category19, 0},
    };
    for (const Case& k : cases) {
        choose(k.category, k.move);
        // Bit 19 is the stance. It is added after choose(), which would otherwise wipe it, and bit
        // 24 has to stay set for the dispatch to act.
        if (k.stance) set_status(kPlayerSide, status(kPlayerSide) | 1u << 19);
        // 0x4444 is a marker no row installs. Finding it afterwards proves that a row which calls
        // a routine did not also change the state.
        mem().u8(kOpponentSide + 0x2D8, k.foe_category).u32(player() + game::kernel::obj::state, 0x4444);
        // Call counts add up over the rows, and action_default is expected by three of them, so
        // each row compares with the count just before its own run.
        const uint32_t before = k.routine != 0 ? calls_to(k.routine) : 0;
        run_player(ev::combatant_action_dispatch_state);
        if (k.routine != 0) {
            EXPECT_EQ(calls_to(k.routine), before + 1) << int(k.category) << " move " << int(k.move);
        }
        EXPECT_EQ(state_of(player()), k.state != 0 ? k.state : 0x4444u) << int(k.category) << " move " << int(k.move);
    }
    // Category 2 on both sides with state bit 31: the mutual routine, the exchange bit left alone.
    choose(2);
    // Replaces the bit 24 from choose() with a state field of 1. The dispatch still acts, and the
    // bit starts clear, so the check below would catch the mutual path setting it.
    set_status(kPlayerSide, 1u << 16);
    mem().u32(kPlayerSide + 0x38, 1u << 31).u32(kOpponentSide + 0x38, 1u << 31);
    run_player(ev::combatant_action_dispatch_state);
    EXPECT_EQ(calls_to(act::action_category2_mutual), 1u);
    EXPECT_EQ(status(kPlayerSide) & 1u << 24, 0u);
    // Category 15 in a stance against a special: the mark and bits 24 and 31 cleared.
    choose(15);
    set_status(kPlayerSide, 1u << 19 | 1u << 24 | 1u << 31);
    mem().u8(kOpponentSide + 0x2D8, 12).u8(kPlayerSide + 0x2DB, 1);
    run_player(ev::combatant_action_dispatch_state);
    EXPECT_EQ(status(kPlayerSide), 1u << 19);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2DB), 0u);
}

// Checks what lets the dispatch act: with a status of 0 it does nothing, even though category 0
// has a routine, while a nonzero state field is enough without bit 24.
TEST_F(CombatantDispatch, NothingUntilTheStateFieldOrTheExchangeBit) {
    // The 7 is there to be cleared. It must survive the idle run and become 0 once the dispatch
    // acts.
    mem().u8(kPlayerSide + 0x2D8, 0).u8(kPlayerSide + 0x328, 7);
    set_status(kPlayerSide, 0);
    run_player(ev::combatant_action_dispatch_state);
    EXPECT_EQ(calls_to(act::action_default), 0u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x328), 7u);
    // The state field: the bytes and bits 8-9 cleared, the pending reset, code 3 and bit 7 cleared.
    set_status(kPlayerSide, 2u << 16 | 3u << 8 | 3u << 25 | 1u << 7);
    mem().u8(kPlayerSide + 0x2DE, 1).u16(kPlayerSide + 0x312, 40);
    run_player(ev::combatant_action_dispatch_state);
    EXPECT_EQ(calls_to(act::action_default), 1u);
    // The state field that opened the dispatch keeps its value 2; bits 7, 8-9 and 25-26 are gone.
    EXPECT_EQ(status(kPlayerSide), 2u << 16);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x328), 0u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2DE), 0u);
    EXPECT_EQ(f32(kPlayerSide + 0x2EC), 1.0f);
    EXPECT_EQ(calls_to(act::side_action_reset_effect), 1u);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x312), 0u);
}

// Scene 10 with the special button held: the table of categories 1 and 0.
TEST_F(CombatantDispatch, SceneTensSpecialMovesByKindAndGauges) {
    struct Case {
        uint16_t scene, kind;
        uint8_t category, old_move;
        int16_t gauge, level;
        uint8_t category_after, move_after;
    };
    // The price depends on the category: 200 and 10 for category 1, 150 and 30 for category 0.
    // Rows one short (199, 9 and 29) keep their category and move. For kind 286 the old move picks
    // the new one: 27 gives 4, 26 gives 3, 17 gives 1, 12 gives 255. Kind 250 has a move under
    // both categories, 84 under category 1 but not 0, and 99 has none here.
    const Case cases[] = {
        {10, 84, 1, 9, 200, 10, 19, 2},   {10, 84, 1, 9, 199, 10, 1, 9},   {10, 84, 1, 9, 200, 9, 1, 9},
        {11, 84, 1, 9, 200, 10, 1, 9},    {10, 286, 1, 27, 200, 10, 19, 4}, {10, 286, 1, 26, 200, 10, 19, 3},
        {10, 286, 1, 17, 200, 10, 19, 1}, {10, 286, 1, 12, 200, 10, 19, 255}, {10, 328, 1, 20, 200, 10, 19, 0},
        {10, 250, 0, 3, 150, 30, 19, 5},  {10, 250, 1, 3, 200, 10, 19, 0},  {10, 240, 0, 3, 150, 29, 0, 3},
        {10, 99, 1, 3, 200, 10, 1, 3},    {10, 84, 0, 3, 300, 50, 0, 3},
    };
    for (const Case& k : cases) {
        mem().u16(enc::kSceneId, k.scene).u16(player() + 0x36, k.kind).u16(enc::kPlayerPad + 0x02, 0x0001);
        mem().u16(kPlayerSide + 0x06, static_cast<uint16_t>(k.gauge)).u16(kPlayerSide + 0x0A, static_cast<uint16_t>(k.level));
        // Nonzero starting totals show that the price is added, not stored: a category 1 special
        // ends at 5 + 200 = 205 and 6 + 10 = 16.
        mem().u16(kPlayerSide + 0x44, 5).u16(kPlayerSide + 0x42, 6);
        choose(k.category, k.old_move);
        run_player(ev::combatant_action_dispatch_state);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), k.category_after) << k.kind << " old " << int(k.old_move);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2D9), k.move_after) << k.kind << " old " << int(k.old_move);
        const bool special = k.category_after == 19;
        EXPECT_EQ(mem().u16(kPlayerSide + 0x44), special ? 5 + (k.category == 1 ? 200 : 150) : 5)
            << k.kind;
        EXPECT_EQ(mem().u16(kPlayerSide + 0x42), special ? 6 + (k.category == 1 ? 10 : 30) : 6) << k.kind;
    }
    // Without the button nothing changes.
    mem().u16(enc::kPlayerPad + 0x02, 0).u16(player() + 0x36, 84).u16(kPlayerSide + 0x06, 200).u16(kPlayerSide + 0x0A, 10);
    // Scene 10 is still set from the last row, and kind, gauges and move match the first row,
    // which did change. The released button is therefore the one difference.
    choose(1, 9);
    run_player(ev::combatant_action_dispatch_state);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), 1u);
}

// Covers both ways back to the saved words: through the dispatch in phase 5, and through the
// restore state, which keeps two more bits.
TEST_F(CombatantDispatch, TheFightRestoresTheSavedStatusAndState) {
    mem().u8(enc::kPhase, 5);
    // The saved status mixes bits that are dropped with one that is kept. The dispatch removes the
    // state field (7 at bits 16-18) and bits 23 and 31, so bit 21 alone remains.
    mem().u32(kPlayerSide + 0x34, 7u << 16 | 1u << 23 | 1u << 31 | 1u << 21).u32(kPlayerSide + 0x3C, 0xABCD);
    mem().u32(kPlayerSide + 0x324, ev::combatant_stand_state);
    // None of this old value may remain, since the saved status replaces the word instead of being
    // merged into it.
    set_status(kPlayerSide, 0x12345678);
    run_player(ev::combatant_action_dispatch_state);
    EXPECT_EQ(status(kPlayerSide), 1u << 21);
    EXPECT_EQ(mem().u32(kPlayerSide + 0x38), 0xABCDu);
    EXPECT_EQ(state_of(player()), ev::combatant_stand_state);
    // The restore state: held by the byte 0x801BCC25, bits 23 and 31 kept.
    mem().u8(0x801BCC25, 1).u32(player() + game::kernel::obj::state, 0);
    run_player(ev::combatant_restore_saved_state);
    EXPECT_EQ(state_of(player()), 0u);
    mem().u8(0x801BCC25, 0);
    run_player(ev::combatant_restore_saved_state);
    // The saved word still holds bits 23 and 31 after the first restore, so it can be read again.
    // The state field is dropped here too.
    EXPECT_EQ(status(kPlayerSide), 1u << 23 | 1u << 31 | 1u << 21);
    EXPECT_EQ(state_of(player()), ev::combatant_stand_state);
    // A saved routine of 0 installs 0, which the object pass skips.
    mem().u32(kPlayerSide + 0x324, 0);
    run_player(ev::combatant_restore_saved_state);
    EXPECT_EQ(state_of(player()), 0u);
}

// Follows the chain one state at a time: turn, the category's state, the act animation, then
// recovery or the fall. run_player() is given each routine by name, so every step checks just the
// state it hands on to.
TEST_F(CombatantDispatch, TheTurnThenActAndTheActAnimationHandOn) {
    mem().u8(kPlayerSide + 0x2D8, 14);
    playing(0);  // not turning
    run_player(ev::combatant_turn_then_act_state);
    EXPECT_EQ(state_of(player()), ev::combatant_category14_state);
    run_player(ev::combatant_category14_state);
    EXPECT_EQ(state_of(player()), ev::combatant_act_anim_state);
    run_player(ev::combatant_act_anim_state);
    EXPECT_EQ(state_of(player()), ev::combatant_act_anim_state);
    // An answer of 1 from the animation step ends the act. Until then the state stays installed,
    // as the run before this shows.
    animate_->returns({1});
    run_player(ev::combatant_act_anim_state);
    EXPECT_EQ(state_of(player()), ev::combatant_recover_entry_state);
    // With this halfword at 0 the end of the same animation leads to the fallen state instead of
    // recovery.
    mem().u16(kPlayerSide + 0x02, 0);
    run_player(ev::combatant_act_anim_state);
    EXPECT_EQ(state_of(player()), ev::combatant_fallen_state);
    // Still turning (position 4, its animation not over): nothing more.
    animate_->returns({0});
    playing(4);
    mem().u8(kPlayerSide + 0x2D8, 15).u32(player() + game::kernel::obj::state, 0);
    run_player(ev::combatant_turn_then_act_state);
    EXPECT_EQ(calls_to(act::category15_turned_action), 0u);
    // Position 4 and the unfinished animation are unchanged, so the kind alone lets the action
    // start now.
    mem().u16(player() + 0x36, 285);
    run_player(ev::combatant_turn_then_act_state);
    EXPECT_EQ(calls_to(act::category15_turned_action), 1u) << "kind 285 does not turn";
}

// Before the dispatch: kind 328 in sub-state 5 with status bits 3-4 set keeps
// its sub-state for categories 11, 19 and 20 (bits 3-4 become 2); kind 285
// keeps both; any other case clears the sub-state and bits 3-4.
TEST_F(CombatantDispatch, Kind328KeepsSubState5ForCategories11To20) {
    struct Case {
        uint16_t kind;
        uint8_t sub, bits, category;
        uint8_t sub_after, bits_after;
    };
    // The first three rows keep sub-state 5, and their bits become 2 whether they were 1 or 3.
    // Each later row for kind 328 breaks one condition: bits of 0, sub-state 4, or category 12.
    // Kind 285 keeps 5 and 1 under that same category 12, and kind 84 loses both.
    const Case cases[] = {
        {328, 5, 1, 20, 5, 2}, {328, 5, 1, 11, 5, 2}, {328, 5, 3, 19, 5, 2}, {328, 5, 0, 20, 0, 0},
        {328, 4, 1, 20, 0, 0}, {328, 5, 1, 12, 0, 0}, {285, 5, 1, 12, 5, 1}, {84, 5, 1, 20, 0, 0},
    };
    for (const Case& k : cases) {
        mem().u16(player() + 0x36, k.kind);
        choose(k.category, 20);
        // Written after choose(), which would have cleared bits 3-4. Bit 24 is repeated so that
        // the dispatch still acts; a bits value of 3 becomes 0x18 in the status word.
        set_status(kPlayerSide, 1u << 24 | static_cast<uint32_t>(k.bits) << 3);
        mem().u8(kPlayerSide + 0x390, k.sub);
        run_player(ev::combatant_action_dispatch_state);
        SCOPED_TRACE(testing::Message() << k.kind << " sub " << int(k.sub) << " bits " << int(k.bits) << " category " << int(k.category));
        EXPECT_EQ(mem().u8(kPlayerSide + 0x390), k.sub_after);
        EXPECT_EQ((status(kPlayerSide) >> 3) & 3, k.bits_after);
    }
}

}  // namespace combatant_dispatch_test
