// Special moves 0-7, the status setters, the percentage with a floor (MIPS
// goldens from tests/game/oracle/special_moves_oracle.c) and the effect tag.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// The goldens fit a * 80 * b / 100, truncated, times the float f, truncated again and cut to its
// low byte. Row {3, 7} with f about 1.3 gives 240 * 7 / 100 = 16, then 20.8, so 0x14.
TEST_F(ModuleTest, Status4CountMatchesMipsAndAZeroCountLeavesTheStatus) {
    // Two rows reach a count of 0 by different ways: b = 0 directly, and b = 160 by 160 * 160 /
    // 100 = 256, whose low byte is 0. With b = 255 and f = 0.75 the steps are 408, 306 and, past
    // the byte, 50 (0x32).
    const struct {
        uint32_t a, b, f, count;
    } golden[] = {{2, 50, 0x3F800000, 0x50}, {2, 0, 0x3F800000, 0x0},   {2, 160, 0x3F800000, 0x0}, {2, 255, 0x3F400000, 0x32},
                  {3, 7, 0x3FA66666, 0x14},  {255, 255, 0x3F800000, 0x34}, {2, 33, 0x3F19999A, 0x1F}};
    for (const auto& g : golden) {
        // All ones in the status word make a cleared bit visible. The 0xEE shows that the count
        // byte is written even when the count is 0 and the status stays.
        mem().u32(kOpponentSide + 0x30, 0xFFFFFFFF).u8(kOpponentSide + 0x396, 0xEE);
        // Bit 8 set above a must not reach the result, since the routine has to use that argument
        // as a byte.
        run(em::vram::side_status4_set, kOpponentSide, 0x100 | g.a, g.b, g.f);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x396), g.count) << g.a << " " << g.b;
        // 0xE9FFFFFF is all ones with bits 25-28 replaced by 0100, so the old field value is
        // cleared before the 4 goes in and the other 28 bits are kept.
        EXPECT_EQ(mem().u32(kOpponentSide + 0x30), g.count == 0 ? 0xFFFFFFFFu : 0xE9FFFFFFu) << "status field 4 in bits 25-28";
        EXPECT_EQ((mem().u32(kOpponentSide + 0x30) >> 25 & 15) == 4, g.count != 0);
    }
}

TEST_F(ModuleTest, StateClearsTouchOnlyTheirFields) {
    // The byte at 0xA7 holds the same bit 0x20 that is to be cleared at 0xA6, so a write to the
    // wrong byte or a wider one would show.
    mem().u16(kPlayerSide + 0xA0, 9).u8(kPlayerSide + 0xA6, 0xFF).u16(kPlayerSide + 0x9E, 160).u8(kPlayerSide + 0xA7, 0x20);
    run(em::vram::side_status_a6_clear, kPlayerSide);
    EXPECT_EQ(mem().u16(kPlayerSide + 0xA0), 0u);
    // Only bit 0x20 goes: 0xFF becomes 0xDF, and the other flags in the byte stay.
    EXPECT_EQ(mem().u8(kPlayerSide + 0xA6), 0xDFu);
    EXPECT_EQ(mem().u8(kPlayerSide + 0xA7), 0x20u);
    // The counter at 0x9E outlives the first routine; it has a clear of its own, run next.
    EXPECT_EQ(mem().u16(kPlayerSide + 0x9E), 160u);
    run(em::vram::side_counter_9e_clear, kPlayerSide);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x9E), 0u);
}

TEST_F(ModuleTest, PercentWithAFloorMatchesMips) {
    constexpr uint32_t kValue = 0x80338000;
    // The result is v * p / 100 truncated, or the floor if that is larger. 333 * 33 / 100 is 109
    // (0x6D). -1000 gives -150, which loses to a floor of 0 only if the comparison is signed.
    // 32767 * 255 / 100 is 83555, and its low 16 bits are 0x4663.
    const struct {
        int16_t v;
        uint32_t p, floor, v0;
    } golden[] = {{1000, 15, 100, 0x96}, {1000, 15, 200, 0xC8}, {-1000, 15, 0, 0x0}, {333, 33, 1, 0x6D},
                  {32767, 255, 0, 0x4663}, {7, 50, 3, 0x3}, {7, 50, 4, 0x4}};
    for (const auto& g : golden) {
        mem().u16(kValue, static_cast<uint16_t>(g.v));
        // The extra bits 0x100 and 0x10000 lie above the byte and the halfword that the routine
        // may use, so they must not change the result.
        EXPECT_EQ(run(em::vram::value_percent_at_least, kValue, 0x100 | g.p, 0x10000 | g.floor), g.v0) << g.v << " " << g.p;
    }
}

// Runs special_move_apply on a real parent object with the amount, grade and stub routines faked,
// so a test can check what is passed between them as well as what lands in the side records.
class SpecialMoveTest : public ModuleTest {
protected:
    static constexpr uint32_t kTag = 0x803896DC, kAmountObject = 0x802176F0;
    Fake* scaled_ = nullptr;
    Fake* grade_ = nullptr;
    Fake* stub_ = nullptr;
    uint32_t parent_ = 0;
    SpecialMoveTest() {
        // The two templates start in different faked states, so the state of a new child tells the
        // effect tag from the amount object, and neither state runs real code.
        plant_template(kTag, 0x80399980);
        plant_template(kAmountObject, 0x80399984);
        fake(0x80399980);
        fake(0x80399984);
        // The fixed 77 stands out from every input, so wherever it turns up later it came from
        // this call.
        scaled_ = &fake(em::vram::side_scaled_amount).returns({77});
        grade_ = &fake(0x8023011C);
        stub_ = &fake(em::vram::special_move_stub);
        parent_ = run(gv::object_create, object_template(7, 0x70000007, 0x10));
        // Doubles lie high word first. The 0.5 is the factor expected for category 13, and the 1.1
        // scales the 999 at 0x4E.
        mem().u32(0x8038BB18, 0x3FE00000).u32(0x8038BB1C, 0);  // 0.5
        mem().u32(0x8038BB40, 0x3FF19999).u32(0x8038BB44, 0x9999999A);  // 1.1
        // Three different percentages on the target's side show which byte a move reads: 0xA2 for
        // moves 0 and 5, 0xA3 for 1 and 6, 0xA5 for 3.
        mem().u16(kPlayerSide + 0x4E, 999).u8(kOpponentSide + 0xA2, 40).u8(kOpponentSide + 0xA3, 50).u8(kOpponentSide + 0xA5, 60);
    }
};

TEST_F(SpecialMoveTest, AmountsByMoveWithThePercentageAndFactor) {
    // Moves 4 and 9 read no percentage byte: 4 takes a fixed 100, and 9, outside the range 0-7,
    // takes 0. Category 13 turns the factor from 1.0 (0x3F800000) into 0.5 (0x3F000000).
    const struct {
        uint8_t move, category;
        uint32_t p, f;
        bool status4;
    } cases[] = {{0, 0, 40, 0x3F800000, false}, {5, 13, 40, 0x3F000000, false}, {1, 0, 50, 0x3F800000, true},
                 {6, 13, 50, 0x3F000000, true}, {3, 0, 60, 0x3F800000, false}, {4, 0, 100, 0x3F800000, false},
                 {9, 0, 0, 0x3F800000, false}};
    for (const auto& c : cases) {
        const std::size_t calls = scaled_->count();
        // The move is read from the acting side and the category from its target. The count at
        // 0x396 is zeroed for each row, or the one left by move 1 would pass for a new one.
        mem().u8(kPlayerSide + 0x2D9, c.move).u8(kOpponentSide + 0x2D8, c.category).u8(kOpponentSide + 0x396, 0);
        run(em::vram::special_move_apply, parent_, kPlayerSide);
        ASSERT_EQ(scaled_->count(), calls + 1) << int{c.move};
        const auto& a = scaled_->calls().back().a;
        EXPECT_EQ(a[0], kPlayerSide);
        EXPECT_EQ(a[1], 0x44Au) << "999 x 1.1 truncated (MIPS golden)";
        EXPECT_EQ(a[2], c.p) << int{c.move};
        EXPECT_EQ(a[3], c.f) << int{c.move};
        EXPECT_EQ(mem().u16(kOpponentSide + 0x40), 77u);
        EXPECT_EQ(mem().u16(kOpponentSide + 0x9A), 77u);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x396) != 0, c.status4) << int{c.move};
        // The newest child comes last, so back() is the amount object made by this run.
        const uint32_t shown = children(parent_).back();
        EXPECT_EQ(mem().u16(shown + 0x94), 77u);
        EXPECT_EQ(mem().u8(shown + 0x96), 1u);
        EXPECT_EQ(mem().u8(shown + 0x97), 0u);
        EXPECT_EQ(grade_->calls().back().a[0], 77u);
        EXPECT_EQ(grade_->calls().back().a[1], kOpponentSide);
        EXPECT_EQ(grade_->calls().back().a[2], shown);
    }
    // The opponent acting: the amount object says so.
    mem().u8(kOpponentSide + 0x2D9, 4);
    // The roles swap with the side passed in: the amount now goes to the player's side, and the
    // byte at 0x96 drops from 1 to 0.
    run(em::vram::special_move_apply, parent_, kOpponentSide);
    EXPECT_EQ(mem().u8(children(parent_).back() + 0x96), 0u);
    EXPECT_EQ(grade_->calls().back().a[1], kPlayerSide);
}

TEST_F(SpecialMoveTest, Moves2And7TagTheSideAndMakeNoAmount) {
    for (uint8_t m : {2, 7}) {
        // The 5 at 0x40 must survive, since these moves store no amount, and 0x9E starts at 0 so
        // that the 160 is seen to be written on both passes.
        mem().u8(kPlayerSide + 0x2D9, m).u16(kOpponentSide + 0x40, 5).u16(kOpponentSide + 0x9E, 0);
        const std::size_t before = children(parent_).size();
        run(em::vram::special_move_apply, parent_, kPlayerSide);
        ASSERT_EQ(children(parent_).size(), before + 1);
        const uint32_t tag = children(parent_).back();
        EXPECT_EQ(state_of(tag), 0x80399980u) << "the effect tag";
        EXPECT_EQ(mem().u8(tag + 0x90), 0u);
        EXPECT_EQ(mem().u16(kOpponentSide + 0x9E), 160u);
        EXPECT_EQ(mem().u16(kOpponentSide + 0x40), 5u);
        EXPECT_EQ(stub_->calls().back().a[0], kOpponentSide);
    }
    EXPECT_EQ(scaled_->count(), 0u);
    EXPECT_EQ(grade_->count(), 0u);
}

TEST_F(SpecialMoveTest, AFullPoolWritesNoObjectButPassesTheAmountOn) {
    // A child address of 0 stands for a pool with no free object. The routine must then skip its
    // writes to the object, yet still store the amount and call the grade routine with object 0.
    fake(gv::object_create_child).returns({0});
    mem().u8(kPlayerSide + 0x2D9, 0);
    run(em::vram::special_move_apply, parent_, kPlayerSide);
    EXPECT_EQ(mem().u16(kOpponentSide + 0x40), 77u);
    EXPECT_EQ(mem().u16(kOpponentSide + 0x9A), 77u);
    EXPECT_EQ(grade_->calls().back().a[2], 0u);
    // Move 2 follows the same rule: without a tag object the counter at 0x9E is still set.
    mem().u8(kPlayerSide + 0x2D9, 2);
    run(em::vram::special_move_apply, parent_, kPlayerSide);
    EXPECT_EQ(mem().u16(kOpponentSide + 0x9E), 160u);
}

TEST_F(ModuleTest, EffectTagShowsItsPictureThenCountsDown) {
    std::vector<std::vector<uint32_t>> made;
    // The first four arguments come in r4 to r7 and the fifth on the stack at r29 + 0x10, as the
    // MIPS O32 convention has it, so it must be read during the call, before the frame is gone.
    fake(em::vram::create_tag_image_part).does([&](uint8_t* r, vuderu_context* c) {
        made.push_back({static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6),
                        static_cast<uint32_t>(c->r7), vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10)});
        c->r2 = 0;
    });
    // With the state change faked the tag stays as it is and the requested state can be read from
    // the recorded arguments.
    auto& set_state = fake(gv::object_set_state);
    for (uint8_t variant : {0, 1}) {
        const uint32_t tag = run(gv::object_create, object_template(9, 0x70000009, 0x10));
        // The 9 left in the counter shows that the start routine resets it to 0.
        mem().u8(tag + 0x90, variant).u16(tag + 0xB0, 9);
        run(em::vram::effect_tag_start, tag);
        EXPECT_EQ(made.back()[0], tag);
        EXPECT_EQ(made.back()[1], variant == 0 ? 0x7Cu : 0x88u);
        EXPECT_EQ(made.back()[2], 0x6Eu);
        EXPECT_EQ(made.back()[3], variant);
        EXPECT_LT(made.back()[4], static_cast<uint32_t>(ctx().r29)) << "the counter on the routine's own stack";
        EXPECT_EQ(mem().u16(tag + 0xB0), 0u);
        EXPECT_EQ(set_state.calls().back().a[1], 0x8037ACCCu);
    }
}

}  // namespace
