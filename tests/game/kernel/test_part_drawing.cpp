/*
 * Runs the frame routine at 0x80006790 on a fresh kernel heap and checks which parts get drawn, in
 * what order, and what opens the frame. Set-up and draw routines of three kinds are replaced by
 * fakes: set-up marks a part visible, and draw appends the part's address to a list that the tests
 * compare after a pass. The lists are emptied before a pass, so an expectation describes one
 * frame. The last two tests leave the draw pass aside and call the ancestor visibility check and
 * the frame allocators directly.
 */
#include "game/kernel/part_kinds.h"
#include "tests/game/kernel_fixture.h"
#include "tests/support/fresh_process.h"

namespace {
using gametest::KernelTest;
namespace vram = game::vram;
namespace k = game::kernel;
namespace part = game::kernel::part;

class PartDrawing : public KernelTest {
protected:
    static constexpr uint32_t kDisplayList = 0x80100000;

    void SetUp() override {
        init_objects(10, 20, 4, 20, 4);
        owner = run(vram::object_create, object_template(0, 1, 1));
        for (uint32_t kind : {1u, 5u, 6u}) {
            fake(k::kPartKinds[kind].setup).does([](uint8_t* r, vuderu_context* c) {
                vuderu::store_u8(r, static_cast<uint32_t>(c->r4) + part::visible, 1);
            });
            fake(k::kPartKinds[kind].draw).does([this](uint8_t* r, vuderu_context* c) {
                const uint32_t p = static_cast<uint32_t>(c->r4);
                // add() plants 0xDEAD in this word, so reading 0 here shows that the kernel clears
                // it before it calls the draw routine.
                EXPECT_EQ(vuderu::load_u32(r, p + part::draw_word), 0u);
                drawn.push_back(p);
            });
        }
        for (uint32_t vram : {vram::frame_zbuffer_clear, vram::frame_color_image_set, vram::frame_color_clear})
            fake(vram).does([this, vram](uint8_t*, vuderu_context*) { opened.push_back(vram); });
        mem().u32(k::kDisplayListPtr, kDisplayList);
    }
    uint32_t add(uint32_t n, uint32_t priority, uint16_t layers, uint16_t kind) {
        const uint32_t p = run(vram::part_create, owner, part_template(n, n, priority, layers, kind));
        mem().u32(p + part::draw_word, 0xDEAD);
        return p;
    }
    void draw() {
        drawn.clear();
        opened.clear();
        run(0x80006790);
    }
    uint32_t owner = 0;
    std::vector<uint32_t> drawn, opened;
};

TEST_F(PartDrawing, FrameOpensWithTheSegmentCommandAndTheClears) {
    draw();
    EXPECT_EQ(mem().u32(kDisplayList), 0xDB060000u);
    EXPECT_EQ(mem().u32(kDisplayList + 4), 0u);
    // One command is two words, so the pointer moves from 0x80100000 to 0x80100008; the faked
    // clears write nothing to the list.
    EXPECT_EQ(mem().u32(k::kDisplayListPtr), kDisplayList + 8);
    EXPECT_EQ(opened, (std::vector<uint32_t>{vram::frame_zbuffer_clear, vram::frame_color_image_set, vram::frame_color_clear}));
    mem().u16(k::kNoDepthClear, 1).u16(k::kNoColorClear, 1);
    draw();
    EXPECT_EQ(opened, (std::vector<uint32_t>{vram::frame_color_image_set}));
}

TEST_F(PartDrawing, EachLayerIsOpenedByItsFirstVisibleView) {
    const uint32_t view_a = add(1, 0xFFFFFFFF, 0x8000, 1);
    const uint32_t view_b = add(2, 0xFFFFFFFF, 0x8000, 5);
    const uint32_t model = add(3, 10, 0x8000, 6);
    draw();
    // The model appears once although two views share its layer: the second view is drawn within
    // the pass that the first one opened.
    EXPECT_EQ(drawn, (std::vector<uint32_t>{view_a, view_b, model}));
    mem().u8(view_a + part::visible, 0);  // now view_b opens the layer
    draw();
    EXPECT_EQ(drawn, (std::vector<uint32_t>{view_b, model}));
}

TEST_F(PartDrawing, APartOnTwoLayersIsDrawnInBothPasses) {
    // 0xC000 is the two layers 0x8000 and 0x4000; the model's 0x4001 meets the view in 0x4000
    // alone, so the model is drawn in one pass and the view in both.
    const uint32_t view = add(1, 0xFFFFFFFF, 0xC000, 1);
    const uint32_t model = add(2, 10, 0x4001, 6);
    const uint32_t hidden_kid = run(vram::part_create_child, owner, model, part_template(3, 3, 1, 0x4000, 6));
    mem().u8(model + part::visible, 0);  // its child is visible itself but not drawn
    draw();
    EXPECT_EQ(drawn, (std::vector<uint32_t>{view, view}));
    mem().u8(model + part::visible, 1);
    draw();
    EXPECT_EQ(drawn, (std::vector<uint32_t>{view, view, model, hidden_kid}));
    EXPECT_EQ(mem().u32(model + part::draw_word), 0u);
}

TEST_F(PartDrawing, OnlyTheTwoTopPrioritiesHoldViews) {
    add(1, 0xFFFFFFFD, 0x8000, 1);
    draw();
    EXPECT_TRUE(drawn.empty());
    const uint32_t view = add(2, 0xFFFFFFFE, 0x8000, 1);
    draw();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0], view);
}

TEST_F(PartDrawing, NoLayersFlagStopsAfterTheOpening) {
    add(1, 0xFFFFFFFF, 0x8000, 1);
    mem().u16(k::kNoLayers, 1);
    draw();
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(PartDrawing, VisibilityFollowsEveryAncestor) {
    const uint32_t top = add(1, 4, 0x8000, 6);
    const uint32_t kid = run(vram::part_create_child, owner, top, part_template(2, 2, 1, 0x8000, 6));
    // A value other than 1 shows that the routine passes on the ancestor's byte and not a plain
    // yes or no.
    mem().u8(top + part::visible, 3);
    EXPECT_EQ(run(vram::part_is_visible, kid), 3u);
    mem().u8(top + part::visible, 0);
    EXPECT_EQ(run(vram::part_is_visible, kid), 0u);
}

TEST_F(PartDrawing, FrameAllocatorsHandOutUnitsUpToTheirEnd) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    // Room for 0x80 bytes is two units of 0x40. The third request gets the last unit again rather
    // than 0, so a caller can't detect exhaustion from the result.
    mem().u32(k::kAlloc64Current, 0x80120000).u32(k::kAlloc64End, 0x80120080);
    EXPECT_EQ(run(0x8000671C), 0x80120000u);
    EXPECT_EQ(run(0x8000671C), 0x80120040u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(0x8000671C), 0x80120040u);  // used up: the last unit again
    EXPECT_NE(testing::internal::GetCapturedStderr().find("frame_alloc_64"), std::string::npos);
    mem().u32(k::kAlloc16Current, 0x80130000).u32(k::kAlloc16End, 0x80130040);
    EXPECT_EQ(run(0x80006754), 0x80130000u);
    EXPECT_EQ(mem().u32(k::kAlloc16Current), 0x80130010u);
}

}  // namespace
