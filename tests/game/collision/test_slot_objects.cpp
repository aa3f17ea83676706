// Slot objects: the id-to-template table, open and close with their refusals,
// the camera copy part repeating the camera slot's fields every frame, and the
// guards for an id of 0 and a copy part that cannot be made.
#include <gtest/gtest.h>

#include "game/kernel/part_kinds.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "tests/game/main_fixture.h"

namespace gametest {
namespace {

using namespace game;

struct TemplateRow {
    uint32_t id, slot, part_template;
};
// The id-to-template table as listed; ids 1, 2, 4096 and 32768 have none.
constexpr TemplateRow kRows[] = {
    {4, 2, 0x80163CA4},     {8, 3, 0x80163DA0},     {16, 4, 0x80163CF4},    {32, 5, 0x80163D44},
    {64, 6, 0x80163D8C},    {128, 7, 0x80163DB4},   {256, 8, 0x80163DC8},   {512, 9, 0x80163DDC},
    {1024, 10, 0x80163E2C}, {2048, 11, 0x80163E40}, {8192, 13, 0x80163E88}, {16384, 14, 0x80163ED0},
};

class SlotObjects : public MainTest {
protected:
    uint32_t owner = 0, view_part = 0;

    SlotObjects() {
        init_objects(20, 60, 8, 40, 10);
        fake(game::kernel::kPartKinds[6].setup);  // the model kind's set-up is not under test
        owner = run(vram::object_create, object_template(0, 0x534C4F54, 5, 0, 0x80400000));
        mem().u32(gs(game::gs::slot_owner), owner);
        // Each template makes a part whose id word names its slot id.
        for (const TemplateRow& r : kRows) mem().words(r.part_template, {0x5000 + r.id, 1, 0x80000006, 0});
        view_part = run(vram::part_create, owner, part_template(0, 0x56494557, 1, 0x8000, 6));
        mem().u32(gs(game::gs::camera_view_part), view_part);
    }
    uint32_t word(uint32_t slot) { return mem().u32(gs(game::gs::slot_objects) + 4 * slot); }
    uint32_t camera_slot() { return mem().u32(view_part + 0x2C); }
    void fill_camera(uint8_t seed) {
        for (uint32_t o = 0; o < 0x60; ++o) mem().u8(camera_slot() + o, static_cast<uint8_t>(seed + 7 * o));
    }
    // The listed fields: +0x00..+0x1A and +0x1C..+0x5B (the bytes +0x1A, +0x1B are not copied).
    static bool listed(uint32_t o) { return o < 0x1A || (o >= 0x1C && o < 0x5C); }
};

TEST_F(SlotObjects, LowestSetBitIndexCountsTheLowSixteenBits) {
    const std::pair<uint32_t, uint32_t> cases[] = {{1, 0},       {4, 2},      {0x0104, 2}, {0x8000, 15},
                                                   {0x10000, 16}, {0, 16},    {0x30040, 6}, {0xFFFFFFFF, 0}};
    for (auto [v, n] : cases) EXPECT_EQ(run(vram::lowest_set_bit_index, v), n) << std::hex << v;
}

TEST_F(SlotObjects, EveryListedIdOpensItsTemplateOnceAndClosesIt) {
    for (const TemplateRow& r : kRows) {
        EXPECT_EQ(run(vram::open_slot_object, r.id), 0u) << r.id;
        const uint32_t part = word(r.slot);
        ASSERT_NE(part, 0u) << r.id;
        EXPECT_EQ(mem().u32(part + 0x18), owner) << "owned by the slot owner";
        EXPECT_EQ(mem().u16(part + 0x20), 0x5000 + r.id) << "made from the id's template";
        EXPECT_EQ(run(vram::open_slot_object, r.id), 1u) << "already open";
        EXPECT_EQ(word(r.slot), part) << "the second open makes no part";
    }
    for (const TemplateRow& r : kRows) {
        EXPECT_EQ(run(vram::close_slot_object, r.id), 0u) << r.id;
        EXPECT_EQ(word(r.slot), 0u);
        EXPECT_EQ(run(vram::close_slot_object, r.id), 0xFFFFFFFFu) << "closed already";
    }
}

TEST_F(SlotObjects, IdsWithoutATemplateCreateNothingAndReturnZero) {
    const uint32_t before = mem().u32(game::kernel::kPartFreeHead);
    for (uint32_t id : {1u, 2u, 4096u, 32768u, 0x0104u, 0x0044u}) {
        EXPECT_EQ(run(vram::open_slot_object, id), 0u) << id;
        for (uint32_t s = 0; s < 16; ++s) EXPECT_EQ(word(s), 0u) << id << " slot " << s;
    }
    EXPECT_EQ(mem().u32(game::kernel::kPartFreeHead), before) << "no part taken";
    // 0x0104 uses slot 2 for its test: an open id 4 refuses it.
    run(vram::open_slot_object, 4);
    EXPECT_EQ(run(vram::open_slot_object, 0x0104), 1u);
    EXPECT_EQ(run(vram::close_slot_object, 0x0104), 0u) << "closes slot 2";
    EXPECT_EQ(word(2), 0u);
    EXPECT_EQ(run(vram::open_slot_object, 0x10004), 0u) << "only the low 16 bits count";
    EXPECT_NE(word(2), 0u);
}

TEST_F(SlotObjects, AFailedPartLeavesTheSlotClosedAndStillReturnsZero) {
    mem().u32(game::kernel::kPartFreeHead, 0);  // the part pool is empty
    EXPECT_EQ(run(vram::open_slot_object, 256), 0u);
    EXPECT_EQ(word(8), 0u);
    EXPECT_EQ(run(vram::open_slot_object, 64), 0u);
    EXPECT_EQ(word(6), 0u);
    EXPECT_EQ(mem().u32(owner + 0x1C), 0x80400000u) << "no copy part: the owner's routine stays";
}

TEST_F(SlotObjects, WithoutASlotOwnerNothingIsCreated) {
    mem().u32(gs(game::gs::slot_owner), 0);
    EXPECT_EQ(run(vram::open_slot_object, 16), 0u);
    EXPECT_EQ(word(4), 0u);
}

TEST_F(SlotObjects, CameraCopyPartRepeatsTheListedFieldsEveryFrame) {
    fill_camera(3);
    ASSERT_EQ(run(vram::open_slot_object, 64), 0u);
    const uint32_t copy = word(6);
    ASSERT_NE(copy, 0u);
    EXPECT_EQ(mem().u32(owner + 0x1C), vram::camera_copy_part_update);
    const uint32_t rec = mem().u32(copy + 0x2C);
    auto check = [&](const char* when) {
        for (uint32_t o = 0; o < 0x5C; ++o)
            if (listed(o)) {
                EXPECT_EQ(mem().u8(rec + o), mem().u8(camera_slot() + o)) << when << " +" << o;
            }
    };
    check("at creation");
    mem().u16(rec + 0x1A, 0xBEEF).u32(rec + 0x5C, 0xCAFEF00D);
    fill_camera(100);
    run(vram::camera_copy_part_update, owner, 0x8008DA88);
    check("after a frame");
    EXPECT_EQ(mem().u16(rec + 0x1A), 0xBEEF) << "+0x1A is not listed";
    EXPECT_EQ(mem().u32(rec + 0x5C), 0xCAFEF00Du) << "nothing after +0x58";
    // Closing id 64 clears the owner's state routine.
    EXPECT_EQ(run(vram::close_slot_object, 64), 0u);
    EXPECT_EQ(mem().u32(owner + 0x1C), 0u);
    // Closing another id leaves it.
    mem().u32(owner + 0x1C, 0x80400000);
    run(vram::open_slot_object, 32);
    run(vram::close_slot_object, 32);
    EXPECT_EQ(mem().u32(owner + 0x1C), 0x80400000u);
}

TEST_F(SlotObjects, IdZeroReadsTheWordAfterTheTableAndOnlyALivePartIsDestroyed) {
    // The word after the table (+0x298) holds other fields: not a part.
    mem().u32(gs(game::gs::slot_objects) + 64, 0x01000000);
    EXPECT_EQ(run(vram::close_slot_object, 0), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u32(gs(game::gs::slot_objects) + 64), 0x01000000u) << "left alone";
    EXPECT_EQ(run(vram::open_slot_object, 0), 1u) << "a nonzero word counts as open";
    // A live part there is destroyed as the game does.
    const uint32_t part = run(vram::part_create, owner, part_template(1, 0x4C495645, 1, 0x8000, 6));
    mem().u32(gs(game::gs::slot_objects) + 64, part);
    EXPECT_EQ(run(vram::close_slot_object, 0), 0u);
    EXPECT_EQ(mem().u32(gs(game::gs::slot_objects) + 64), 0u);
}

}  // namespace
}  // namespace gametest
