/*
 * These tests run the two set-up routines that fill a part's state from a parameter block, one for
 * the big record and one for the compact one, and the lookup that turns a render word into a
 * render-mode list. The set-ups store that lookup's result in the state at 0x30 and the render
 * word, with any bits the lookup added, at 0x24. Records are filled with 0xEE beforehand where a
 * test must tell a field that was written from one that was left alone.
 */
#include "tests/game/dlist_fixture.h"

namespace {
using gametest::DlistTest;

class ModelParts : public DlistTest {
protected:
    // Position, rotation and colour words get distinct values, so a field copied to the wrong
    // offset shows up. The caller varies the render word and the three scales, which the set-up
    // interprets instead of just copying.
    void params(uint32_t render_word, float s0, float s1, float s2) {
        mem().f32(kParams + 0, 1.5f).f32(kParams + 4, -2.0f).f32(kParams + 8, 3.0f);
        mem().u16(kParams + 0x0C, 100).u16(kParams + 0x0E, 200).u16(kParams + 0x10, 300);
        mem().u32(kParams + 0x14, render_word).u16(kParams + 0x18, 7).u32(kParams + 0x1C, 0x06001000);
        mem().u16(kParams + 0x20, 9).words(kParams + 0x24, {0x11111111, 0x22222222, 0x33333333});
        mem().f32(kParams + 0x30, s0).f32(kParams + 0x34, s1).f32(kParams + 0x38, s2);
        mem().u8(kParams + 0x3C, 4).u8(kParams + 0x3D, 5);
    }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

TEST_F(ModelParts, SetUpCopiesTheBlockAndPresetsTheRest) {
    mem().fill(kState, 0xB8, 0xEE);
    params(0x00020013, 2.0f, 0.0f, 5.0f);  // mode 19: sets 0x400
    run(0x8000B960, kPart, kParams);
    EXPECT_EQ(mem().u8(kPart + 0x22), 1);
    EXPECT_EQ(f(kState + 4), 1.5f);
    EXPECT_EQ(f(kState + 0xC), 3.0f);
    EXPECT_EQ(mem().u16(kState + 0x12), 200);
    EXPECT_EQ(mem().u32(kState + 0x24), 0x00020413u);
    EXPECT_EQ(mem().u16(kState + 0x00), 7);
    EXPECT_EQ(mem().u32(kState + 0x28), 0x06001000u);
    EXPECT_EQ(mem().u16(kState + 0x2C), 9);
    EXPECT_EQ(mem().u32(kState + 0x30), 0x8017AF38u);
    EXPECT_EQ(mem().u32(kState + 0x34), 0u);
    EXPECT_EQ(mem().u8(kState + 0x3A), 0);
    EXPECT_EQ(f(kState + 0x18), 2.0f);  // the second scale float is 0: all three the first
    EXPECT_EQ(f(kState + 0x20), 2.0f);
    EXPECT_EQ(mem().u32(kState + 0x48), 0x000000FFu);
    EXPECT_EQ(mem().u32(kState + 0x4C), 0xEEEEEEEEu);  // second colour untouched
    EXPECT_EQ(mem().u32(kState + 0x60), 0x22222222u);
    EXPECT_EQ(mem().u8(kState + 0x68), 4);
    EXPECT_EQ(mem().u8(kState + 0x69), 5);
    EXPECT_EQ(mem().u32(kState + 0x44), 0u);
    EXPECT_EQ(mem().u16(kState + 0x58), 0);
    EXPECT_EQ(mem().u32(kState + 0xAC), 0u);
}

TEST_F(ModelParts, ScaleRules) {
    // The second scale decides. If it is zero, the first is used for all three, or 1 when that is
    // zero too, so {2, 0, 5} becomes {2, 2, 2}. If it isn't zero, the three are taken as they are,
    // zeros included, so {0, 3, 0} stays.
    const struct {
        float in[3], out[3];
    } cases[] = {{{0, 0, 0}, {1, 1, 1}}, {{2, 0, 5}, {2, 2, 2}}, {{0, 3, 0}, {0, 3, 0}}, {{1, 2, 3}, {1, 2, 3}}};
    for (const auto& c : cases) {
        params(1, c.in[0], c.in[1], c.in[2]);
        run(0x8000B960, kPart, kParams);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(f(kState + 0x18 + 4 * i), c.out[i]) << c.in[0] << c.in[1];
    }
}

TEST_F(ModelParts, CompactSetUpUsesTheCompactRecordAndLeavesKindSixFields) {
    constexpr uint32_t kCompact = 0x80200300;
    // The compact record is filled for 0x50 bytes. Field 0x44 must still read 0xEEEEEEEE
    // afterwards, whereas the big set-up clears it.
    mem().u32(kPart + 0x2C, 0).u32(kPart + 0x30, kCompact).fill(kCompact, 0x50, 0xEE);
    params(0x0E, 0, 0, 0);
    run(0x8000BAD8, kPart, kParams);
    EXPECT_EQ(mem().u32(kCompact + 0x30), 0xC017B330u);
    EXPECT_EQ(mem().u32(kCompact + 0x24), 0x10Eu);
    EXPECT_EQ(mem().u32(kCompact + 0x44), 0xEEEEEEEEu);
    EXPECT_EQ(f(kCompact + 0x1C), 1.0f);
}

TEST_F(ModelParts, RenderModeTable) {
    // The low byte selects the list and the upper bits pass through: 0xFF0E gives the same list as
    // 0x0E. Results with bit 0x40000000, which makes the draw emit a list even when repeated, come
    // with 0x100 set in the word; modes 0x13 and 0x15 set 0x400 instead. Bits are added by OR, so
    // a word that has them already, such as 0x10E, doesn't change. Modes without a list give 0 and
    // leave the word alone.
    const struct {
        uint32_t word, result, word_after;
    } cases[] = {
        {0x01, 0x8017AE98, 0x01},   {0x02, 0x8017AE10, 0x02},   {0x03, 0, 0x03},          {0x0D, 0, 0x0D},
        {0x0E, 0xC017B330, 0x10E},  {0x10E, 0xC017B330, 0x10E}, {0x0F, 0xC017B388, 0x10F}, {0x10, 0, 0x10},
        {0x11, 0, 0x11},            {0x12, 0xC017B4A0, 0x112},  {0x13, 0x8017AF38, 0x413}, {0x14, 0x8017AD28, 0x14},
        {0x15, 0x8017AF90, 0x415},  {0x00, 0, 0x00},            {0x16, 0, 0x16},           {0xFF0E, 0xC017B330, 0xFF0E},
    };
    for (const auto& c : cases) {
        // Planted anew for each case, because the lookup writes its added bits back to the state.
        mem().u32(kState + 0x24, c.word);
        EXPECT_EQ(run(0x8000C3B0, kPart), c.result) << std::hex << c.word;
        EXPECT_EQ(mem().u32(kState + 0x24), c.word_after) << std::hex << c.word;
    }
}

}  // namespace
