// Slot objects: parts opened and closed by a single-bit id in the game state's
// slot table, owned by the slot owner object.
#include "game/collision/collision_vram.h"
#include "game/kernel/kernel_vram.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;
namespace part = kernel::part;

class SlotObjects : public gametest::MainTest {
protected:
    void SetUp() override {
        init_objects(10, 10, 4, 10, 4);
        owner = run(vram::object_create, object_template(0, 0x534C4F54, 2));
        mem().u32(gs(gs::slot_owner), owner);
        // Templates of the ids 4, 8, 128 and 256: text parts (kind 9) with an id of their own.
        for (const auto& [id, at] : {std::pair{4u, 0x80163CA4u}, std::pair{8u, 0x80163DA0u},
                                     std::pair{128u, 0x80163DB4u}, std::pair{256u, 0x80163DC8u}})
            mem().words(at, {0x500 + id, 10, 0x00010009, 0});
    }
    uint32_t word(uint32_t slot) { return mem().u32(gs(gs::slot_objects) + 4 * slot); }
    uint32_t open(uint32_t id) { return run(vram::open_slot_object, id); }
    uint32_t close(uint32_t id) { return run(vram::close_slot_object, id); }
    uint32_t owned_parts() {
        uint32_t n = 0;
        for (uint32_t p = mem().u32(owner + kernel::obj::first_part); p != 0; p = mem().u32(p + part::owner_next)) ++n;
        return n;
    }
    uint32_t owner = 0;
};

TEST_F(SlotObjects, OpenOnceThenRefusedUntilClosed) {
    EXPECT_EQ(open(256), 0u);
    const uint32_t p = word(8);
    ASSERT_NE(p, 0u);
    EXPECT_EQ(mem().u16(p + part::id), 0x600);
    EXPECT_EQ(mem().u32(p + part::owner), owner);
    EXPECT_EQ(open(256), 1u);
    EXPECT_EQ(owned_parts(), 1u);
    EXPECT_EQ(close(256), 0u);
    EXPECT_EQ(word(8), 0u);
    EXPECT_EQ(owned_parts(), 0u);
    EXPECT_EQ(close(256), 0xFFFFFFFFu);
    EXPECT_EQ(open(256), 0u);
    EXPECT_NE(word(8), 0u);
}

TEST_F(SlotObjects, SlotsByLowestBitTemplatesByWholeId) {
    EXPECT_EQ(close(4), 0xFFFFFFFFu);
    EXPECT_EQ(open(0x0104), 0u);  // slot 2, but no template for the whole id
    EXPECT_EQ(word(2), 0u);
    EXPECT_EQ(open(0x10004), 0u);  // only the low 16 bits count
    EXPECT_EQ(mem().u16(word(2) + part::id), 0x504);
    EXPECT_EQ(open(8), 0u);
    EXPECT_EQ(open(128), 0u);
    EXPECT_EQ(mem().u16(word(3) + part::id), 0x508);
    EXPECT_EQ(mem().u16(word(7) + part::id), 0x580);
    EXPECT_EQ(open(1), 0u);  // no template
    EXPECT_EQ(word(0), 0u);
}

TEST_F(SlotObjects, CameraCopyIdIsReportedAndClosingItClearsTheOwnersState) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(open(64), 0u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("open_slot_object (0x80116E80)"), std::string::npos);
    EXPECT_EQ(word(6), 0u);
    // A part other code put in slot 6: closing id 64 also stops the owner's routine.
    const uint32_t p = run(vram::part_create, owner, 0x80163CA4);
    mem().u32(gs(gs::slot_objects) + 24, p).u32(owner + kernel::obj::state, 0x80401234);
    EXPECT_EQ(close(64), 0u);
    EXPECT_EQ(mem().u32(owner + kernel::obj::state), 0u);
    EXPECT_EQ(word(6), 0u);
}

}  // namespace
