// Number displays: four digits of kind 521's strip and two of kind 540's, the
// digit picked by the image x offset, leading zeros hidden.
#include "tests/game/shared/panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

// Reduces each digit part to what tells the digits apart. The parts come units first, each further
// left than the last, and the image offset is the digit times its width on the strip: 8 for the
// four-digit display and 5 for the two-digit one.
class NumberDisplays : public PanelTest {
protected:
    // Each digit part's (image x offset, visible, x).
    struct Digit {
        uint16_t image_x;
        uint8_t visible;
        int16_t x;
        bool operator==(const Digit&) const = default;
    };
    // Starting at a given part lets a test skip those already on the owner, since each display
    // adds to the same list.
    std::vector<Digit> digits(std::size_t from = 0) {
        std::vector<Digit> out;
        const std::vector<uint32_t> ps = parts();
        for (std::size_t i = from; i < ps.size(); ++i)
            out.push_back({mem().u16(compact(ps[i]) + 0x2E), visible(ps[i]), static_cast<int16_t>(mem().u16(compact(ps[i])))});
        return out;
    }
};

TEST_F(NumberDisplays, FourDigitsHideOnlyLeadingZeros) {
    struct Case {
        uint32_t value;
        std::vector<Digit> want;  // units first
    };
    // In 1005 the two inner zeros show because a higher digit is set. The last value is cut to 16
    // bits first: 77881 becomes 12345, and without the cut the digits would be 7881.
    const Case cases[] = {
        {0, {{0, 1, 100}, {0, 0, 93}, {0, 0, 86}, {0, 0, 79}}},
        {1005, {{40, 1, 100}, {0, 1, 93}, {0, 1, 86}, {8, 1, 79}}},
        {70, {{0, 1, 100}, {56, 1, 93}, {0, 0, 86}, {0, 0, 79}}},
        {0x10000 + 12345, {{40, 1, 100}, {32, 1, 93}, {24, 1, 86}, {16, 1, 79}}},  // 12345 mod 10000 = 2345
    };
    make_rect(0x80490000, 0, 0);  // an earlier part of the owner: the digits follow it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::size_t before = parts().size();
        // The y argument is -16 as a word, and the part keeps its low half, 0xFFF0.
        run_args(vram::create_number_display, {owner(), kGathered, c.value, 100, 0xFFFFFFF0});
        ASSERT_EQ(parts().size(), before + 4);
        EXPECT_EQ(digits(before), c.want);
        const uint32_t units = parts()[before];
        EXPECT_EQ(mem().u16(compact(units) + 0x02), 0xFFF0u);
        EXPECT_EQ(mem().u16(compact(units) + 0x18), 0x100 + 521u);
        EXPECT_EQ(mem().u16(compact(units) + 0x28), 88u);
        EXPECT_EQ(mem().u16(compact(units) + 0x04), 8u);
    }
    EXPECT_EQ(mem().u8(0x80490000), 1u) << "the caller's counter is not the display's";
}

// The display keeps all four parts, so a new number only changes offsets and visibility. Going
// from 7 back to 120 must show digits that were hidden.
TEST_F(NumberDisplays, ShownNumbersGrowAndShrink) {
    run_args(vram::create_number_display, {owner(), kGathered, 120, 50, 10});
    const std::size_t n = parts().size();
    ASSERT_EQ(n, 4u);
    // The number is written through the gathered list, so the parts have to be gathered first.
    run(vram::object_gather_parts, owner());
    run(vram::show_number_in_parts, kGathered, 0, 7);
    EXPECT_EQ(digits(), (std::vector<Digit>{{56, 1, 50}, {0, 0, 43}, {0, 0, 36}, {0, 0, 29}}));
    // The first part's index is cut to 16 bits, so 0x10000 starts at part 0.
    run(vram::show_number_in_parts, kGathered, 0x10000, 120);
    EXPECT_EQ(digits(), (std::vector<Digit>{{0, 1, 50}, {16, 1, 43}, {8, 1, 36}, {0, 0, 29}}));
    run(vram::show_number_in_parts, kGathered, 0, 0);
    EXPECT_EQ(digits(), (std::vector<Digit>{{0, 1, 50}, {0, 0, 43}, {0, 0, 36}, {0, 0, 29}}));
}

// The units always show, and a zero tens digit is hidden but still moves to offset 0.
TEST_F(NumberDisplays, TwoDigitsHideATensZero) {
    struct Case {
        uint32_t value;
        std::vector<Digit> want;  // units, tens
    };
    // 123: a tens "digit" of 12, cut out beyond the strip's ten digits, as the game does.
    for (const Case& c : {Case{9, {{45, 1, 60}, {0, 0, 56}}}, Case{40, {{0, 1, 60}, {20, 1, 56}}},
                          Case{0x17B, {{15, 1, 60}, {60, 1, 56}}}}) {
        SCOPED_TRACE(c.value);
        const std::size_t before = parts().size();
        // The value is cut to a byte: 0x17B becomes 0x7B = 123, so the units are 3 * 5 = 15 and
        // the tens 12 * 5 = 60.
        run(vram::create_two_digit_display, owner(), c.value, 60, 20);
        ASSERT_EQ(parts().size(), before + 2);
        EXPECT_EQ(digits(before), c.want);
        const uint32_t tens = parts().back();
        EXPECT_EQ(mem().u16(compact(tens) + 0x18), 0x100 + 540u);
        EXPECT_EQ(mem().u16(compact(tens) + 0x28), 56u);
        EXPECT_EQ(mem().u16(compact(tens) + 0x2A), 7u);
        EXPECT_EQ(mem().u16(compact(tens) + 0x04), 5u);
    }
}

}  // namespace
