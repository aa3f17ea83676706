// Class parents and spawning: the class table, the limits counted per class, the
// template passed by value, the spawners with a part and their failure paths.
#include <bit>

#include "game/kernel/part_kinds.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;
namespace obj = kernel::obj;
namespace part = kernel::part;

constexpr uint32_t kTemplate[5] = {0x12345678, 0x200, 0x80400010, 0x80400020, 0x80400030};

class ClassSpawning : public gametest::MainTest {
protected:
    void SetUp() override {
        parents = plant_area();
        caller = run(vram::object_create, object_template(58, 0x7F000000, 0x10));
        // The two part templates of the main segment: one kind with a full
        // state record, one with a compact record. Their set-ups show the part.
        mem().words(0x80164F30, {0x501, 5, (0x8000u << 16) | 6, 0});
        mem().words(0x80164F40, {0x502, 5, (0x8000u << 16) | 12, 0});
        for (uint32_t kind : {6u, 12u})
            fake(kernel::kPartKinds[kind].setup).does([](uint8_t* r, vuderu_context* c) {
                vuderu::store_u8(r, static_cast<uint32_t>(c->r4) + part::visible, 1);
            });
    }
    uint32_t spawn(uint32_t cls) {
        return run_args(vram::spawn_object_in_class,
                        {caller, kTemplate[0], kTemplate[1], kTemplate[2], kTemplate[3], kTemplate[4], cls});
    }
    uint32_t spawn_with(uint32_t routine, uint32_t cls, float x, float y, float z) {
        return run_args(routine, {caller, kTemplate[0], kTemplate[1], kTemplate[2], kTemplate[3], kTemplate[4], cls,
                                  std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y), std::bit_cast<uint32_t>(z)});
    }
    uint32_t free_objects() { return run(0x80005CB0); }  // object_free_list_length
    Parents parents{};
    uint32_t caller = 0;
};

// Which parent each class takes; class 5 is the caller's own object, classes
// above 8 the area object, never counted.
TEST_F(ClassSpawning, ClassTable) {
    struct Case {
        uint32_t cls;
        uint32_t Parents::*parent;  // null: the caller
    };
    const Case cases[] = {{0, &Parents::class0},   {1, &Parents::class1},   {2, &Parents::class27},
                          {3, &Parents::class346}, {6, &Parents::class346}, {7, &Parents::class27},
                          {8, &Parents::area},     {9, &Parents::area},     {200, &Parents::area},
                          {0x105, nullptr},        {5, nullptr}};
    mem().u32(gs(gs::class4_limit), 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        const uint32_t want = c.parent ? parents.*c.parent : caller;
        EXPECT_EQ(run(vram::object_list_for_class, caller, c.cls), want);
        const uint32_t o = spawn(c.cls);
        ASSERT_NE(o, 0u);
        EXPECT_EQ(mem().u32(o + obj::parent), want);
        EXPECT_EQ(mem().u8(o + 0x34), c.cls & 0xFF);
        EXPECT_EQ(mem().u8(o + 0x3E), 25);
        EXPECT_EQ(mem().u32(o + 0x30), 0u);
        for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(mem().u32(o + obj::type + 4 * i), kTemplate[i]) << i;
    }
    EXPECT_EQ(run(vram::object_list_for_class, caller, 4), parents.class346);
}

// The template reaches object_create_child as five words on the emulated stack.
TEST_F(ClassSpawning, TemplateTravelsOnTheStack) {
    std::vector<uint32_t> seen;
    uint32_t address = 0;
    fake(vram::object_create_child).does([&](uint8_t* r, vuderu_context* c) {
        address = static_cast<uint32_t>(c->r5);
        for (uint32_t i = 0; i < 5; ++i) seen.push_back(vuderu::load_u32(r, address + 4 * i));
        c->r2 = 0;
    });
    EXPECT_EQ(spawn(0), 0u);
    EXPECT_EQ(seen, std::vector<uint32_t>(std::begin(kTemplate), std::end(kTemplate)));
    EXPECT_GT(address, 0x80700000u) << "the template lies on the emulated stack";
}

// A class is full when more objects than its limit exist: limit + 1 may live.
// A refused spawn creates nothing and changes nothing.
TEST_F(ClassSpawning, LimitsCountOnlyTheirOwnClass) {
    struct Case {
        uint32_t cls, limit;
        uint32_t Parents::*parent;
    };
    const Case cases[] = {{6, 30, &Parents::class346}, {7, 48, &Parents::class27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        const uint32_t parent = parents.*c.parent;
        child_in_class(parent, 3);  // neighbours of other classes under the same parent
        child_in_class(parent, 2);
        for (uint32_t i = 0; i < c.limit; ++i) child_in_class(parent, static_cast<uint8_t>(c.cls));
        const uint32_t extra = spawn(c.cls);
        ASSERT_NE(extra, 0u) << "limit + 1 objects may exist";
        const auto before = children(parent);
        const uint32_t free_before = free_objects();
        const auto record = mem().bytes(gs(0), 0x300);
        EXPECT_EQ(run(vram::object_list_for_class, caller, c.cls), 0u);
        EXPECT_EQ(spawn(c.cls), 0u);
        EXPECT_EQ(children(parent), before);
        EXPECT_EQ(free_objects(), free_before);
        EXPECT_EQ(mem().bytes(gs(0), 0x300), record);
        for (uint32_t o : children(parent)) run(vram::object_destroy, o);
    }
}

// Classes 3 and 6 share their parent but not their count; class 4's limit is
// the record's s32, negative meaning full.
TEST_F(ClassSpawning, SharedParentAndClass4Limit) {
    for (int i = 0; i < 40; ++i) child_in_class(parents.class346, 3);
    EXPECT_NE(spawn(6), 0u);
    mem().u32(gs(gs::class4_limit), static_cast<uint32_t>(-1));
    EXPECT_EQ(spawn(4), 0u) << "a negative limit: full with no class-4 object";
    mem().u32(gs(gs::class4_limit), 0);
    EXPECT_NE(spawn(4), 0u);
    EXPECT_EQ(spawn(4), 0u);
}

TEST_F(ClassSpawning, MissingParentRefuses) {
    mem().u32(gs(gs::parent_class0), 0);
    EXPECT_EQ(run(vram::object_list_for_class, caller, 0), 0u);
    EXPECT_EQ(spawn(0), 0u);
    mem().u32(gs(gs::parent_area), 0);
    EXPECT_EQ(run(vram::object_list_for_class, caller, 9), 0u);
    EXPECT_EQ(spawn(9), 0u) << "no area object: nothing is created at address 0";
}

TEST_F(ClassSpawning, EmptyPoolRefuses) {
    while (run(vram::object_create, object_template(57, 1, 1)) != 0) {
    }
    EXPECT_EQ(spawn(0), 0u);
}

// The spawners with a part place the part's state record, full or compact.
TEST_F(ClassSpawning, SpawnWithPart) {
    struct Case {
        uint32_t routine;
        uint32_t record_field;
    };
    const Case cases[] = {{vram::spawn_object_with_part, part::state},
                          {vram::spawn_object_with_compact_part, part::compact}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record_field);
        const uint32_t o = spawn_with(c.routine, 1, 1.5f, -2.0f, 3.25f);
        ASSERT_NE(o, 0u);
        EXPECT_EQ(mem().u32(o + obj::parent), parents.class1);
        EXPECT_EQ(mem().u8(o + 0x34), 1);
        EXPECT_EQ(mem().u8(o + 0x3E), 25);
        EXPECT_EQ(mem().u32(o + 0x30), 1u);
        const uint32_t p = mem().u32(o + obj::first_part);
        ASSERT_NE(p, 0u);
        const uint32_t record = mem().u32(p + c.record_field);
        ASSERT_NE(record, 0u);
        EXPECT_EQ(std::bit_cast<float>(mem().u32(record + 4)), 1.5f);
        EXPECT_EQ(std::bit_cast<float>(mem().u32(record + 8)), -2.0f);
        EXPECT_EQ(std::bit_cast<float>(mem().u32(record + 12)), 3.25f);
        // The scale of the new part.
        run(vram::set_first_part_triple, o, std::bit_cast<uint32_t>(0.5f));
        for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(std::bit_cast<float>(mem().u32(record + off)), 0.5f);
    }
}

// A spawn whose part cannot be made destroys its object again.
TEST_F(ClassSpawning, PartFailureDestroysTheObject) {
    auto& part_create = fake(vram::part_create_b).returns({0});
    const uint32_t free_before = free_objects();
    EXPECT_EQ(spawn_with(vram::spawn_object_with_part, 0, 1, 2, 3), 0u);
    ASSERT_EQ(part_create.count(), 1u);
    EXPECT_EQ(part_create.calls()[0].a[1], 0x80164F30u);
    EXPECT_TRUE(children(parents.class0).empty());
    EXPECT_EQ(free_objects(), free_before);
    // The compact spawner asks for its own template.
    EXPECT_EQ(spawn_with(vram::spawn_object_with_compact_part, 0, 1, 2, 3), 0u);
    EXPECT_EQ(part_create.calls()[1].a[1], 0x80164F40u);
    EXPECT_EQ(free_objects(), free_before);
}

// A part template of the other record kind leaves no record to place: the
// object goes again and the spawn answers 0 (a report, not a write at address 4).
TEST_F(ClassSpawning, PartWithoutTheRecordKindIsRefused) {
    mem().words(0x80164F30, {0x501, 5, (0x8000u << 16) | 12, 0});  // compact where a full record is needed
    const uint32_t free_before = free_objects();
    testing::internal::CaptureStderr();
    EXPECT_EQ(spawn_with(vram::spawn_object_with_part, 0, 1, 2, 3), 0u);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("spawn_object_with_part (0x8012C52C)"), std::string::npos) << err;
    EXPECT_EQ(free_objects(), free_before);
}

// The object's first part takes the scale: the full record, else the compact one.
TEST_F(ClassSpawning, FirstPartTripleWithoutAPart) {
    const uint32_t o = spawn(0);
    testing::internal::CaptureStderr();
    run(vram::set_first_part_triple, o, std::bit_cast<uint32_t>(2.0f));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("set_first_part_triple"), std::string::npos);
}

TEST_F(ClassSpawning, TrivialObjectRoutines) {
    const uint32_t o = spawn(0);
    run(vram::object_idle_routine_2, o, 0x8008DA88);
    run(vram::object_idle_routine_3, o, 0x8008DA88);
    run(vram::object_idle_routine_4, o, 0x8008DA88);
    EXPECT_EQ(mem().u32(kStackTop), o) << "the empty routines keep a0 and a1 in their home slots";
    EXPECT_EQ(mem().u32(kStackTop + 4), 0x8008DA88u);
    EXPECT_EQ(children(parents.class0).size(), 1u);
    run(vram::object_destroy_self, o, 0x8008DA88);
    EXPECT_TRUE(children(parents.class0).empty());
}

}  // namespace
