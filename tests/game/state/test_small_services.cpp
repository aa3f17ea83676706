// The small game-state services: entry table reset, tag selection, the map area
// number, transition status, the high-resolution option tests and the title prompt.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"
#include "tests/support/fresh_process.h"

namespace {

using namespace game;

class SmallServices : public gametest::MainTest {
protected:
    static constexpr uint32_t kSelected = game::gs::at(game::gs::selected_tag);
};

TEST_F(SmallServices, EntryTableReset) {
    mem().fill(0x80175D70, 0x30, 0x11);
    run(vram::entry_table_reset);
    for (uint32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(mem().u8(0x80175D78 + 4 * i), 0xFF) << i;
        EXPECT_EQ(mem().u8(0x80175D79 + 4 * i), 0x11) << "only the first byte of an entry";
    }
    EXPECT_EQ(mem().u8(0x80175D94), 0);
    EXPECT_EQ(mem().u8(0x80175D95), 0x11);
    EXPECT_EQ(mem().u8(0x80175D77), 0x11);
}

// An object or one of its direct children with the selected tag; never tag 0,
// never a grandchild.
TEST_F(SmallServices, TagInObjectOrChildren) {
    const Parents p = plant_area();
    const uint32_t kid = child_in_class(p.class0, 0);
    const uint32_t grandchild = child_in_class(kid, 0);
    mem().u8(kSelected, 7);
    EXPECT_EQ(run(vram::tag_in_object_or_children, p.class0), 0u);
    mem().u8(grandchild + 0x35, 7);
    EXPECT_EQ(run(vram::tag_in_object_or_children, p.class0), 0u) << "grandchildren are not visited";
    mem().u8(kid + 0x35, 7);
    EXPECT_EQ(run(vram::tag_in_object_or_children, p.class0), 1u);
    mem().u8(p.class0 + 0x35, 7).u8(kid + 0x35, 0);
    EXPECT_EQ(run(vram::tag_in_object_or_children, p.class0), 1u);
    mem().u8(kSelected, 0).u8(p.class0 + 0x35, 0);
    EXPECT_EQ(run(vram::tag_in_object_or_children, p.class0), 0u) << "tag 0 never matches";
}

TEST_F(SmallServices, SelectNextTag) {
    const Parents p = plant_area();
    auto& test = fake(vram::tag_in_object_or_children);
    // Step 0: the same value stored, the four parents tested once, then stop.
    mem().u8(kSelected, 9);
    run(vram::select_next_tag, 0);
    EXPECT_EQ(mem().u8(kSelected), 9);
    ASSERT_EQ(test.count(), 4u);
    const uint32_t order[] = {p.class0, p.class346, p.class1, p.class27};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(test.calls()[i].a[0], order[i]);
    // Step 1 with nothing tagged: all 256 values, back where it began.
    run(vram::select_next_tag, 1);
    EXPECT_EQ(mem().u8(kSelected), 9);
    EXPECT_EQ(test.count(), 4u + 256 * 4);
}

// The real test over real objects: the next tag that a parent's child carries.
TEST_F(SmallServices, SelectNextTagFindsAChild) {
    const Parents p = plant_area();
    mem().u8(child_in_class(p.class27, 2) + 0x35, 20);
    mem().u8(child_in_class(p.class0, 0) + 0x35, 5);
    mem().u8(kSelected, 250);
    run(vram::select_next_tag, 0x103);  // the step is a byte: 3
    // 253, 0, 3 ... 255, 2, 5: the tag 20 (on the way after 5) is not reached.
    EXPECT_EQ(mem().u8(kSelected), 5);
}

// A class parent of 0 is not handed on as an object: it counts as untagged.
TEST_F(SmallServices, SelectNextTagWithoutParents) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    plant_area();
    mem().u32(gs(gs::parent_class1), 0);
    mem().u8(kSelected, 4);
    testing::internal::CaptureStderr();
    run(vram::select_next_tag, 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("select_next_tag (0x8012F388)"), std::string::npos);
    EXPECT_EQ(mem().u8(kSelected), 4);
}

TEST_F(SmallServices, MapAreaNumber) {
    mem().u16(gs(gs::map_area_number), 17);
    struct Case {
        uint8_t mode, demo;
        uint32_t result;
    };
    const Case cases[] = {{0, 2, 17}, {1, 1, 17}, {2, 2, 50}, {2, 1, 3}, {2, 103, 3}, {2, 0, 17}, {2, 3, 17}};
    for (const Case& c : cases) {
        mem().u8(gs(gs::demo_mode), c.mode).u8(gs(gs::demo_number), c.demo);
        EXPECT_EQ(run(vram::get_map_area_number), c.result) << int(c.mode) << " " << int(c.demo);
    }
}

TEST_F(SmallServices, TransitionStatus) {
    struct Case {
        uint8_t fade;
        uint16_t screen;
        uint32_t result;
    };
    const Case cases[] = {{0x80, 0, 1}, {0xFF, 2, 1}, {0x7F, 0, 0}, {0x00, 2, 1}, {0x00, 1, 1}, {0x00, 0, 0}};
    for (const Case& c : cases) {
        mem().u8(gs(gs::fade_control), c.fade).u16(0x80089354, c.screen);
        EXPECT_EQ(run(vram::transition_status), c.result) << int(c.fade) << " " << c.screen;
    }
}

TEST_F(SmallServices, HighResolutionOption) {
    struct Case {
        uint16_t active;
        uint8_t option;
        uint32_t clear, set;
    };
    const Case cases[] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 1, 0}, {1, 1, 0, 1}, {1, 2, 0, 0}};
    for (const Case& c : cases) {
        mem().u16(0x80037758, c.active).u8(0x801760B4, c.option);
        EXPECT_EQ(run(vram::high_resolution_option_clear), c.clear) << c.active << " " << int(c.option);
        EXPECT_EQ(run(vram::high_resolution_option_set), c.set) << c.active << " " << int(c.option);
    }
}

class TitlePrompt : public gametest::MainTest {
protected:
    void SetUp() override {
        init_objects();
        prompt = run(vram::object_create, object_template(1, 0x42, 1, 0, vram::title_prompt_routine));
        next_state = &fake(0x80410000);
        mem().words(0x80162FC0, {0x43, 1, 0, 0x80410000, 0});
    }
    uint32_t prompt = 0;
    gametest::Fake* next_state = nullptr;
};

TEST_F(TitlePrompt, BlinksEverySixteenFrames) {
    auto& print = fake(vram::text_print);
    for (uint16_t frame : {0x00, 0x0F, 0x10, 0x1F, 0x20}) {
        mem().u16(gs(gs::frame_counter), frame);
        run(vram::title_prompt_routine, prompt, 0x8008DA88);
    }
    ASSERT_EQ(print.count(), 5u);
    const uint32_t strings[] = {0x8018D6E8, 0x8018D6E8, 0x8018D6E0, 0x8018D6E0, 0x8018D6E8};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(print.calls()[i].a[0], 0u);
        EXPECT_EQ(print.calls()[i].a[1], 140u);
        EXPECT_EQ(print.calls()[i].a[2], 80u);
        EXPECT_EQ(print.calls()[i].a[3], strings[i]) << i;
    }
    EXPECT_EQ(mem().u16(prompt + 0x3C), 5);
}

// A, B, Z or Start asks for area 115; the other buttons do nothing.
TEST_F(TitlePrompt, ButtonsRequestTheArea) {
    fake(vram::text_print);
    auto& request = fake(0x8012FE50);
    mem().u16(0x80089478, 0x0FFF);
    run(vram::title_prompt_routine, prompt, 0x8008DA88);
    EXPECT_EQ(request.count(), 0u);
    mem().u16(0x80089478, 0x2000);
    run(vram::title_prompt_routine, prompt, 0x8008DA88);
    ASSERT_EQ(request.count(), 1u);
    const auto& c = request.calls()[0];
    EXPECT_EQ(c.a[0], 2u);
    EXPECT_EQ(c.a[1], 115u);
    EXPECT_EQ(c.a[2], 2u);
    EXPECT_EQ(c.a[3], 2u);
    EXPECT_EQ(c.stack[0], 0u);
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 115);
}

// The count reaching 6001 replaces the object on the next frame; the old record
// is not written again.
TEST_F(TitlePrompt, GivesWayAfter6001Frames) {
    fake(vram::text_print);
    mem().u16(prompt + 0x3C, 6000);
    run(vram::objects_run);
    EXPECT_EQ(mem().u16(prompt + 0x3C), 6001);
    EXPECT_EQ(run(vram::object_find, 0x43), 0u);
    run(vram::objects_run);
    const uint32_t next = run(vram::object_find, 0x43);
    ASSERT_NE(next, 0u);
    EXPECT_EQ(run(vram::object_find, 0x42), 0u);
    run(vram::objects_run);
    EXPECT_EQ(next_state->count(), 1u);
}

}  // namespace
