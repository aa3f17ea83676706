// The two-player select screen's controller and destination page: the set-up
// in one frame (views in both resolutions, cards, model loaders, lights
// spawner, sprites), the turn back and the one store of both choices, and the
// destination page's wrap, switch and leave.
#include <vector>

#include "tests/game/screen_module/twin_select_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// Addresses for two fake routines. The page calls its emblem routines through words in memory, so
// the constructor registers the fakes here and then stores these addresses in those words.
constexpr uint32_t kChangeRoutine = 0x80360000, kEndRoutine = 0x80360100;

class TwinPage : public TwinSelectTest {
protected:
    TwinPage() {
        change_ = &fake(kChangeRoutine);
        end_ = &fake(kEndRoutine);
        mem().u32(tw::kEmblemChangeRoutineWord, kChangeRoutine).u32(tw::kEmblemEndRoutineWord, kEndRoutine);
    }
    // Reads four consecutive halfwords from the start of player p's view record; the two records
    // lie 0x100 apart.
    std::vector<uint32_t> box(uint32_t p) {
        std::vector<uint32_t> b;
        for (uint32_t k = 0; k < 4; ++k) b.push_back(mem().u16(kViewRecords + 0x100 * p + 2 * k));
        return b;
    }
    // Both players confirmed on open cards, the controller waiting.
    uint32_t both_confirmed_screen() {
        // The confirmed words are planted only after `screen` has stepped the controller, because
        // its set-up frame clears them. The controller is not stepped again here, so it still
        // waits with both cards at angle 0x1000.
        const uint32_t c = screen();
        open_cards();
        mem().u32(tw::player_confirmed, 1).u32(tw::player_confirmed + 4, 1).u8(tw::last_confirmed_player, 1);
        mem().u16(tw::player_kind, 284).u16(tw::player_kind + 2, 41);
        // The adjustment is a signed byte: -3 is stored as 0xFD and has to reach the adjust call
        // sign-extended, as -3 and not 253.
        mem().u8(tw::player_adjust, static_cast<uint8_t>(-3)).u8(tw::player_adjust + 1, 10);
        return c;
    }
    // The controller on the destination page.
    uint32_t page() {
        const uint32_t c = both_confirmed_screen();
        // The turn back takes 13 frames. The limit of 20 keeps a controller that stays in the
        // waiting state from hanging the test.
        for (int n = 0; n < 20 && state_of(c) == scr::vram::twin_select_wait_both; ++n) step(c);
        // One more frame runs the page set-up state, which leaves the controller waiting for
        // input.
        step(c);
        return c;
    }
    uint32_t emblem_alpha() { return mem().u8(compact(mem().u32(tw::area_emblem_part)) + 0x0B); }
    Fake *change_ = nullptr, *end_ = nullptr;
};

TEST_F(TwinPage, TheSetUpBuildsTheWholeScreenInOneFrame) {
    // Stale values from an earlier visit; the set-up must clear both, as the zero checks below
    // confirm.
    mem().u32(tw::player_confirmed, 1).u8(tw::sweep_light_busy + 2, 1);
    // Different totals, 3 for player 0 and 5 for player 1, show that each player's count is stored
    // in its own byte.
    totals_[1] = 5;
    const uint32_t c = make_controller();
    step(c);
    EXPECT_EQ(state_of(c), scr::vram::twin_select_wait_both);
    EXPECT_EQ(mem().u8(tw::player_kind_total), 3u);
    EXPECT_EQ(mem().u8(tw::player_kind_total + 1), 5u);
    EXPECT_EQ(mem().u32(tw::player_confirmed), 0u);
    EXPECT_EQ(mem().u8(tw::sweep_light_busy + 2), 0u);
    std::vector<uint32_t> ids;
    for (const FakeCall& f : slots_->calls()) ids.push_back(f.a[0]);
    EXPECT_EQ(ids, (std::vector<uint32_t>{0x10, 0x2000, 0x4000, 0x200}));
    EXPECT_EQ(box(0), (std::vector<uint32_t>{30, 20, 150, 120}));
    EXPECT_EQ(box(1), (std::vector<uint32_t>{170, 20, 290, 120}));
    EXPECT_EQ(f32(kViewRecords + 0x30), 75.0f);
    EXPECT_EQ(f32(kViewRecords + 0x130), 125.0f);
    EXPECT_EQ(f32(kViewRecords + 0x11C), 40.0f);
    EXPECT_EQ(mem().u8(kViewRecords + 0x108), 0x10u) << "the normal mode's view data";
    for (uint32_t p = 0; p < 2; ++p) {
        ASSERT_NE(card(p), 0u);
        EXPECT_EQ(mem().u8(card(p) + 0x90), p);
        // The cards exist after this frame but have not run: creating an object only sets its
        // first state.
        EXPECT_EQ(state_of(card(p)), scr::vram::player_card_setup);
    }
    ASSERT_EQ(spawns_->count(), 2u);
    EXPECT_EQ(spawns_->calls()[1].stack[2], 3u) << "class 3";
    // The loader template's five words travel as arguments starting at a1, so its second word,
    // 0x100, lands in a2 and the class follows the template on the stack.
    EXPECT_EQ(spawns_->calls()[1].a[2], 0x100u) << "the template's words by value";
    // Template ids are 0x54570000 plus the row number in `plant_templates`, and the spawner is row
    // 4.
    EXPECT_NE(run(game::vram::object_find, 0x54570004), 0u) << "the lights spawner";
    ASSERT_EQ(kind_parts_->count(), 3u);
    const FakeCall& s = kind_parts_->calls()[1];
    EXPECT_EQ((std::vector<uint32_t>{s.a[2], s.a[3], s.stack[0], s.stack[1], s.stack[2], s.stack[3]}),
              (std::vector<uint32_t>{0x66, 122, 40, 16, 16, 0}));
    // The kind parts checked above are only logged by their fake, so they are not among these
    // three. Gathering also refills the list that the next lines read, one word per part.
    EXPECT_EQ(run(game::vram::object_gather_parts, c), 3u) << "two view sprites and the backdrop sprite";
    const uint32_t backdrop = compact(mem().u32(game::kernel::kGatheredParts + 8));
    EXPECT_EQ(mem().u32(backdrop + 0x24), 0x101u);
    EXPECT_EQ(mem().u32(backdrop + 0x30), 0xC01CCD10u);
    EXPECT_EQ(f32(backdrop + 0x0C), -20.0f);
    EXPECT_EQ(mem().u32(compact(mem().u32(game::kernel::kGatheredParts + 4)) + 0x30), 0x801CCBF8u);
}

// The resolution answer has to be set before the first step, since the set-up frame reads it. Each
// coordinate is twice the normal one, for example 30 to 60 and 290 to 580.
TEST_F(TwinPage, InHighResolutionTheBoxesDoubleAndTheirOwnDataIsCopied) {
    high_->returns({1});
    step(make_controller());
    EXPECT_EQ(box(0), (std::vector<uint32_t>{60, 40, 300, 240}));
    EXPECT_EQ(box(1), (std::vector<uint32_t>{340, 40, 580, 240}));
    EXPECT_EQ(mem().u8(kViewRecords + 0x108), 0x80u);
    // The 16 bytes go to +8 through +0x17 of the record. Byte 0 is 0x80 and byte 15 is 0x8F, so
    // these two checks cover both ends of the copy.
    EXPECT_EQ(mem().u8(kViewRecords + 0x117), 0x8Fu);
}

TEST_F(TwinPage, TheCardsTurnBackInThirteenFramesAndBothChoicesAreStoredOnce) {
    const uint32_t c = both_confirmed_screen();
    mem().u32(tw::player_confirmed + 4, 0);
    // Counted before the frame with one confirmation, so that the later total also proves that
    // frame printed nothing.
    const std::size_t texts = texts_->count();
    step(c);
    EXPECT_EQ(texts_->count(), texts) << "one confirmed: nothing this frame";
    EXPECT_EQ(card_angle(0), 0x1000);
    mem().u32(tw::player_confirmed + 4, 1);
    for (int n = 1; n <= 12; ++n) step(c);
    // 0x1FFC - 0x1000 is 4092, or 341 a frame over 12 frames. A 13th step would give 0x2151, so
    // the angle is held at 0x2000.
    EXPECT_EQ(card_angle(0), 0x1FFC);
    EXPECT_EQ(card_angle(1), 0x1FFC);
    EXPECT_EQ(stores_->count(), 0u);
    EXPECT_EQ(texts_->count(), texts + 12 * 10) << "the ten slots cleared every frame";
    step(c);
    EXPECT_EQ(card_angle(0), 0x2000);
    // The first card reaching 0x2000 ends the loop before the second card gets its 13th step. That
    // makes the choices go out once and leaves card 1 a step short.
    EXPECT_EQ(card_angle(1), 0x1FFC) << "the loop ends with the first card";
    EXPECT_EQ(state_of(c), scr::vram::twin_select_area_page_setup);
    ASSERT_EQ(stores_->count(), 2u);
    EXPECT_EQ(stores_->calls()[0].a[1], 284u);
    EXPECT_EQ(stores_->calls()[1].a[1], 41u);
    ASSERT_EQ(adjusts_->count(), 2u);
    EXPECT_EQ(static_cast<int32_t>(adjusts_->calls()[0].a[1]), -3);
    EXPECT_EQ(adjusts_->calls()[1].a[1], 10u);
    const uint32_t rows = mem().u32(tw::player_row_parts);
    EXPECT_EQ(mem().u8(compact(nth(rows, 1)) + 0x4B), 0u) << "texts gone at 0x2000";
}

TEST_F(TwinPage, ThePageRemovesTheCardsAndShowsTheEmblemBetweenTwoArrows) {
    const uint32_t c = page();
    EXPECT_EQ(state_of(c), scr::vram::twin_select_area_input);
    // 0x54570000 is the card template's id, shared by both cards, so finding none means that both
    // are gone.
    EXPECT_EQ(run(game::vram::object_find, 0x54570000), 0u) << "both cards destroyed";
    // After this point a non-zero card word no longer means that a card exists.
    EXPECT_NE(mem().u32(tw::player_card_objects), 0u) << "their words stay";
    EXPECT_EQ(mem().u8(c + 0x90), 0u) << "1 - the last to confirm";
    const uint32_t emblem = compact(mem().u32(tw::area_emblem_part));
    EXPECT_EQ(f32(emblem + 0x34), 2.0f);
    EXPECT_EQ(emblem_alpha(), 0u);
    const uint32_t arrow = mem().u32(tw::player_arrow_parts);
    EXPECT_EQ(mem().u32(arrow + game::kernel::part::owner_prev), mem().u32(tw::area_emblem_part));
    // The arrows stand at 202 and 118, 42 to either side of 160.
    EXPECT_EQ(f32(compact(arrow) + 4), 202.0f);
    EXPECT_EQ(f32(compact(mem().u32(arrow + 0x10)) + 4), 118.0f);
    EXPECT_EQ(s16(compact(mem().u32(arrow + 0x10)) + 0x14), 0x1000);
    bool caption = false;
    // The whole log is searched because the slot clears of the turn back are in it too.
    for (const FakeCall& t : texts_->calls()) caption = caption || (t.a[0] == 0 && t.a[3] == tw::kPageCaptionFormat);
    EXPECT_TRUE(caption);
}

// Either pad can move the choice. Right at 7 gives 0 and left at 0 gives 7; with both held right
// wins, so 3 becomes 4; A with left still moves, so 3 becomes 2 and the page stays.
TEST_F(TwinPage, EightDestinationsWrapRightBeforeLeftAndAOnlyWithoutADirection) {
    const uint32_t c = page();
    struct Case {
        uint8_t before;
        uint32_t pad;
        uint16_t pressed, stick;
        uint8_t after;
        bool switches, leaves;
    };
    const Case cases[] = {
        {7, 0, 0, kRight, 0, true, false},        {0, 1, 0, kLeft, 7, true, false},
        {3, 0, 0, kRight | kLeft, 4, true, false}, {3, 1, kA, kLeft, 2, true, false},
        {5, 0, 0, 0, 5, false, false},            {6, 1, kA, 0, 6, false, true},
    };
    for (const Case& k : cases) {
        // The case before may have left the controller in the switch or leave state, so each case
        // starts again from the input state.
        run(game::vram::object_set_state, c, scr::vram::twin_select_area_input);
        mem().u8(tw::area_choice, k.before);
        // Pad records keep their values until rewritten, so both are cleared before one is set; a
        // direction left from the last case would outrank A.
        pad(0, 0);
        pad(1, 0);
        pad(k.pad, k.pressed, k.stick);
        const std::size_t texts = texts_->count(), changes = change_->count();
        step(c);
        EXPECT_EQ(mem().u8(tw::area_choice), k.after) << int{k.before};
        EXPECT_EQ(change_->count(), changes + (k.switches ? 1 : 0)) << int{k.before};
        if (k.switches) {
            // The planted emblem table holds 20 + i for destination i, so the change routine must
            // get the entry of the new choice.
            EXPECT_EQ(change_->calls().back().a[2], 20u + k.after);
            EXPECT_EQ(change_->calls().back().a[1], 553u);
        }
        EXPECT_EQ(state_of(c), k.leaves     ? scr::vram::twin_select_area_leave
                               : k.switches ? scr::vram::twin_select_area_switch
                                            : scr::vram::twin_select_area_input)
            << int{k.before};
        if (k.leaves) {
            EXPECT_EQ(texts_->count(), texts) << "nothing printed in the A frame";
        } else {
            ASSERT_EQ(texts_->count(), texts + 1);
            // The printed number counts from 1 while the stored choice counts from 0.
            EXPECT_EQ(texts_->calls().back().stack[0], k.after + 1u);
            EXPECT_EQ(texts_->calls().back().a[1], 2000u);
        }
    }
}

TEST_F(TwinPage, ASwitchTakesThirteenFramesAndTheLeaveAsksTwentyFramesLater) {
    const uint32_t c = page();
    mem().u8(tw::area_choice, 2);
    pad(1, 0, kRight);
    step(c);
    // Released so that the A press further down is not overruled by a direction still held.
    pad(1, 0);
    std::vector<uint32_t> alphas;
    int frames = 0;
    while (state_of(c) == scr::vram::twin_select_area_switch && frames < 40) {
        step(c);
        alphas.push_back(emblem_alpha());
        ++frames;
    }
    // Alpha rises by 20 a frame: 20 after the first, 240 after the twelfth. The thirteenth frame
    // finds 240, ends the switch and sets it back to 0.
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(alphas[0], 20u);
    EXPECT_EQ(alphas[11], 240u);
    EXPECT_EQ(alphas[12], 0u);
    ASSERT_EQ(end_->count(), 1u);
    EXPECT_EQ(end_->calls()[0].a[0], mem().u32(tw::area_emblem_part));
    EXPECT_EQ(end_->calls()[0].a[2], 23u);
    // Below 236 the alpha still rises by 20 (235 becomes 255); from 236 the switch ends.
    run(game::vram::object_set_state, c, scr::vram::twin_select_area_switch);
    // 235 + 20 is 255, the largest value the alpha byte can hold; 236 + 20 would be 256 and wrap,
    // which is why the switch ends from 236 on.
    mem().u8(compact(mem().u32(tw::area_emblem_part)) + 0x0B, 235);
    step(c);
    EXPECT_EQ(emblem_alpha(), 255u);
    EXPECT_EQ(state_of(c), scr::vram::twin_select_area_switch);
    mem().u8(compact(mem().u32(tw::area_emblem_part)) + 0x0B, 236);
    step(c);
    EXPECT_EQ(emblem_alpha(), 0u);
    EXPECT_EQ(state_of(c), scr::vram::twin_select_area_input);
    ASSERT_EQ(end_->count(), 2u);
    pad(0, kA);
    const std::size_t sounds = sounds_->count();
    step(c);
    pad(0, 0);
    EXPECT_EQ(sounds_->count(), sounds + 1);
    EXPECT_EQ(twins_->calls().back().a[0], 0x104u);
    // Twenty frames pass without a request. After them the leave state asks once per frame, so the
    // two further steps log two requests.
    for (int n = 0; n < 20; ++n) step(c);
    EXPECT_EQ(request_->count(), 0u);
    step(c);
    step(c);
    ASSERT_EQ(request_->count(), 2u);
    const FakeCall& r = request_->calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{r.a[0], r.a[1], r.a[2], r.a[3], r.stack[0]}),
              (std::vector<uint32_t>{27, 303, 1, 1, 0}));
    EXPECT_EQ(mem().u16(0x801BBBF4), 303u);
}

}  // namespace
