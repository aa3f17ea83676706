// The closing paths: the knock-out count-down, the wait for the fallen foe,
// the fade writing phase 14 every frame, the leave after the choice, the
// closing message and the way back to the field.
#include <map>

#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace encounter_end_test {

namespace ev = game::encounter::vram;
namespace cal = game::encounter::callee;
namespace enc = game::encounter;
using gametest::Fake;

class EncounterEnd : public gametest::EncounterTest {
protected:
    EncounterEnd() {
        host_ = run(game::vram::object_create, object_template(3, 0x70000003, 0x100));
        for (uint32_t at : {game::vram::release_file_reference, game::vram::request_resource_file,
                            ev::encounter_drop_items, cal::encounter_close_effects, ev::stats_update_rank,
                            ev::stats_award, game::vram::sound_play_twin, game::field::vram::field_flag_counter_decrement,
                            game::vram::mute_gauge_alarm, game::vram::pads_reset_repeat,
                            game::vram::encounter_end_return_player, game::vram::spawn_object_in_class,
                            game::vram::func_8012FE50_1028620, game::vram::code_buffer_release,
                            game::vram::code_buffer_reserve, game::vram::pak_save_menu_open, game::vram::pak_save_menu_step,
                            game::vram::pak_screen_text_reset, game::vram::restore_sound_players,
                            game::vram::set_encounter_flag, game::field::vram::field_near_flag_set})
            fake(at).does([this, at](uint8_t*, vuderu_context* c) {
                log_.push_back(at);
                args_[at].push_back(static_cast<uint32_t>(c->r4));
                // Without a planted answer a call returns 1, which the request states take as
                // granted; planting 0 refuses it. The count() check matters: operator[] alone
                // would insert 0 and turn the default into a refusal.
                c->r2 = answers_.count(at) ? answers_[at] : 1;
            });
        // The destroy is counted apart from log_, and since no real destroy runs, the same host
        // can be put into another state after a path that ends it.
        destroy_ = &fake(game::vram::object_destroy);
        answers_[game::vram::spawn_object_in_class] = 0;  // the pool is full
    }
    uint32_t host() const { return host_; }
    // Planting the state word at 0x1C lets a test begin at any state without the frames that lead
    // there; the fields that state reads must then be planted too.
    void in_state(uint32_t s) { mem().u32(host_ + 0x1C, s); }
    // The state word is the address to run, so each frame enters whatever state the frame before
    // installed.
    void frame() { run(state_of(host_), host_); }
    // Read as signed because the count-down ends below zero: 0xFFFF must compare as -1, not 65535.
    int16_t timer() { return static_cast<int16_t>(mem().u16(host_ + 0xB0)); }

    std::vector<uint32_t> log_;
    std::map<uint32_t, std::vector<uint32_t>> args_;
    std::map<uint32_t, uint32_t> answers_;
    Fake* destroy_ = nullptr;

private:
    uint32_t host_ = 0;
};

TEST_F(EncounterEnd, TheCountDownRunsOnlyWhileTheFightIsOverAndNothingHoldsIt) {
    // The timer moves when 0xAE is set and both 0xAF and 0x9B are zero; the other three rows break
    // one condition each. Starting from 1, a running frame leaves 0 and a held one leaves 1.
    for (const auto& [over, af, b9b, runs] : {std::tuple<uint8_t, uint8_t, uint8_t, bool>{1, 0, 0, true},
                                              {0, 0, 0, false}, {1, 1, 0, false}, {1, 0, 1, false}}) {
        mem().u8(host() + 0xAE, over).u8(host() + 0xAF, af).u8(host() + 0x9B, b9b).u16(host() + 0xB0, 1);
        in_state(ev::encounter_end_countdown_state);
        frame();
        EXPECT_EQ(timer(), runs ? 0 : 1);
    }
    // The last row left 0x9B set, which would still hold the timer, so both holds are lifted here;
    // 0xAE stays 1 from that row.
    mem().u8(host() + 0xAF, 0).u8(host() + 0x9B, 0).u16(host() + 0xB0, 0);
    log_.clear();
    frame();  // 0 -> -1
    EXPECT_EQ(state_of(host()), ev::encounter_end_load_state);
    // args_ has not been cleared since the test began, so the single entry also shows that none of
    // the four earlier frames released the file.
    EXPECT_EQ(args_[game::vram::release_file_reference], std::vector<uint32_t>{293});
    // The load: file 297 granted, the closing child, the wait for the foe.
    answers_[game::vram::request_resource_file] = 0;
    // The first word of the template turns up at 0x10 of the object made from it, which is how the
    // closing child is recognised below.
    mem().words(0x80389B00, {0x75000000, 0x80, 0, 0, 0});
    // The request is refused on this frame, so the host must stay and ask again on the next.
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_end_load_state);
    answers_[game::vram::request_resource_file] = 1;
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_end_wait_foe_state);
    // Exactly one child after a refused and a granted frame: an object made on each attempt would
    // give two.
    ASSERT_EQ(children(host()).size(), 1u);
    EXPECT_EQ(mem().u32(children(host())[0] + 0x10), 0x75000000u);
}

TEST_F(EncounterEnd, TheWaitForTheFoeThenTheStatsSoundAndFade) {
    mem().f32(host() + 0xA0, 1.5f).f32(host() + 0xA4, -2.0f).f32(host() + 0xA8, 8.25f).u16(host() + 0xAC, 0xF000);
    for (const auto& [scene, drops] : {std::pair<uint16_t, bool>{6, true}, {5, false}}) {
        log_.clear();
        args_.clear();
        // The half-word at 0x801BCAE0 starts with bit 0 set so that the result 0x0011 proves bit
        // 0x10 is added to what was there, and not stored over it.
        mem().u16(enc::kSceneId, scene).u16(0x801BCAE0, 0x0001).u8(host() + 0xB3, 1);
        mem().u32(kOpponentSide + 0x30, 1u << 29);  // one of the two bits: not yet
        in_state(ev::encounter_end_wait_foe_state);
        frame();
        // The bit is already added on a frame that goes on waiting, before the foe's bits allow
        // anything else.
        EXPECT_EQ(mem().u16(0x801BCAE0), 0x0011u);
        EXPECT_TRUE(log_.empty());
        // Bits 29 and 30 are now both set, but 0xB3 is zero, and that alone must hold the host for
        // another frame.
        mem().u32(kOpponentSide + 0x30, 3u << 29).u8(host() + 0xB3, 0);
        frame();
        EXPECT_TRUE(log_.empty()) << "no exchange frame counted";
        mem().u8(host() + 0xB3, 1);
        frame();
        // The drop comes first when the scene has one; the remaining five calls keep one order in
        // both scenes.
        std::vector<uint32_t> want;
        if (drops) want.push_back(ev::encounter_drop_items);
        want.insert(want.end(), {cal::encounter_close_effects, ev::stats_update_rank, ev::stats_award,
                                 game::vram::sound_play_twin, game::field::vram::field_flag_counter_decrement});
        EXPECT_EQ(log_, want) << scene;
        EXPECT_EQ(args_[game::vram::sound_play_twin], std::vector<uint32_t>{7});
        EXPECT_EQ(phase(), 14);
        EXPECT_EQ(timer(), 30);
        EXPECT_EQ(state_of(host()), ev::encounter_end_fade_state);
    }
    // The drop's arguments: the end point in f12, f14 and a2, the angle sign-extended, 1 on the stack.
    log_.clear();
    Fake& drop = fake(ev::encounter_drop_items);
    mem().u16(enc::kSceneId, 6);
    in_state(ev::encounter_end_wait_foe_state);
    // The foe's bits and 0xB3 are left from the loop's last pass, so a single frame is enough to
    // reach the drop.
    frame();
    ASSERT_EQ(drop.count(), 1u);
    EXPECT_EQ(drop.calls()[0].a[0], host());
    EXPECT_EQ(drop.calls()[0].f12, 1.5f);
    EXPECT_EQ(drop.calls()[0].f14, -2.0f);
    EXPECT_EQ(drop.calls()[0].a[2], game::f32_bits(8.25f));
    // 0xF000 is -4096 as a signed half-word, so widening it gives 0xFFFFF000; a zero-extended
    // angle would arrive as 0x0000F000.
    EXPECT_EQ(drop.calls()[0].a[3], 0xFFFFF000u);
    EXPECT_EQ(drop.calls()[0].stack[0], 1u);
}

TEST_F(EncounterEnd, TheFadeWritesPhase14EveryFrameAndLeavesByScene) {
    for (const auto& [scene, leaves] : {std::pair<uint16_t, bool>{5, true}, {10, true}, {11, true}, {15, true},
                                        {6, false}, {0, false}}) {
        log_.clear();
        args_.clear();
        // With the timer at 2, the first two frames count to 1 and 0 and the third finds zero and
        // acts. The 0x7777 is a marker that the leaving scenes must clear.
        mem().u16(enc::kSceneId, scene).u16(host() + 0xB0, 2).u16(0x80089356, 0x7777);
        in_state(ev::encounter_end_fade_state);
        mem().words(enc::kExitTemplate, {0x76000000, 0x81, 0x82, 0x83, 0x84});
        for (int f = 0; f < 3; ++f) {
            // The phase is spoiled before every frame, so reading 14 afterwards proves that this
            // very frame wrote it.
            mem().u8(enc::kPhase, 5);
            frame();
            EXPECT_EQ(phase(), 14) << "frame " << f;
            if (f < 2) { EXPECT_TRUE(log_.empty()) << "frame " << f; }
        }
        // Scenes 5, 10, 11 and 15 hand the host on to the leave state; 6 and 0 return the player,
        // try to spawn the exit object and end the host.
        if (leaves) {
            EXPECT_EQ(log_, (std::vector<uint32_t>{game::vram::mute_gauge_alarm, game::vram::pads_reset_repeat}));
            EXPECT_EQ(mem().u16(0x80089356), 0u);
            EXPECT_EQ(timer(), 0);
            EXPECT_EQ(state_of(host()), ev::encounter_leave_state);
        } else {
            EXPECT_EQ(log_, (std::vector<uint32_t>{game::vram::encounter_end_return_player,
                                                   game::vram::spawn_object_in_class}));
            EXPECT_EQ(args_[game::vram::encounter_end_return_player], std::vector<uint32_t>{host()});
            // The spawn answered 0 here, yet the host is still destroyed: a full pool must not
            // keep it alive.
            ASSERT_EQ(destroy_->count(), 1u);
            EXPECT_EQ(destroy_->calls()[0].a[0], host());
        }
        destroy_ = &fake(game::vram::object_destroy);
    }
}

TEST_F(EncounterEnd, TheExitObjectTakesTheTemplateWordsAndClass3) {
    // This time the spawn gives back an address, so the write into the new object can be checked:
    // the 0x5555 planted at its 0xB0 must become 0.
    Fake& spawn = fake(game::vram::spawn_object_in_class).returns({0x80320000});
    mem().u16(0x80320000 + 0xB0, 0x5555);
    mem().u16(enc::kSceneId, 6).u16(host() + 0xB0, 0);
    mem().words(enc::kExitTemplate, {0x76000000, 0x81, 0x82, 0x83, 0x84});
    in_state(ev::encounter_end_fade_state);
    frame();
    ASSERT_EQ(spawn.count(), 1u);
    const auto& c = spawn.calls()[0];
    EXPECT_EQ(c.a[0], host());
    // The five template words follow the host through a1 to a3 and the first two stack slots, and
    // the class, 3, takes the third slot.
    EXPECT_EQ((std::vector<uint32_t>{c.a[1], c.a[2], c.a[3], c.stack[0], c.stack[1], c.stack[2]}),
              (std::vector<uint32_t>{0x76000000, 0x81, 0x82, 0x83, 0x84, 3}));
    EXPECT_EQ(mem().u16(0x80320000 + 0xB0), 0u);
}

TEST_F(EncounterEnd, TheLeaveAfterTheDelayByTheChoice) {
    struct Case {
        uint16_t choice, timer;
        int frames;
        std::vector<uint32_t> request;  // a0..a3, stack 0
    };
    mem().u16(gs(game::gs::area_number), 47);
    // The timer counts up, and the request goes out on the frame that would take it to 31: 31
    // frames from 0, one frame from 30. Choices 0x80 and 0x100 both ask for the current area, 47;
    // 0x81 asks for 192; 0x82 and 0xFF share 115.
    const Case cases[] = {{0x80, 0, 31, {11, 47, 5, 5, 0}},   {0x81, 0, 31, {14, 192, 1, 1, 0}},
                          {0x82, 0, 31, {14, 115, 1, 1, 0}},  {0xFF, 0, 31, {14, 115, 1, 1, 0}},
                          {0x100, 30, 1, {11, 47, 5, 5, 0}}};
    for (const Case& k : cases) {
        Fake& request = fake(game::vram::func_8012FE50_1028620).returns({0});  // refused: destroyed all the same
        destroy_ = &fake(game::vram::object_destroy);
        // Offset 0xA4 holds the choice in this state, while the wait for the foe reads a float of
        // the end point from the same place, so the field's meaning depends on the state.
        mem().u16(host() + 0xA4, k.choice).u16(host() + 0xB0, k.timer);
        in_state(ev::encounter_leave_after_delay_state);
        // The cap of 40 frames makes a request that never comes fail on the count instead of
        // looping for ever.
        int n = 0;
        while (request.count() == 0 && n < 40) frame(), ++n;
        EXPECT_EQ(n, k.frames) << k.choice;
        ASSERT_EQ(request.count(), 1u);
        const auto& c = request.calls()[0];
        EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]}), k.request) << k.choice;
        EXPECT_EQ(destroy_->count(), 1u);
    }
}

TEST_F(EncounterEnd, TheLeaveSetUpMakesTheChoiceOnceAndLeavesWhenItIsMade) {
    mem().words(0x80389740, {0x77000000, 0x80, 0, 0, 0});
    for (const auto& [strength, win_byte] : {std::pair<int16_t, uint32_t>{0, 0x8017DD7C}, {5, 0x8017DD7D}}) {
        // Each row gets its own host, because the children are counted and those of an earlier row
        // would be included.
        const uint32_t h = run(game::vram::object_create, object_template(7, 0x70000007, 0x100));
        mem().u16(kOpponentSide + 0x02, static_cast<uint16_t>(strength)).u8(h + 0xAE, 1).u8(h + 0xB2, 0);
        // 0x55 stands for a stale choice that the set-up must clear. The two counters start at 98
        // and 99 to try both the step up to 99 and the stop there.
        mem().u16(h + 0xA4, 0x55).u8(0x8017DD7C, 98).u8(0x8017DD7D, 99);
        run(ev::encounter_leave_setup_state, h);
        // The second run finds 0xB2 set by the first and must not make another child.
        run(ev::encounter_leave_setup_state, h);
        const auto kids = children(h);
        ASSERT_EQ(kids.size(), 1u) << "made once";
        EXPECT_EQ(mem().u8(kids[0] + 0xA8), strength <= 0 ? 0u : 1u);
        // With strength 0 the first counter goes from 98 to 99; with strength 5 the second is
        // already at 99 and stays, so the counters stop at 99.
        EXPECT_EQ(mem().u8(win_byte), 99u);
        EXPECT_EQ(mem().u16(h + 0xA4), 0u);
        EXPECT_EQ(mem().u8(h + 0xB2), 1u);
        // Once a choice is in 0xA4, the next run moves on and resets the timer; the planted 9
        // would otherwise shorten the delay that follows.
        mem().u16(h + 0xA4, 0x81).u16(h + 0xB0, 9);
        run(ev::encounter_leave_setup_state, h);
        EXPECT_EQ(state_of(h), ev::encounter_leave_after_delay_state);
        EXPECT_EQ(mem().u16(h + 0xB0), 0u);
    }
}

TEST_F(EncounterEnd, BackToTheField) {
    mem().u16(host() + 0xB0, 0);
    in_state(ev::encounter_release_files_state);
    // Six frames pass with nothing released; the seventh lets go of all the files at once.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_TRUE(args_[game::vram::release_file_reference].empty());
    frame();
    // File 293 is absent because the count-down's end has already released it; 297 is the one
    // requested for the closing child.
    const std::vector<uint32_t> held = {272, 295, 297, 271, 273, 426, 427, 428, 429, 430,
                                        431, 432, 433, 434, 435, 436, 437, 438, 439, 440};
    EXPECT_EQ(args_[game::vram::release_file_reference], held);
    EXPECT_EQ(state_of(host()), ev::encounter_swap_code_buffer_state);
    frame();
    EXPECT_EQ(args_[game::vram::code_buffer_reserve], std::vector<uint32_t>{0x1A000});
    EXPECT_EQ(state_of(host()), ev::encounter_request_file56_state);
    answers_[game::vram::request_resource_file] = 0;
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_request_file56_state);
    answers_[game::vram::request_resource_file] = 1;
    frame();
    // Both entries are the host, since args_ keeps the first argument; the two entries show one
    // refused and one granted request.
    EXPECT_EQ(args_[game::vram::request_resource_file], (std::vector<uint32_t>{host(), host()}));
    EXPECT_EQ(state_of(host()), ev::encounter_close_state);
    log_.clear();
    frame();
    EXPECT_EQ(log_, (std::vector<uint32_t>{game::vram::restore_sound_players, game::vram::set_encounter_flag,
                                           game::vram::mute_gauge_alarm, game::field::vram::field_near_flag_set}));
    EXPECT_EQ(args_[game::vram::set_encounter_flag], std::vector<uint32_t>{0});
    EXPECT_EQ(destroy_->count(), 1u);
}

TEST_F(EncounterEnd, TheClosingMessageWaitsForItsSequence) {
    answers_[game::vram::pak_save_menu_step] = 0;
    in_state(ev::encounter_message_wait_state);
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_message_wait_state);
    answers_[game::vram::pak_save_menu_step] = 1;
    frame();
    // The text reset has to come after the step that reports the end, so it is checked as the last
    // call.
    EXPECT_EQ(log_.back(), game::vram::pak_screen_text_reset);
    EXPECT_EQ(state_of(host()), ev::encounter_message_leave_state);
}

TEST_F(EncounterEnd, TheClosingMessageSetUpAndStartLeadToItsWait) {
    answers_[game::vram::pak_save_menu_step] = 0;
    in_state(ev::encounter_message_setup_state);
    frame();
    EXPECT_EQ(state_of(host()), 0x8021D768u) << "the message start";
    log_.clear();
    frame();
    EXPECT_EQ(state_of(host()), 0x8021D808u) << "the message wait";
    // The log was cleared after the set-up, so this shows that the start opens the dialog and does
    // not step it in the same frame.
    EXPECT_EQ(log_, std::vector<uint32_t>{game::vram::pak_save_menu_open}) << "the save dialog the wait steps, opened";
    answers_[game::vram::pak_save_menu_step] = 1;
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_message_leave_state) << "and on when the sequence ends";
}

TEST_F(EncounterEnd, TheHandOversIntoTheClosingPaths) {
    // After an exchange: back to the fight; after a knock-out: the count-down (phase 11);
    // the fade's start: phase 14 and the fade, which then counts its timer down.
    const std::tuple<uint32_t, uint32_t, uint8_t> rows[] = {
        {ev::encounter_exchange_end_state, ev::encounter_fight_state, 5},
        {ev::encounter_knockout_state, ev::encounter_end_countdown_state, 11},
        {ev::encounter_end_fade_start_state, ev::encounter_end_fade_state, 14}};
    for (const auto& [from, to, ph] : rows) {
        // Phase 8 is not the result of any row, so a state that failed to write the phase would be
        // caught.
        mem().u8(enc::kPhase, 8);
        in_state(from);
        frame();
        EXPECT_EQ(state_of(host()), to);
        EXPECT_EQ(phase(), ph);
    }
    // The last row left the host in the fade, so no state is planted here; moving that row would
    // break this step.
    mem().u16(host() + 0xB0, 3);
    frame();
    EXPECT_EQ(timer(), 2);
}

// A knock-out of the player's side has no fallen foe for the count-down to
// wait for: the closing message (phase 13); the opponent's, the count-down
// (phase 11).
TEST_F(EncounterEnd, AKnockedOutPlayerTakesTheClosingMessageAndAKnockedOutFoeTheCountDown) {
    for (const auto& [out, to, ph] : {std::tuple<uint32_t, uint32_t, uint8_t>{kPlayerSide, ev::encounter_message_setup_state, 13},
                                      {kOpponentSide, ev::encounter_end_countdown_state, 11}}) {
        // Both sides are zeroed before `out` is set, because `out` is one of the two and the order
        // of the chained writes decides what remains.
        mem().u8(kPlayerSide + 0x2F8, 0).u8(kOpponentSide + 0x2F8, 0).u8(out + 0x2F8, 5).u8(enc::kPhase, 8);
        in_state(ev::encounter_knockout_state);
        frame();
        EXPECT_EQ(state_of(host()), to);
        EXPECT_EQ(phase(), ph);
    }
}

class EncounterStats : public gametest::EncounterTest {};

TEST_F(EncounterStats, TheRankByTheScore) {
    // The rank is score / 8 + 1, stopped at 5: 7 gives 1, 8 gives 2, 31 gives 4 and 32 gives 5.
    // The row 0xFFFF also shows that the score is unsigned, as -1 would not rank highest.
    for (const auto& [score, rank] : {std::pair<uint16_t, uint16_t>{0, 1}, {7, 1}, {8, 2}, {15, 2}, {16, 3}, {23, 3},
                                      {24, 4}, {31, 4}, {32, 5}, {0xFFFF, 5}}) {
        mem().u16(0x8017DC88, score);
        run(game::encounter::vram::stats_update_rank);
        EXPECT_EQ(mem().u16(0x8017DC4E), rank) << score;
    }
}

}  // namespace encounter_end_test
