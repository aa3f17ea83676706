// The kit's table word (a module table's entry at a counter word, the address
// formed in 32 bits) and its add on byte and halfword fields (wrapping in 8 and
// 16 bits), each as a table of cases.
#include "game/scene_steps/step_forms.h"
#include "game/scene_steps/table_word.h"
#include "tests/game/game_fixture.h"

namespace table_word_test {

using namespace game::steps;  // NOLINT

// Checks the kit's steps against planted memory: a table entry fetched through a counter word, and
// additions or subtractions on narrow fields. Both tests plant their words, build a value or
// action with the kit, run it on the test's memory and read the result back. The byte and halfword
// cases also check the neighbouring bytes, so a store that is too wide shows up.
constexpr uint32_t kTable = 0x80670100, kCounter = 0x80670000, kField = 0x80670010;

class KitTableWord : public gametest::GameTest {};

TEST_F(KitTableWord, TheEntryIsReadAtTheCounterOnEveryCall) {
    for (uint32_t i = 0; i < 10; ++i) mem().u32(kTable + 4 * i, 100 + i);
    // A counter of 0xFFFFFFFF gives the offset 4 * 0xFFFFFFFF = 0xFFFFFFFC in 32 bits, which lands
    // on the word just before the table.
    mem().u32(kTable - 4, 0xABCD);
    struct Case {
        uint32_t counter, want;
    };
    for (const Case& c : {Case{0, 100}, Case{3, 103}, Case{7, 107}, Case{9, 109}, Case{0xFFFFFFFFu, 0xABCD}}) {
        mem().u32(kCounter, c.counter);
        EXPECT_EQ(value(rdram(), table_word(kTable, kCounter)), c.want) << c.counter;
    }
}

TEST_F(KitTableWord, AddOnBytesAndHalfwordsWrapsAndTouchesNothingBeside) {
    struct Case {
        Width w;
        uint32_t start, by;
        bool subtract;
        uint32_t want;
    };
    // Worked results: 250 + 20 = 270 leaves 14 in 8 bits, 3 - 5 leaves 254, and 65500 + 113 =
    // 65613 leaves 77 in 16 bits.
    for (const Case& c : {Case{Width::u8, 250, 20, false, 14}, Case{Width::u8, 255, 1, false, 0}, Case{Width::u8, 0, 255, false, 255},
                          Case{Width::u8, 3, 5, true, 254}, Case{Width::u16, 65500, 113, false, 77},
                          Case{Width::u16, 0, 1, true, 65535}}) {
        mem().u32(kField, 0x11223344).u32(kField + 4, 0x55667788);
        // Memory is big-endian here, so this is the 0x22 byte, with 0x11 and 0x33 on either side.
        const uint32_t at = kField + 1;
        if (c.w == Width::u8) mem().u8(at, static_cast<uint8_t>(c.start));
        else mem().u16(kField + 2, static_cast<uint16_t>(c.start));
        const Target t = c.w == Width::u8 ? byte_at(at) : field_at(kField + 2, Width::u16);
        act(rdram(), &ctx(), c.subtract ? sub(t, Val::bits(c.by)) : add(t, Val::bits(c.by)));
        if (c.w == Width::u8) {
            EXPECT_EQ(mem().u8(at), c.want) << c.start << " " << c.by;
            EXPECT_EQ(mem().u8(kField), 0x11u);
            EXPECT_EQ(mem().u8(kField + 2), 0x33u);
        } else {
            EXPECT_EQ(mem().u16(kField + 2), c.want) << c.start << " " << c.by;
            EXPECT_EQ(mem().u16(kField), 0x1122u);
        }
        EXPECT_EQ(mem().u32(kField + 4), 0x55667788u);
    }
}

}  // namespace table_word_test
