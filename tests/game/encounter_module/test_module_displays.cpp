// The module's displays: the image-part creators' blocks, the side displays'
// states, the action message's fade-in and list hold, and the side count
// panel's pips.
#include <algorithm>

#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// Runs the displays' creators and states on planted memory and checks the pictures they ask for,
// the counters they step and the state they move to. A fake part creator copies the block behind
// the template it is given, and the tests decode that copy, so no real part is needed. The side
// display, message and panel fixtures build on this one and add gathered parts whose alpha,
// position or glow the states read and write. Timed states count in the display's halfword at
// +0xB0, so the tests plant it or step it run by run.
class DisplayTest : public ModuleTest {
protected:
    // An image set is two pointers, one to a header and one to a table of image addresses. The
    // header's 0x0202 comes back at +0x18 of a part's block, the chosen table entry at +0x1C.
    static constexpr uint32_t kSet = 0x80330000, kHeader = 0x80330100, kImages = 0x80330200;
    static constexpr uint32_t kCounter = 0x80331000;

    struct Made {
        uint32_t owner, tmpl, counter;
        std::vector<uint8_t> block;
    };
    std::vector<Made> made;

    DisplayTest() {
        mem().u32(em::kImageSet, kSet).words(kSet, {kHeader, kImages}).u16(kHeader, 0x0202);
        // Each picture number gets its own address, so the address found in a block tells which
        // picture was chosen: 16 gives 0x0E001000.
        for (uint32_t n = 0; n < 32; ++n) mem().u32(kImages + 4 * n, image(n));
        // Takes the owner from r4, the template from r5 and the counter from r6, and answers 0 for
        // a part made.
        fake(gv::create_part_counted).does([this](uint8_t* rdram, vuderu_context* c) {
            const uint32_t tmpl = static_cast<uint32_t>(c->r5);
            Made m{static_cast<uint32_t>(c->r4), tmpl, static_cast<uint32_t>(c->r6), {}};
            const uint32_t block = vuderu::load_u32(rdram, tmpl + 0xC);
            // The block is copied at the time of the call, so a later creator that fills the same
            // memory does not change what was recorded earlier.
            for (uint32_t i = 0; i < 0x3C; ++i) m.block.push_back(vuderu::load_u8(rdram, block + i));
            made.push_back(m);
            c->r2 = 0;
        });
    }
    static uint32_t image(uint32_t n) { return 0x0E000000 + 0x100 * n; }
    // The bytes are in big-endian order: 0x00 then 0x40 gives 64. The result is unsigned, so a
    // position that may be negative needs a cast to int16_t, 0xFFF8 becoming -8.
    static uint32_t half(const Made& m, uint32_t at) { return (uint32_t{m.block[at]} << 8) | m.block[at + 1]; }
    static uint32_t word(const Made& m, uint32_t at) { return (half(m, at) << 16) | half(m, at + 2); }
    // x, y, width, height, colour 1, colour 2, flags, image, image size twice.
    struct Expected {
        int16_t x, y;
        uint16_t w, h;
        std::vector<uint8_t> c1, c2;
        uint16_t flags;
        uint32_t image;
    };
    // The width and height are looked for three times, as the size on screen at +4 and as the
    // image's size at +0x28 and +0x30. A picture stretched on screen, such as the message banner,
    // therefore can't be checked with it.
    static void expect_block(const Made& m, const Expected& e) {
        EXPECT_EQ(static_cast<int16_t>(half(m, 0)), e.x);
        EXPECT_EQ(static_cast<int16_t>(half(m, 2)), e.y);
        EXPECT_EQ(half(m, 4), e.w);
        EXPECT_EQ(half(m, 6), e.h);
        EXPECT_EQ(std::vector<uint8_t>(m.block.begin() + 8, m.block.begin() + 12), e.c1);
        EXPECT_EQ(std::vector<uint8_t>(m.block.begin() + 12, m.block.begin() + 16), e.c2);
        EXPECT_EQ(half(m, 0x10), e.flags);
        EXPECT_EQ(half(m, 0x18), 0x0202u);
        EXPECT_EQ(word(m, 0x1C), image(e.image));
        EXPECT_EQ(half(m, 0x28), e.w);
        EXPECT_EQ(half(m, 0x2A), e.h);
        // The OR is 0 only when both halfwords are 0.
        EXPECT_EQ(half(m, 0x2C) | half(m, 0x2E), 0u);
        EXPECT_EQ(half(m, 0x30), e.w);
        EXPECT_EQ(half(m, 0x32), e.h);
    }
};

TEST_F(DisplayTest, GaugeAndStatusRowPictures) {
    // Only the low half of the x argument counts: 0xFFFF00A0 is placed at 160.
    EXPECT_EQ(run(em::vram::create_gauge_image_part, player(), 0xFFFF00A0, 40, kCounter), 0u);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].owner, player());
    EXPECT_EQ(made[0].tmpl, 0x80181A84u);
    EXPECT_EQ(made[0].counter, kCounter);
    expect_block(made[0], {160, 40, 64, 16, {255, 64, 0, 255}, {0, 0, 0, 255}, 102, 16});
    // The frame, orange when the player side acts, blue otherwise; the labels white, 6 lower.
    mem().u8(em::kActingSide, 0);
    // Number 6 asks for the row's frame, picture 9, where a lower number asks for a label. The 32
    // ends up in the flags: 0x66 with it, 0x46 without it.
    run_args(em::vram::create_status_row_image_part, {player(), 40, 100, 32, 6, kCounter});
    mem().u8(em::kActingSide, 1);
    run_args(em::vram::create_status_row_image_part, {player(), 40, 100, 0, 6, kCounter});
    // Both odd values are cut to their low part. The y is -2, and a label stands 6 lower, so it
    // lands at 4; 0x103 counts as number 3 and gives picture 10 + 3 = 13.
    run_args(em::vram::create_status_row_image_part, {player(), 40, 0xFFFFFFFE, 32, 0x103, kCounter});
    ASSERT_EQ(made.size(), 4u);
    expect_block(made[1], {40, 100, 64, 24, {255, 128, 0, 255}, {0, 0, 0, 255}, 0x66, 9});
    expect_block(made[2], {40, 100, 64, 24, {0, 160, 255, 255}, {0, 0, 0, 255}, 0x46, 9});
    expect_block(made[3], {40, 4, 64, 16, {255, 255, 255, 255}, {0, 0, 0, 255}, 0x66, 13});
}

TEST_F(DisplayTest, IconLabelMarkerAndBannerPictures) {
    EXPECT_EQ(run_args(em::vram::create_small_image_part, {player(), 0xFFFFFFF8, 20, 0x102, kCounter}), 0u);
    EXPECT_EQ(run(em::vram::create_label_image_part, other(), 30, 40, kCounter), 0u);
    // 0x100 has a low byte of 0 and so picks picture 7, as against 8 for a 1; the y of 0x10064 is
    // cut to 100.
    run_args(em::vram::create_marker_image_part, {player(), 0x100, 100, 0x10064, kCounter});
    run_args(em::vram::create_marker_image_part, {player(), 1, 100, 100, kCounter});
    // Again only the low byte of the flag is looked at, so 0x100 counts as 0 and makes the green
    // banner.
    run_args(em::vram::create_message_banner_part, {player(), 32, 50, 0x100, kCounter});
    run_args(em::vram::create_message_banner_part, {player(), 32, 70, 1, kCounter});
    ASSERT_EQ(made.size(), 6u);
    for (const Made& m : made) EXPECT_EQ(m.counter, kCounter);
    EXPECT_EQ(made[1].owner, other());
    expect_block(made[0], {-8, 20, 8, 8, {255, 255, 0, 255}, {0, 0, 0, 255}, 102, 20});
    expect_block(made[1], {30, 40, 40, 8, {255, 255, 255, 255}, {255, 0, 0, 255}, 102, 17});
    expect_block(made[2], {100, 100, 32, 16, {0, 0, 0, 128}, {0, 0, 0, 0}, 4, 7});
    expect_block(made[3], {100, 100, 32, 16, {0, 0, 0, 128}, {0, 0, 0, 0}, 4, 8});
    // The banner: 256 wide on screen from a 128-wide image; green for flag 0, red otherwise.
    for (uint32_t k : {4u, 5u}) {
        const Made& m = made[k];
        EXPECT_EQ(half(m, 4), 256u);
        EXPECT_EQ(half(m, 6), 16u);
        EXPECT_EQ(half(m, 0x28), 128u);
        EXPECT_EQ(half(m, 0x30), 128u);
        EXPECT_EQ(half(m, 0x2A), 16u);
        EXPECT_EQ(half(m, 0x10), 230u);
        EXPECT_EQ(half(m, 0x12), 0u);
        EXPECT_EQ(word(m, 0x1C), image(6));
    }
    EXPECT_EQ(std::vector<uint8_t>(made[4].block.begin() + 8, made[4].block.begin() + 16), (std::vector<uint8_t>{0, 160, 0, 255, 0, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(made[5].block.begin() + 8, made[5].block.begin() + 12), (std::vector<uint8_t>{160, 0, 0, 255}));
}

TEST_F(DisplayTest, TagPicturesByVariant) {
    // The picture is 20 plus the variant's low byte: 0, 1 and 2 give 20 to 22, and 0x105 gives 25.
    // Widths differ for variants 0 and 1, while 2 and 5 share size and colour.
    for (uint32_t v : {0u, 1u, 2u, 0x105u}) run_args(em::vram::create_tag_image_part, {player(), 0x88, 0x6E, v, kCounter});
    ASSERT_EQ(made.size(), 4u);
    expect_block(made[0], {0x88, 0x6E, 72, 16, {255, 255, 0, 255}, {0, 0, 0, 255}, 102, 20});
    expect_block(made[1], {0x88, 0x6E, 48, 16, {255, 0, 0, 255}, {0, 0, 0, 255}, 102, 21});
    expect_block(made[2], {0x88, 0x6E, 64, 16, {255, 128, 0, 255}, {0, 0, 0, 255}, 102, 22});
    expect_block(made[3], {0x88, 0x6E, 64, 16, {255, 128, 0, 255}, {0, 0, 0, 255}, 102, 25});
}

TEST_F(DisplayTest, PanelPicturesArePlacedAndSizedByType) {
    constexpr uint32_t kPanelSet = 0x80332000, kPanelHeader = 0x80332100, kPanelImages = 0x80332200;
    // The panel's pictures come from a set of their own, found through the pointer at 0x8017251C
    // and not through em::kImageSet, so this test has to plant a second set.
    mem().u32(0x8017251C, kPanelSet).words(kPanelSet, {kPanelHeader, kPanelImages}).u16(kPanelHeader, 0x0202);
    for (uint32_t n = 0; n < 12; ++n) mem().u32(kPanelImages + 4 * n, image(n));
    struct Case {
        uint32_t flag, type, index;
        Expected e;
    } cases[] = {
        {1, 0, 0, {128, 80, 32, 24, {0, 0, 255, 255}, {0, 0, 0, 255}, 102, 0}},
        {0, 0, 0, {128, 80, 32, 24, {160, 0, 0, 255}, {0, 0, 0, 255}, 102, 0}},
        {0, 1, 0, {130, 80, 32, 24, {160, 0, 0, 255}, {0, 0, 0, 255}, 102, 1}},
        {0x100, 1, 0, {130, 80, 32, 24, {160, 0, 0, 255}, {0, 0, 0, 255}, 102, 1}},
        {1, 8, 0, {50, 86, 56, 16, {255, 255, 0, 255}, {0, 0, 0, 255}, 102, 8}},
        {1, 9, 0, {108, 86, 16, 16, {255, 160, 0, 255}, {0, 0, 0, 255}, 102, 9}},
        {1, 10, 2, {188, 80, 16, 16, {0, 160, 160, 255}, {0, 0, 0, 255}, 102, 10}},
        {1, 11, 0x103, {194, 94, 8, 8, {255, 255, 0, 255}, {0, 0, 0, 255}, 102, 11}},
    };
    // The position is the panel's 50, 80 plus an offset that depends on the type: type 0 lands 78
    // to the right, type 9 58 to the right and 6 down. The 0x200 added to the type, the flag 0x100
    // and the index 0x103 show that only their low bytes are used.
    for (const Case& c : cases) {
        made.clear();
        EXPECT_EQ(run_args(em::vram::create_panel_image_part, {player(), 50, 80, c.flag, 0x200 | c.type, kCounter, c.index}), 0u);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].counter, kCounter);
        expect_block(made[0], c.e);
        // expect_block doesn't look at this halfword; create_panel_part below is one that fills
        // it.
        EXPECT_EQ(half(made[0], 0x12), 0u);
    }
}

TEST_F(DisplayTest, AFullPoolMakesNothingAndAnswersOne) {
    // An answer of 1 from the part creator stands for a full pool, and the picture creators are to
    // pass it on to their caller.
    fake(gv::create_part_counted).returns({1});
    mem().u8(kCounter, 7);
    EXPECT_EQ(run(em::vram::create_label_image_part, player(), 0, 0, kCounter), 1u);
    EXPECT_EQ(run_args(em::vram::create_message_banner_part, {player(), 0, 0, 0, kCounter}), 1u);
    // The fake does not touch the counter, so a change from 7 could only come from the picture
    // creators themselves.
    EXPECT_EQ(mem().u8(kCounter), 7u);
}

TEST_F(DisplayTest, GreySetsBothColoursButNotTheirAlphas) {
    constexpr uint32_t kPart = 0x80337000, kCompact = 0x80337100;
    mem().u32(kPart + 0x30, kCompact);
    // The colour bytes get the values 10 to 17, which puts the two alphas, at +0x0B and +0x0F, at
    // 13 and 17.
    for (uint32_t i = 0; i < 8; ++i) mem().u8(kCompact + 8 + i, static_cast<uint8_t>(10 + i));
    // Guard bytes right before and right after the two colours, to catch a write that runs over.
    mem().u8(kCompact + 7, 0xEE).u8(kCompact + 0x10, 0xEE);
    // The level is cut to its low byte, 0x140 becoming 0x40.
    run(em::vram::image_part_set_grey, 0, kPart, 0x140);
    EXPECT_EQ(mem().u32(kCompact + 8), 0x40404000u | 13u);
    EXPECT_EQ(mem().u32(kCompact + 12), 0x40404000u | 17u);
    EXPECT_EQ(mem().u8(kCompact + 7), 0xEEu);
    EXPECT_EQ(mem().u8(kCompact + 0x10), 0xEEu);
    run(em::vram::image_part_set_grey, 0, 0, 0x40);  // a part not made: nothing written
}

TEST_F(DisplayTest, ColouredPicturesTakeTheirSizeByPicture) {
    struct Case {
        uint32_t routine, picture;
        uint16_t w, h;
    } cases[] = {
        {em::vram::create_frame_image_part, 12, 32, 16},  {em::vram::create_frame_image_part, 13, 80, 16},
        {em::vram::create_frame_image_part, 23, 256, 16}, {em::vram::create_frame_image_part, 25, 128, 16},
        {em::vram::create_frame_image_part, 8, 64, 16},   {em::vram::create_frame_image_part, 24, 64, 16},
        {em::vram::create_stats_image_part, 3, 64, 16},   {em::vram::create_stats_image_part, 4, 32, 8},
        {em::vram::create_stats_image_part, 0, 64, 16},   {em::vram::create_grade_image_part, 17, 64, 16},
    };
    // The three creators take the same arguments and differ in the sizes they give. Pictures with
    // no size of their own, such as 8 and 24, get 64 by 16.
    for (const Case& c : cases) {
        made.clear();
        // The first colour is given as three arguments, 80, 81 and 255, and the block adds an
        // alpha of 255. Only the low byte of the picture argument counts.
        EXPECT_EQ(run_args(c.routine, {other(), 46, 116, 80, 81, 255, 0x100 | c.picture, kCounter}), 0u);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].counter, kCounter);
        expect_block(made[0], {46, 116, c.w, c.h, {80, 81, 255, 255}, {0, 0, 0, 255}, 102, c.picture});
    }
}

TEST_F(DisplayTest, PanelPartTakesEveryArgumentOnItsOwnTemplate) {
    // The counter comes second here, not last as in the picture creators. The four values after
    // the size are the first colour, 0x1234 goes to +0x12 and the last four are the second colour.
    run_args(em::vram::create_panel_part, {player(), kCounter, 0, 0, 320, 256, 32, 33, 34, 128, 0x1234, 1, 2, 3, 4});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].tmpl, 0x80389AD8u);
    EXPECT_EQ(made[0].counter, kCounter);
    const Made& m = made[0];
    EXPECT_EQ(half(m, 4), 320u);
    EXPECT_EQ(half(m, 6), 256u);
    EXPECT_EQ(std::vector<uint8_t>(m.block.begin() + 8, m.block.begin() + 16), (std::vector<uint8_t>{32, 33, 34, 128, 1, 2, 3, 4}));
    EXPECT_EQ(half(m, 0x10), 11u);
    EXPECT_EQ(half(m, 0x12), 0x1234u);
}

TEST_F(DisplayTest, TallyIconIsNotMade) {
    // The answer is the same 1 that a full pool gives, although the fake creator would have
    // answered 0: it was not even called.
    EXPECT_EQ(run_args(em::vram::func_80382B2C_133D7FC, {player(), 242, 90, 3, kCounter}), 1u);
    EXPECT_TRUE(made.empty());
}

TEST_F(DisplayTest, StanceIconShowsTheSidesStance) {
    Fake& icon = fake(0x8037AD08);
    const uint32_t d = run(gv::object_create_child, player(), object_template(8, 0x70000008, 0x10));
    // +0xA8 names the display's side. The opponent's word has its bits set and the player's is 0,
    // so reading the wrong side would give 0 and not 3.
    mem().u8(d + 0xA8, 1).u32(kOpponentSide + 0x30, 0xFFFFFFFF).u32(kPlayerSide + 0x30, 0);
    run(em::vram::side_stance_icon_init, d);
    ASSERT_EQ(icon.count(), 1u);
    EXPECT_EQ(icon.calls()[0].a[0], d);
    EXPECT_EQ(icon.calls()[0].a[3], 3u);
    // The stance is the two-bit value at bit 19: 2u << 19 gives 2, and the word with its bits all
    // set gave 3 above.
    mem().u8(d + 0xA8, 0).u32(kPlayerSide + 0x30, 2u << 19);
    run(em::vram::side_stance_icon_init, d);
    EXPECT_EQ(icon.calls()[1].a[3], 2u);
}

TEST_F(DisplayTest, SideDisplayStatesCountAndEnd) {
    const auto display = [this] { return run(gv::object_create_child, player(), object_template(8, 0x70000008, 0x10)); };
    // Gauge: only a gauge of exactly 30 moves on, with the count 20.
    for (int16_t gauge : {29, 31, 30}) {
        const uint32_t d = display();
        // The 3 shows whether the count was touched: at 29 and at 31 it is still there afterwards.
        mem().u8(d + 0xA8, 1).u16(kOpponentSide + 6, static_cast<uint16_t>(gauge)).u16(d + 0xB0, 3);
        run(em::vram::side_gauge_display_state, d);
        EXPECT_EQ(state_of(d), gauge == 30 ? em::vram::side_gauge_full_state : 0u) << gauge;
        EXPECT_EQ(mem().u16(d + 0xB0), gauge == 30 ? 20u : 3u);
    }
    // Label: the count read at 65 ends it.
    const uint32_t label = display();
    mem().u16(label + 0xB0, 64);
    run(em::vram::side_label_display_state, label);
    EXPECT_EQ(mem().u16(label + 0xB0), 65u);
    // Three displays from the gauge loop are still attached to the player, so the label is the
    // fourth child and its end brings the number back to 3.
    EXPECT_EQ(children(player()).size(), 4u);
    // The state tests the value it reads before it steps it: 64 passed and became 65, and this run
    // reads 65 and ends the display.
    run(em::vram::side_label_display_state, label);
    EXPECT_EQ(children(player()).size(), 3u);
    // Status rows: 60 frames down to 0, gone below it.
    const uint32_t rows = display();
    mem().u16(rows + 0xB0, 60);
    // Sixty runs bring the count from 60 to 0 and the display is still there; one more run removes
    // it.
    for (int i = 0; i < 60; ++i) run(em::vram::status_rows_display_state, rows);
    EXPECT_EQ(mem().u16(rows + 0xB0), 0u);
    EXPECT_EQ(children(player()).size(), 4u);
    run(em::vram::status_rows_display_state, rows);
    EXPECT_EQ(children(player()).size(), 3u);
}

// The side displays' first states: the parts they make are recorded by the
// fake creator; the gathering answers the planted table's count.
class SideDisplayTest : public DisplayTest {
protected:
    // A part keeps its picture's data in a compact record reached through +0x30; the alpha that
    // the displays change is the byte at +0x0B of that record.
    static constexpr uint32_t kPart = 0x80336800, kCompact = 0x80336900;
    // The number of parts the gathering reports; 0 stands for a picture that could not be made.
    uint32_t gathered_ = 1;
    Fake* busy_ = nullptr;
    SideDisplayTest() {
        // 0x8008DA88 is the table the display states look in for their gathered parts, and its
        // first entry is the one planted part.
        mem().u32(0x8008DA88, kPart).u32(kPart + 0x30, kCompact).u8(kCompact + 0x0B, 255);
        fake(gv::object_gather_parts).does([this](uint8_t*, vuderu_context* c) { c->r2 = gathered_; });
        // Kept as a pointer so that the marker test can change the answer from case to case.
        busy_ = &fake(0x80236BA4).returns({1});
    }
    uint32_t display() { return run(gv::object_create_child, player(), object_template(8, 0x70000008, 0x10)); }
    // Looks for the object among the player's children, since an ended display is recognised by
    // having left that list.
    bool alive(uint32_t o) {
        const auto kids = children(player());
        return std::find(kids.begin(), kids.end(), o) != kids.end();
    }
};

TEST_F(SideDisplayTest, ADisplayExpiresInItsThirtySecondFrame) {
    const uint32_t d = display();
    mem().u16(d + 0xB0, 0);
    // From a count of 0 the display lives through 31 runs and goes in the next.
    for (int frame = 1; frame <= 31; ++frame) {
        run(em::vram::display_expire_state, d);
        ASSERT_TRUE(alive(d)) << frame;
    }
    run(em::vram::display_expire_state, d);
    EXPECT_FALSE(alive(d));
}

TEST_F(SideDisplayTest, GaugePictureByItsSideInvisibleWhenTheGaugeIsFull) {
    const struct {
        uint8_t side;
        int16_t gauge;
        int16_t x, y;
        uint8_t alpha;
    } cases[] = {{0, 29, 160, 40, 255}, {0, 30, 160, 40, 0}, {1, 31, 100, 186, 0}, {1, -5, 100, 186, 255}};
    // The picture is made in each case; a gauge of 30 or more only gets an alpha of 0. So 29 and
    // -5 stay visible, while 30 and 31 do not.
    for (const auto& c : cases) {
        made.clear();
        // A full gauge leaves 0 in this shared record, so the visible value has to be put back for
        // the next case.
        mem().u8(kCompact + 0x0B, 255);
        const uint32_t d = display();
        // The 9 shows that the first state sets the count back to 0.
        mem().u8(d + 0xA8, c.side).u16((c.side != 0 ? kOpponentSide : kPlayerSide) + 6, static_cast<uint16_t>(c.gauge)).u16(d + 0xB0, 9);
        run(em::vram::side_gauge_display_init, d);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(static_cast<int16_t>(half(made[0], 0)), c.x);
        EXPECT_EQ(static_cast<int16_t>(half(made[0], 2)), c.y);
        EXPECT_EQ(word(made[0], 0x1C), image(16));
        EXPECT_EQ(mem().u8(kCompact + 0x0B), c.alpha) << c.gauge;
        EXPECT_EQ(mem().u16(d + 0xB0), 0u);
        EXPECT_EQ(state_of(d), em::vram::side_gauge_display_state);
    }
    // A picture not made: nothing written, the display goes on.
    gathered_ = 0;
    // A gauge of 30 would make the picture invisible, so an alpha still at 255 shows that nothing
    // was written.
    mem().u8(kCompact + 0x0B, 255).u16(kPlayerSide + 6, 30);
    const uint32_t d = display();
    run(em::vram::side_gauge_display_init, d);
    EXPECT_EQ(mem().u8(kCompact + 0x0B), 255u);
    EXPECT_EQ(state_of(d), em::vram::side_gauge_display_state);
}

TEST_F(SideDisplayTest, TheOpponentsLabelOnlyInScenes10And11) {
    for (uint16_t scene : {5, 10, 11, 12}) {
        mem().u16(game::gs::at(game::gs::scene_id), scene);
        for (uint8_t side : {0, 1}) {
            made.clear();
            const uint32_t d = display();
            mem().u8(d + 0xA8, side);
            run(em::vram::side_label_display_init, d);
            // The player's label is shown in any of the four scenes. Where the opponent's is not,
            // the display ends in its first state without making a picture.
            const bool shown = side == 0 || scene == 10 || scene == 11;
            EXPECT_EQ(alive(d), shown) << scene << " " << int{side};
            ASSERT_EQ(made.size(), shown ? 1u : 0u);
            if (!shown) continue;
            EXPECT_EQ(half(made[0], 0), side != 0 ? 139u : 146u);
            EXPECT_EQ(half(made[0], 2), side != 0 ? 201u : 32u);
            EXPECT_EQ(word(made[0], 0x1C), image(17));
            EXPECT_EQ(state_of(d), em::vram::side_label_display_state);
        }
    }
}

TEST_F(SideDisplayTest, TheMarkerStandsOverTheTargetAndFades) {
    const struct {
        uint8_t acting;
        uint16_t scene;
        uint32_t target, x, y;
    } cases[] = {{0, 5, kOpponentSide, 260, 180}, {0, 10, kOpponentSide, 70, 160}, {0, 11, kOpponentSide, 70, 160},
                 {1, 10, kPlayerSide, 214, 56}, {3, 5, kPlayerSide, 214, 56}};
    // Acting side 0 points the marker at the opponent, and 1 and 3 point it at the player. Only
    // the opponent's place depends on the scene: 70, 160 in scenes 10 and 11, 260, 180 in scene 5.
    for (const auto& c : cases) {
        made.clear();
        mem().u8(em::kActingSide, c.acting).u16(game::gs::at(game::gs::scene_id), c.scene);
        const uint32_t d = display();
        mem().u8(d + 0x90, 1);
        run(em::vram::target_marker_init, d);
        // The target's record is stored in the display, because the fade state takes the counter
        // it watches from there.
        EXPECT_EQ(mem().u32(d + 0xA4), c.target);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(half(made[0], 0), c.x);
        EXPECT_EQ(half(made[0], 2), c.y);
        EXPECT_EQ(word(made[0], 0x1C), image(8));
        EXPECT_EQ(state_of(d), em::vram::target_marker_fade_state);
    }
    // The fade: by the watched counter, the alpha, the phase and the loader.
    const struct {
        uint8_t image;
        // The two watched counters: picture 0 goes by the one at +0x9E, picture 1 by the one at
        // +0xA0. The values 160 and 0 therefore keep a marker with picture 0 and end one with
        // picture 1.
        uint16_t c9e, ca0;
        uint8_t alpha, phase;
        uint32_t busy;
        bool stays;
        uint8_t alpha_after;
    } fades[] = {{0, 160, 0, 128, 5, 1, true, 127},  {1, 160, 0, 128, 5, 1, false, 128}, {1, 0, 9, 128, 5, 1, true, 127},
                 {0, 0, 9, 128, 5, 1, false, 128},   {0, 1, 0, 0, 5, 1, false, 255},     {0, 1, 0, 1, 15, 1, true, 0},
                 {0, 1, 0, 1, 12, 1, false, 0},      {0, 1, 0, 1, 9, 0, false, 0},       {0, 1, 0, 1, 10, 1, false, 0}};
    // A watched counter of 0 ends the marker before its alpha is touched, so 128 stays. Otherwise
    // the alpha drops by one first: 128 becomes 127, 1 becomes 0 and still stays, and 0 wraps to
    // 255 and ends it. Phases 10 and 12 end it after that step while 15 does not, and so does a
    // loader that answers 0.
    for (const auto& f : fades) {
        const uint32_t d = display();
        mem().u8(d + 0x90, f.image).u32(d + 0xA4, kPlayerSide).u16(kPlayerSide + 0x9E, f.c9e).u16(kPlayerSide + 0xA0, f.ca0);
        mem().u8(kCompact + 0x0B, f.alpha).u8(em::kPhase, f.phase);
        busy_->returns({f.busy});
        run(em::vram::target_marker_fade_state, d, 0x8008DA88);
        EXPECT_EQ(alive(d), f.stays) << int{f.image} << " " << int{f.alpha} << " " << int{f.phase};
        EXPECT_EQ(mem().u8(kCompact + 0x0B), f.alpha_after) << int{f.alpha} << " " << int{f.phase};
    }
    // Without its picture the marker ends.
    mem().u32(0x80337F00, 0);
    const uint32_t d = display();
    // Counter and phase would keep the marker, so the missing picture is what ends it.
    mem().u8(d + 0x90, 0).u32(d + 0xA4, kPlayerSide).u16(kPlayerSide + 0x9E, 5).u8(em::kPhase, 5);
    run(em::vram::target_marker_fade_state, d, 0x80337F00);
    EXPECT_FALSE(alive(d));
}

TEST_F(SideDisplayTest, StatusRowsForTheMaskFromTheParentsRunningRow) {
    const uint32_t d = display();
    gathered_ = 4;
    // Mask 0x05 asks for rows 0 and 2. The parent's byte at +0x95 is the next free row on screen,
    // so this display starts at row 1.
    mem().u8(d + 0xAC, 0x05).u8(player() + 0x95, 1).u8(player() + 0xAF, 0);
    run(em::vram::status_rows_display_init, d);
    ASSERT_EQ(made.size(), 4u);
    const struct {
        // Each row is a frame, picture 9, and 6 below it a label, picture 10 plus the bit's
        // number: 10 and 12. The rows follow each other 24 apart without a gap for the missing bit
        // 1.
        uint32_t y, image;
    } rows[] = {{100, 9}, {106, 10}, {124, 9}, {130, 12}};
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(half(made[k], 0), 40u);
        EXPECT_EQ(half(made[k], 2), rows[k].y) << k;
        EXPECT_EQ(word(made[k], 0x1C), image(rows[k].image)) << k;
    }
    // The two rows move the parent's next free row from 1 to 3, so a later display starts below
    // them.
    EXPECT_EQ(mem().u8(player() + 0x95), 3u);
    EXPECT_EQ(mem().u8(player() + 0xAF), 1u);
    EXPECT_EQ(mem().u8(d + 0xAD), 2u);
    // This is the number of parts gathered, two for each of the two rows.
    EXPECT_EQ(mem().u8(d + 0xAB), 4u);
    EXPECT_EQ(mem().u16(d + 0xB0), 60u);
    EXPECT_EQ(state_of(d), em::vram::status_rows_display_state);
}

// Sets up an action message with both banners, so that the text states can be run without the
// states that make the banners. The table at kParts leads to the upper and the lower part, and
// their compact records hold the positions from which the text's place is worked out.
class MessageTest : public DisplayTest {
protected:
    static constexpr uint32_t kParts = 0x80332000, kUpper = 0x80332100, kLower = 0x80332200;
    static constexpr uint32_t kUpperRecord = 0x80332300, kLowerRecord = 0x80332400;
    uint32_t message() {
        const uint32_t o = run(gv::object_create_child, player(), object_template(9, 0x70000009, 0x10));
        mem().words(kParts, {kUpper, kLower}).u32(kUpper + 0x30, kUpperRecord).u32(kLower + 0x30, kLowerRecord);
        // The upper banner starts at x -20, off the left edge; the cast stores it as its 16-bit
        // pattern.
        mem().u16(kUpperRecord, static_cast<uint16_t>(-20)).u16(kUpperRecord + 2, 60);
        mem().u16(kLowerRecord, 60).u16(kLowerRecord + 2, 198);
        // These come in pairs, upper line first: +0x9A and +0x9B are taken off the lines' y, and
        // +0x98, +0x99, +0xA9 and +0xAA are handed to the printing as they are.
        mem().u8(o + 0x9A, 5).u8(o + 0x9B, 200).u8(o + 0x98, 7).u8(o + 0x99, 8).u8(o + 0xA9, 13).u8(o + 0xAA, 14).u8(o + 0xAB, 2);  // both banners made
        return o;
    }
};

TEST_F(MessageTest, FadeInPrintsBothLinesWithARisingValueThenHolds) {
    for (uint8_t category : {3, 10}) {
        const uint32_t o = message();
        mem().u8(o + 0x93, category).u16(kPlayerSide + 0x9A, 0x1111).u16(kOpponentSide + 0x9A, 0x2222);
        // Answers a different address for each line, taken from r5, so the print checks can tell
        // whether each line got its own text.
        Fake& text = fake(0x8037D320).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80333000 + 0x100 * c->r5; });
        Fake& print = fake(gv::text_print);
        for (int frame = 0; frame < 5; ++frame) {
            EXPECT_EQ(state_of(o), 0u);
            run(em::vram::action_message_fade_in_state, o, kParts);
        }
        ASSERT_EQ(print.count(), 10u);
        // Each frame prints the upper line and then the lower one, so frame f owns calls 2f and 2f
        // + 1. The value rises 0, 63, 127, 191, 255, in whole-number division.
        for (uint32_t f = 0; f < 5; ++f) {
            const FakeCall& up = print.calls()[2 * f];
            const FakeCall& low = print.calls()[2 * f + 1];
            EXPECT_EQ(up.a[0], 13u);
            EXPECT_EQ(up.a[1], 1108u);  // -20 + 0x468
            EXPECT_EQ(up.a[2], 58u);    // 60 - 5 + 3
            EXPECT_EQ(up.a[3], 0x8038BC14u);
            EXPECT_EQ(up.stack[0], f * 255 / 4) << f;
            EXPECT_EQ(up.stack[1], 7u);
            EXPECT_EQ(up.stack[2], 0x80333000u);
            EXPECT_EQ(low.a[0], 14u);
            EXPECT_EQ(low.a[1], 1188u);
            EXPECT_EQ(low.a[2], 1u);  // 198 - 200 + 3
            EXPECT_EQ(low.a[3], 0x8038BC1Cu);
            EXPECT_EQ(low.stack[1], 8u);
            EXPECT_EQ(low.stack[2], 0x80333100u);
        }
        ASSERT_EQ(text.count(), 10u);
        EXPECT_EQ(text.calls()[0].a[0], o);
        EXPECT_EQ(text.calls()[0].a[1], 0u);
        EXPECT_EQ(text.calls()[1].a[1], 1u);
        // The halfword at +0x9A of each side is copied into the message, the player's first.
        EXPECT_EQ(mem().u16(o + 0xA0), 0x1111u);
        EXPECT_EQ(mem().u16(o + 0xA2), 0x2222u);
        // Category 10 goes to the list hold with a count of 10, category 3 to the other hold with
        // 32.
        EXPECT_EQ(mem().u16(o + 0xB0), category == 10 ? 10u : 32u);
        EXPECT_EQ(state_of(o), category == 10 ? em::vram::action_message_list_hold_state : 0x8037DAE0u);
    }
}

TEST_F(MessageTest, ListHoldCountsDownThenFadesBothBanners) {
    struct Case {
        uint8_t acting, list_move, number, frames;
    } cases[] = {{0, 4, 4, 20}, {0, 3, 4, 16}, {1, 2, 2, 20}};
    for (const Case& c : cases) {
        const uint32_t o = message();
        // A count of 2 lasts for two runs; the third one moves on to the fade.
        mem().u8(o + 0x90, c.acting).u8(o + 0x97, c.number).u16(o + 0xB0, 2);
        mem().u8((c.acting == 0 ? kPlayerSide : kOpponentSide) + 0x376, c.list_move);
        // The other side gets a number that can't match, so in the cases that want 20 a look at
        // the wrong side would give 16.
        mem().u8((c.acting == 0 ? kOpponentSide : kPlayerSide) + 0x376, static_cast<uint8_t>(c.number + 1));
        run(em::vram::action_message_list_hold_state, o);
        run(em::vram::action_message_list_hold_state, o);
        EXPECT_EQ(state_of(o), 0u);
        run(em::vram::action_message_list_hold_state, o);
        EXPECT_EQ(state_of(o), 0x8037E1C4u);
        // A match with the acting side's move gives 20 frames, anything else 16. The length is
        // written twice, as the running count and at +0xA4.
        EXPECT_EQ(mem().u16(o + 0xB0), c.frames);
        EXPECT_EQ(mem().u8(o + 0xA4), c.frames);
    }
}

// Follows the side count panel through its states with a fake element creator that records type
// and index and counts the parts made. A planted table of 20 parts, each with its own compact
// record, lets a test see which element is glowing. Elements keep the order in which they were
// made: title, icon, emblem, then the pips.
class PanelTest57 : public DisplayTest {
protected:
    static constexpr uint32_t kTable = 0x80334000, kCompacts = 0x80335000;
    uint32_t panel_ = 0;
    std::vector<uint32_t> pip_calls;
    PanelTest57() {
        panel_ = run(gv::object_create_child, player(), object_template(10, 0x7000000A, 0x10));
        for (uint32_t k = 0; k < 20; ++k) mem().u32(kTable + 4 * k, 0x80336000 + 0x40 * k).u32(0x80336000 + 0x40 * k + 0x30, kCompacts + 0x40 * k);
        // The type and the index are the fifth and seventh arguments, found on the stack at +0x10
        // and +0x18. Raising parts_ lets the next gathering report the new element.
        fake(0x8037E438).does([this](uint8_t* rdram, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            pip_calls.push_back(vuderu::load_u32(rdram, sp + 0x10));  // the type
            pip_calls.push_back(vuderu::load_u32(rdram, sp + 0x18));  // the index
            parts_ += 1;
        });
        fake(gv::object_gather_parts).does([this](uint8_t*, vuderu_context* c) { c->r2 = parts_; });
        mem().u8(panel_ + 0xA8, 1);
    }
    uint32_t parts_ = 0;
    // The glow is the first byte of the compact record's second colour.
    uint8_t glow_of(uint32_t k) { return mem().u8(kCompacts + 0x40 * k + 0x0C); }
};

TEST_F(PanelTest57, LargePipsGlowThenTheSmallPipsComeOneByOne) {
    // 22 is two tens and two units. Title, icon and emblem are parts 0 to 2, the large pips 3 and
    // 4, and the small ones will be 5 and 6.
    mem().u8(0x8017DD7D, 22);  // the opponent's count: two large pips, two small ones
    parts_ = 5;
    mem().u8(panel_ + 0xAB, 5);
    // One glow is eight frames along half a sine wave: 255 times the sine of 22.5 degrees is 97,
    // and the peak comes in the fifth frame.
    const uint8_t levels[] = {0, 97, 180, 235, 255, 235, 180, 97};
    for (uint32_t t = 0; t < 8; ++t) {
        run(em::vram::side_panel_tens_state, panel_, kTable);
        EXPECT_EQ(glow_of(3), levels[t]) << t;
        EXPECT_EQ(glow_of(4), levels[t]) << t;
        EXPECT_EQ(glow_of(2), 0u);
    }
    EXPECT_TRUE(pip_calls.empty());
    // The ninth run darkens the large pips, makes the first small one and sets the count back to 0
    // for the units state.
    run(em::vram::side_panel_tens_state, panel_, kTable);
    EXPECT_EQ(glow_of(3), 0u);
    EXPECT_EQ(pip_calls, (std::vector<uint32_t>{11, 0}));
    EXPECT_EQ(mem().u8(panel_ + 0x90), 1u);
    EXPECT_EQ(mem().u8(panel_ + 0xAB), 6u);
    EXPECT_EQ(state_of(panel_), 0x8037F170u);
    EXPECT_EQ(mem().u16(panel_ + 0xB0), 0u);
    // Eight runs glow on the first small pip and the ninth makes the second.
    for (uint32_t t = 0; t < 9; ++t) run(em::vram::side_panel_units_state, panel_, kTable);
    EXPECT_EQ(pip_calls, (std::vector<uint32_t>{11, 0, 11, 1}));
    EXPECT_EQ(state_of(panel_), 0x8037F170u);
    // The fourth frame of the new pip's glow, 235; only the newest pip is lit, so part 5 is dark.
    for (uint32_t t = 0; t < 4; ++t) run(em::vram::side_panel_units_state, panel_, kTable);
    EXPECT_EQ(glow_of(6), 235u);
    EXPECT_EQ(glow_of(5), 0u);
    // The remaining five runs finish the nine. Both units are there, so the panel ends instead of
    // making another pip.
    for (uint32_t t = 0; t < 5; ++t) run(em::vram::side_panel_units_state, panel_, kTable);
    EXPECT_EQ(pip_calls.size(), 4u);
    EXPECT_EQ(state_of(panel_), em::vram::side_panel_end_state);
}

TEST_F(PanelTest57, ACountOfWholeTensEndsAfterTheLargePips) {
    // 30 has no units. The six parts are title, icon, emblem and three large pips.
    mem().u8(0x8017DD7D, 30).u8(panel_ + 0xAB, 6);
    for (uint32_t t = 0; t < 9; ++t) run(em::vram::side_panel_tens_state, panel_, kTable);
    EXPECT_TRUE(pip_calls.empty());
    EXPECT_EQ(state_of(panel_), em::vram::side_panel_end_state);
}

// The panel from its first state: the title, icon and emblem each added and
// glowing in turn, the wait of nine frames, then the pips by the side's count.
TEST_F(PanelTest57, ThePanelBuildsItsElementsOneByOne) {
    // The emblem's type is 1 for the opponent and 0 for the player. A count of 27 brings in two
    // large pips, type 10, together; a count of 0 skips the tens and goes to the units state with
    // the first small pip, type 11, already made.
    const struct {
        uint8_t side, count;
        std::vector<uint32_t> calls;  // type, index of each element made
        uint32_t next_state;
        uint8_t next_pip;
    } cases[] = {
        {1, 27, {8, 0, 9, 0, 1, 0, 10, 0, 10, 1}, em::vram::side_panel_tens_state, 0},
        {0, 0, {8, 0, 9, 0, 0, 0, 11, 0}, em::vram::side_panel_units_state, 1},
    };
    const uint8_t levels[] = {0, 97, 180, 235, 255, 235, 180, 97};
    for (const auto& c : cases) {
        pip_calls.clear();
        parts_ = 0;
        // The counts are one byte per side from 0x8017DD7C, so the opponent's is the 0x8017DD7D
        // used above.
        mem().u8(panel_ + 0xA8, c.side).u8(panel_ + 0x90, 0).u8(0x8017DD7C + c.side, c.count);
        run(em::vram::side_panel_init, panel_, kTable);
        // Frames per state: eight glowing and the ninth moving on; the wait ten.
        const struct {
            // The number of the part that glows in this state; 99 stands for none, since nothing
            // glows during the wait.
            uint32_t state, frames, lit;
        } steps[] = {{em::vram::side_panel_title_pulse_state, 9, 0}, {em::vram::side_panel_icon_pulse_state, 9, 1},
                     {em::vram::side_panel_wait_state, 10, 99}, {em::vram::side_panel_count_state, 9, 2}};
        for (const auto& st : steps) {
            ASSERT_EQ(state_of(panel_), st.state);
            for (uint32_t t = 0; t < st.frames; ++t) {
                run(st.state, panel_, kTable);
                if (st.lit != 99 && t < 8) {
                    EXPECT_EQ(glow_of(st.lit), levels[t]) << t;
                }
            }
            if (st.lit != 99) {
                EXPECT_EQ(glow_of(st.lit), 0u) << "dark again";
            }
        }
        EXPECT_EQ(pip_calls, c.calls) << int{c.count};
        EXPECT_EQ(state_of(panel_), c.next_state);
        // Each pair in the list is one part, so the panel's own count must come to 5 for the
        // opponent's case and 4 for the player's.
        EXPECT_EQ(mem().u8(panel_ + 0xAB), parts_);
        EXPECT_EQ(mem().u8(panel_ + 0x90), c.next_pip);
        EXPECT_EQ(mem().u16(panel_ + 0xB0), 0u);
    }
}

TEST_F(PanelTest57, AnElementNotMadeIsNotLit) {
    // The table's first entry is empty, but the record it used to lead to gets a 7 that a stray
    // write would replace.
    mem().u32(kTable, 0).u8(kCompacts + 0x0C, 7);
    // At count 3 a title that exists would be set to 235, so the 7 that remains shows the write
    // was left out.
    mem().u16(panel_ + 0xB0, 3);
    run(em::vram::side_panel_title_pulse_state, panel_, kTable);
    EXPECT_EQ(mem().u16(panel_ + 0xB0), 4u) << "the glow goes on without the element";
    EXPECT_EQ(glow_of(0), 7u);
}

}  // namespace
