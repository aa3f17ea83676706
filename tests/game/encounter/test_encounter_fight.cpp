// The fight loop: both sides updated every frame, knock-outs before the
// hand-over and the pause, the exchange prepared when both sides have chosen,
// the exchange by category, and its end.
#include <algorithm>
#include <map>

#include "tests/game/encounter/encounter_fixture.h"

namespace encounter_fight_test {

namespace ev = game::encounter::vram;
namespace cal = game::encounter::callee;
namespace enc = game::encounter;
using gametest::Fake;

// The cases write 0x1000 here to press START and 0 for no button; the word keeps its value between
// frames, so each case that depends on it sets it again.
constexpr uint32_t kPad0Pressed = 0x80089478;

// Holds one host object and drives it a state at a time: a test seeds the side records and the
// phase, chooses the state with in_state, calls frame once and reads back the state word, the
// phase and any children made.
class EncounterFight : public gametest::EncounterTest {
protected:
    EncounterFight() {
        // The host comes from the game's own object_create, so it has a real state word and child
        // list for the state routines to work on.
        host_ = run(game::vram::object_create, object_template(3, 0x70000003, 0x100));
        // Each template's type word carries the low half of its own address, which is how
        // kids_of_type later tells pause, marker and result children apart. The low halves must
        // therefore differ.
        for (uint32_t t : {cal::kPauseTemplate, cal::kMarkerTemplate, cal::kResultTemplate})
            mem().words(t, {0x74000000 | (t & 0xFFFF), 0x80, 0, 0, 0});
        // These defaults let the fight go on and START pause it: strength above 0 on both sides,
        // scene 5 and phase 5. A strength of 0 or less would end in the knock-out state before
        // anything else was looked at.
        mem().u16(kPlayerSide + 0x02, 100).u16(kOpponentSide + 0x02, 100).u16(enc::kSceneId, 5);
        mem().u8(enc::kPhase, 5);
    }
    uint32_t host() const { return host_; }
    void in_state(uint32_t s) { mem().u32(host_ + 0x1C, s); }
    // Calls the routine in the host's state word directly, without an object pass. A state
    // installed during one frame therefore first runs on the next call.
    void frame() { run(state_of(host_), host_); }
    // Children of that template not among `before`.
    std::vector<uint32_t> made_since(const std::vector<uint32_t>& before, uint32_t tmpl) {
        // Cases in a loop share one host, and children made by earlier cases stay on its list, so
        // a new child is found by comparing addresses with a list taken before the frame.
        std::vector<uint32_t> out;
        for (uint32_t o : kids_of_type(tmpl))
            if (std::find(before.begin(), before.end(), o) == before.end()) out.push_back(o);
        return out;
    }
    std::vector<uint32_t> kids_of_type(uint32_t tmpl) {
        std::vector<uint32_t> out;
        // Compares the type word at +0x10, built from the template address exactly as the
        // constructor planted it.
        for (uint32_t o : children(host_))
            if (mem().u32(o + 0x10) == (0x74000000 | (tmpl & 0xFFFF))) out.push_back(o);
        return out;
    }

private:
    uint32_t host_ = 0;
};

TEST_F(EncounterFight, BothSidesAreUpdatedInOrderEveryFrame) {
    const uint32_t updates[] = {ev::side_update_speed,    ev::side_tick_timers,   ev::side_update_action_values,
                                ev::side_update_rate,     ev::side_update_facing, ev::side_update_factor,
                                ev::side_update_rating,   ev::side_update_from_counter, ev::side_update_status};
    std::vector<std::pair<uint32_t, uint32_t>> order;
    // Each fake logs its own address and its first argument, the side record. The address is
    // captured by value because the loop variable changes, while the log is shared by reference.
    for (uint32_t u : updates)
        fake(u).does([&order, u](uint8_t*, vuderu_context* c) { order.emplace_back(u, static_cast<uint32_t>(c->r4)); });
    in_state(ev::encounter_fight_state);
    // Starts from phase 15, as a pause leaves it, so the same frame also shows the fight state
    // putting the phase back to 5.
    mem().u8(enc::kPhase, 15);
    frame();
    ASSERT_EQ(order.size(), 18u);
    // The log interleaves the sides: each routine runs on the player and then the opponent before
    // the next routine starts. For i = 2, entries 4 and 5 are side_update_action_values for the
    // player and for the opponent.
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(order[2 * i], std::make_pair(updates[i], kPlayerSide)) << i;
        EXPECT_EQ(order[2 * i + 1], std::make_pair(updates[i], kOpponentSide)) << i;
    }
    EXPECT_EQ(phase(), 5) << "back from the pause";
    EXPECT_EQ(state_of(host()), ev::encounter_fight_state);
}

TEST_F(EncounterFight, KnockOutsComeBeforeTheHandOverAndThePause) {
    // The strengths are signed: -3 is stored as 0xFFFD and must still count as knocked out.
    struct Case {
        int16_t player, opponent;
        uint8_t phase_before;
        bool start;
        uint32_t marked;  // 0: none
        uint32_t state;
        uint8_t phase_after;
    };
    // The rows fix the priority. With both sides at 0 only the player is marked; a knock-out wins
    // over phase 6 and START; phase 6 wins over START; and a strength of 1 is enough to fight on.
    const Case cases[] = {
        {0, 0, 5, true, kPlayerSide, ev::encounter_knockout_state, 8},
        {50, -3, 6, true, kOpponentSide, ev::encounter_knockout_state, 8},
        {-1, 50, 5, false, kPlayerSide, ev::encounter_knockout_state, 8},
        {1, 1, 6, true, 0, ev::encounter_exchange_wait_state, 6},
        {1, 1, 5, true, 0, ev::encounter_pause_idle_state, 15},
        {1, 1, 5, false, 0, ev::encounter_fight_state, 5},
    };
    for (const Case& k : cases) {
        mem().u16(kPlayerSide + 0x02, static_cast<uint16_t>(k.player)).u16(kOpponentSide + 0x02,
                                                                           static_cast<uint16_t>(k.opponent));
        // The records are reused by every row, so marks left by an earlier knock-out must be
        // cleared or the unmarked side would fail its check.
        for (uint32_t r : {kPlayerSide, kOpponentSide}) mem().u8(r + 0x2F8, 0).u16(r + 0x9E, 0);
        mem().u8(enc::kPhase, k.phase_before).u16(kPad0Pressed, k.start ? 0x1000 : 0).u8(host() + 0xAE, 0);
        in_state(ev::encounter_fight_state);
        // Only the difference counts, since a pause object made by one row is still a child of the
        // host in the next.
        const size_t pauses = kids_of_type(cal::kPauseTemplate).size();
        frame();
        EXPECT_EQ(state_of(host()), k.state) << k.player << " " << k.opponent;
        EXPECT_EQ(phase(), k.phase_after) << k.player << " " << k.opponent;
        for (uint32_t r : {kPlayerSide, kOpponentSide}) {
            // A knock-out writes 5 to +0x2F8 and 0xFFFF to +0x9E of the marked side only. In the
            // row with both strengths at 0 the opponent's fields stay 0.
            EXPECT_EQ(mem().u8(r + 0x2F8), r == k.marked ? 5u : 0u);
            EXPECT_EQ(mem().u16(r + 0x9E), r == k.marked ? 0xFFFFu : 0u);
        }
        EXPECT_EQ(mem().u8(host() + 0xAE), k.marked != 0 ? 1u : 0u);
        const auto now = kids_of_type(cal::kPauseTemplate);
        EXPECT_EQ(now.size() - pauses, k.state == ev::encounter_pause_idle_state ? 1u : 0u);
        if (k.state == ev::encounter_pause_idle_state) {
            // A pause made from the fight state carries 0 at +0x94, where the wait state stores
            // the menu status instead, and the host's address at +0xA4.
            for (uint32_t p : now) EXPECT_EQ(mem().u8(p + 0x94), 0u);
            for (uint32_t p : now) EXPECT_EQ(mem().u32(p + 0xA4), host());
        }
    }
}

TEST_F(EncounterFight, PauseIsRefusedInTheTwoControllerScenesSceneFifteenAndTheSpecialMode) {
    // Scene 12 is listed to show that the refusal covers 10, 11 and 15 and is not a range. The
    // special mode refuses even in scene 5, where the pause is otherwise allowed.
    for (const auto& [scene, special, paused] : {std::tuple<uint16_t, uint8_t, bool>{5, 0, true}, {10, 0, false},
                                                 {11, 0, false}, {15, 0, false}, {5, 1, false}, {12, 0, true}}) {
        // The phase is put back to 5 for each row because an accepted pause leaves it at 15, which
        // would make the next refusal look like a pause.
        mem().u16(enc::kSceneId, scene).u8(enc::kSpecialMode, special).u16(kPad0Pressed, 0x1000).u8(enc::kPhase, 5);
        in_state(ev::encounter_fight_state);
        frame();
        EXPECT_EQ(phase() == 15, paused) << scene << " " << int(special);
    }
}

TEST_F(EncounterFight, TheExchangeIsPreparedWhenBothSidesHaveChosen) {
    std::vector<std::pair<uint32_t, uint32_t>> order;
    // Each preparation routine must get the acting side first and the other side second, so the
    // fakes check the second argument as well as logging the order.
    for (uint32_t at : {ev::exchange_prepare_pair, ev::exchange_prepare_marks, ev::exchange_prepare_values,
                        ev::side_action_values_prepare, cal::exchange_category11_prepare})
        fake(at).does([&order, at](uint8_t*, vuderu_context* c) {
            order.emplace_back(at, static_cast<uint32_t>(c->r4));
            EXPECT_EQ(static_cast<uint32_t>(c->r5), enc::other_side(static_cast<uint32_t>(c->r4)));
        });
    // Moves 30 and 29 stand on either side of the limit that sets the two category 12 flags
    // checked at the end. The middle row also has the opponent act, so the roles are tried both
    // ways round.
    for (const auto& [acting, cat, move] : {std::tuple<uint8_t, uint8_t, uint8_t>{0, 11, 0}, {1, 12, 30}, {0, 12, 29}}) {
        const uint32_t a = acting == 0 ? kPlayerSide : kOpponentSide, o = enc::other_side(a);
        order.clear();
        mem().u8(enc::kActingSide, acting).u8(enc::kPhase, 6).u16(kPad0Pressed, 0);
        // Bit 23 says that a side has chosen, and both need it for the exchange to be prepared.
        // The remaining bits give the two sides different values in the field at bits 19-20: 2 for
        // the player and 3 for the opponent.
        mem().u32(kPlayerSide + 0x30, 1u << 23 | 0x00100000).u32(kOpponentSide + 0x30, 1u << 23 | 0x00180000);
        mem().u8(a + 0x2D8, cat).u8(a + 0x2D9, move).u8(o + 0x2D8, 4).u8(a + 0x2DA, 0).u8(a + 0x2FA, 0);
        // The acting side's word starts at 0 so that its being filled in is visible; the other
        // side's holds a recognisable value that must survive.
        mem().u32(a + 0x2D4, 0).u32(o + 0x2D4, 0x80123456);
        // Everything the preparation has to clear is seeded with 1, and +0x2DB, which it has to
        // set, with 0, so a skipped write cannot pass unnoticed.
        for (uint32_t r : {a, o}) {
            mem().fill(r + 0x2E0, 8, 1).u8(r + 0x2DE, 1).u8(r + 0x2E8, 1).u8(r + 0x2F8, 1).u16(r + 0x9A, 1);
            mem().u8(r + 0x2F0, 1).u8(r + 0x2DD, 1).u8(r + 0x304, 1).u8(r + 0x375, 1).u8(r + 0x2DB, 0);
        }
        mem().u8(host() + 0xB3, 9).u32(host() + 0x9C, 9).u8(host() + 0x95, 9).u8(enc::kExchangeBegun, 0);
        in_state(ev::encounter_exchange_wait_state);
        frame();
        EXPECT_EQ(state_of(host()), ev::encounter_exchange_state);
        EXPECT_EQ(phase(), 7);
        EXPECT_EQ(mem().u8(enc::kExchangeBegun), 1u);
        const uint32_t o_status = mem().u32(o + 0x30);
        // The host keeps the other side's two-bit field, not the acting side's: 0x00180000 >> 19 &
        // 3 = 3 when the player acts, and 0x00100000 >> 19 & 3 = 2 when the opponent acts.
        EXPECT_EQ(mem().u8(host() + 0x98), (acting == 0 ? 0x00180000u : 0x00100000u) >> 19 & 3);
        for (uint32_t r : {a, o}) {
            // The choice bit 23 is used up while bits 24 and 31 come on for both sides. Bit 24 is
            // what the running exchange state then looks at.
            EXPECT_EQ(mem().u32(r + 0x30) & (1u << 23 | 1u << 24 | 1u << 31), 1u << 24 | 1u << 31);
            EXPECT_EQ(mem().u8(r + 0x2DB), 1u);
            EXPECT_EQ(mem().bytes(r + 0x2E0, 8), std::vector<uint8_t>(8, 0));
            for (uint32_t off : {0x2DEu, 0x2E8u, 0x2F8u, 0x2F0u, 0x2DDu, 0x304u, 0x375u}) EXPECT_EQ(mem().u8(r + off), 0u);
            EXPECT_EQ(mem().u16(r + 0x9A), 0u);
        }
        (void)o_status;
        // The result is the same address for moves 0, 30 and 29, so it does not depend on the move
        // byte.
        EXPECT_EQ(mem().u32(a + 0x2D4), 0x801842A0u);
        EXPECT_EQ(mem().u32(o + 0x2D4), 0x80123456u);
        // The three fields are joined with OR, so the result is 0 only when every one of them was
        // cleared from its 9.
        EXPECT_EQ(mem().u8(host() + 0xB3) | mem().u32(host() + 0x9C) | mem().u8(host() + 0x95), 0u);
        std::vector<std::pair<uint32_t, uint32_t>> want;
        // Category 11 has its own preparation, called before the four common ones. The other
        // side's category, 4 here, moves into its +0x2D9 and 20 takes its place.
        if (cat == 11) {
            want.emplace_back(cal::exchange_category11_prepare, a);
            EXPECT_EQ(mem().u8(o + 0x2D9), 4u);
            EXPECT_EQ(mem().u8(o + 0x2D8), 20u);
        }
        for (uint32_t at : {ev::exchange_prepare_pair, ev::exchange_prepare_marks, ev::exchange_prepare_values,
                            ev::side_action_values_prepare})
            want.emplace_back(at, a);
        EXPECT_EQ(order, want) << int(cat);
        // Both flags need category 12 and a move of at least 30: move 30 sets them, while move 29
        // and the category 11 row leave them 0.
        EXPECT_EQ(mem().u8(a + 0x2DA), cat == 12 && move >= 30 ? 1u : 0u);
        EXPECT_EQ(mem().u8(a + 0x2FA), cat == 12 && move >= 30 ? 1u : 0u);
    }
}

TEST_F(EncounterFight, TheWaitGoesBackToTheFightOrPausesWithTheMenuStatus) {
    struct Case {
        uint8_t phase;
        bool chosen, start;
        uint32_t menu;  // 0: no command menu (status 0), else a menu on its first screen (status 1)
        uint32_t state;
        uint8_t phase_after;
    };
    const uint32_t menu = run(game::vram::object_create, object_template(6, 0x70000006, 0x100));
    mem().u32(menu + 0x1C, 0x80237250);
    // Phase 5 returns to the fight even with START pressed. In phase 6 START pauses only while a
    // menu exists, and then comes before the exchange although both sides have chosen. Phase 15
    // without START just keeps waiting.
    const Case cases[] = {{5, false, true, menu, ev::encounter_fight_state, 5},
                          {6, false, true, menu, ev::encounter_pause_idle_state, 15},
                          {6, false, true, 0, ev::encounter_exchange_wait_state, 6},
                          {6, true, true, menu, ev::encounter_pause_idle_state, 15},
                          {15, false, false, menu, ev::encounter_exchange_wait_state, 15}};
    for (const Case& k : cases) {
        mem().u8(enc::kPhase, k.phase).u16(kPad0Pressed, k.start ? 0x1000 : 0).u32(enc::kMenuWordB8, k.menu);
        const uint32_t chosen = k.chosen ? 1u << 23 : 0;
        mem().u32(kPlayerSide + 0x30, chosen).u32(kOpponentSide + 0x30, chosen);
        in_state(ev::encounter_exchange_wait_state);
        const auto pauses = kids_of_type(cal::kPauseTemplate);
        frame();
        EXPECT_EQ(state_of(host()), k.state) << int(k.phase) << k.chosen << k.menu;
        EXPECT_EQ(phase(), k.phase_after) << int(k.phase) << k.chosen << k.menu;
        const auto made = made_since(pauses, cal::kPauseTemplate);
        ASSERT_EQ(made.size(), k.state == ev::encounter_pause_idle_state ? 1u : 0u);
        // The pause made here carries the menu status, 1, where one made from the fight state
        // carries 0.
        if (!made.empty()) { EXPECT_EQ(mem().u8(made[0] + 0x94), 1u); }
    }
}

TEST_F(EncounterFight, AFullPoolMakesNoPauseObjectButPausesAllTheSame) {
    fake(game::vram::object_create_child).returns({0});
    // With a null child, writes to its +0x94 and +0xA4 would land at these two addresses, so the
    // planted values show whether the result was checked before use.
    mem().u32(0x80000094, 0x11111111).u32(0x800000A4, 0x22222222).u16(kPad0Pressed, 0x1000).u8(enc::kPhase, 5);
    in_state(ev::encounter_fight_state);
    frame();
    EXPECT_EQ(phase(), 15);
    EXPECT_EQ(state_of(host()), ev::encounter_pause_idle_state);
    EXPECT_EQ(mem().u32(0x80000094), 0x11111111u);
    EXPECT_EQ(mem().u32(0x800000A4), 0x22222222u);
}

// Replaces the routines the exchange states call with fakes that log address and first argument. A
// test picks return values through answers_, which is read at call time and so can change between
// frames; an address without an entry returns 0, which for a step means no object.
class EncounterExchange : public EncounterFight {
protected:
    EncounterExchange() {
        mem().u32(kOtherSlot, other());
        // A position and heading with four distinct values, so that the copy checked on the host
        // at the end of an exchange cannot pass with its fields swapped.
        place(kOtherState, 12.5f, -7.25f);
        mem().f32(kOtherState + 8, 3.0f).u16(kOtherState + 0x12, 0x1234);
        for (uint32_t at : {ev::exchange_step_basic, ev::exchange_step_basic_child, ev::exchange_step_move,
                            ev::exchange_step_special, ev::exchange_step_counter, ev::exchange_side_update,
                            cal::exchange_player_result, cal::exchange_opponent_result, ev::exchange_frame_end,
                            cal::exchange_frame_effects, cal::exchange_marker_value, ev::exchange_side_finish,
                            cal::exchange_special_end, cal::exchange_category9_end})
            fake(at).does([this, at](uint8_t*, vuderu_context* c) {
                log_.emplace_back(at, static_cast<uint32_t>(c->r4));
                c->r2 = answers_.count(at) ? answers_[at] : 0;
            });
    }
    std::vector<uint32_t> calls() {
        std::vector<uint32_t> out;
        for (const auto& [at, a0] : log_) out.push_back(at);
        return out;
    }
    std::vector<std::pair<uint32_t, uint32_t>> log_;
    std::map<uint32_t, uint32_t> answers_;
};

TEST_F(EncounterExchange, ARunningFrameByCategory) {
    const uint32_t x = 0x80345670;
    struct Case {
        uint8_t cat;
        uint32_t step;           // the category's exchange step
        bool counts, per_frame;  // +0xB3 advances; the per-frame calls run
    };
    // Categories are taken at the edges of their groups. 9 and 10 share the basic step with 0 and
    // 8 but do not advance +0xB3, and 12 and 19 advance it but skip the per-frame calls.
    const Case cases[] = {{0, ev::exchange_step_basic, true, true},    {8, ev::exchange_step_basic, true, true},
                          {9, ev::exchange_step_basic, false, true},   {10, ev::exchange_step_basic, false, true},
                          {2, ev::exchange_step_move, true, true},     {7, ev::exchange_step_move, true, true},
                          {12, ev::exchange_step_special, true, false}, {19, ev::exchange_step_special, true, false},
                          {15, ev::exchange_step_counter, true, true}};
    for (const Case& k : cases) {
        for (uint8_t acting : {0, 1}) {
            const uint32_t a = acting == 0 ? kPlayerSide : kOpponentSide, o = enc::other_side(a);
            log_.clear();
            // Two different results show which side's answer reaches the result object. 0x1C5 does
            // not fit a byte, so the marker should hold only 0xC5.
            answers_ = {{k.step, x}, {cal::exchange_player_result, 0x21}, {cal::exchange_opponent_result, 0x33},
                        {cal::exchange_marker_value, 0x1C5}};
            mem().u8(enc::kActingSide, acting).u8(a + 0x2D8, k.cat).u16(o + 0x9A, 1);
            // Bit 24 is set on the player alone, whichever side acts: one side still running is
            // enough to keep the exchange going.
            mem().u32(kPlayerSide + 0x30, 1u << 24).u32(kOpponentSide + 0x30, 0);
            mem().fill(kPlayerSide + 0x2E0, 8, 1).fill(kOpponentSide + 0x2E0, 8, 1);
            // Each case has to look like the first frame of an exchange; without the reset +0xB3
            // would go on counting from the case before.
            mem().u8(host() + 0xB3, 0).u32(host() + 0x9C, 0);
            const auto markers_before = kids_of_type(cal::kMarkerTemplate);
            const auto results_before = kids_of_type(cal::kResultTemplate);
            in_state(ev::encounter_exchange_state);
            frame();
            const std::string at = "category " + std::to_string(k.cat) + " acting " + std::to_string(acting);
            EXPECT_EQ(mem().u32(host() + 0x9C), x) << at;
            EXPECT_EQ(mem().u8(host() + 0xB3), k.counts ? 1u : 0u) << at;
            const auto m = made_since(markers_before, cal::kMarkerTemplate);
            ASSERT_EQ(m.size(), 1u) << at;
            // The marker's value is asked for only when the opponent acts with a category up to 8.
            // Otherwise +0x96 stays 0.
            EXPECT_EQ(mem().u8(m.front() + 0x96), acting != 0 && k.cat <= 8 ? 0xC5u : 0u) << at;
            std::vector<uint32_t> want = {k.step};
            if (k.step == ev::exchange_step_basic) want.push_back(ev::exchange_step_basic_child);
            if (acting != 0 && k.cat <= 8) want.push_back(cal::exchange_marker_value);
            if (k.per_frame) {
                // The player's result is asked for whichever side acts, and the opponent's only
                // when the opponent acts, so the order of the list differs by that one call.
                want.insert(want.end(), {ev::exchange_side_update, ev::exchange_side_update, cal::exchange_player_result});
                if (acting != 0) want.push_back(cal::exchange_opponent_result);
                want.insert(want.end(), {ev::exchange_frame_end, cal::exchange_frame_effects});
            }
            EXPECT_EQ(calls(), want) << at;
            const auto r = made_since(results_before, cal::kResultTemplate);
            ASSERT_EQ(r.size(), k.per_frame ? 1u : 0u) << at;
            if (k.per_frame) {
                // The acting side decides which answer is stored: 0x21 for the player, 0x33 for
                // the opponent, even though both were asked for in the second case.
                EXPECT_EQ(mem().u8(r.front() + 0xAC), acting == 0 ? 0x21u : 0x33u) << at;
                EXPECT_EQ(mem().bytes(a + 0x2E0, 8), std::vector<uint8_t>(8, 0)) << at;
            }
            EXPECT_EQ(state_of(host()), ev::encounter_exchange_state) << at;
        }
    }
}

TEST_F(EncounterExchange, NoObjectMeansNothingMoreThatFrame) {
    // No answers are set, so the move step returns 0. The frame then stops after that single call,
    // with no count, no marker and no per-frame calls.
    mem().u8(enc::kActingSide, 0).u8(kPlayerSide + 0x2D8, 4).u32(kOpponentSide + 0x30, 1u << 24);
    mem().u8(host() + 0xB3, 0).u32(host() + 0x9C, 0);
    in_state(ev::encounter_exchange_state);
    frame();
    EXPECT_EQ(calls(), std::vector<uint32_t>{ev::exchange_step_move});
    EXPECT_EQ(mem().u8(host() + 0xB3), 0u);
    EXPECT_TRUE(kids_of_type(cal::kMarkerTemplate).empty());
    // The opponent's result is asked only while the other side's +0x9A is set.
    answers_ = {{ev::exchange_step_move, 0x80345670}, {cal::exchange_opponent_result, 7}};
    mem().u8(enc::kActingSide, 1).u8(kOpponentSide + 0x2D8, 4).u16(kPlayerSide + 0x9A, 0);
    log_.clear();
    frame();
    const auto made = calls();
    EXPECT_EQ(std::count(made.begin(), made.end(), cal::exchange_opponent_result), 0);
    EXPECT_EQ(std::count(made.begin(), made.end(), cal::exchange_player_result), 1);
    EXPECT_TRUE(kids_of_type(cal::kResultTemplate).empty());
}

TEST_F(EncounterExchange, AFullPoolMakesNoMarkerOrResultObject) {
    fake(game::vram::object_create_child).returns({0});
    answers_ = {{ev::exchange_step_move, 0x80345670}, {cal::exchange_marker_value, 0x55}, {cal::exchange_opponent_result, 9}};
    mem().u8(enc::kActingSide, 1).u8(kOpponentSide + 0x2D8, 4).u16(kPlayerSide + 0x9A, 1).u32(kPlayerSide + 0x30, 1u << 24);
    // The planted bytes lie where writes to +0x96 of a null marker and +0xAC of a null result
    // would land. The counter must still advance, since the step itself did return an object.
    mem().u8(host() + 0xB3, 0).u8(0x80000096, 0x77).u8(0x800000AC, 0x66);
    in_state(ev::encounter_exchange_state);
    frame();
    EXPECT_EQ(mem().u8(host() + 0xB3), 1u);
    EXPECT_EQ(mem().u8(0x80000096), 0x77u);
    EXPECT_EQ(mem().u8(0x800000AC), 0x66u);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), std::make_pair(cal::exchange_marker_value, host())), 0)
        << "no marker: its value is not asked";
}

TEST_F(EncounterExchange, TheEndOfAnExchange) {
    struct Case {
        uint8_t cat, hit, byte375;
        uint32_t object;
        uint8_t exchanges_before, exchanges_after;
        uint32_t state;
    };
    // The count at +0x2FD rises by one only when an object exists, and stops at 255 instead of
    // wrapping to 0. Category 9 with +0x375 set goes to the hold state; without an object it ends
    // normally.
    const Case cases[] = {{4, 0, 0, 0x80345670, 3, 4, ev::encounter_exchange_end_state},
                          {4, 1, 0, 0x80345670, 255, 255, ev::encounter_exchange_end_state},
                          {12, 0, 0, 0x80345670, 0, 1, ev::encounter_exchange_end_state},
                          {9, 0, 1, 0x80345670, 0, 1, ev::encounter_exchange_hold_state},
                          {9, 0, 0, 0, 0, 0, ev::encounter_exchange_end_state},
                          {0, 0, 0, 0, 0, 0, ev::encounter_exchange_end_state}};
    for (const Case& k : cases) {
        log_.clear();
        const uint32_t a = kPlayerSide, o = kOpponentSide;
        mem().u8(enc::kActingSide, 0).u8(a + 0x2D8, k.cat).u8(a + 0x2DA, k.hit).u8(a + 0x375, k.byte375);
        // Bit 24 is clear on both sides, which is what makes this frame the end of the exchange.
        // The 77 in +0x312 shows afterwards whether the field was cleared.
        mem().u32(a + 0x30, 0).u32(o + 0x30, 0).u8(a + 0x2FD, k.exchanges_before).u16(o + 0x312, 77).u8(o + 0x2DB, 0);
        for (uint32_t r : {a, o}) mem().u8(r + 0x2E8, 1).u8(r + 0x2DE, 1);
        mem().u32(host() + 0x9C, k.object).u8(enc::kPhase, 7);
        const size_t markers = kids_of_type(cal::kMarkerTemplate).size();
        in_state(ev::encounter_exchange_state);
        frame();
        const std::string at = "category " + std::to_string(k.cat) + " object " + std::to_string(k.object != 0);
        EXPECT_EQ(state_of(host()), k.state) << at;
        // The hold state keeps phase 7, so the exchange still counts as running; only the end
        // state moves on to 8.
        EXPECT_EQ(phase(), k.state == ev::encounter_exchange_end_state ? 8 : 7) << at;
        EXPECT_EQ(mem().u8(a + 0x2FD), k.exchanges_after) << at;
        for (uint32_t r : {a, o}) EXPECT_EQ(mem().u8(r + 0x2E8) | mem().u8(r + 0x2DE), 0u) << at;
        std::vector<uint32_t> want;
        if (k.object != 0) {
            want.push_back(ev::exchange_side_finish);
            if (k.cat == 12 || k.cat == 19) want.push_back(cal::exchange_special_end);
        }
        // For categories 2 to 7 the effects run at the end only if +0x2DA is 0. The two category 4
        // rows differ in that byte: the first calls them and clears +0x312, the second leaves 77
        // there.
        const bool effects = k.cat >= 2 && k.cat <= 7 && k.hit == 0;
        if (effects) want.push_back(cal::exchange_frame_effects);
        if (k.cat == 9 && k.byte375 != 0) want.push_back(cal::exchange_category9_end);
        EXPECT_EQ(calls(), want) << at;
        if (k.object != 0) { EXPECT_EQ(log_.front().second, o) << at; }
        EXPECT_EQ(mem().u16(o + 0x312), k.object == 0 || effects ? 0u : 77u) << at;
        EXPECT_EQ(mem().u8(o + 0x2DB), k.object == 0 ? 1u : 0u) << at;
        // An exchange that never got an object makes one marker at its end and sets the other
        // side's +0x2DB, neither of which happens when an object existed.
        EXPECT_EQ(kids_of_type(cal::kMarkerTemplate).size(), markers + (k.object == 0 ? 1 : 0)) << at;
        // The host takes over x, height, z and heading from the record placed by the fixture, in
        // every row, whichever state follows.
        EXPECT_EQ(f32(host() + 0xA0), 12.5f);
        EXPECT_EQ(f32(host() + 0xA4), 3.0f);
        EXPECT_EQ(f32(host() + 0xA8), -7.25f);
        EXPECT_EQ(mem().u16(host() + 0xAC), 0x1234u);
    }
}

}  // namespace encounter_fight_test
