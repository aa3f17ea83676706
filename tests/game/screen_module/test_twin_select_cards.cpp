// The two-player select screen's cards: the shared predicates, the build of
// seventeen child sprites, the opening and the text alpha by the turn angle
// (against MIPS goldens), the colours by state, and the input over the four rows.
#include <vector>

#include "tests/game/screen_module/twin_select_fixture.h"

namespace {

using namespace gametest;  // NOLINT


// Adds nothing to the shared fixture; the name groups the card tests into a suite of their own.
class TwinCards : public TwinSelectTest {};

// A kind counts as taken for a player when both kinds match and the other player's confirm word is
// exactly 1. In the third case player 1 has confirmed kind 41, so it is taken for player 0 and not
// for player 1. The both-confirmed answer ignores the kinds, as the case with 41 and 43 shows.
TEST_F(TwinCards, TakenNeedsTheOthersConfirmationAndBothNeedExactlyOne) {
    struct Case {
        uint32_t conf0, conf1;
        uint16_t kind0, kind1;
        uint32_t taken0, taken1, both;
    };
    const Case cases[] = {
        {0, 0, 41, 41, 0, 0, 0},  // the same kind shown, nobody confirmed
        {1, 0, 41, 41, 0, 1, 0},  // player 0 holds it: taken for player 1 only
        {0, 1, 41, 41, 1, 0, 0},
        {1, 1, 41, 41, 1, 1, 1},
        {1, 1, 41, 43, 0, 0, 1},
        {2, 1, 41, 41, 1, 0, 0},  // 2 is not "confirmed"
    };
    for (const Case& c : cases) {
        // Confirm words are 32-bit and lie 4 bytes apart, kinds are 16-bit and lie 2 bytes apart.
        // All four are rewritten for each case, so nothing carries over.
        mem().u32(tw::player_confirmed, c.conf0).u32(tw::player_confirmed + 4, c.conf1);
        mem().u16(tw::player_kind, c.kind0).u16(tw::player_kind + 2, c.kind1);
        // The player argument counts by its low byte alone: 0x100 has a low byte of 0 and must
        // answer for player 0.
        EXPECT_EQ(run(scr::vram::twin_select_same_kind_taken, 0x100), c.taken0) << c.conf0 << c.conf1 << " low byte";
        EXPECT_EQ(run(scr::vram::twin_select_same_kind_taken, 1), c.taken1) << c.conf0 << c.conf1;
        EXPECT_EQ(run(scr::vram::twin_select_both_confirmed), c.both) << c.conf0 << c.conf1;
    }
    EXPECT_EQ(run(scr::vram::twin_select_exit_requested), 0u);
    // The low byte of 0x100 is zero, so a test of that byte alone would miss the flag. The whole
    // word has to be read, and the answer is brought down to 1.
    mem().u32(tw::twin_select_exit_flag, 0x100);
    EXPECT_EQ(run(scr::vram::twin_select_exit_requested), 1u);
}

// Checks the layout the later tests rely on. Gathered entries 1 to 10 are the header and row parts
// in pairs, 11 to 14 are the arrows and 17 is the mark.
TEST_F(TwinCards, EachCardBuildsSeventeenChildSpritesAtIndexesOneToSeventeen) {
    screen();
    for (uint32_t p = 0; p < 2; ++p) {
        const uint32_t k = card(p);
        // Gathering fills the shared table with this card's parts, so it has to run before the
        // table is read below. The count is 18 because the card's own part comes on top of the
        // seventeen children.
        EXPECT_EQ(run(game::vram::object_gather_parts, k), 18u);
        EXPECT_EQ(mem().u8(tw::player_mark_index + p), 17u);
        EXPECT_EQ(mem().u32(tw::player_mark_part + 4 * p), mem().u32(game::kernel::kGatheredParts + 4 * 17));
        // The row list starts at entry 1 with the header's pair, so row n has its highlight at
        // entry 1 + 2n and its text one later. Row 1's highlight is therefore entry 3.
        EXPECT_EQ(mem().u32(tw::player_row_parts + 4 * p), mem().u32(game::kernel::kGatheredParts + 4));
        EXPECT_EQ(mem().u32(tw::player_arrow_parts + 4 * p), mem().u32(game::kernel::kGatheredParts + 4 * 11));
        EXPECT_EQ(s8(tw::player_cursor + p), 1);
        EXPECT_EQ(card_angle(p), 0);
        EXPECT_EQ(state_of(k), scr::vram::player_card_open);
        // Parts and sprite records are separate: the stored address is the part's, and compact
        // gives the record that holds position, angle and colour.
        const uint32_t card_rec = compact(mem().u32(tw::player_card_part + 4 * p));
        EXPECT_EQ(mem().u32(card_rec + tw::sprite::data), 0xC01CCD78u);
        EXPECT_EQ(f32(card_rec + tw::sprite::x), p == 0 ? 80.5f : 240.25f);
        // Row 1's highlight: P = (0.75, 1.0, 1.25) in hundredths, z less the depth in double.
        const uint32_t highlight = compact(mem().u32(game::kernel::kGatheredParts + 4 * 3));
        // The table's hundredths are scaled by 100: 0.75 becomes 75.0, and 1.25 less a depth of
        // 0.0 becomes 125.0.
        EXPECT_EQ(f32(highlight + tw::sprite::x), 75.0f);
        EXPECT_EQ(f32(highlight + tw::sprite::z), 125.0f) << "a depth of 0.0";
        EXPECT_EQ(mem().u32(highlight + tw::sprite::mode), 0x40300u);
        // The arrows at their table's hundredths (all 0.5 here): 50.0 on each axis.
        const uint32_t arrow = compact(mem().u32(game::kernel::kGatheredParts + 4 * 13));
        EXPECT_EQ((std::vector<float>{f32(arrow + tw::sprite::x), f32(arrow + tw::sprite::y), f32(arrow + tw::sprite::z)}),
                  (std::vector<float>{50.0f, 50.0f, 50.0f}));
        // The second arrow of each pair turned half a turn.
        EXPECT_EQ(s16(compact(mem().u32(game::kernel::kGatheredParts + 4 * 12)) + tw::sprite::angle_z), 0x1000);
        // Entry 13 opens the second arrow pair and keeps angle 0, while entry 12 closes the first
        // pair and is turned by 0x1000. A full turn is thus 0x2000 units.
        EXPECT_EQ(s16(compact(mem().u32(game::kernel::kGatheredParts + 4 * 13)) + tw::sprite::angle_z), 0);
    }
    // Animation entries in creation order (the controller's one, then 18 per card).
    std::vector<uint32_t> entries;
    // Call 0 belongs to the controller, so calls 1 to 18 are those of the first card.
    for (std::size_t i = 1; i < 19; ++i) entries.push_back(anims_->calls()[i].a[3]);
    // The order is the card with 0, five highlight and text pairs with 2 and 1, four arrows with
    // 3, then the last three children with 8, 4 and 5.
    EXPECT_EQ(entries, (std::vector<uint32_t>{0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 3, 3, 3, 3, 8, 4, 5}));
    // Each card makes two calls, so calls 2 and 3 are the second card's. Ports are passed counting
    // from zero, which is why port 4 appears as 3.
    ASSERT_EQ(repeat_->count(), 4u);
    EXPECT_EQ(repeat_->calls()[2].a[0], 0x0F000F0Fu);
    EXPECT_EQ(repeat_->calls()[2].a[3], 1u);
    EXPECT_EQ(repeat_->calls()[3].a[0], 0x0F00EF1Fu);
    EXPECT_EQ(repeat_->calls()[3].a[3], 3u) << "port 4 again by each card";
    // The count is asserted first because the lines below index the recorded calls.
    ASSERT_GE(entries_->count(), 2u);
    EXPECT_EQ(entries_->calls()[0].a[2], 6u) << "the mark shows entry 6";
    EXPECT_EQ(entries_->calls()[0].a[3], 17u);
}

// The turn goes down by 0x155 (341) a frame. Twelve frames give -4092, which is -0xFFC; the
// thirteenth would pass -0x1000, so the angle is set to 0x1000 and the card goes on to input.
TEST_F(TwinCards, ACardOpensInThirteenFramesAndPrintsTheStatusNumber) {
    screen();
    const uint32_t k = card(1);
    std::vector<uint8_t> alphas;
    for (int n = 1; n <= 12; ++n) {
        step(k);
        // Part 1 of the row list is the header's second part, which fades. Byte 0x4B is the alpha,
        // the last of the four colour bytes that start at 0x48.
        alphas.push_back(mem().u8(compact(nth(mem().u32(tw::player_row_parts + 4), 1)) + 0x4B));
    }
    EXPECT_EQ(card_angle(1), -0xFFC);
    EXPECT_EQ(state_of(k), scr::vram::player_card_open);
    EXPECT_EQ(alphas.front(), 0u);
    // Index 5 is the sixth frame: 6 * 341 = 2046 = 0x7FE, just short of the quarter turn at 0x800.
    // The seventh frame reaches 0x953, the first angle with a visible alpha.
    EXPECT_EQ(alphas[5], 0u) << "-0x7FE: still below a quarter turn";
    EXPECT_EQ(alphas[6], 66u) << "-0x953 fades in";
    EXPECT_EQ(alphas[11], 255u) << "-0xFFC";
    step(k);
    EXPECT_EQ(card_angle(1), 0x1000);
    EXPECT_EQ(state_of(k), scr::vram::player_card_input);
    // The status text is the last text call of the frame. Its fifth argument, the number 7, is
    // passed on the stack, as MIPS calls do after four registers.
    const FakeCall& t = texts_->calls().back();
    EXPECT_EQ((std::vector<uint32_t>{t.a[0], t.a[1], t.a[2], t.a[3], t.stack[0]}),
              (std::vector<uint32_t>{1, 1240, 130, tw::kStatusFormat, 7}));
}

TEST_F(TwinCards, TextsAndArrowsFadeByTheTurnAngleAsOnMips) {
    screen();
    // twin_select_oracle.c: "alpha" over these angles.
    const int16_t angles[] = {0,      0x400, 0x7FF, 0x800,  0x801,  0xC00,  0x1000, 0x1555,
                              0x1800, 0x1FFC, 0x2000, -0x155, -0x800, -0xC00, -0xFFC, -0x1000};
    // These values fit 255 times the negated cosine of the angle, rounded and held at 0. For
    // example 0xC00 is 135 degrees, and 255 * 0.707 gives 180. The sign of the angle makes no
    // difference.
    const uint8_t golden[] = {0, 0, 0, 0, 0, 180, 255, 128, 0, 0, 0, 0, 0, 180, 255, 255};
    const uint32_t card_rec = compact(mem().u32(tw::player_card_part));
    const uint32_t rows = mem().u32(tw::player_row_parts), arrows = mem().u32(tw::player_arrow_parts);
    for (std::size_t i = 0; i < std::size(angles); ++i) {
        // The angle is written straight into the card's record, so every angle is tried without
        // stepping the card through its opening.
        mem().u16(card_rec + tw::sprite::turn, static_cast<uint16_t>(angles[i]));
        // 77 is not among the golden values, so a part that was skipped and a part that was
        // written can be told apart.
        for (uint32_t n = 0; n < 10; ++n) mem().u8(compact(nth(rows, n)) + 0x4B, 77);
        run(scr::vram::player_card_fade_by_angle, 0x100);
        // Odd places in the row list are texts and follow the angle. Even places are highlights,
        // whose alpha this routine must leave alone because the colour routine sets it.
        for (uint32_t n : {1u, 3u, 5u, 7u, 9u}) EXPECT_EQ(mem().u8(compact(nth(rows, n)) + 0x4B), golden[i]) << angles[i];
        for (uint32_t n : {0u, 2u, 4u, 6u, 8u}) EXPECT_EQ(mem().u8(compact(nth(rows, n)) + 0x4B), 77u) << "highlights keep";
        for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(mem().u8(compact(nth(arrows, n)) + 0x4B), golden[i]) << angles[i];
    }
}

TEST_F(TwinCards, RowsAndMarkTakeTheirColoursFromTheCardsState) {
    screen();
    const uint32_t rows = mem().u32(tw::player_row_parts), mark = compact(mem().u32(tw::player_mark_part));
    // Reads four bytes in a row, with the first colour at 0x48 and the second at 0x4C. They are
    // widened to 32 bits so that a failure prints numbers and not characters.
    const auto colour = [&](uint32_t rec, uint32_t at) {
        return std::vector<uint32_t>{mem().u8(rec + at), mem().u8(rec + at + 1), mem().u8(rec + at + 2),
                                     mem().u8(rec + at + 3)};
    };
    // By the planted table, 151, 161, 171 are T[15] to T[17] for a confirmed card, and 91, 101,
    // 111 are T[9] to T[11] for an open one. An empty highlight1 means that row 3 is not current
    // and its highlight is not compared.
    struct Case {
        int8_t cursor;
        uint32_t conf, other_conf;
        std::vector<uint32_t> highlight1, text1, text2, mark1, mark2;
    };
    // Row colours T[i] = 10 i + 1 per byte; second colours 200 + i.
    const Case cases[] = {
        {3, 1, 0, {151, 161, 171, 112}, {151, 161, 171, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {176, 176, 176, 255}},
        {3, 0, 1, {56, 56, 56, 192}, {80, 80, 80, 255}, {0, 0, 0, 255}, {0, 0, 0, 128}, {0, 0, 0, 255}},
        {3, 0, 0, {91, 101, 111, 112}, {91, 101, 111, 255}, {209, 210, 211, 255}, {255, 255, 255, 255}, {176, 176, 176, 255}},
        {1, 0, 1, {}, {80, 80, 80, 255}, {0, 0, 0, 255}, {80, 80, 80, 255}, {64, 64, 64, 255}},
    };
    // With equal kinds, the other player's confirmation alone makes the kind taken. The second and
    // fourth cases depend on this for their grey texts.
    mem().u16(tw::player_kind, 41).u16(tw::player_kind + 2, 41);
    for (const Case& c : cases) {
        mem().u8(tw::player_cursor, static_cast<uint8_t>(c.cursor));
        mem().u32(tw::player_confirmed, c.conf).u32(tw::player_confirmed + 4, c.other_conf);
        run(scr::vram::player_card_color_rows, card(0));
        // Row 3 has its highlight at 2 * 3 = 6 and its text at 7. Visibility is read from the part
        // itself, colours from the part's record.
        const uint32_t h3 = nth(rows, 6), t3 = compact(nth(rows, 7));
        EXPECT_EQ(mem().u8(h3 + game::kernel::part::visible), c.cursor == 3 ? 1u : 0u);
        EXPECT_EQ(mem().u8(nth(rows, 2) + game::kernel::part::visible), c.cursor == 1 ? 1u : 0u);
        // The last case hides row 3's highlight, so its record still holds the third case's
        // colours. A check after the loop reads them, so these two cases must stay last and in
        // this order.
        if (!c.highlight1.empty()) {
            EXPECT_EQ(colour(compact(h3), 0x48), c.highlight1) << int{c.cursor} << c.conf;
        }
        EXPECT_EQ(colour(t3, 0x48), c.text1) << int{c.cursor} << c.conf << c.other_conf;
        EXPECT_EQ(colour(t3, 0x4C), c.text2) << int{c.cursor} << c.conf << c.other_conf;
        EXPECT_EQ(colour(mark, 0x48), c.mark1) << int{c.cursor} << c.conf << c.other_conf;
        EXPECT_EQ(colour(mark, 0x4C), c.mark2) << int{c.cursor} << c.conf << c.other_conf;
    }
    // The header: its first part (32, 160, 0) at 112 then 255, its second (64, 160, 0) at 255 twice.
    EXPECT_EQ(colour(compact(nth(rows, 0)), 0x48), (std::vector<uint32_t>{32, 160, 0, 112}));
    EXPECT_EQ(colour(compact(nth(rows, 0)), 0x4C), (std::vector<uint32_t>{32, 160, 0, 255}));
    EXPECT_EQ(colour(compact(nth(rows, 1)), 0x48), (std::vector<uint32_t>{64, 160, 0, 255}));
    EXPECT_EQ(colour(compact(nth(rows, 1)), 0x4C), (std::vector<uint32_t>{64, 160, 0, 255}));
    // A highlight that is not current is hidden and keeps its colours.
    EXPECT_EQ(colour(compact(nth(rows, 6)), 0x48), (std::vector<uint32_t>{91, 101, 111, 112}));
    // The arrow pair of the current row is bright.
    mem().u8(tw::player_cursor, 2);
    // The pair of row n starts at arrow 2 * (n - 1). With the cursor on row 2, arrows 2 and 3 are
    // the bright ones and arrow 0 stays dim.
    run(scr::vram::player_card_color_arrows, card(0));
    const uint32_t arrows = mem().u32(tw::player_arrow_parts);
    EXPECT_EQ(colour(compact(nth(arrows, 0)), 0x48), (std::vector<uint32_t>{96, 48, 48, 255}));
    EXPECT_EQ(colour(compact(nth(arrows, 3)), 0x48), (std::vector<uint32_t>{255, 207, 207, 255}));
    EXPECT_EQ(colour(compact(nth(arrows, 3)), 0x4C), (std::vector<uint32_t>{255, 32, 32, 255}));
}

// Rows 1 to 3 lie one below the other, and row 4 is reached from row 3 by right and left. A moves
// on from row 1 but confirms on row 3.
TEST_F(TwinCards, TheCursorMovesOverFourRowsAndConfirmIsRefusedWhileTheOtherHoldsTheKind) {
    screen();
    open_cards();
    struct Case {
        const char* what;
        int8_t cursor;
        uint32_t other_conf;
        uint16_t pressed, stick;
        int8_t after;
        uint32_t confirmed, sound;  // sound: 0 none, else the twin sound
    };
    // The last case gives up and A together: up is handled first and ends the frame's input, so
    // the cursor goes from 2 to 1 with a single sound.
    const Case cases[] = {
        {"up", 2, 0, 0, kUp, 1, 0, 0x300},
        {"up at row 1", 1, 0, 0, kUp, 1, 0, 0},
        {"down", 2, 0, 0, kDown, 3, 0, 0x300},
        {"down at row 3", 3, 0, 0, kDown, 3, 0, 0},
        {"A on row 1", 1, 0, kA, 0, 2, 0, 0x300},
        {"right on row 3", 3, 0, 0, kRight, 4, 0, 0x300},
        {"left on row 4", 4, 0, 0, kLeft, 3, 0, 0x300},
        {"down at row 4", 4, 0, 0, kDown, 4, 0, 0},
        {"right on row 1", 1, 0, 0, kRight, 1, 0, 0},
        {"A on row 3", 3, 0, kA, 0, 3, 1, 0x104},
        {"A on row 3, kind taken", 3, 1, kA, 0, 3, 0, 0},
        {"up and A: up first", 2, 0, kA, kUp, 1, 0, 0x300},
    };
    mem().u16(tw::player_kind, 41).u16(tw::player_kind + 2, 41);
    const uint32_t k = card(0);
    for (const Case& c : cases) {
        // A case that confirms leaves the card in its confirmed state, so the state and the
        // confirm word are put back before each case.
        run(game::vram::object_set_state, k, scr::vram::player_card_input);
        mem().u8(tw::player_cursor, static_cast<uint8_t>(c.cursor)).u32(tw::player_confirmed, 0);
        mem().u32(tw::player_confirmed + 4, c.other_conf);
        const std::size_t sounds = twins_->count();
        pad(0, c.pressed, c.stick);
        step(k);
        EXPECT_EQ(s8(tw::player_cursor), c.after) << c.what;
        EXPECT_EQ(mem().u32(tw::player_confirmed), c.confirmed) << c.what;
        // Sounds are compared by count, since the recorder still holds the calls of earlier cases.
        if (c.sound == 0) {
            EXPECT_EQ(twins_->count(), sounds) << c.what;
        } else {
            ASSERT_EQ(twins_->count(), sounds + 1) << c.what;
            EXPECT_EQ(twins_->calls().back().a[0], c.sound) << c.what;
        }
        EXPECT_EQ(state_of(k), c.confirmed != 0 ? scr::vram::player_card_confirmed : scr::vram::player_card_input)
            << c.what;
    }
    EXPECT_EQ(mem().u8(tw::last_confirmed_player), 0u);
    // Only the confirming case changes the mark. The refused and the up case after it record no
    // new entry, so 7 is still the last one.
    EXPECT_EQ(entries_->calls().back().a[2], 7u) << "the confirmed mark shows entry 7";
}

TEST_F(TwinCards, TheAdjustmentStaysWithinTenAndPrintsBrightOnItsRow) {
    screen();
    open_cards();
    const uint32_t k = card(1);
    mem().u8(tw::player_cursor + 1, 2);
    struct Case {
        int8_t before;
        uint16_t stick;
        int8_t after;
    };
    // Pressing both ways adds and takes one, so 3 stays 3. At 10 and -10 the value is held and
    // does not wrap.
    const Case cases[] = {{0, kRight, 1}, {10, kRight, 10}, {-10, kLeft, -10}, {3, kRight | kLeft, 3}, {-9, kLeft, -10}};
    for (const Case& c : cases) {
        // The adjustment is one signed byte per player, so -10 is stored as 0xF6 and read back
        // with its sign.
        mem().u8(tw::player_adjust + 1, static_cast<uint8_t>(c.before));
        pad(1, 0, c.stick);
        const std::size_t sounds = twins_->count();
        step(k);
        EXPECT_EQ(s8(tw::player_adjust + 1), c.after) << int{c.before};
        EXPECT_EQ(twins_->count(), sounds) << "no cursor sound";
        const FakeCall& t = texts_->calls().back();
        EXPECT_EQ(t.a[0], 5u);
        EXPECT_EQ(t.a[1], 1240u);
        // The positive format is used above zero only; zero and negative values share the other
        // one.
        EXPECT_EQ(t.a[3], c.after > 0 ? tw::kAdjustPositiveFormat : tw::kAdjustFormat);
        EXPECT_EQ(t.stack[0], 255u);
        // The number goes on the stack as a full word, so -10 must arrive with its sign extended.
        EXPECT_EQ(static_cast<int32_t>(t.stack[1]), c.after);
    }
    // The last case left the value at -10. On row 1 the stick must not change it, and the text is
    // printed at 120 where its own row gives 255.
    mem().u8(tw::player_cursor + 1, 1);
    pad(1, 0, kRight);
    step(k);
    EXPECT_EQ(s8(tw::player_adjust + 1), -10) << "right on row 1 leaves it";
    EXPECT_EQ(texts_->calls().back().stack[0], 120u);
}

// Follows one pair of cards through confirming, withdrawing and leaving; each part starts from the
// state the one before it left.
TEST_F(TwinCards, BWithdrawsUntilBothConfirmedAndTheLeaveRowCountsTwentyFrames) {
    screen();
    open_cards();
    const uint32_t k0 = card(0), k1 = card(1);
    mem().u8(tw::player_cursor, 3).u8(tw::player_cursor + 1, 3);
    // The kinds differ on purpose: with equal kinds the second card's A would be refused and both
    // could never be confirmed.
    mem().u16(tw::player_kind, 41).u16(tw::player_kind + 2, 283);
    pad(0, kA);
    step(k0);
    ASSERT_EQ(state_of(k0), scr::vram::player_card_confirmed);
    pad(0, kB);
    step(k0);
    EXPECT_EQ(mem().u32(tw::player_confirmed), 0u);
    EXPECT_EQ(state_of(k0), scr::vram::player_card_input);
    EXPECT_EQ(entries_->calls().back().a[2], 6u);
    pad(0, kA);
    step(k0);
    pad(0, 0);
    pad(1, kA);
    step(k1);
    ASSERT_EQ(run(scr::vram::twin_select_both_confirmed), 1u);
    // The same B press that withdrew above must now do nothing, because both confirm words are 1.
    pad(0, kB);
    step(k0);
    EXPECT_EQ(mem().u32(tw::player_confirmed), 1u) << "no withdrawing once both confirmed";
    EXPECT_EQ(mem().u8(tw::last_confirmed_player), 1u);

    // The leave row: A on row 4, twenty frames, then the request every frame.
    mem().u32(tw::player_confirmed + 4, 0);
    // Card 1 is still in its confirmed state, so it is put back to input by hand to reach the
    // leave row.
    run(game::vram::object_set_state, k1, scr::vram::player_card_input);
    mem().u8(tw::player_cursor + 1, 4);
    pad(1, kA);
    // Leaving plays two sounds through different routines, and each has its own recorder.
    const std::size_t sounds = sounds_->count();
    step(k1);
    EXPECT_EQ(mem().u32(tw::twin_select_exit_flag), 1u);
    EXPECT_EQ(state_of(k1), scr::vram::player_card_leave);
    EXPECT_EQ(twins_->calls().back().a[0], 0x104u);
    ASSERT_EQ(sounds_->count(), sounds + 1);
    EXPECT_EQ(sounds_->calls().back().a[0], 7u);
    pad(1, 0);
    // Twenty frames pass without a request. The twenty-first and twenty-second each make one,
    // because the state stays put until the request is accepted.
    for (int n = 0; n < 20; ++n) step(k1);
    EXPECT_EQ(request_->count(), 0u);
    step(k1);
    step(k1);
    ASSERT_EQ(request_->count(), 2u) << "asked again while refused";
    const FakeCall& r = request_->calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{r.a[0], r.a[1], r.a[2], r.a[3], r.stack[0]}),
              (std::vector<uint32_t>{28, 190, 1, 1, 0}));
    EXPECT_EQ(mem().u16(0x801BBBF4), 190u);
}

TEST_F(TwinCards, AGatheredEntryOfZeroIsReportedAndItsWritesSkipped) {
    // The card's parts come from a pool with one free part: the card part is
    // made, its seventeen children are not, and their gathered entries are 0.
    const uint32_t c = make_controller();
    // The controller takes its first step before the object pools are set up again with a single
    // part.
    step(c);
    init_objects(60, 1, 8, 40, 100);
    mem().words(tw::kSpritePartTemplate, {0x53505254, 0, 0x0000000D, 0});
    const uint32_t k = run(game::vram::object_create, tw::kCardTemplate);
    mem().u8(k + 0x90, 0);
    // Entries left by an earlier gathering would pass for live parts, so the table is cleared to
    // make the missing children read as 0.
    mem().fill(game::kernel::kGatheredParts, 4 * 20, 0);
    step(k);
    EXPECT_EQ(state_of(k), scr::vram::player_card_open) << "the card goes on without its children";
    EXPECT_EQ(run(game::vram::object_gather_parts, k), 1u);
    EXPECT_EQ(mem().u32(tw::player_row_parts), 0u);
    // The same thirteen frames as a complete card: the turn depends on the card's own part alone.
    for (int n = 0; n < 13; ++n) step(k);
    EXPECT_EQ(state_of(k), scr::vram::player_card_input) << "the card part still turns open";
}

}  // namespace
