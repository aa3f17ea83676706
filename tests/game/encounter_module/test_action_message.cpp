// The action message: its texts by line, category and the sides' bytes (the
// built text in its kept buffer), its banners by acting side, category and
// scene, the hold's pulsing line, the flash back to the side colours, the drop
// against MIPS goldens (tests/game/oracle/action_message_oracle.c), the fades
// and the ends that tell the parent.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// Checks the text, placing, timing and ending of a message made of two banners. ActionTextTest
// runs the real text routine on planted tables; ActionMessageTest replaces it with a fake whose
// address tells the line asked for, records every print, and steps the states by hand. The states
// run from init through fade-in, hold and flash, then either to the common fade or to the drop and
// the lower banner's fade. They share the counter at +0xB0, which each test plants to enter a
// state midway. An ending clears the print slots, sets the parent's +0xAE and destroys the
// message.
class ActionTextTest : public ModuleTest {
protected:
    static constexpr uint32_t kNames = 0x80184140, kCategoryTexts = 0x80389754, kTemplate = 0x8038BB50, kSuffix = 0x8038BBD0;
    static constexpr uint32_t kBuffer = 0x8079FFC0, kTexts = 0x80336000;
    // The name words are mere markers, never read as text: entry m is 0x80335000 + m, so a
    // returned address tells the entry. The category texts are real strings because the routine
    // copies them; entry k belongs to category 11 + k. Template and suffix start as zeros, so a
    // test that wants a suffix has to plant one.
    ActionTextTest() {
        for (uint32_t m = 0; m < 40; ++m) mem().u32(kNames + 4 * m, 0x80335000 + m);
        for (uint32_t k = 0; k < 10; ++k) {
            mem().u32(kCategoryTexts + 4 * k, kTexts + 0x40 * k);
            text(kTexts + 0x40 * k, "CAT" + std::to_string(11 + k));
        }
        mem().fill(kTemplate, 34, 0).fill(kSuffix, 8, 0);
        fake(gv::item_text_address).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80337000 + (static_cast<uint32_t>(c->r4) & 0xFF); });
    }
    void text(uint32_t at, const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i) mem().u8(at + static_cast<uint32_t>(i), static_cast<uint8_t>(s[i]));
        mem().u8(at + static_cast<uint32_t>(s.size()), 0);
    }
    // The 64-character limit ends the read if no zero byte follows.
    std::string read(uint32_t at) {
        std::string s;
        for (uint8_t c; (c = mem().u8(at)) != 0 && s.size() < 64; ++at) s.push_back(static_cast<char>(c));
        return s;
    }
    // Fills in by hand the bytes that the init state would copy from the side records. The
    // target's category and move come first, at +0x91 and +0x92, then the acting side's at +0x93
    // and +0x94.
    uint32_t message(uint8_t other_category, uint8_t other_move, uint8_t category, uint8_t move, uint8_t u, uint8_t ac = 0,
                     uint8_t ad = 0) {
        const uint32_t o = run(gv::object_create_child, player(), object_template(13, 0x7000000D, 0x10));
        mem().u8(o + 0x91, other_category).u8(o + 0x92, other_move).u8(o + 0x93, category).u8(o + 0x94, move).u8(o + 0x95, u);
        mem().u8(o + 0xAC, ac).u8(o + 0xAD, ad);
        return o;
    }
};

// An a1 of 0 asks for the acting side's line. Categories 11 and 12 go through the item text
// look-up, 5 takes the move's name, and 19 gives its category text, entry 19 - 11 = 8.
TEST_F(ActionTextTest, TheActingLineNamesTheMoveOrTheRowOrCategory19) {
    EXPECT_EQ(run(em::vram::action_message_text, message(0, 0, 12, 3, 0), 0), 0x80337003u) << "row 3 of the 8-byte table";
    EXPECT_EQ(run(em::vram::action_message_text, message(0, 0, 11, 9, 0), 0), 0x80337009u);
    EXPECT_EQ(run(em::vram::action_message_text, message(0, 0, 5, 7, 0), 0x100), 0x80335007u) << "only a1's low byte counts";
    EXPECT_EQ(run(em::vram::action_message_text, message(0, 0, 19, 7, 0), 0), kTexts + 0x40 * 8);
}

TEST_F(ActionTextTest, TheOtherLineByItsRulesInTheirOrder) {
    struct Case {
        uint8_t c, u, ac, ad;
        // The first two rows fix the order of the rules: category 19 wins even with u set, while u
        // set gives category 15 its move name. In category 14 the byte at +0xAC is looked at
        // before the one at +0xAD. The row that builds a text must stay last, since the buffer is
        // read after the loop.
        uint32_t expected;  // 1: the buffer
    } cases[] = {
        {19, 1, 0, 0, 0x8038BBD8}, {15, 1, 0, 0, 0x80335004}, {0, 0, 0, 0, 0x80335004}, {9, 0, 0, 0, 0x80335004},
        {10, 0, 0, 0, 0x80335004}, {14, 0, 0, 1, 0x8038BBF4}, {14, 0, 1, 1, 0x8038BBE8}, {20, 0, 0, 0, kTexts + 0x40 * 9},
        {20, 0, 1, 1, kTexts + 0x40 * 9}, {16, 0, 1, 0, kTexts + 0x40 * 5}, {15, 0, 0, 0, 1},
    };
    for (const Case& k : cases) {
        const uint32_t v = run(em::vram::action_message_text, message(k.c, 4, 2, 1, k.u, k.ac, k.ad), 1);
        EXPECT_EQ(v, k.expected == 1 ? kBuffer : k.expected) << +k.c << " " << +k.u << " " << +k.ac << " " << +k.ad;
    }
    EXPECT_EQ(read(kBuffer), "CAT15") << "an empty suffix adds nothing";
}

TEST_F(ActionTextTest, TheBuiltTextTakesTheSuffixAndStopsBeforeTheBuffersLastByte) {
    text(kSuffix, "+S");
    EXPECT_EQ(run(em::vram::action_message_text, message(17, 0, 2, 1, 0), 1), kBuffer);
    EXPECT_EQ(read(kBuffer), "CAT17+S");
    // Entry 6 is category 17's text. Forty characters overfill the 34-byte buffer, so 33 are kept
    // and the suffix finds no room. The 0x5A planted just behind the buffer shows a write that
    // runs over.
    text(kTexts + 0x40 * 6, std::string(40, 'x'));
    mem().u8(kBuffer + 34, 0x5A);
    run(em::vram::action_message_text, message(17, 0, 2, 1, 0), 1);
    EXPECT_EQ(read(kBuffer), std::string(33, 'x')) << "33 characters and the template's zero";
    EXPECT_EQ(mem().u8(kBuffer + 33), 0u);
    EXPECT_EQ(mem().u8(kBuffer + 34), 0x5Au) << "nothing past the buffer";
    // The buffer outlives the call: a later frame's stack use leaves it.
    mem().fill(static_cast<uint32_t>(ctx().r29) - 0x100, 0x100, 0xEE);
    EXPECT_EQ(read(kBuffer), std::string(33, 'x'));
}

TEST_F(ActionTextTest, ACategoryOutsideTheTableReadsTheWordItsIndexLandsOnInTheFrame) {
    // Category 8 is entry -3: the word 12 bytes below the copied table, in the frame's own words.
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    // The routine's frame is 0x58 bytes and the copied table starts 0x20 into it. Entry 8 - 11 =
    // -3 is 12 bytes lower, at 0x14 in the frame or sp - 0x44. The word is planted before the
    // call, so the routine must leave that place alone until it reads it.
    const uint32_t entry = sp - 0x58 + 0x10 + 0x10 - 12;
    text(0x80338000, "LOW");
    mem().u32(entry, 0x80338000);
    EXPECT_EQ(run(em::vram::action_message_text, message(8, 0, 2, 1, 0), 1), kBuffer);
    EXPECT_EQ(read(kBuffer), "LOW");
}

class ActionMessageTest : public ModuleTest {
protected:
    static constexpr uint32_t kParts = 0x80332000, kUpper = 0x80332100, kLower = 0x80332200;
    static constexpr uint32_t kUpperRecord = 0x80332300, kLowerRecord = 0x80332400;
    // The fake text routine returns 0x80333000 for the acting side's line and 0x80333100 for the
    // target's, so a print's text argument shows which was asked for. The parent is a real object,
    // because the endings write to it and the tests count its children.
    ActionMessageTest() {
        print_ = &fake(gv::text_print);
        fake(em::vram::action_message_text).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80333000 + 0x100 * (c->r5 & 0xFF); });
        parent_ = run(gv::object_create_child, player(), object_template(14, 0x7000000E, 0x10));
    }
    // Builds a message in the shape the later states expect: a table of two parts, each pointing
    // at +0x30 to a record with x at +0, y at +2 and colours from +8. The 0x11 and 0x22 fillings
    // tell the banners apart and reveal colour or alpha bytes that were written. Slot 13 serves
    // the upper banner and 14 the lower.
    uint32_t message() {
        const uint32_t o = run(gv::object_create_child, parent_, object_template(15, 0x7000000F, 0x10));
        mem().words(kParts, {kUpper, kLower}).u32(kUpper + 0x30, kUpperRecord).u32(kLower + 0x30, kLowerRecord);
        mem().fill(kUpperRecord, 0x10, 0x11).fill(kLowerRecord, 0x10, 0x22);
        mem().u16(kUpperRecord, static_cast<uint16_t>(-20)).u16(kUpperRecord + 2, 60);
        mem().u16(kLowerRecord, 60).u16(kLowerRecord + 2, 198);
        mem().u8(o + 0x9A, 5).u8(o + 0x9B, 2).u8(o + 0x98, 7).u8(o + 0x99, 8).u8(o + 0xA9, 13).u8(o + 0xAA, 14).u8(o + 0xAB, 2);
        return o;
    }
    void step(uint32_t state, uint32_t o) { run(state, o, kParts); }
    uint32_t parent_ = 0;
    Fake* print_ = nullptr;
};

TEST_F(ActionMessageTest, InitPlacesTheBannersByActingSideCategoryAndScene) {
    struct Case {
        uint8_t acting, category, n;
        uint16_t scene;
        int32_t ux, uy, lx, ly;
        // With category 10 and a nonzero n, the acting side's banner moves and its slot and +0x97
        // take n: the upper goes from (-20, 60) to (4, 72) for the player, the lower to (44, 162)
        // for the opponent. Zero n leaves the usual places, as the last row shows. Scene 11 raises
        // the lower banner from 198 to 170.
        uint8_t slot_a9, slot_aa, list;
    } cases[] = {
        {0, 3, 0, 5, -20, 60, 60, 198, 13, 14, 0},   {1, 10, 2, 10, -20, 60, 44, 162, 13, 2, 2},
        {0, 10, 3, 5, 4, 72, 60, 198, 3, 14, 3},     {0, 10, 0, 11, -20, 60, 60, 170, 13, 14, 0},
        {1, 10, 0, 5, -20, 60, 60, 198, 13, 14, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<uint32_t>> banners;
        // Each recorded call holds a0 to a3 at indexes 0 to 3 and the first stack word at 4, which
        // is compared below as the shared counter.
        record_calls(em::vram::create_message_banner_part, banners, 1);
        fake(gv::object_gather_parts).returns({2});
        mem().u16(game::gs::at(game::gs::scene_id), c.scene).u8(em::kActingSide, c.acting);
        // The acting side's record supplies category, move and n, and the other record the
        // target's bytes. The values all differ, so the block compared at +0x90 also proves the
        // order in which they are stored.
        const uint32_t a = c.acting == 0 ? kPlayerSide : kOpponentSide, other = c.acting == 0 ? kOpponentSide : kPlayerSide;
        mem().u8(a + 0x2D8, c.category).u8(a + 0x2D9, 33).u8(a + 0x2DD, 4).u8(a + 0x375, c.n);
        mem().u8(other + 0x2D8, 6).u8(other + 0x2D9, 21).u8(other + 0x2DB, 9);
        // The parent's +0xAE starts at 1 so that the clearing is visible; the endings later set it
        // to 1 again.
        mem().u8(parent_ + 0x98, 3).u8(parent_ + 0xAE, 1);
        const uint32_t o = run(gv::object_create_child, parent_, object_template(15, 0x7000000F, 0x10));
        run(em::vram::action_message_init, o);
        SCOPED_TRACE(::testing::Message() << +c.acting << " " << +c.category << " " << c.scene);
        ASSERT_EQ(banners.size(), 2u);
        EXPECT_EQ(static_cast<int32_t>(banners[0][1]), c.ux);
        EXPECT_EQ(static_cast<int32_t>(banners[0][2]), c.uy);
        EXPECT_EQ(banners[0][3], c.acting) << "the upper banner green when the player acts";
        EXPECT_EQ(static_cast<int32_t>(banners[1][1]), c.lx);
        EXPECT_EQ(static_cast<int32_t>(banners[1][2]), c.ly);
        EXPECT_EQ(banners[1][3], c.acting ^ 1u);
        EXPECT_EQ(banners[0][4], banners[1][4]) << "one counter for both";
        EXPECT_EQ(mem().u8(o + 0xA9), c.slot_a9);
        EXPECT_EQ(mem().u8(o + 0xAA), c.slot_aa);
        EXPECT_EQ(mem().u8(o + 0x97), c.list);
        EXPECT_EQ(mem().bytes(o + 0x90, 6), (std::vector<uint8_t>{c.acting, 6, 21, c.category, 33, 4}));
        EXPECT_EQ(mem().u8(o + 0xAC), 9u);
        EXPECT_EQ(mem().u8(o + 0xAD), 3u);
        EXPECT_EQ(mem().u8(o + 0xAB), 2u);
        EXPECT_EQ(mem().u8(parent_ + 0xAE), 0u);
        EXPECT_EQ(state_of(o), em::vram::action_message_fade_in_state);
    }
}

// The counter starts at 32 and a print is made for each value down to 0, which is 33 frames. One
// more step prints nothing, leaves the counter at -2 and moves on to the flash.
TEST_F(ActionMessageTest, TheHoldPrintsTheTargetsLineWithAPulseAndThenFlashes) {
    for (uint8_t acting : {0, 1}) {
        const uint32_t o = message();
        mem().u8(o + 0x90, acting).u16(o + 0xA0, 5).u16(o + 0xA2, 6).u16(o + 0xB0, 32);
        const std::size_t before = print_->count();
        std::vector<uint32_t> pulses;
        for (int f = 0; f < 33; ++f) {
            step(em::vram::action_message_hold_state, o);
            pulses.push_back(print_->calls().back().stack[0]);
        }
        ASSERT_EQ(print_->count() - before, 33u) << "frames with v = 32 .. 0";
        EXPECT_EQ(state_of(o), 0u);
        const FakeCall& last = print_->calls().back();
        // The pulse is the distance of 16 w from 257, with w one less than the counter. It falls
        // from 239 at w = 31 to 15 and 1, then climbs again through 17 to 273 at w = -1.
        EXPECT_EQ(pulses[0], 16u * 31 - 257) << "w = 31";
        EXPECT_EQ(pulses[14], 15u) << "w = 17";
        EXPECT_EQ(pulses[15], 1u) << "w = 16: the pulse at its lowest";
        EXPECT_EQ(pulses[16], 17u) << "w = 15";
        EXPECT_EQ(pulses[32], 273u) << "w = -1";
        // When the player acts the opponent is the target, so the line goes to the lower banner
        // with slot 14 and the byte at +0x99. In the other branch it goes to the upper banner,
        // with slot 13 and +0x98.
        if (acting == 0) {
            EXPECT_EQ(last.a[0], 14u);
            EXPECT_EQ(last.a[1], 60u + 0x468);
            EXPECT_EQ(last.a[2], 199u) << "198 - 2 + 3";
            EXPECT_EQ(last.a[3], 0x8038BC2Cu);
            EXPECT_EQ(last.stack[1], 8u);
            EXPECT_EQ(last.stack[2], 0x80333100u) << "the other side's line";
        } else {
            EXPECT_EQ(last.a[0], 13u);
            EXPECT_EQ(static_cast<int32_t>(last.a[1]), -20 + 0x468);
            EXPECT_EQ(last.a[3], 0x8038BC24u);
            EXPECT_EQ(last.stack[1], 7u);
            EXPECT_EQ(last.stack[2], 0x80333100u);
        }
        step(em::vram::action_message_hold_state, o);
        EXPECT_EQ(state_of(o), em::vram::action_message_flash_state);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(o + 0xB0)), -2);
    }
}

// The upper banner belongs to the player and the lower to the opponent whoever acts; the acting
// side decides which of the two texts each one receives. The upper is printed first.
TEST_F(ActionMessageTest, TheFadeInGivesEachBannerItsSidesLine) {
    for (uint8_t acting : {0, 1}) {
        const uint32_t o = message();
        mem().u8(o + 0x90, acting).u16(o + 0xB0, 0);
        const std::size_t before = print_->count();
        step(em::vram::action_message_fade_in_state, o);
        ASSERT_EQ(print_->count(), before + 2);
        const FakeCall& up = print_->calls()[before];
        const FakeCall& low = print_->calls()[before + 1];
        EXPECT_EQ(up.a[3], 0x8038BC14u);
        EXPECT_EQ(up.stack[2], acting == 0 ? 0x80333000u : 0x80333100u) << "the player's line: the action or the reaction";
        EXPECT_EQ(low.stack[2], acting == 0 ? 0x80333100u : 0x80333000u);
    }
}

TEST_F(ActionMessageTest, TheHoldPrintsNothingWhenTheTargetsAmountIsZero) {
    const uint32_t o = message();
    // The amount at +0xA2 is the opponent's, who is the target when the player acts. The player's
    // own 9 at +0xA0 must not cause a print.
    mem().u8(o + 0x90, 0).u16(o + 0xA2, 0).u16(o + 0xA0, 9).u16(o + 0xB0, 32);
    for (int f = 0; f < 34; ++f) step(em::vram::action_message_hold_state, o);
    EXPECT_EQ(print_->count(), 0u);
}

TEST_F(ActionMessageTest, TheFlashTurnsWhiteForFourFramesThenGivesTheSidesTheirColours) {
    const uint32_t o = message();
    // Starts from the -2 that the hold leaves behind. Three steps keep both colours white and the
    // fourth hands over. The fourth byte of each colour, the alpha, keeps its filling throughout.
    mem().u8(o + 0x90, 1).u8(o + 0x96, 0).u16(o + 0xB0, static_cast<uint16_t>(-2));
    for (int f = 0; f < 3; ++f) {
        step(em::vram::action_message_flash_state, o);
        EXPECT_EQ(mem().bytes(kUpperRecord + 8, 8), (std::vector<uint8_t>{255, 255, 255, 0x11, 255, 255, 255, 0x11}));
        EXPECT_EQ(state_of(o), 0u);
    }
    step(em::vram::action_message_flash_state, o);
    EXPECT_EQ(mem().bytes(kUpperRecord + 8, 8), (std::vector<uint8_t>{255, 0, 0, 0x11, 255, 0, 0, 0x11})) << "the target red";
    EXPECT_EQ(mem().bytes(kLowerRecord + 8, 8), (std::vector<uint8_t>{0, 255, 0, 0x22, 0, 255, 0, 0x22})) << "the acting side green";
    // The common fade starts with its counter equal to the length byte at +0xA4, so its first
    // frame is fully opaque.
    EXPECT_EQ(mem().u16(o + 0xB0), 8u);
    EXPECT_EQ(mem().u8(o + 0xA4), 8u);
    EXPECT_EQ(state_of(o), em::vram::action_message_fade_both_state);
}

TEST_F(ActionMessageTest, ALearnedMoveDropsTheLowerBannerAlongItsParabolaThenFadesIt) {
    struct Golden {
        int x, y;
    };
    const Golden goldens[] = {
#include "tests/game/encounter_module/action_message_golden.inc"
    };
    // The goldens are fixed numbers, so the planted floats, the scene and the starting point (60,
    // 198) have to agree with the inputs they were made from.
    mem().f32(0x8038BC80, 3.25f).f32(0x8038BC7C, 99.0f).f32(0x8038BC84, 1.5f);
    mem().u16(game::gs::at(game::gs::scene_id), 5);
    const uint32_t o = message();
    // A nonzero +0x96 picks the drop in place of the common fade. With the counter at 1 a single
    // step is enough to leave the flash.
    mem().u8(o + 0x90, 0).u8(o + 0x96, 1).u16(o + 0xB0, 1).u8(kUpper + 0x22, 1);
    step(em::vram::action_message_flash_state, o);
    EXPECT_EQ(mem().u8(kUpper + 0x22), 0u) << "the upper banner hidden";
    EXPECT_EQ(mem().u8(kLowerRecord + 8), 0x22u) << "the lower banner not whitened";
    EXPECT_EQ(print_->calls().back().a[0], 13u);
    EXPECT_EQ(print_->calls().back().a[3], 0x8038BC34u);
    // On this path +0xA4 and +0xA6 hold the lower banner's starting x and y as halfwords. The
    // common fade reads the byte at +0xA4 as its length, so the same place has two uses, depending
    // on the branch taken.
    EXPECT_EQ(mem().u16(o + 0xA4), 60u);
    EXPECT_EQ(mem().u16(o + 0xA6), 198u);
    EXPECT_EQ(state_of(o), em::vram::action_message_bounce_state);
    for (std::size_t t = 0; t < std::size(goldens); ++t) {
        step(em::vram::action_message_bounce_state, o);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kLowerRecord)), goldens[t].x) << t;
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kLowerRecord + 2)), goldens[t].y) << t;
        EXPECT_EQ(print_->calls().back().a[0], 14u);
        EXPECT_EQ(print_->calls().back().a[3], 0x8038BC38u);
        EXPECT_EQ(print_->calls().back().stack[1], 0x80333100u);
    }
    const std::size_t moved = print_->count();
    // The frames from 18 to 32 wait without printing or moving on; the step after them changes the
    // state.
    for (int t = 18; t <= 32; ++t) step(em::vram::action_message_bounce_state, o);
    EXPECT_EQ(print_->count(), moved) << "held to frame 32";
    EXPECT_EQ(state_of(o), em::vram::action_message_bounce_state);
    step(em::vram::action_message_bounce_state, o);
    EXPECT_EQ(state_of(o), em::vram::action_message_fade_lower_state);
    std::vector<uint32_t> alphas;
    for (int f = 0; f < 8; ++f) {
        step(em::vram::action_message_fade_lower_state, o);
        alphas.push_back(print_->calls().back().stack[0]);
        EXPECT_EQ(mem().u8(kLowerRecord + 0xB), alphas.back());
    }
    // Each alpha is 255 times the frames left over 8, cut to a whole number: 7 gives 223, 1 gives
    // 31 and 0 gives 0. The clearing of slot 14 and the ending come one step after the zero.
    EXPECT_EQ(alphas, (std::vector<uint32_t>{223, 191, 159, 127, 95, 63, 31, 0}));
    step(em::vram::action_message_fade_lower_state, o);
    EXPECT_EQ(print_->calls().back().a[0], 14u);
    EXPECT_EQ(print_->calls().back().a[3], 0x8038BC40u);
    EXPECT_EQ(mem().u8(parent_ + 0xAE), 1u);
    EXPECT_TRUE(children(parent_).empty());
}

TEST_F(ActionMessageTest, TheCommonFadePrintsNineFramesThenClearsBothSlots) {
    const uint32_t o = message();
    mem().u8(o + 0x90, 1).u16(o + 0xB0, 8).u8(o + 0xA4, 8);
    std::vector<uint32_t> alphas;
    for (int f = 0; f < 9; ++f) {
        step(em::vram::action_message_fade_both_state, o);
        const auto& calls = print_->calls();
        // The last frame also prints the two clears after its own two lines, so there the lines
        // sit four and three places from the end.
        const FakeCall& up = calls[calls.size() - (f == 8 ? 4 : 2)];
        const FakeCall& low = calls[calls.size() - (f == 8 ? 3 : 1)];
        EXPECT_EQ(up.a[3], 0x8038BC4Cu);
        EXPECT_EQ(up.stack[2], 0x80333100u) << "the opponent acted: the player's line is the target's";
        EXPECT_EQ(low.a[3], 0x8038BC54u);
        EXPECT_EQ(low.stack[2], 0x80333000u);
        alphas.push_back(up.stack[0]);
        EXPECT_EQ(mem().u8(kUpperRecord + 0xB), up.stack[0]);
        EXPECT_EQ(mem().u8(kLowerRecord + 0xB), up.stack[0]);
    }
    // Nine values and not eight, because the counter runs from 8 down to 0 inclusive: 255 * 8 / 8
    // is the opaque first frame.
    EXPECT_EQ(alphas, (std::vector<uint32_t>{255, 223, 191, 159, 127, 95, 63, 31, 0}));
    EXPECT_EQ(print_->calls()[print_->count() - 2].a[0], 13u) << "the upper slot cleared";
    EXPECT_EQ(print_->calls()[print_->count() - 2].a[3], 0x8038BC5Cu);
    EXPECT_EQ(print_->calls().back().a[0], 14u) << "the lower slot cleared";
    EXPECT_EQ(print_->calls().back().a[3], 0x8038BC60u);
    EXPECT_EQ(mem().u8(parent_ + 0xAE), 1u);
    EXPECT_TRUE(children(parent_).empty());
}

// The length at +0xA4 is the divisor of the alpha. EXPECT_EXIT runs the step in a child process,
// so the exit with code 1 does not end the test program.
TEST_F(ActionMessageTest, AFadeLengthOfZeroTakesTheDivisionTrap) {
    const uint32_t o = message();
    mem().u16(o + 0xB0, 8).u8(o + 0xA4, 0);
    EXPECT_EXIT(step(em::vram::action_message_fade_both_state, o), ::testing::ExitedWithCode(1), "");
}

TEST_F(ActionMessageTest, AMessageWithOneBannerWritesNothingForTheOther) {
    const uint32_t o = message();
    // With one banner at +0xAB the second table word must not be followed. It points at memory
    // filled with 0x33, where a write would show, and the usual lower record must keep its 0x22.
    mem().u8(o + 0xAB, 1).u8(o + 0x90, 0).u16(o + 0xB0, 8).u8(o + 0xA4, 8);
    mem().u32(kParts + 4, 0x80339000);  // a stale entry of the table
    mem().fill(0x80339000, 0x40, 0x33);
    for (int f = 0; f < 9; ++f) step(em::vram::action_message_fade_both_state, o);
    EXPECT_EQ(mem().bytes(0x80339000, 0x40), std::vector<uint8_t>(0x40, 0x33));
    EXPECT_EQ(mem().u8(kLowerRecord + 0xB), 0x22u);
    // Nine frames of one line each, then a clear for both slots, even though the lower banner was
    // never there.
    EXPECT_EQ(print_->count(), 9u + 2u) << "the upper line only, then both clears";
    EXPECT_EQ(mem().u8(parent_ + 0xAE), 1u);
}

TEST_F(ActionMessageTest, TheSkipWaitsForTheFilesUnlessPhase11OrTheHostsFlag) {
    struct Case {
        // The rows take the conditions one at a time: busy loading holds the message back, and
        // idle loading, phase 11 or the flag each let it end. The last two do so while loading is
        // still busy.
        uint8_t phase, flag;
        uint32_t busy;
        bool ends;
    } cases[] = {{5, 0, 1, false}, {5, 0, 0, true}, {11, 0, 1, true}, {5, 1, 1, true}};
    for (const Case& c : cases) {
        fake(game::encounter::vram::encounter_loading_busy).returns({c.busy});
        mem().u8(em::kPhase, c.phase).u8(0x801BCC25, c.flag).u8(parent_ + 0xAE, 0);
        const uint32_t o = run(gv::object_create_child, parent_, object_template(15, 0x7000000F, 0x10));
        const std::size_t before = print_->count();
        run(em::vram::action_message_skip_state, o);
        EXPECT_EQ(mem().u8(parent_ + 0xAE), c.ends ? 1u : 0u);
        EXPECT_EQ(print_->count() - before, c.ends ? 2u : 0u);
        if (c.ends) {
            EXPECT_EQ(print_->calls()[before].a[3], 0x8038BC0Cu);
            EXPECT_EQ(print_->calls()[before + 1].a[0], 14u);
        }
        EXPECT_EQ(children(parent_).size(), c.ends ? 0u : 1u);
        // A message that was still waiting is removed here, so that the next case counts just its
        // own child.
        for (uint32_t m : children(parent_)) run(gv::object_destroy, m);
    }
}

}  // namespace
