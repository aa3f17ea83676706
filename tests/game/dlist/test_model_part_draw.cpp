/*
 * These tests run the routine that draws one model part and compare the display-list words it
 * writes: segment bases, the render-mode list, colours and other state, the matrix, then the
 * model's lists. The matrix helpers it calls are fakes, so the tests check which of them run for
 * each mode and with what arguments, while the matrix contents are just element numbers. The low
 * half of the render word at 0x24 of the state switches state commands on and the bits from 16 up
 * choose the matrix mode. The last render-mode list is remembered at kLast across draws, so tests
 * plant that word to force or suppress a repeat.
 */
#include "tests/game/dlist_fixture.h"

namespace {
using gametest::DlistTest;
using gametest::Words;

constexpr uint32_t kMatrix = 0x80300000, kParent = 0x80201000, kParentMatrix = 0x80300100;
// kLast is the global holding the last render-mode list. The other two are buffers reached through
// global pointers, one for the look-at vectors and one for four highlight coordinates.
constexpr uint32_t kLast = 0x8008D548, kLookAt = 0x80310000, kHighlight = 0x80310100;

class ModelPartDraw : public DlistTest {
protected:
    void SetUp() override {
        DlistTest::SetUp();
        fake(0x8000671C).returns({kMatrix});
        // The resource id ends up in the segment base: ids 2, 3 and 5 give 0x00420000, 0x00430000
        // and 0x00450000.
        fake(0x80005204).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80400000 + (c->r4 << 16); });
        // Each element holds its own index, so a value copied out of the matrix tells where it
        // came from.
        local = &fake(0x8000B1E8).does([](uint8_t* r, vuderu_context* c) {
            for (uint32_t i = 0; i < 16; ++i) vuderu::store_f32(r, static_cast<uint32_t>(c->r4) + 4 * i, float(i));
        });
        mul = &fake(0x8000B578);
        store = &fake(0x8000B5AC);
        face = &fake(0x8000B83C);
        yaw = &fake(0x8000B8F0);
        sprite = &fake(0x8000BC78);
        // The parent's matrix address is at 0x1C, where a drawn part leaves it; the chained modes
        // read it from there.
        mem().u32(kPart + 0x0C, kParent).u32(kParent + 0x1C, kParentMatrix);
        mem().u16(kState + 0x00, 3).u16(kState + 0x2C, 5).u32(kState + 0x28, 0x06000100);
        mem().u32(0x801BCD48, kLookAt).u32(0x801BCD4C, kHighlight);
        // The command words that the inline-copy tests use as their end marker (0xDF000000, 0) and
        // skip marker (0xE1000000).
        mem().u32(0x80043750, 0xDF000000).u32(0x80043754, 0).u32(0x80043758, 0xE1000000);
    }
    void draw() {
        restart();
        run(0x8000C768, kPart);
    }
    gametest::Fake *local, *mul, *store, *face, *yaw, *sprite;
};

TEST_F(ModelPartDraw, BigRecordWithEverySegmentAndAnEnvironmentColour) {
    mem().u16(kState + 0x58, 2).u32(kState + 0x44, 0x00500000).u32(kState + 0x40, 0x00600000);
    mem().u32(kState + 0x30, 0x8017AE98).u32(kState + 0x24, 0x00000201).u32(kState + 0x34, 0x06000200);
    mem().u32(kState + 0x4C, 0x11223344).u32(kLast, 0);
    draw();
    // A segment command carries the segment number times four in its low bits: 0x10, 0x28, 0x24,
    // 0x0C and 0x34 are segments 4, 10, 9, 3 and 13.
    EXPECT_EQ(words(), (Words{0xDB060010, 0x00420000, 0xDB060028, 0x00500000, 0xDB060024, 0x00600000,
                              0xDB06000C, 0x00430000, 0xDB060034, 0x00450000, 0xDE000000, 0x8017AE98,
                              0xFB000000, 0x11223344, 0xDA380003, kMatrix - 0x80000000, 0xDE000000, 0x06000100,
                              0xDE000000, 0x06000200}));
    // The matrix address is left in the part so that a child or a later product can use it.
    EXPECT_EQ(mem().u32(kPart + 0x1C), kMatrix);
    EXPECT_EQ(mem().u32(kLast), 0x8017AE98u);
    ASSERT_EQ(store->count(), 1u);
    EXPECT_EQ(store->calls()[0].a[1], kMatrix);
}

TEST_F(ModelPartDraw, CompactRecordBindsOnlyItsSegmentsAndARepeatedListIsASync) {
    // Fields 0x58 and 0x44 are set although a compact record doesn't use them: segments 4 and 10
    // must stay out of the output.
    mem().u32(kPart + 0x2C, 0).u32(kPart + 0x30, kState).u16(kState + 0x58, 2).u32(kState + 0x44, 0x00500000);
    mem().u32(kState + 0x30, 0x8017AE98).u32(kLast, 0x8017AE98).u32(kState + 0x28, 0);
    draw();
    EXPECT_EQ(words(), (Words{0xDB06000C, 0x00430000, 0xDB060034, 0x00450000, 0xE7000000, 0}));
    EXPECT_EQ(store->count(), 0u);  // no model entry: no matrix
    // Bit 0x40000000 asks for the list even when it repeats the last one. It is stripped from both
    // the emitted and the remembered address.
    mem().u32(kState + 0x30, 0xC017B330);  // emitted even when it was the last
    mem().u32(kLast, 0x8017B330);
    draw();
    EXPECT_EQ(commands(0xDE), (std::vector<std::pair<uint32_t, uint32_t>>{{0xDE000000, 0x8017B330}}));
    mem().u32(kState + 0x30, 0);  // no list: a sync, and the last one stays
    draw();
    EXPECT_EQ(commands(0xE7).size(), 1u);
    EXPECT_EQ(mem().u32(kLast), 0x8017B330u);
}

TEST_F(ModelPartDraw, ColourFogLightAndHighlightBits) {
    const auto words_for = [&](uint32_t w, uint32_t second) {
        mem().u32(kState + 0x24, w).u32(kState + 0x4C, second).u32(kState + 0x48, 0x0A0B0C0D).u32(kState + 0x28, 0);
        draw();
        auto all = words();
        // Six words are skipped: two segment commands and the sync that stands for a missing
        // render-mode list.
        return Words(all.begin() + 6, all.end());  // past segments 3, 13 and the sync
    };
    // The low byte of the second colour is the fog parameter k, so the fog colour is sent with
    // alpha 0xFF instead. k 50 gives multiplier 0x100 and offset 0; k 120 gives 0x640 and -1344.
    EXPECT_EQ(words_for(0x400, 0x10203032), (Words{0xDB080000, 0x01000000, 0xF8000000, 0x102030FF}));  // k 50
    EXPECT_EQ(words_for(0x400, 0x10203078), (Words{0xDB080000, 0x0640FAC0, 0xF8000000, 0x102030FF}));  // k 120
    EXPECT_EQ(words_for(0x400, 0x102030C8), (Words{0xDB080000, 0xFFFF0001, 0xF8000000, 0x102030FF}));  // k 200
    // Together, bits 0x200 and 0x400 emit neither the environment colour nor the fog.
    EXPECT_EQ(words_for(0x600, 0x10203032), Words{});
    // The four bytes of the second colour become the four 12-bit fields of the tile size: 1, 2, 3
    // and 4.
    EXPECT_EQ(words_for(0x4000, 0x01020304), (Words{0xF2001002, 0x00003004}));
    // Each highlight pair becomes a tile reaching 124 further, 31 texels in quarter units: 10 and
    // 20 end at 134 = 0x86 and 144 = 0x90. 4000 + 124 = 4124 = 0x101C overflows the 12-bit field
    // and is cut to 0x01C.
    mem().u32(kHighlight, 10).u32(kHighlight + 4, 20).u32(kHighlight + 8, 4000).u32(kHighlight + 12, 5);
    EXPECT_EQ(words_for(0xB900, 0),
              (Words{0xFA000000, 0x0A0B0C0D, 0xDC08000A, kLookAt, 0xDC08030A, kLookAt + 0x10, 0xF200A014, 0x00086090,
                     0xF2FA0005, 0x0101C081, 0xDC08000A, kLookAt, 0xDC08030A, kLookAt + 0x10, 0xDB020000, 0x30,
                     0xDC08060A, 0x801BCD60, 0xDC08090A, 0x801BCD70, 0xDC080C0A, 0x801BCD58, 0xF200A00B,
                     0x0100C00D}));
    EXPECT_EQ(mem().u32(kPart + 0x24), 0x80000500u);
}

TEST_F(ModelPartDraw, MatrixModes) {
    for (uint32_t mode = 0; mode <= 10; ++mode) {
        mem().u32(kState + 0x24, mode << 16).fill(kState + 0x98, 12, 0);
        // The fakes count over the whole test, so each mode is judged by the difference from these
        // values.
        const std::size_t stores = store->count(), muls = mul->count(), faces = face->count(), yaws = yaw->count();
        draw();
        // Even modes below 10 load the matrix; odd ones compute and store it without loading. Mode
        // 10 does neither.
        const bool loads = mode < 10 && mode % 2 == 0;
        EXPECT_EQ(commands(0xDA).size(), loads ? 1u : 0u) << mode;
        const auto segs = commands(0xDB);
        const bool chained = mode == 4 || mode == 5;
        ASSERT_EQ(segs.size(), chained ? 4u : 2u) << mode;
        if (chained) {
            EXPECT_EQ(segs[2], (std::pair<uint32_t, uint32_t>{0xDB060018, kMatrix - 0x80000000}));
            EXPECT_EQ(segs[3], (std::pair<uint32_t, uint32_t>{0xDB06001C, kParentMatrix - 0x80000000}));
        }
        // Modes 4 and 5 also copy the translation into the state at 0x98. Its y is element 13, and
        // 0x41500000 is 13.0.
        EXPECT_EQ(mem().u32(kState + 0x9C), chained ? 0x41500000u : 0u) << mode;  // row 3's y: 13.0
        EXPECT_EQ(store->count() - stores, mode < 10 ? 1u : 0u) << mode;
        EXPECT_EQ(mul->count() - muls, mode >= 2 && mode <= 5 ? 1u : 0u) << mode;
        EXPECT_EQ(face->count() - faces, mode == 6 || mode == 7 ? 1u : 0u) << mode;
        EXPECT_EQ(yaw->count() - yaws, mode == 8 || mode == 9 ? 1u : 0u) << mode;
        if (mode >= 2 && mode <= 5) {
            EXPECT_EQ(mul->calls().back().a[1], kParent);
        }
        EXPECT_EQ(commands(0xDE).back().second, 0x06000100u) << mode;
    }
    // The top bit hands the part to the sprite routine, and no list is called.
    mem().u32(kState + 0x24, 0x80000000);
    draw();
    EXPECT_EQ(sprite->count(), 1u);
    EXPECT_TRUE(commands(0xDE).empty());
}

TEST_F(ModelPartDraw, InlineCopyRelocatesVertexLoadsIntoItsEmbeddedData) {
    // 0x80320000: a command, the skip marker over 16 bytes of data, a vertex
    // load into the data, a vertex load elsewhere, the end marker.
    constexpr uint32_t kList = 0x80320000;
    mem().words(kList, {0xE3000A01, 0x00100000, 0xE1000000, kList + 0x18, 0xAAAAAAAA, 0xBBBBBBBB, 0x01001002,
                        kList + 0x10, 0x01001002, 0x80330000, 0xDF000000, 0});
    // Bit 0x20000000 asks for the list to be copied into the display list rather than called.
    mem().u32(kState + 0x30, 0x20000000 | kList).u32(kState + 0x28, 0).u32(kLast, 0);
    draw();
    const uint32_t out = kDisplayList + 16;  // after segments 3 and 13
    // The skip marker becomes a branch over the data, and its target moves from kList + 0x18 to
    // out + 0x18. The vertex load from kList + 0x10 moves with it, while 0x80330000 lies outside
    // the list and stays. The end marker isn't copied, since it would end the frame's list here.
    EXPECT_EQ(words(), (Words{0xDB06000C, 0x00430000, 0xDB060034, 0x00450000, 0xE3000A01, 0x00100000, 0xDE010000,
                              out + 0x18, 0xAAAAAAAA, 0xBBBBBBBB, 0x01001002, out + 0x10, 0x01001002, 0x80330000}));
    // What is remembered is the address of the end marker, not the start of the list.
    EXPECT_EQ(mem().u32(kLast), kList + 0x28);
}

TEST_F(ModelPartDraw, InlineCopyStopsAtTheFrameAreaAndTheEndOfMemory) {
    mem().u32(kState + 0x28, 0);
    mem().words(0x80320000, {0xE7000000, 0, 0xE7000000, 1, 0xE7000000, 2, 0xE7000000, 3, 0xDF000000, 0});
    mem().u32(kState + 0x30, 0x20000000 | 0x80320000).u32(kLast, 0);
    // The list area ends 16 bytes short of its full 0x10000, and the pointer starts 32 bytes
    // before that limit. Two segments take half of it, so two of the four listed commands fit and
    // the rest are dropped.
    constexpr uint32_t kNearlyFull = 0x800692B0 + 0x10000 - 16 - 32;  // room for four commands
    mem().u32(0x8008D5BC, kNearlyFull);
    // Run directly, because draw() would restart the list and lose the planted pointer.
    run(0x8000C768, kPart);
    EXPECT_EQ(mem().u32(0x8008D5BC), kNearlyFull + 32);  // two segments, two copied commands
    EXPECT_EQ(mem().u32(kNearlyFull + 28), 1u);
    mem().words(0x807FFFF0, {0xE7000000, 7, 0xE7000000, 8});  // no end marker before the end of RDRAM
    mem().u32(kState + 0x30, 0x20000000 | 0x807FFFF0);
    draw();
    // Four words of segments and the two commands that fit in the last 16 bytes of an 8 MB RDRAM;
    // the copy stops there without a marker.
    EXPECT_EQ(words().size(), 8u);
}

}  // namespace
