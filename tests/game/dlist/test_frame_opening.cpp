/*
 * Runs the routines that open a frame and checks the N64 display-list words they write into
 * emulated memory. The word at 0x8008D5BC is the shared write cursor: a test points it at a
 * buffer, runs a routine by address, then reads what was appended. Faked calls supply the
 * resolution mode and frame-buffer index, so they must be set before the run.
 */
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;

constexpr uint32_t kKernelState = 0x800892B0;
constexpr uint32_t kDisplayList = 0x80100000;

class FrameOpening : public GameTest {
protected:
    void SetUp() override {
        mem().u32(0x8008D5BC, kDisplayList);
        fake(0x80001060).returns({high ? 1u : 0u});
    }
    // Reads from the list's base up to the cursor, so an unmoved cursor gives an empty vector.
    std::vector<uint32_t> commands() {
        std::vector<uint32_t> words;
        for (uint32_t a = kDisplayList; a < mem().u32(0x8008D5BC); a += 4) words.push_back(mem().u32(a));
        return words;
    }
    // SetUp reads this before the test body runs; changing mode inside a test means faking
    // 0x80001060 again.
    bool high = false;
};

TEST_F(FrameOpening, StartUpResetClearsTheKernelBlockAndSetsTheSentinels) {
    // The second fill ends at 0x8008D5B7, leaving the byte at 0x8008D5B8 as a guard against
    // clearing too far.
    mem().fill(0x800692B0, 0x100, 0xAA).fill(0x8008D5B0, 8, 0xAA).u8(0x8008D5B8, 0x77);
    auto& touch = fake(0x8001F6D0);
    run(0x80007B70);
    EXPECT_EQ(mem().u32(0x800692B0), 0u);
    EXPECT_EQ(mem().u32(0x8008D5B4), 0u);
    EXPECT_EQ(mem().u8(0x8008D5B8), 0x77);  // just past the cleared range
    EXPECT_EQ(mem().u16(kKernelState + 0x98), 1);
    EXPECT_EQ(mem().u16(kKernelState + 0x9A), 2);
    EXPECT_EQ(mem().u32(kKernelState + 0xDC), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u32(kKernelState + 0x1A0), 0xFFFFFFFFu);
    EXPECT_EQ(touch.count(), 1u);
}

TEST_F(FrameOpening, DepthClearInLowResolution) {
    run(0x800079B0);
    // The colour image is aimed at the depth buffer, 0x000CE9C0, because fill rectangles write to
    // the colour image.
    EXPECT_EQ(commands(), (std::vector<uint32_t>{0xE7000000, 0, 0xE3000A01, 0x00300000, 0xED000000, 0x005003C0,
                                                 0xFF10013F, 0x000CE9C0, 0xFE000000, 0x000CE9C0, 0xF7000000,
                                                 0xFFFCFFFC, 0xF64FC3BC, 0, 0xE7000000, 0}));
}

TEST_F(FrameOpening, ColourImageAndClearColour) {
    mem().u16(kKernelState + 0x9A, 2);
    fake(0x80000704).returns({1});
    run(0x80007750);
    EXPECT_EQ(commands(), (std::vector<uint32_t>{0xE7000000, 0, 0xED000000, 0x005003C0, 0xFF10013F,
                                                 0x0038F800 + 0x25800}));
    // Rewinding the cursor keeps the previous routine's words out of the next comparison.
    mem().u32(0x8008D5BC, kDisplayList);
    mem().u16(kKernelState + 0x92, 0xFF).u16(kKernelState + 0x94, 0x80).u16(kKernelState + 0x96, 0x10);
    mem().u16(kKernelState + 0x98, 1);
    run(0x800078AC);
    // Packs 5-5-5-1 colour: 0xF800 | 0x400 | 4 | 1 = 0xFC05, doubled because a fill word holds two
    // 16-bit pixels.
    const uint32_t c = 0xF800 | (0x80 << 3) | (0x10 >> 2) | 1;
    EXPECT_EQ(commands(), (std::vector<uint32_t>{0xE3000A01, 0x00300000, 0xF7000000, c << 16 | c, 0xF64FC3BC, 0,
                                                 0xE7000000, 0}));
}

}  // namespace

namespace {
using gametest::GameTest;

// The colour image's buffer address and width per mode and frame-buffer index.
class FrameOpeningModes : public GameTest {};

TEST_F(FrameOpeningModes, ColourImagePerModeAndIndex) {
    const struct {
        bool high;
        // For index 2 in low resolution, w1 is 0x0038F800 + 2 * 0x25800 = 0x003DA800; the low bits
        // of w0 hold width minus one.
        uint32_t index, size, w0, w1, scissor;
    } cases[] = {{false, 2, 2, 0xFF10013F, 0x003DA800, 0x005003C0},
                 {true, 1, 2, 0xFF10027F, 0x00500000, 0x00A00780},
                 {false, 0, 3, 0xFF18013F, 0x0038F800, 0x005003C0}};
    for (const auto& c : cases) {
        mem().u32(0x8008D5BC, 0x80100000).u16(0x800892B0 + 0x9A, static_cast<uint16_t>(c.size));
        fake(0x80001060).returns({c.high ? 1u : 0u});
        auto& index = fake(0x80000704).returns({c.index});
        run(0x80007750);
        EXPECT_EQ(index.calls().back().a[0], 0x8005C4B0u);
        EXPECT_EQ(mem().u32(0x80100008 + 4), c.scissor);
        EXPECT_EQ(mem().u32(0x80100010), c.w0);
        EXPECT_EQ(mem().u32(0x80100014), c.w1);
    }
    mem().u32(0x8008D5BC, 0x80100000);
    fake(0x80001060).returns({1});
    run(0x800079B0);  // depth clear in high resolution
    EXPECT_EQ(mem().u32(0x80100018), 0xFF10027Fu);
    EXPECT_EQ(mem().u32(0x8010001C), 0x00700000u);
    EXPECT_EQ(mem().u32(0x80100030), 0xF69FC77Cu);
}

}  // namespace
