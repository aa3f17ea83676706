// Panel parts made through the kernel's part_create: the panel block built on
// the creator's stack as the kind-13 set-up copies it, image sizes by kind and
// entry, the counter byte, and the kind-521 image part.
#include <bit>

#include "game/vram/dlist.h"
#include "tests/game/shared/panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

// The address of one byte that the creating routines are handed and that goes up by one for a part
// made.
constexpr uint32_t kPanelCounter = 0x80490000;

class PanelParts : public PanelTest {
protected:
    // Reads a halfword of the part's compact record, which is separate from the part's own fields
    // such as the kind at 0x2A.
    uint16_t half(uint32_t part, uint32_t offset) { return mem().u16(compact(part) + offset); }
};

// The image size comes from a table looked up by kind and entry, and falls back to the part's own
// width and height where the table has nothing: kind 541 entry 10 and kind 600 keep 20 by 10 and 9
// by 9.
TEST_F(PanelParts, KindPartsTakeTheImageSizeTableAndAlwaysShowAnImage) {
    struct Case {
        uint32_t flags, kind, entry;
        int16_t width, height;
        uint16_t image_w, image_h, flags_out;
    };
    // The flags come out with bit 4 set whatever went in: 0 gives 4, 2 gives 6, and 38 already has
    // the bit and stays 38.
    const Case cases[] = {
        {0, 541, 9, 20, 10, 88, 12, 4},   {38, 541, 10, 20, 10, 20, 10, 38}, {2, 521, 3, 8, 8, 88, 8, 6},
        {0, 540, 6, 5, 7, 56, 7, 4},      {0, 544, 2, 9, 9, 128, 16, 4},     {0, 600, 2, 9, 9, 9, 9, 4},
        {0, 542, 7, -3, 4, 256, 8, 4},    {0, 541, 26, 1, 2, 32, 64, 4},
    };
    mem().u8(kPanelCounter, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " entry " << c.entry);
        const uint32_t before = parts().size();
        // The x of 0xFFFFFFF6 is -10 and is kept as the halfword 0xFFF6. Of 0x1C0 only the low
        // byte survives, as the 0xC0 after the three colour bytes of 255.
        EXPECT_EQ(run_args(vram::create_kind_part, {owner(), kPanelCounter, c.flags, 0xFFFFFFF6, 33, static_cast<uint32_t>(c.width),
                                                   static_cast<uint32_t>(c.height), 24, 3, 0x1C0, c.kind, c.entry}),
                  0u);
        ASSERT_EQ(parts().size(), before + 1);
        const uint32_t p = parts().back();
        EXPECT_EQ(mem().u32(kGathered + 4 * before), p) << "the owner's parts gathered again";
        EXPECT_EQ(mem().u16(p + 0x2A), 13u);
        EXPECT_EQ(half(p, 0x00), 0xFFF6u);
        EXPECT_EQ(half(p, 0x02), 33u);
        EXPECT_EQ(half(p, 0x04), static_cast<uint16_t>(c.width));
        EXPECT_EQ(half(p, 0x06), static_cast<uint16_t>(c.height));
        EXPECT_EQ(mem().bytes(compact(p) + 0x08, 8), (std::vector<uint8_t>{255, 255, 255, 0xC0, 0, 0, 0, 0}));
        EXPECT_EQ(half(p, 0x10), c.flags_out);
        EXPECT_EQ(half(p, 0x12), 0u);
        // The image number is 0x100 plus the kind, so kind 541 is stored as 797.
        EXPECT_EQ(half(p, 0x18), 0x100 + c.kind);
        EXPECT_EQ(mem().u32(compact(p) + 0x1C), entry(c.kind, c.entry));
        EXPECT_EQ(mem().u32(compact(p) + 0x24), 0u) << "no second image";
        EXPECT_EQ(half(p, 0x28), c.image_w);
        EXPECT_EQ(half(p, 0x2A), c.image_h);
        // The two arguments 24 and 3 are stored in reverse order: 3 at 0x2C and 24 at 0x2E.
        EXPECT_EQ(half(p, 0x2C), 3u);
        EXPECT_EQ(half(p, 0x2E), 24u);
        EXPECT_EQ(half(p, 0x30), static_cast<uint16_t>(c.width));
        EXPECT_EQ(half(p, 0x32), static_cast<uint16_t>(c.height));
    }
    EXPECT_EQ(mem().u8(kPanelCounter), std::size(cases));
    // The template keeps the address of the last block: on the emulated stack, below sp.
    const uint32_t stale = mem().u32(kPanelTemplate + 0x0C);
    // The block lies inside the creator's stack frame, so its address has to fall within the 0x200
    // bytes under the stack top.
    EXPECT_LT(stale, kStackTop);
    EXPECT_GT(stale, kStackTop - 0x200);
}

TEST_F(PanelParts, RectanglesTheirFlagsAndExtras) {
    mem().u8(kPanelCounter, 255);
    // The first four numbers become the position and size and the last four the colour bytes. The
    // 0xFFFF between them leaves no trace in the record, whose flags are 2 and whose extras are
    // zero.
    EXPECT_EQ(run_args(vram::create_part_from_args2, {owner(), kPanelCounter, 5, 6, 7, 8, 0xFFFF, 1, 2, 3, 4}), 0u);
    EXPECT_EQ(mem().u8(kPanelCounter), 0u) << "the counter byte wraps";
    const uint32_t a = parts().back();
    EXPECT_EQ(mem().bytes(compact(a), 0x18),
              (std::vector<uint8_t>{0, 5, 0, 6, 0, 7, 0, 8, 1, 2, 3, 4, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(run_args(vram::create_part_from_args,
                       {owner(), kPanelCounter, 0xFFFF, 2, 30, 40, 0x1234, 9, 8, 7, 6, 0xBEEF, 0xA1, 0xA2, 0xA3, 0xA4}),
              0u);
    const uint32_t b = parts().back();
    // This variant keeps the caller's flags 0x1234 at 0x10, followed by 0xBEEF and the four extra
    // bytes. The counter had wrapped to 0, so it now reads 1.
    EXPECT_EQ(mem().bytes(compact(b), 0x1C), (std::vector<uint8_t>{0xFF, 0xFF, 0, 2, 0, 30, 0, 40, 9, 8, 7, 6, 0, 0, 0, 0,
                                                                   0x12, 0x34, 0xBE, 0xEF, 0xA1, 0xA2, 0xA3, 0xA4, 0, 0,
                                                                   0, 0}));
    EXPECT_EQ(mem().u8(kPanelCounter), 1u);
}

TEST_F(PanelParts, TwoImagePartAnswersThePartCountAndNoPartLeavesTheCounter) {
    // A rectangle is made first so that the answer 2 can be told from a plain success code: it is
    // the number of parts the owner has.
    make_rect(kPanelCounter, 0, 0);
    EXPECT_EQ(run_args(vram::create_two_image_part,
                       {owner(), 0x10, 1, 2, 3, 4, 64, 32, 11, 12, 200, 541, 9, 542, 7}),
              2u);
    const uint32_t p = parts().back();
    EXPECT_EQ(half(p, 0x10), 0x14u);
    EXPECT_EQ(half(p, 0x18), 0x100 + 541u);
    EXPECT_EQ(mem().u32(compact(p) + 0x1C), entry(541, 9));
    EXPECT_EQ(half(p, 0x20), 0x100 + 542u);
    EXPECT_EQ(mem().u32(compact(p) + 0x24), entry(542, 7));
    // The table would give 88 by 12 for kind 541 entry 9; the caller's 64 by 32 stays instead.
    EXPECT_EQ(half(p, 0x28), 64u) << "the caller's image size, no table";
    EXPECT_EQ(half(p, 0x2A), 32u);
    EXPECT_EQ(half(p, 0x2C), 12u);
    EXPECT_EQ(half(p, 0x2E), 11u);
    EXPECT_EQ(mem().u8(compact(p) + 0x0B), 200u);

    // Compact records run out: 1, the counter unchanged; the two-image part still counts.
    while (run_args(vram::create_part_from_args2, {owner(), kPanelCounter, 0, 0, 1, 1, 0, 0, 0, 0, 0}) == 0) {}
    // The loop above ends at the first refused part. The counter may have wrapped many times by
    // then, so its value is read here and not computed.
    const uint8_t counter = mem().u8(kPanelCounter);
    const uint32_t n = parts().size();
    EXPECT_EQ(run_args(vram::create_kind_part, {owner(), kPanelCounter, 0, 0, 0, 8, 8, 0, 0, 255, 521, 3}), 1u);
    EXPECT_EQ(mem().u8(kPanelCounter), counter);
    // The answer is the part count whether or not a part was made, so a refusal shows only as a
    // count that has not grown.
    EXPECT_EQ(run_args(vram::create_two_image_part, {owner(), 0, 1, 2, 3, 4, 64, 32, 11, 12, 200, 541, 9, 542, 7}), n);
}

TEST_F(PanelParts, Kind521ImagePartsByVariant) {
    struct Case {
        uint32_t variant, image;
        float scale;
    };
    mem().u8(kPanelCounter, 0);
    // The variant counts by its low byte: 0xFFFFFF18 ends in 0x18, which is 24, and so takes the
    // same image and scale. Variant 5 has no image address and half scale.
    for (const Case& c : {Case{11, 0x80181720, 1.25f}, Case{24, 0x80181880, 2.5f}, Case{5, 0, 0.5f},
                          Case{0xFFFFFF18, 0x80181880, 2.5f}}) {
        SCOPED_TRACE(c.variant);
        // The kind-12 set-up is faked: it keeps the block it was given.
        uint32_t block = 0;
        // The fake stores the block address from the second argument through a reference to this
        // pass's variable, so it must be installed again for every case.
        fake(vram::model_part_compact_setup).does([&](uint8_t* r, vuderu_context* x) {
            block = static_cast<uint32_t>(x->r5);
            (void)r;
        });
        // The counter is the third argument here, not the second as in the other creators; 0xDEAD
        // fills the second and turns up in none of the checks.
        ASSERT_EQ(run_args(vram::create_kind521_image_part,
                           {owner(), 0xDEAD, kPanelCounter, std::bit_cast<uint32_t>(12.5f), std::bit_cast<uint32_t>(-4.0f),
                            c.variant}),
                  0u);
        const uint32_t p = parts().back();
        // The counter started at 0 along with the owner's parts, so counter - 1 is the index of
        // the newest one in the gathered list.
        EXPECT_EQ(mem().u32(kGathered + 4 * (mem().u8(kPanelCounter) - 1)), p);
        EXPECT_EQ(mem().u16(p + 0x2A), 12u);
        EXPECT_EQ(mem().u16(p + 0x28), 0x0400u);
        EXPECT_EQ(mem().u32(p + 0x24), 0x80000900u);
        ASSERT_NE(block, 0u);
        EXPECT_EQ(mem().u32(block + 0x00), std::bit_cast<uint32_t>(12.5f));
        EXPECT_EQ(mem().u32(block + 0x04), std::bit_cast<uint32_t>(-4.0f));
        EXPECT_EQ(mem().u32(block + 0x08), 0u);
        EXPECT_EQ(mem().bytes(block + 0x0C, 6), (std::vector<uint8_t>{0x10, 0, 0, 0, 0, 0}));
        EXPECT_EQ(mem().u32(block + 0x14), 783u);
        EXPECT_EQ(mem().u16(block + 0x18), 0x100 + 521u);
        EXPECT_EQ(mem().u32(block + 0x1C), c.image);
        EXPECT_EQ(mem().u16(block + 0x20), 0x200 + 521u);
        // The variant's scale applies to the first two factors and the third stays 1.0.
        EXPECT_EQ(mem().u32(block + 0x30), std::bit_cast<uint32_t>(c.scale));
        EXPECT_EQ(mem().u32(block + 0x34), std::bit_cast<uint32_t>(c.scale));
        EXPECT_EQ(mem().u32(block + 0x38), std::bit_cast<uint32_t>(1.0f));
        // The faked set-up writes nothing to the compact record, so these values must be put there
        // by another step. The second colour is the first one halved and rounded down: 96 to 48
        // and 255 to 127.
        EXPECT_EQ(mem().u32(compact(p) + 0x30), 0xC01816C0u);
        EXPECT_EQ(mem().bytes(compact(p) + 0x48, 8), (std::vector<uint8_t>{0, 96, 255, 0, 0, 48, 127, 0}));
    }
}

TEST_F(PanelParts, Kind521ImagePartNotMadeIsNotRecoloured) {
    while (run_args(vram::create_part_from_args2, {owner(), kPanelCounter, 0, 0, 1, 1, 0, 0, 0, 0, 0}) == 0) {}
    const std::vector<uint32_t> before = parts();
    std::vector<std::vector<uint8_t>> records;
    // The first 0x50 bytes of every record are saved because they take in both places the
    // colouring writes to, the word at 0x30 and the eight bytes at 0x48. A write that landed on an
    // older part after the refusal would show.
    for (uint32_t p : before) records.push_back(mem().bytes(compact(p), 0x50));
    // The counter is set to a known value so that even a single step up or a reset would be seen.
    mem().u8(kPanelCounter, 3);
    EXPECT_EQ(run_args(vram::create_kind521_image_part, {owner(), 0, kPanelCounter, 0, 0, 11}), 1u);
    EXPECT_EQ(mem().u8(kPanelCounter), 3u);
    EXPECT_EQ(parts(), before);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(mem().bytes(compact(before[i]), 0x50), records[i]);
}

}  // namespace
