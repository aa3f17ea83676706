// Groups of parts: ranges of a part table shown or hidden, chains shown, faded
// and destroyed through the kernel's part_destroy.
#include "tests/game/shared/panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

constexpr uint32_t kGroupCounter = 0x80490000, kGroupTable = 0x804A0000;

class PartGroups : public PanelTest {
protected:
    uint8_t alpha(uint32_t part) { return mem().u8(compact(part) + 0x0B); }
};

TEST_F(PartGroups, RangesSetOnlyTheirEntries) {
    struct Case {
        uint32_t first, count, value;
        std::vector<uint8_t> want;  // visible bytes of entries 0..9
    };
    std::vector<uint32_t> ps;
    for (int i = 0; i < 10; ++i) ps.push_back(make_rect(kGroupCounter, 0, 0));
    for (uint32_t i = 0; i < 10; ++i) mem().u32(kGroupTable + 4 * i, ps[i]);
    for (const Case& c : {Case{5, 3, 0, {1, 1, 1, 1, 1, 0, 0, 0, 1, 1}}, Case{0x100, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
                          Case{0x109, 0x101, 0x107, {1, 1, 1, 1, 1, 1, 1, 1, 1, 7}}}) {
        for (uint32_t p : ps) mem().u8(p + 0x22, 1);
        run(vram::set_parts_range_visible, kGroupTable, c.first, c.count, c.value);
        std::vector<uint8_t> got;
        for (uint32_t p : ps) got.push_back(visible(p));
        EXPECT_EQ(got, c.want) << c.first << " " << c.count;
    }
}

TEST_F(PartGroups, ARangePast128StopsWhereTheSignedIndexWouldWrap) {
    const uint32_t p = make_rect(kGroupCounter, 0, 0);
    for (uint32_t i = 0; i < 256; ++i) mem().u32(kGroupTable + 4 * i, p);
    mem().u32(kGroupTable + 4 * 128, 0);  // never reached
    run(vram::set_parts_range_visible, kGroupTable, 100, 100, 0);  // 200 > 128: the game loops for ever
    EXPECT_EQ(visible(p), 0u);
}

TEST_F(PartGroups, ChainsShownFromAPart) {
    const uint32_t a = make_rect(kGroupCounter, 0, 0), b = make_rect(kGroupCounter, 0, 0), c = make_rect(kGroupCounter, 0, 0);
    run(vram::set_parts_visible, b, 0x100);
    EXPECT_EQ(std::vector<uint8_t>({visible(a), visible(b), visible(c)}), (std::vector<uint8_t>{1, 0, 0}));
    run(vram::set_parts_visible, 0, 0);  // nothing
    EXPECT_EQ(visible(a), 1u);
}

TEST_F(PartGroups, FadingLowersBy20AndDestroysFromTheTail) {
    const uint32_t a = make_rect(kGroupCounter, 0, 0, 255), b = make_rect(kGroupCounter, 0, 0, 30);
    const uint32_t free_before = free_parts();
    run(vram::fade_out_part_chain, a);
    EXPECT_EQ(alpha(a), 235u);
    EXPECT_EQ(mem().u32(b + 0x30), 0u) << "the second part freed";
    EXPECT_EQ(parts(), std::vector<uint32_t>{a});
    EXPECT_EQ(mem().u32(a + 0x10), 0u) << "the head's next link";
    EXPECT_EQ(free_parts(), free_before + 1);
    // A fade below 20 wraps and keeps the part (the game's quirk).
    const uint32_t c = make_rect(kGroupCounter, 0, 0, 5);
    run(vram::fade_out_part_chain, c);
    EXPECT_EQ(alpha(c), 241u);
    EXPECT_EQ(parts().back(), c);
    // From 255: 35 after 11 calls; the 12th leaves 15, below 20, and destroys it.
    const uint32_t d = make_rect(kGroupCounter, 0, 0, 255);
    for (int call = 1; call <= 11; ++call) run(vram::fade_out_part_chain, d);
    EXPECT_EQ(alpha(d), 35u);
    EXPECT_EQ(parts().back(), d);
    const uint32_t n = parts().size();
    run(vram::fade_out_part_chain, d);
    EXPECT_EQ(parts().size(), n - 1);
}

TEST_F(PartGroups, ChainsAndObjectsDestroyedOncePerPart) {
    const uint32_t a = make_rect(kGroupCounter, 0, 0), b = make_rect(kGroupCounter, 0, 0), c = make_rect(kGroupCounter, 0, 0);
    const uint32_t free_before = free_parts();
    run(vram::destroy_part_chain, b);
    EXPECT_EQ(parts(), std::vector<uint32_t>{a});
    EXPECT_EQ(free_parts(), free_before + 2);
    EXPECT_EQ(mem().u32(c + 0x30), 0u) << "freed with its record";
    run(vram::destroy_part_chain, 0);
    EXPECT_EQ(run(vram::destroy_object_parts, owner()), 1u);
    EXPECT_TRUE(parts().empty());
    EXPECT_EQ(run(vram::destroy_object_parts, owner()), 0u) << "an object without parts";

    // A chain whose later part descends from an earlier one: each part freed once,
    // the free list stays a list of distinct records.
    const uint32_t head = make_rect(kGroupCounter, 0, 0);
    const uint32_t child = run(vram::part_create_child, owner(), head, kPanelTemplate);
    const uint32_t tail = make_rect(kGroupCounter, 0, 0);
    ASSERT_NE(child, 0u);
    ASSERT_EQ(parts(), (std::vector<uint32_t>{head, child, tail}));
    const uint32_t before = free_parts();
    run(vram::destroy_part_chain, head);
    EXPECT_TRUE(parts().empty());
    EXPECT_EQ(free_parts(), before + 3);
    // Fading the same shape: the descendant goes first, then its parent.
    const uint32_t h2 = make_rect(kGroupCounter, 0, 0, 30);
    const uint32_t c2 = run(vram::part_create_child, owner(), h2, kPanelTemplate);
    mem().u8(compact(c2) + 0x0B, 30);
    const uint32_t before2 = free_parts();
    run(vram::fade_out_part_chain, h2);
    EXPECT_TRUE(parts().empty());
    EXPECT_EQ(free_parts(), before2 + 2);
}

}  // namespace
