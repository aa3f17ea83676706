// Kind objects: the data block by kind, the second object a child of the first,
// kind 80's third object, and an empty pool at the first creation.
#include "game/encounter/kind_objects.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace kind_objects_test {

using game::encounter::kind_data_block;
using gametest::Fake;

// Plants templates with known type words, so a test can tell from the word at +0x10 of a created
// object which template it came from.
class KindObjects : public gametest::EncounterTest {
protected:
    // Both templates of a block, their type words telling them apart.
    void plant_block(uint32_t block) {
        // A template is five words, 0x14 bytes, so the second one starts at block + 0x14. That
        // second template makes the outer object and this first one makes its child.
        mem().words(block, {0x72000000, 0x80, 0, 0, 0});
        mem().words(block + 0x14, {0x72000001, 0x80, 0, 0, 0});
    }
};

TEST_F(KindObjects, EachKindTakesItsBlock) {
    // Kinds may share a block, as 50 and 241 do. The last rows cover gaps in the numbering and
    // values past the end: 42, 330 and 0xFFFF get the same block as kind 80.
    const std::pair<uint16_t, uint32_t> cases[] = {
        {41, 0x80248EE0},  {46, 0x8038E090},  {49, 0x8038E120},  {50, 0x8038DBC0},  {241, 0x8038DBC0},
        {80, 0x8038DC30},  {240, 0x8038DC30}, {81, 0x8038D960},  {82, 0x8038D800},  {245, 0x8038D800},
        {83, 0x8038D9B0},  {84, 0x8038DAD0},  {85, 0x8038D9D0},  {86, 0x8038DBF0},  {87, 0x8038DB20},
        {88, 0x8038DCB0},  {89, 0x8038DCC0},  {90, 0x8038DA30},  {93, 0x8038DA30},  {91, 0x8038DC70},
        {286, 0x8038DC70}, {92, 0x8038DA20},  {243, 0x8038DA20}, {242, 0x8038D9F0}, {244, 0x8038DA90},
        {246, 0x8038D720}, {249, 0x8038DA70}, {250, 0x8038D7D0}, {251, 0x8038D7F0}, {252, 0x8038D970},
        {326, 0x8038D970}, {253, 0x8038D8E0}, {281, 0x8038DC10}, {283, 0x8038DC20}, {285, 0x8038D670},
        {323, 0x8038DE20}, {324, 0x8038D980}, {325, 0x8038DD30}, {327, 0x8038DAC0}, {328, 0x8038D950},
        {329, 0x8038E030}, {282, 0x8038DB40}, {247, 0x8038DC30}, {248, 0x8038DC30}, {284, 0x8038DC30},
        {0, 0x8038DC30},   {42, 0x8038DC30},  {79, 0x8038DC30},  {94, 0x8038DC30},  {330, 0x8038DC30},
        {0xFFFF, 0x8038DC30},  // kinds without a module play with code file 58
    };
    for (const auto& [kind, block] : cases) EXPECT_EQ(kind_data_block(kind), block) << kind;
}

TEST_F(KindObjects, TheSecondIsAChildOfTheFirstAndKind80MakesAThird) {
    // The count is of direct children of the combatant. Kinds 80 and 240 share a block, yet only
    // 80 has two, so the third object depends on the kind and not on the block.
    for (const auto& [kind, count] : {std::pair<uint16_t, size_t>{85, 1}, {80, 2}, {240, 1}}) {
        const uint32_t block = kind_data_block(kind);
        plant_block(block);
        mem().words(game::encounter::kKind80Template, {0x72000002, 0x80, 0, 0, 0});
        const uint32_t c = run(game::vram::object_create, object_template(2, 0x70000002, 0x100));
        mem().u16(c + 0x36, kind);
        // The call returns the object made last: the grandchild as a rule, the third object for
        // kind 80.
        const uint32_t last = run(game::encounter::vram::kind_objects_create, c);
        const auto kids = children(c);
        ASSERT_EQ(kids.size(), count) << kind;
        uint32_t first = 0;
        // Searching by type word keeps the test free of the order in which children are linked.
        for (uint32_t k : kids)
            if (mem().u32(k + 0x10) == 0x72000001u) first = k;
        ASSERT_NE(first, 0u) << kind;
        const auto grand = children(first);
        ASSERT_EQ(grand.size(), 1u) << kind;
        EXPECT_EQ(mem().u32(grand[0] + 0x10), 0x72000000u) << kind;
        if (kind == 80) {
            EXPECT_EQ(mem().u32(last + 0x10), 0x72000002u);
            EXPECT_EQ(mem().u32(last + 0x0C), c);
        } else {
            EXPECT_EQ(last, grand[0]) << kind;
        }
    }
}

TEST_F(KindObjects, AFailedFirstCreationSkipsTheSecond) {
    // A zero result stands for an empty pool. The single recorded call must be the one for the
    // template at +0x14, since the other object would need it as parent.
    Fake& create = fake(game::vram::object_create_child).returns({0});
    mem().u16(other() + 0x36, 85);
    EXPECT_EQ(run(game::encounter::vram::kind_objects_create, other()), 0u);
    ASSERT_EQ(create.count(), 1u);
    EXPECT_EQ(create.calls()[0].a[0], other());
    EXPECT_EQ(create.calls()[0].a[1], 0x8038D9D0u + 0x14);
}

}  // namespace kind_objects_test
