// The text layer's two first states and its frame routine, over the kernel's
// object system with real text parts.
#include "game/core/text_records.h"
#include "game/vram/collision.h"
#include "tests/game/kernel_fixture.h"

namespace {
using gametest::KernelTest;
namespace vram = game::vram;
namespace text = game::text;
using Bytes = std::vector<uint8_t>;

// Gathering fills this array with pointers to the layer's parts in slot order, and the frame
// routine receives it as its second argument.
constexpr uint32_t kGathered = 0x8008DA88;

class TextLayer : public KernelTest {
protected:
    // Where one form of the layer keeps its defaults: a 10-byte control block, an 8-byte glyph
    // record and a table of seven part template pointers.
    struct Form {
        uint32_t block, record, templates;
    };
    static constexpr Form kMain{0x800444E0, 0x800444EC, 0x800444F4}, kSecond{0x80044514, 0x80044520, 0x80044528};

    void SetUp() override {
        init_objects(10, 80, 4, 80, 4);
        // The fake reads the flag when it is called, so a test can still set high after SetUp.
        fake(0x80001060).does([this](uint8_t*, vuderu_context* c) { c->r2 = high ? 1 : 0; });
        for (const Form& f : {kMain, kSecond}) {
            // Separate byte ranges show which form a slot was filled from: the main form gives
            // 0x10 and 0x30 onwards, the second 0x40 and 0x60 onwards.
            const uint8_t base = f.block == kMain.block ? 0x10 : 0x40;
            for (uint32_t i = 0; i < 10; ++i) mem().u8(f.block + i, static_cast<uint8_t>(base + i));
            for (uint32_t i = 0; i < 8; ++i) mem().u8(f.record + i, static_cast<uint8_t>(base + 0x20 + i));
            for (uint32_t i = 0; i < 7; ++i)
                mem().u32(f.templates + 4 * i, part_template(i + (base == 0x40 ? 8 : 0), 0x100 + i, 10 + i, 0x0100, 9));
        }
        mem().words(0x8004444C, {0x200, 5, 0x01000008, 0x80290000});  // the frame: a screen rectangle
        // A slot is 282 bytes: 8 of header, 10 of control block and 33 glyph records of 8. The
        // 0x77 filling exposes bytes the first state leaves alone.
        layer = run(vram::object_create, object_template(0, 0x54455854, 3));
        // Slots hold leftovers of an earlier scene.
        mem().fill(text::kSlots, 28 * 282, 0x77);
        mem().fill(text::kFontBuffer, 36, 0x66).u32(text::kFontBufferTail, 0x66666666);
    }
    // Valid only after a first state or a gather has filled the array.
    uint32_t part(uint32_t i) { return mem().u32(kGathered + 4 * i); }
    // The pointer at 0x2C leads to the part's own state record, which the frame routine updates
    // from the slot.
    uint32_t state(uint32_t i) { return mem().u32(part(i) + 0x2C); }
    void frame() { run(vram::text_layer_state, layer, kGathered); }

    bool high = false;
    uint32_t layer = 0;
};

TEST_F(TextLayer, FirstStateResetsSlotsAndPointsEachPartAtItsSlot) {
    run(vram::text_layer_init_state, layer);
    EXPECT_EQ(mem().u32(layer + 0x1C), vram::text_layer_state);
    for (uint32_t i = 0; i < 28; ++i) {
        const uint32_t s = text::slot_address(i), st = state(i);
        EXPECT_EQ(mem().bytes(s, 8), (Bytes{0, 0, 0, 0, 0, 0, 0, 0})) << i;
        EXPECT_EQ(mem().bytes(s + 8, 10), (Bytes{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19}));
        EXPECT_EQ(mem().bytes(s + 18, 8), (Bytes{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37}));
        EXPECT_EQ(mem().u8(s + 26), 0x77);  // only the first record
        EXPECT_EQ(mem().u16(part(i) + 0x2A), 9);
        EXPECT_EQ(mem().u16(part(i) + 0x20), 0x100 + i / 4) << i;  // template entry i / 4
        EXPECT_EQ(mem().u8(part(i) + 0x22), 0);
        EXPECT_EQ(mem().bytes(st, 11), Bytes(11, 0)) << i;
        EXPECT_EQ(mem().u8(st + 0x0B), i & 1);
        // Two neighbouring slots share one image and one work area, and the byte at 0x0B tells
        // their halves apart. Slot 5 uses image 2, at 0x800F51C0 + 2 * 1792 = 0x800F5FC0, as its
        // odd half.
        EXPECT_EQ(mem().u32(st + 0x0C), 0x800F51C0 + (i >> 1) * 1792);
        EXPECT_EQ(mem().u32(st + 0x10), 0x800FB3C0 + (i >> 1) * 3584);
        // The state points into the slot instead of holding a copy, so control and glyph bytes
        // written later are seen without a frame update.
        EXPECT_EQ(mem().u32(st + 0x14), s + 8);
        EXPECT_EQ(mem().u32(st + 0x18), s + 18);
    }
    // Part 28 follows the 28 text parts; it is the frame rectangle and is visible from the start.
    EXPECT_EQ(mem().u16(part(28) + 0x2A), 8);
    EXPECT_EQ(mem().u8(part(28) + 0x22), 1);
    EXPECT_EQ(mem().bytes(state(28), 8), (Bytes{0, 16, 0, 8, 0x01, 0x30, 0, 232}));
    EXPECT_EQ(mem().bytes(text::kFontBuffer, 32), Bytes(32, 0));
    // The clear covers 32 bytes and then the separate tail word; the word between them keeps its
    // old value.
    EXPECT_EQ(mem().u32(text::kFontBuffer + 32), 0x66666666u);
    EXPECT_EQ(mem().u32(text::kFontBufferTail), 0u);
}

TEST_F(TextLayer, FramePartCoversTheHighResolutionScreen) {
    high = true;
    run(vram::text_layer_init_state, layer);
    // All four values double in high resolution: 16, 8, 304 and 232 become 32, 16, 608 and 464.
    EXPECT_EQ(mem().bytes(state(28), 8), (Bytes{0, 32, 0, 16, 0x02, 0x60, 0x01, 0xD0}));
}

TEST_F(TextLayer, SecondFormTakesItsSlotObjectAndHasNoFramePart) {
    auto& open = fake(vram::open_slot_object);
    run(vram::text_layer_init_state_b, layer);
    ASSERT_EQ(open.count(), 1u);
    EXPECT_EQ(open.calls()[0].a[0], 8u);
    // The count is 28 rather than 29 because this form makes no frame part.
    EXPECT_EQ(run(vram::object_gather_parts, layer), 28u);
    EXPECT_EQ(mem().bytes(text::slot_address(27) + 8, 2), (Bytes{0x40, 0x41}));
    EXPECT_EQ(mem().bytes(text::slot_address(27) + 18, 2), (Bytes{0x60, 0x61}));
    EXPECT_EQ(mem().u16(part(0) + 0x20), 0x100u);
    EXPECT_EQ(mem().u32(state(27) + 0x18), text::slot_address(27) + 18);
    EXPECT_EQ(mem().u32(layer + 0x1C), vram::text_layer_state);
    EXPECT_EQ(mem().u32(text::kFontBufferTail), 0u);
}

TEST_F(TextLayer, ChangedSlotsReachTheirPartsOnce) {
    run(vram::text_layer_init_state, layer);
    const uint32_t s = text::slot_address(5), st = state(5);
    mem().u8(s, 1).u8(s + 1, 1).u16(s + 2, 40).u16(s + 4, 50).u16(s + 6, 9);
    // Leftover values in the part's state show that taking over a changed slot also zeroes the
    // fields at 4, 6 and 10.
    mem().u8(st + 4, 3).u16(st + 6, 0x30).u8(st + 10, 12);
    frame();
    // The frame routine clears the changed byte once it has copied the slot, so the next frame
    // skips it.
    EXPECT_EQ(mem().u8(s), 0);
    EXPECT_EQ(mem().u8(part(5) + 0x22), 1);
    // x 40 and y 50 come from the slot's header, and the slot's halfword at 6 lands at offset 8 of
    // the state.
    EXPECT_EQ(mem().bytes(st, 11), (Bytes{0, 40, 0, 50, 0, 0, 0, 0, 0, 9, 0}));
    EXPECT_EQ(mem().u8(part(4) + 0x22), 0);
    // A second frame without a print leaves the part as it is.
    mem().u8(st + 4, 2).u8(st + 10, 7).u16(s + 2, 99);
    frame();
    EXPECT_EQ(mem().u8(st + 4), 2);
    EXPECT_EQ(mem().u8(st + 10), 7);
    // The slot's x is now 99, but without the changed byte the part keeps 40.
    EXPECT_EQ(mem().u16(st), 40);
    // Only a changed byte of exactly 1 counts; hiding reaches the part too.
    mem().u8(s, 2).u8(s + 1, 0);
    frame();
    // The slot already says hidden, yet a changed byte of 2 is ignored and the part stays visible
    // until the byte is 1.
    EXPECT_EQ(mem().u8(part(5) + 0x22), 1);
    mem().u8(s, 1);
    frame();
    EXPECT_EQ(mem().u8(part(5) + 0x22), 0);
}

}  // namespace
