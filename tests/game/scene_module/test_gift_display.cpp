// The gift display's flight against the MIPS oracle, its start at the screen's
// edge, its end after 72 frames; the item file preloaders; the frame strip.
#include <algorithm>
#include <array>

#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/oracle/scene_screens_golden.h"
#include "tests/game/scene_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace sv = game::scene_module::vram;

// Drives the gift display object one step at a time against faked engine calls and reads the
// outcome from emulated memory. The constructor seeds constants and a template, installs the
// fakes, fills the parameter record and only then creates the object, because the start state
// takes its item number from that record. Each step runs whichever routine the object's state word
// holds, so the start and run states follow each other without the tests naming them. Position and
// size are read from the picture that the sprite points to.
class GiftDisplay : public SceneModuleTest {
protected:
    static constexpr uint32_t kSprite = 0x8044C000, kPicture = 0x8044C100;
    GiftDisplay() {
        // The sprite's word at +0x30 links it to its picture. The tests look only at the picture,
        // so without this link the display would write elsewhere.
        mem().fill(kSprite, 0x34, 0).fill(kPicture, 0x50, 0).u32(kSprite + 0x30, kPicture);
        mem().f32(0x80389510, 1.5f);
        // Doubles are stored as two words with the high half at the lower address, so 0x3FF147AE
        // and 0x147AE148 together read as 1.08.
        mem().u32(0x80389518, 0x3FF147AE).u32(0x8038951C, 0x147AE148);  // 1.08
        mem().u32(0x80389520, 0x3FF0F5C2).u32(0x80389524, 0x8F5C28F6);  // 1.06
        mem().words(0x80388968, {0x70000600, 0x80, 0, 0, 0});
        // The fourth template word is the routine a new object begins in, which is why the first
        // step runs the start state.
        mem().words(kTemplates + 0x700, {0x70000601, 0x80, 0, sv::gift_display_state_start, 0});
        mem().u32(0x801BBCD8, 0x8044D000).u32(0x8044D02C, 0x8044D100);
        files_ = &fake(game::vram::request_resource_file).returns({1});
        slots_ = &fake(game::vram::open_slot_object);
        icon_ = &fake(game::vram::create_item_icon_by_number).returns({kSprite});
        // The projection: the source point first, the player's point after.
        screen_ = {12.5f, 230.25f};
        // The two output pointers are the fifth and sixth arguments, found on the stack at +0x10
        // and +0x14. The point is read when the call happens, so a test can replace screen_ before
        // its first step; after one call every later projection answers (160, 121.75).
        fake(game::vram::project_point_to_screen).does([this](uint8_t* rdram, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            vuderu::store_f32(rdram, vuderu::load_u32(rdram, sp + 0x10), screen_[0]);
            vuderu::store_f32(rdram, vuderu::load_u32(rdram, sp + 0x14), screen_[1]);
            screen_ = {160.0f, 121.75f};
        });
        fake(game::vram::show_item_model);
        fake(game::vram::item_text_address).returns({0x80449900});
        texts_ = &fake(game::vram::text_print);
        destroyed_ = &fake(game::vram::part_destroy);
        fake(game::vram::remove_item_model);
        closed_ = &fake(game::vram::close_slot_object);
        released_ = &fake(game::vram::release_file_reference);
        // The floats travel as bit patterns because the argument list carries plain words. The
        // item number 39 comes back later as the argument of the icon call.
        run_args(sv::gift_display_params_set, {39, game::f32_bits(10.0f), game::f32_bits(16.0f), game::f32_bits(-5.0f), game::f32_bits(225.0f), game::f32_bits(80.0f)});
        gift_ = run(game::vram::object_create_child, parents().area, kTemplates + 0x700);
    }
    void step() { run(state_of(gift_), gift_, 0x8008DA88); }
    bool alive() {
        // Membership in the parent's child list decides whether the object lives, since its old
        // memory can still be read after removal.
        const std::vector<uint32_t> c = children(parents().area);
        return std::find(c.begin(), c.end(), gift_) != c.end();
    }
    uint32_t word(uint32_t a) { return mem().u32(a); }
    std::array<float, 2> screen_{};
    uint32_t gift_ = 0;
    Fake *files_ = nullptr, *slots_ = nullptr, *icon_ = nullptr, *texts_ = nullptr, *destroyed_ = nullptr;
    Fake *closed_ = nullptr, *released_ = nullptr;
};

// The record at 0x8038A918: the item's low byte (u16), the source point, then
// the two stack floats at +0x10 and +0x14.
TEST_F(GiftDisplay, TheParametersFillTheRecordInOrder) {
    EXPECT_EQ(mem().u16(0x8038A918), 39u);
    EXPECT_EQ(word(0x8038A91C), game::f32_bits(10.0f));
    EXPECT_EQ(word(0x8038A920), game::f32_bits(16.0f));
    EXPECT_EQ(word(0x8038A924), game::f32_bits(-5.0f));
    EXPECT_EQ(word(0x8038A928), game::f32_bits(225.0f));
    EXPECT_EQ(word(0x8038A92C), game::f32_bits(80.0f));
    // Five small distinct integers show that the words are copied bit for bit and that no two are
    // swapped. The item number 0x1234 is cut to 0x34.
    run_args(sv::gift_display_params_set, {0x1234, 1, 2, 3, 4, 5});
    EXPECT_EQ(mem().u16(0x8038A918), 0x34u) << "the low byte only";
    EXPECT_EQ((std::array<uint32_t, 5>{word(0x8038A91C), word(0x8038A920), word(0x8038A924), word(0x8038A928), word(0x8038A92C)}),
              (std::array<uint32_t, 5>{1, 2, 3, 4, 5}));
}

TEST_F(GiftDisplay, FliesATenthOfTheWayThenEndsAfterSeventyTwoFrames) {
    // With the file reported absent, the start state must ask for it and stay put; the next step,
    // with the file present, does the whole setup.
    files_->returns({0});
    step();
    EXPECT_EQ(state_of(gift_), sv::gift_display_state_start) << "waits for file 193";
    EXPECT_EQ(files_->calls().back().a[1], 193u);
    files_->returns({1});
    step();
    ASSERT_EQ(state_of(gift_), sv::gift_display_state_run);
    EXPECT_EQ(slots_->calls().back().a[0], 16u);
    EXPECT_EQ(icon_->calls().back().a[1], 39u);
    EXPECT_EQ(f32(kPicture + 4), 12.5f);
    EXPECT_EQ(f32(kPicture + 8), 230.25f);
    EXPECT_EQ(f32(kPicture + 0x18), 1.5f);
    EXPECT_EQ(texts_->calls().back().a[0], 15u);
    EXPECT_EQ(texts_->calls().back().stack[2], 0x80449900u) << "the item's name";
    // Index of the next golden row. The table holds selected frames in rising order of c, so one
    // index is enough to walk it.
    std::size_t golden = 0;
    // Here c is the counter before the step, so 0 to 71 makes 72 steps, and the object must still
    // exist before each of them.
    for (uint32_t c = 0; c <= 71; ++c) {
        ASSERT_TRUE(alive()) << c;
        step();
        // The halfword grows by 128 per step, from 128 at c = 0 to 9216 at c = 71. The last value
        // is checked after the object has gone, so the final step must update the picture before
        // it ends the display.
        EXPECT_EQ(mem().u16(kPicture + 0x12), static_cast<uint16_t>(128 * (c + 1)));
        if (golden < std::size(kGiftFlight) && kGiftFlight[golden].c == c) {
            SCOPED_TRACE(c);
            // Comparing words instead of floats demands bit-exact agreement with the oracle, with
            // no rounding tolerance.
            EXPECT_EQ(word(kPicture + 4), kGiftFlight[golden].x);
            EXPECT_EQ(word(kPicture + 8), kGiftFlight[golden].y);
            for (uint32_t s : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(word(kPicture + s), kGiftFlight[golden].size);
            ++golden;
        }
    }
    // A golden row whose frame was never reached would stop the index and skip every later
    // comparison silently; this count catches that.
    EXPECT_EQ(golden, std::size(kGiftFlight));
    EXPECT_FALSE(alive()) << "gone in the frame with counter 71";
    EXPECT_EQ(destroyed_->calls().back().a[0], kSprite);
    EXPECT_EQ(closed_->calls().back().a[0], 16u);
    EXPECT_EQ(released_->calls().back().a[0], 193u);
    EXPECT_EQ(texts_->calls().back().a[3], 0x803894F8u) << "the text slot cleared";
}

TEST_F(GiftDisplay, ASourceOffTheScreenStartsAtItsEdge) {
    // Both coordinates are negative, so the start step has to raise each of them to 0 before
    // storing it.
    screen_ = {-30.0f, -0.5f};
    step();
    EXPECT_EQ(f32(kPicture + 4), 0.0f);
    EXPECT_EQ(f32(kPicture + 8), 0.0f);
}

TEST_F(GiftDisplay, WithoutAPictureTheObjectEndsAtOnce) {
    // A zero from the icon call means there is no picture, and the object must have left its
    // parent's list by the end of two steps.
    icon_->returns({0});
    step();
    step();
    EXPECT_FALSE(alive());
    EXPECT_EQ(mem().u16(0x803889B4), 1u);
    EXPECT_TRUE(released_->calls().empty());
}

class ModuleOddments : public SceneModuleTest {};

TEST_F(ModuleOddments, PreloadersWaitForTheirItemsFiles) {
    struct Row {
        uint32_t routine, item_byte;
    };
    for (const Row& r : {Row{sv::gift_file_preload_state, 0x80389EE0}, Row{sv::pickup_file_preload_state, 0x8038A90A}}) {
        mem().u8(r.item_byte, 17);
        // Set up again for each row, because the previous row left the request answering 1 and
        // this one must begin with its file absent.
        Fake& file = fake(game::vram::request_item_model_file).returns({0});
        const uint32_t o = run(game::vram::object_create_child, parents().area, object_template(50, 0x70000700, 0x80));
        run(r.routine, o, 0x8008DA88);
        EXPECT_EQ(file.calls().back().a[0], 17u);
        std::vector<uint32_t> c = children(parents().area);
        EXPECT_NE(std::find(c.begin(), c.end(), o), c.end());
        file.returns({1});
        run(r.routine, o, 0x8008DA88);
        c = children(parents().area);
        EXPECT_EQ(std::find(c.begin(), c.end(), o), c.end());
    }
}

TEST_F(ModuleOddments, TheFrameStripMakesThreePiecesThenIdles) {
    std::vector<std::vector<uint32_t>> made;  // each piece's a2, a3 and stack words
    // Collects ten words per call: a2, a3 and the eight stack arguments from +0x10 on. They are
    // copied during the call because the stack space is reused afterwards.
    Fake& pieces = fake(0x802169AC).does([&made](uint8_t* rdram, vuderu_context* c) {
        std::vector<uint32_t> w{static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
        for (uint32_t i = 0; i < 8; ++i) w.push_back(vuderu::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i));
        made.push_back(w);
    });
    Fake& colors = fake(game::vram::set_last_part_colors);
    const uint32_t o = run(game::vram::object_create_child, parents().area, object_template(51, 0x70000701, 0x80));
    run(sv::frame_sprites_state_create, o, 0x8008DA88);
    ASSERT_EQ(pieces.count(), 3u);
    // The columns are a2, a3, the second stack word and the last one. The pieces join up along a3:
    // 80 + 16 = 96 and 96 + 128 = 224.
    const uint32_t expected[3][4] = {{102, 80, 16, 0}, {118, 96, 128, 1}, {102, 224, 16, 2}};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(made[i], (std::vector<uint32_t>{expected[i][0], expected[i][1], 166, expected[i][2], 32, 0, 0, 255,
                                                  203, expected[i][3]}));
        EXPECT_EQ(colors.calls()[i].a[1], 2u);
    }
    EXPECT_EQ(state_of(o), sv::module_idle_routine);
    run(sv::module_idle_routine, o, 0x8008DA88);
    EXPECT_EQ(state_of(o), sv::module_idle_routine);
}

}  // namespace
