// Element events handed to mod code: queued on the UI side, run on the game side
// with the element's context open and the event as a record on the MIPS stack.
#include "frontend/mod_callbacks.h"
#include "runtime/function_map.h"
#include "runtime/rdram.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/rdram_fixture.h"

namespace {

using namespace vuderuui;

struct Call {
    uint32_t element, record, userdata;
    uint32_t type, word1, word2, word3;
    uint8_t byte4;
    bool context_open;
};
std::vector<Call> calls;
ContextId expected_context;

void mod_function(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t record = static_cast<uint32_t>(ctx->r5);
    ContextId open = try_close_current_context();
    if (!open.is_null()) open.open();
    calls.push_back({static_cast<uint32_t>(ctx->r4), record, static_cast<uint32_t>(ctx->r6),
                     vuderu::load_u32(rdram, record), vuderu::load_u32(rdram, record + 4),
                     vuderu::load_u32(rdram, record + 8), vuderu::load_u32(rdram, record + 12),
                     vuderu::load_u8(rdram, record + 4), open == expected_context});
}

// Each case starts with no recorded calls and an empty queue, and takes its mod
// function out of the function map again.
class ModCallbacks : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        calls.clear();
        QueuedCallback left;
        while (take_mod_callback(left)) {
        }
    }
    void TearDown() override {
        vuderu::overlays::function_map.erase(0x80400000);
        uitest::UiTest::TearDown();
    }
};

TEST_F(ModCallbacks, QueuedEventsRunInOrderWithTheirContextOpen) {
    ContextId context = create_context();
    expected_context = context;
    context.open();
    Element* e = context.create_element<Element>(context.get_root_element(), 0u, "div");
    e->register_callback(context, 0x80400000, 0x1234);
    e->handle_event(Event::click_event(1.5f, 2.5f));
    e->handle_event(Event::text_event("not for mods"));
    e->handle_event(Event::focus_event(true));
    e->handle_event(Event::drag_event(3, 4, DragPhase::End));
    e->handle_event(Event::menu_action_event(4));
    context.close();

    vuderu::overlays::function_map.set(0x80400000, &mod_function);
    cvtest::RdramFixture memory;
    vuderu_context ctx{};
    ctx.r29 = static_cast<int32_t>(0x80200000u);
    run_mod_callbacks(memory.rdram(), &ctx);
    EXPECT_EQ(ctx.r29, static_cast<uint64_t>(static_cast<int32_t>(0x80200000u))) << "the stack is given back";
    ASSERT_EQ(calls.size(), 4u) << "the text event is dropped";
    for (const Call& c : calls) {
        EXPECT_EQ(c.element, e->get_resource_id().slot_id);
        EXPECT_EQ(c.record, 0x80200000u - 16);
        EXPECT_EQ(c.userdata, 0x1234u);
        EXPECT_TRUE(c.context_open);
    }
    EXPECT_EQ(calls[0].type, 1u);
    EXPECT_EQ(calls[0].word1, std::bit_cast<uint32_t>(1.5f));
    EXPECT_EQ(calls[0].word2, std::bit_cast<uint32_t>(2.5f));
    EXPECT_EQ(calls[1].type, 2u);
    EXPECT_EQ(calls[1].byte4, 1u);
    EXPECT_EQ(calls[2].type, 5u);
    EXPECT_EQ(calls[2].word3, 3u);
    EXPECT_EQ(calls[3].type, 10u);
    EXPECT_EQ(calls[3].word1, 4u);
    EXPECT_TRUE(try_close_current_context().is_null());
    QueuedCallback none;
    EXPECT_FALSE(take_mod_callback(none));
}

}  // namespace
