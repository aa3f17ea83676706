// Labels: the label formatter and the label layer.
#include "tests/game/kernel_fixture.h"
#include "tests/game/core/text_fixture.h"

namespace {
using gametest::TextTest;
namespace vram = game::vram;
namespace text = game::text;
using Codes = std::vector<uint16_t>;

// A label record is 86 bytes: a shown flag in byte 0, x and y as halfwords at 2 and 4, and 40
// two-byte codes from 6 on (6 + 40 * 2 = 86).
class Labels : public TextTest {
protected:
    uint32_t label(uint32_t n) { return text::kLabels + 86 * n; }
    void print_label(uint32_t n, int32_t x, int32_t y, const std::string& format, std::vector<uint32_t> args = {}) {
        std::vector<uint32_t> all{n, static_cast<uint32_t>(x), static_cast<uint32_t>(y), str(format)};
        all.insert(all.end(), args.begin(), args.end());
        run_list(vram::label_print, all);
    }
    // Returns the codes with their 0xFFFF end mark. The limit of 40 keeps a label without an end
    // mark from being read past its record.
    Codes codes(uint32_t n) {
        Codes out;
        for (uint32_t a = label(n) + 6; out.size() < 40; a += 2) {
            out.push_back(mem().u16(a));
            if (out.back() == 0xFFFF) break;
        }
        return out;
    }
};

// Width pads with full-width spaces even after a 0 flag: 7 under %03d gives two 0xA1A1 and 0xA3B7.
// Unknown conversions, a trailing % and a lone lead byte produce no code.
TEST_F(Labels, FormatsCodesNumbersAndStrings) {
    const struct {
        std::string format;
        std::vector<uint32_t> args;
        Codes expected;
    } cases[] = {
        {"A%03dB", {7}, {0xA3C1, 0xA1A1, 0xA1A1, 0xA3B7, 0xA3C2, 0xFFFF}},
        {"%x-%d", {0x1F, static_cast<uint32_t>(-3)}, {0xA3B1, 0xA3C6, 0xA1DD, 0xA1DD, 0xA3B3, 0xFFFF}},
        {"\xA4\xA2%sZ", {0}, {0xA4A2, 0xA3C1, 0xB0A1, 0xA3DA, 0xFFFF}},  // the string: "A", a kanji
        {"%%A%q%0zB", {}, {0xA3C1, 0xFFFF}},  // "%0z" then the letter B: nothing
        {"AB%", {}, {0xA3C1, 0xA3C2, 0xFFFF}},
        {"AB%0", {}, {0xA3C1, 0xA3C2, 0xFFFF}},
        {"A\xA4", {}, {0xA3C1, 0xFFFF}},
    };
    const uint32_t s = str("A\xB0\xA1");
    // Cases are copied because a %s argument is an address known only at run time: a 0 in such a
    // case is replaced by s.
    for (auto c : cases) {
        for (auto& a : c.args)
            if (a == 0 && c.format.find("%s") != std::string::npos) a = s;
        // Old bytes are overwritten so that a code or flag left from the previous case can't pass
        // as this one's result.
        mem().fill(label(3), 86, 0x5A);
        print_label(3, -4, 200, c.format, c.args);
        EXPECT_EQ(codes(3), c.expected) << c.format;
        EXPECT_EQ(mem().u8(label(3)), 1);
        EXPECT_EQ(mem().u16(label(3) + 2), 0xFFFC);
        EXPECT_EQ(mem().u16(label(3) + 4), 200);
    }
}

// The empty format clears the flag and the text but ignores the new position, so 10, 20 stay
// instead of 30, 40.
TEST_F(Labels, EmptyFormatHidesTheLabelAndKeepsItsPlace) {
    print_label(3, 10, 20, "AB");
    print_label(3, 30, 40, "");
    EXPECT_EQ(mem().u8(label(3)), 0);
    EXPECT_EQ(codes(3), (Codes{0xFFFF}));
    EXPECT_EQ(mem().u16(label(3) + 2), 10);
    EXPECT_EQ(mem().u16(label(3) + 4), 20);
}

TEST_F(Labels, AtMostThirtyNineCodesAndTheEnd) {
    mem().fill(label(5), 2 * 86, 0x5A);
    // 50 letters are cut to 39, and the end mark takes the fortieth place; one more code would
    // land on label 5's flag byte.
    print_label(4, 0, 0, std::string(50, 'A'));
    const Codes c = codes(4);
    ASSERT_EQ(c.size(), 40u);
    EXPECT_EQ(c[38], 0xA3C1);
    EXPECT_EQ(c[39], 0xFFFF);
    EXPECT_EQ(mem().u8(label(5)), 0x5A);  // the next label untouched
}

// 86 * 0x01000000 puts the record 0x56000000 bytes past the first label, far outside RDRAM.
TEST_F(Labels, ALabelOutsideRdramIsReportedAndNotWritten) {
    testing::internal::CaptureStderr();
    print_label(0x01000000, 0, 0, "A");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("label_print (0x8001DFFC)"), std::string::npos) << err;
}

class LabelLayer : public gametest::KernelTest {
protected:
    void SetUp() override {
        init_objects(10, 60, 4, 60, 4);
        mem().words(0x8004480C, {0x300, 7, 0x0001000A, 0});
        layer = run(vram::object_create, object_template(0, 0x4C41424C, 3));
        // Flags are set before the init state runs, so the zeros the test finds show that it
        // cleared them.
        for (uint32_t i = 0; i < 40; ++i) mem().u8(text::kLabels + 86 * i, 1);
        run(vram::label_layer_init_state, layer);
    }
    uint32_t part(uint32_t i) { return mem().u32(0x8008DA88 + 4 * i); }
    uint32_t layer = 0;
};

TEST_F(LabelLayer, PartsFollowTheirLabelsWhileTheSwitchIsOn) {
    EXPECT_EQ(mem().u32(layer + 0x1C), vram::label_layer_state);
    for (uint32_t i = 0; i < 40; ++i) {
        EXPECT_EQ(mem().u16(part(i) + 0x2A), 10);
        EXPECT_EQ(mem().u32(mem().u32(part(i) + 0x2C) + 4), 0x80090E56 + 86 * i) << i;
        EXPECT_EQ(mem().u8(text::kLabels + 86 * i), 0) << i;
    }
    const uint32_t l = text::kLabels + 86 * 7;
    mem().u8(l, 1).u16(l + 2, 0xFFF0).u16(l + 4, 33).u8(text::kLabelDisplaySwitch, 1);
    // Part 8 is shown by hand while its label is off, so the state has to hide it actively, not
    // just show part 7.
    mem().u8(part(8) + 0x22, 1);
    run(vram::label_layer_state, layer, 0x8008DA88);
    EXPECT_EQ(mem().u8(part(7) + 0x22), 1);
    EXPECT_EQ(mem().u8(part(8) + 0x22), 0);
    const uint32_t st = mem().u32(part(7) + 0x2C);
    EXPECT_EQ(mem().u16(st), 0xFFF0);
    EXPECT_EQ(mem().u16(st + 2), 33);
    // Label 7's flag was set above, yet its part must disappear: the switch overrides the flags.
    mem().u8(text::kLabelDisplaySwitch, 0);
    run(vram::label_layer_state, layer, 0x8008DA88);
    EXPECT_EQ(mem().u8(part(7) + 0x22), 0);
}

}  // namespace
