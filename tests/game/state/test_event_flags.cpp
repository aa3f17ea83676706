// The three event flag arrays: bit layout, independence of the arrays, clear-all,
// and flag numbers outside 0..799.
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

struct FlagArray {
    const char* name;
    uint32_t base, set, clear, test, clear_all;
};
constexpr FlagArray kArrays[] = {
    {"first", event_flags::kFirst, vram::event_flag_set, vram::event_flag_clear, vram::event_flag_test,
     vram::clear_event_flags},
    {"second", event_flags::kSecond, vram::event_flag2_set, vram::event_flag2_clear, vram::event_flag2_test,
     vram::clear_event_flags2},
    {"third", event_flags::kThird, vram::event_flag3_set, vram::event_flag3_clear, vram::event_flag3_test,
     vram::clear_event_flags3},
};

class EventFlags : public gametest::MainTest {};

TEST_F(EventFlags, ArraysSitWhereTheRecordSaysTheyDo) {
    EXPECT_EQ(event_flags::kSecond, 0x801BCD90u);
    EXPECT_EQ(event_flags::kThird, 0x801BCDF8u);
}

// Flag n is bit n % 8 of byte n / 8; the test answers the bit, not 1.
TEST_F(EventFlags, BitLayout) {
    struct Case {
        uint32_t flag, byte;
        uint8_t bit;
    };
    const Case cases[] = {{0, 0, 0x01}, {7, 0, 0x80}, {8, 1, 0x01}, {9, 1, 0x02}, {799, 99, 0x80}};
    for (const FlagArray& a : kArrays) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << a.name << " array, flag " << c.flag);
            run(a.set, c.flag);
            for (uint32_t b = 0; b < 100; ++b) EXPECT_EQ(mem().u8(a.base + b), b == c.byte ? c.bit : 0) << b;
            EXPECT_EQ(run(a.test, c.flag), c.bit);
            run(a.clear, c.flag);
            EXPECT_EQ(mem().u8(a.base + c.byte), 0);
            EXPECT_EQ(run(a.test, c.flag), 0u);
        }
    }
}

// Setting and clearing all in one array leaves the same flags of the other two.
TEST_F(EventFlags, ArraysAreIndependent) {
    for (const FlagArray& a : kArrays) {
        for (const FlagArray& b : kArrays) run(b.set, 300), run(b.set, 9);
        run(a.clear, 300);
        run(a.clear_all);
        for (const FlagArray& b : kArrays) {
            SCOPED_TRACE(testing::Message() << a.name << " cleared, " << b.name << " looked at");
            const bool same = &a == &b;
            EXPECT_EQ(run(b.test, 300), same ? 0u : 0x10u);
            EXPECT_EQ(run(b.test, 9), same ? 0u : 0x02u);
        }
        for (const FlagArray& b : kArrays) run(b.clear_all);
    }
}

// Clear-all writes exactly the 100 bytes: the bytes around them keep theirs.
TEST_F(EventFlags, ClearAllTouchesOnlyItsHundredBytes) {
    for (const FlagArray& a : kArrays) {
        mem().fill(a.base - 4, 108, 0xA5);
        run(a.clear_all);
        EXPECT_EQ(mem().u32(a.base - 4), 0xA5A5A5A5u) << a.name;
        EXPECT_EQ(mem().u32(a.base + 100), 0xA5A5A5A5u) << a.name;
        for (uint32_t b = 0; b < 100; ++b) ASSERT_EQ(mem().u8(a.base + b), 0) << a.name << " byte " << b;
    }
}

// Numbers past 799 reach the bytes after the array, modulo 256 bytes; negative
// numbers reach the top of that window with a bit the byte operation drops or keeps.
TEST_F(EventFlags, NumbersOutsideTheArrayStayInTheWindowAfterIt) {
    const uint32_t base = event_flags::kFirst;
    run(vram::event_flag_set, 800);  // byte 100, bit 0
    EXPECT_EQ(mem().u8(base + 100), 0x01);
    run(vram::event_flag_set, 2048 + 17);  // byte 258 -> 2, bit 1
    EXPECT_EQ(mem().u8(base + 2), 0x02);
    run(vram::event_flag_set, static_cast<uint32_t>(-8));  // byte -1 -> 255, bit 0
    EXPECT_EQ(mem().u8(base + 255), 0x01);
    run(vram::event_flag_set, static_cast<uint32_t>(-1));  // byte 0, shift by 31: no bit in the byte
    EXPECT_EQ(mem().u8(base + 0), 0x00);
    EXPECT_EQ(run(vram::event_flag_test, 0x7FFFFFFFu), 0u);  // byte 0x0FFFFFFF & 0xFF = 255, bit 7
    run(vram::event_flag_set, 0x7FFFFFFFu);
    EXPECT_EQ(mem().u8(base + 255), 0x81);
}

}  // namespace
