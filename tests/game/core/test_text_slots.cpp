// Text slots and text boxes: addressing, placing, and the box's key string.
#include "tests/game/core/text_fixture.h"

namespace {
using gametest::TextTest;
namespace vram = game::vram;
namespace text = game::text;

class TextSlots : public TextTest {};

TEST_F(TextSlots, AddressOfTheLastSlotAndNoneBeyond) {
    EXPECT_EQ(run(vram::text_slot_address, 0), 0x8008EF70u);
    EXPECT_EQ(run(vram::text_slot_address, 27), 0x8008EF70u + 27 * 282);
    EXPECT_EQ(run(vram::text_slot_address, 28), 0u);
    EXPECT_EQ(run(vram::text_slot_address, 0xFFFFFFFF), 0u);
}

TEST_F(TextSlots, PlaceKeepsXForTwoThousandAndStoresAnyOther) {
    const uint32_t s = slot(3);
    mem().u16(s + 2, 77);
    run(vram::text_slot_place, 0x103, 2000, 40, 5);  // the low byte names the slot
    EXPECT_EQ(mem().bytes(s, 2), (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(mem().u16(s + 2), 77);
    EXPECT_EQ(mem().u16(s + 4), 40);
    EXPECT_EQ(mem().u8(s + 8), 5);
    run(vram::text_slot_place, 3, -12, 41, 6);
    EXPECT_EQ(mem().u16(s + 2), 0xFFF4);
    EXPECT_EQ(mem().u16(s + 4), 41);
    EXPECT_EQ(mem().u8(s + 8), 6);
}

class TextBoxes : public TextTest {
protected:
    static constexpr uint32_t kBox = text::kBoxes;
    // The box record after text_box_set(box, keys, values...), from a box of 0x5A bytes.
    std::vector<uint8_t> set(uint32_t box, const std::string& keys, std::vector<uint32_t> values) {
        mem().fill(kBox + 20 * box, 20, 0x5A);
        std::vector<uint32_t> args{box, str(keys)};
        args.insert(args.end(), values.begin(), values.end());
        args.resize(std::max<std::size_t>(args.size(), 4), 0);
        run_list(vram::text_box_set, args);
        return mem().bytes(kBox + 20 * box, 20);
    }
};

TEST_F(TextBoxes, KeysTakeTheirArgumentsInOrder) {
    using B = std::vector<uint8_t>;
    const struct {
        const char* keys;
        std::vector<uint32_t> values;
        B expected;
    } cases[] = {
        {"px py sx sy", {10, 20, 300, 40},
         B{1, 0x5A, 0, 10, 0, 20, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x01, 0x2C, 0, 40, 0x5A, 0x5A}},
        // Colours from a2, a3 and the stack words; only the low byte is kept.
        {"wr wg wb wa fr fg fb fa", {0x101, 2, 3, 4, 5, 6, 7, 0x1FF},
         B{1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 1, 2, 3, 4, 5, 6, 7, 0xFF, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}},
        {"", {}, B{1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A,
                   0x5A, 0x5A, 0x5A, 0x5A}},
        // The f of "sf" starts the colour-f test: "sfr" and "sf fr" both take two values.
        {"sf fr", {0x1234, 9}, B{1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 9, 0x5A, 0x5A, 0x5A,
                                  0x5A, 0x5A, 0x5A, 0x5A, 0x12, 0x34}},
        {"sfr", {0x1234, 9}, B{1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 9, 0x5A, 0x5A, 0x5A,
                                0x5A, 0x5A, 0x5A, 0x5A, 0x12, 0x34}},
        // Unknown letters and pairs take nothing; a key cut short by the end stops.
        {"zz pq wx py", {33}, B{1, 0x5A, 0x5A, 0x5A, 0, 33, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A,
                                 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}},
        {"px p", {7, 8}, B{1, 0x5A, 0, 7, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A,
                           0x5A, 0x5A, 0x5A, 0x5A}},
    };
    for (const auto& c : cases) EXPECT_EQ(set(2, c.keys, c.values), c.expected) << c.keys;
}

TEST_F(TextBoxes, TheScanStopsAtTheEndOfTheString) {
    // A key letter last in the string: the byte after the zero is never read as a key.
    const uint32_t keys = str("wr w");
    mem().u8(keys + 5, 'g');
    mem().fill(kBox, 20, 0);
    run(vram::text_box_set, 0, keys, 0x11, 0x22);
    EXPECT_EQ(mem().bytes(kBox + 6, 4), (std::vector<uint8_t>{0x11, 0, 0, 0}));
}

}  // namespace
