// Element events handed to mod code: the record of each event type, and the
// drain called through the function lookup on a game thread of the OS
// emulation, running mod functions registered at their addresses with the
// event record in the caller's argument area and the element's context open.
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/mod_callbacks.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/os/os_session.h"

namespace {

using namespace vuderuui;

// The tests check two things: the 16-byte record written for an event, and the delivery of queued
// callbacks to functions registered at emulated addresses. Delivery tests open a context, register
// callbacks on an element, send it events and close the context, which leaves the callbacks
// queued. DrainOnGameThread then calls the drain on an emulated thread, where mod_function appends
// what it sees to g_calls for the test to read afterwards. The queue and g_calls outlive a single
// test, so SetUp empties both. g_expected_context has to be set before a drain that makes calls,
// because mod_function compares against it.
std::vector<uint32_t> Words(const uint8_t* record) {
    std::vector<uint32_t> words(4);
    std::memcpy(words.data(), record, 16);
    return words;
}

// Records carry coordinates as raw float bits, so an expected word needs the bit pattern and not a
// numeric conversion: 1.5f is 0x3FC00000 here, while a cast would give 1.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(EventRecords, EachEventTypeAsTheModSeesIt) {
    struct Row {
        const char* name;
        Event event;
        bool delivered;
        std::vector<uint32_t> words;  // for events not delivered, words 1-3 keep the fill
    };
    // The same byte in all four positions reads as this word in either byte order, so a word that
    // was not written can be recognised.
    constexpr uint32_t kFill = 0xAAAAAAAAu;
    const Row rows[] = {
        {"click", Event::click_event(1.5f, -2.25f), true, {1, Bits(1.5f), Bits(-2.25f), 0}},
        {"focus gained", Event::focus_event(true), true, {2, 1, 0, 0}},
        {"focus lost", Event::focus_event(false), true, {2, 0, 0, 0}},
        {"hover", Event::hover_event(true), true, {3, 1, 0, 0}},
        {"hover ended", Event::hover_event(false), true, {3, 0, 0, 0}},
        {"enabled", Event::enable_event(true), true, {4, 1, 0, 0}},
        {"drag start", Event::drag_event(3.0f, 4.0f, DragPhase::Start), true, {5, Bits(3.0f), Bits(4.0f), 1}},
        {"drag move", Event::drag_event(5.5f, 6.0f, DragPhase::Move), true, {5, Bits(5.5f), Bits(6.0f), 2}},
        {"drag end", Event::drag_event(7.0f, 8.0f, DragPhase::End), true, {5, Bits(7.0f), Bits(8.0f), 3}},
        {"update", Event::update_event(), true, {7, 0, 0, 0}},
        {"menu action", Event::menu_action_event(4), true, {10, 4, 0, 0}},
        {"text", Event::text_event("typed"), false, {6, kFill, kFill, kFill}},
        {"navigate", Event::navigate_event(NavDirection::Up), false, {8, kFill, kFill, kFill}},
        {"mouse button", Event::mouse_button_event(1, 2, MouseButton::Left, true), false, {9, kFill, kFill, kFill}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        uint8_t record[16];
        // The fill is renewed for each row. The zeros expected in delivered records must therefore
        // have been written, and cannot be left over from the row before.
        std::memset(record, 0xAA, sizeof record);
        // An event that is not delivered returns false but still has its type in word 0, as in {6,
        // fill, fill, fill} for text.
        EXPECT_EQ(write_event_record(row.event, record), row.delivered);
        EXPECT_EQ(Words(record), row.words);
    }
}

// What each mod function saw.
struct Call {
    std::string function;
    uint32_t element, record, user, sp;
    std::vector<uint32_t> words;
    // True if the context open during the call was g_expected_context.
    bool context_open;
};
// Filled on the game thread and read by the test only after DrainOnGameThread has waited for the
// "drained" entry, which is logged after the last call.
std::vector<Call> g_calls;
ContextId g_expected_context;

// No instructions are stored at these three addresses; SetUp registers host functions for them,
// and the lookup finds those.
constexpr uint32_t kDrain = 0x80500000u;
constexpr uint32_t kFirstMod = 0x80500100u;
constexpr uint32_t kSecondMod = 0x80500200u;
constexpr uint32_t kStack = 0x80380000u;

// A callee as o32 code may be: it first stores a0-a3 in its own argument area,
// then reads the record.
template <int N>
void mod_function(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t sp = static_cast<uint32_t>(ctx->r29);
    // These stores would destroy a record lying at the callee's own stack pointer: a0 would
    // replace word 0 and a1 word 1. With sp at kStack - 16 they end at kStack - 1, just below the
    // record.
    vuderu::store_u32(rdram, sp + 0, static_cast<uint32_t>(ctx->r4));
    vuderu::store_u32(rdram, sp + 4, static_cast<uint32_t>(ctx->r5));
    vuderu::store_u32(rdram, sp + 8, static_cast<uint32_t>(ctx->r6));
    vuderu::store_u32(rdram, sp + 12, static_cast<uint32_t>(ctx->r7));
    const uint32_t record = static_cast<uint32_t>(ctx->r5);
    // Asking for the current context this way also closes it, so a context that was open is opened
    // again before control returns to the drain.
    ContextId open = try_close_current_context();
    if (!open.is_null()) open.open();
    // The words are copied during the call because every record is expected at the same address,
    // kStack, so a later one overwrites an earlier one.
    g_calls.push_back({N == 1 ? "first" : "second", static_cast<uint32_t>(ctx->r4), record,
                       static_cast<uint32_t>(ctx->r6), sp, Words(vuderu::rdram_at(rdram, record)),
                       open == g_expected_context});
}

class ModCallbacks : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        g_calls.clear();
        QueuedCallback left;
        // Callbacks left queued by an earlier test would otherwise be run by this test's drain.
        // The loop ends when the queue reports that it is empty.
        while (take_ui_callback(left)) {
        }
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(kDrain), &run_queued_ui_callbacks);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(kFirstMod), &mod_function<1>);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(kSecondMod), &mod_function<2>);
    }
    void TearDown() override {
        for (uint32_t address : {kDrain, kFirstMod, kSecondMod})
            vuderu::overlays::remove_runtime_function(static_cast<int32_t>(address));
        uitest::UiTest::TearDown();
    }

    struct Drained {
        // Kept at the full 64 bits so that the sign extension of the register is compared too.
        uint64_t sp_after = 0;
        // Starts as true, the value the tests reject, so a drain that never finishes cannot pass
        // for one that closed the context.
        bool context_open_after = true;
        std::vector<uint32_t> caller_area;  // the 16 bytes at the caller's stack pointer
    };
    // Calls the drain through the lookup from a game thread whose stack pointer
    // is kStack, a0-a2 holding markers.
    Drained DrainOnGameThread() {
        cvtest::OsSession os;
        Drained out;
        os.make_queue(9, 1);
        os.create(1, 0, [](uint8_t* rdram) { n64os::pause_self(rdram); });  // the idle thread
        os.create_and_start(0, 10, [&](uint8_t* rdram) {
            n64os::start_thread(rdram, cvtest::thread_addr(1));
            // Writes 0xCAFE0000, 0xCAFE0004, 0xCAFE0008 and 0xCAFE000C, so that any word the drain
            // changes shows up in caller_area.
            for (uint32_t i = 0; i < 16; i += 4) vuderu::store_u32(rdram, kStack + i, 0xCAFE0000u + i);
            vuderu_context ctx{};
            // The cast to a signed type makes the 64-bit register hold the sign-extended address,
            // 0xFFFFFFFF80380000.
            ctx.r29 = static_cast<int32_t>(kStack);
            LOOKUP_FUNC(kDrain)(rdram, &ctx);
            out.sp_after = ctx.r29;
            out.context_open_after = !peek_current_context().is_null();
            out.caller_area = Words(vuderu::rdram_at(rdram, kStack));
            // Logged after the fields of out are set, since this entry is what releases the
            // waiting test thread.
            os.log.add("drained");
            cvtest::park(rdram, 9);
        });
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(os.log.wait_for(1).size(), 1u) << "the game thread did not finish the drain";
        return out;
    }
};

TEST_F(ModCallbacks, TheDrainDeliversEachRecordInTheCallersArgumentArea) {
    ContextId context = create_context();
    g_expected_context = context;
    context.open();
    Element* e = context.create_element<Element>(context.get_root_element(), 0u, "div");
    e->register_callback(context, kFirstMod, 0x1234);
    // A user value with its top bit set must arrive with the same low 32 bits, however the
    // register was extended.
    e->register_callback(context, kSecondMod, 0xFFFF8000u);
    e->handle_event(Event::click_event(1.5f, 2.5f));
    e->handle_event(Event::text_event("not for mods"));
    e->handle_event(Event::focus_event(false));
    e->handle_event(Event::drag_event(3, 4, DragPhase::End));
    // Closed before the drain, so a context found open during a call was opened by the drain
    // itself.
    context.close();

    const Drained d = DrainOnGameThread();
    EXPECT_EQ(d.sp_after, static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(kStack))))
        << "the caller's stack pointer is given back";
    EXPECT_FALSE(d.context_open_after) << "the context is closed after the calls";
    // Two callbacks per delivered event, registration order, the text skipped and
    // the records after it delivered in the same drain.
    ASSERT_EQ(g_calls.size(), 6u);
    const std::vector<std::vector<uint32_t>> records = {
        {1, Bits(1.5f), Bits(2.5f), 0}, {2, 0, 0, 0}, {5, Bits(3.0f), Bits(4.0f), 3}};
    // Calls 0 and 1 belong to the click, 2 and 3 to the focus loss, 4 and 5 to the drag, hence
    // records[i / 2]. The size assertion above keeps that index in range.
    for (size_t i = 0; i < g_calls.size(); ++i) {
        const Call& c = g_calls[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.function, i % 2 == 0 ? "first" : "second");
        EXPECT_EQ(c.element, e->get_resource_id().slot_id);
        EXPECT_EQ(c.user, i % 2 == 0 ? 0x1234u : 0xFFFF8000u);
        EXPECT_EQ(c.record, kStack) << "the record lies at the caller's stack pointer";
        EXPECT_EQ(c.sp, kStack - 16) << "the callee's argument area lies below it";
        EXPECT_EQ(c.words, records[i / 2]) << "the callee's stores of a0-a3 left the record alone";
        EXPECT_TRUE(c.context_open) << "the element's context is open during the call";
    }
    // The text event must have left the queue as well, although no function was called for it.
    QueuedCallback none;
    EXPECT_FALSE(take_ui_callback(none));
}

TEST_F(ModCallbacks, AnEmptyQueueLeavesTheCallerAsItWas) {
    const Drained d = DrainOnGameThread();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(d.sp_after, static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(kStack))));
    EXPECT_EQ(d.caller_area, (std::vector<uint32_t>{0xCAFE0000u, 0xCAFE0004u, 0xCAFE0008u, 0xCAFE000Cu}));
    EXPECT_FALSE(d.context_open_after);
}

// A callback whose context was destroyed after its event was queued has
// nothing to run in: skipped, and the next one still runs.
TEST_F(ModCallbacks, ACallbackOfADestroyedContextIsSkipped) {
    ContextId gone = create_context();
    gone.open();
    Element* lost = gone.create_element<Element>(gone.get_root_element(), 0u, "div");
    lost->register_callback(gone, kFirstMod, 1);
    // Queued while the context still exists; it is destroyed only afterwards, with this callback
    // ahead of the one that must run.
    lost->handle_event(Event::update_event());
    gone.close();
    destroy_context(gone);
    ContextId kept = create_context();
    g_expected_context = kept;
    kept.open();
    Element* e = kept.create_element<Element>(kept.get_root_element(), 0u, "div");
    e->register_callback(kept, kSecondMod, 2);
    e->handle_event(Event::menu_action_event(3));
    kept.close();
    DrainOnGameThread();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].function, "second");
    EXPECT_EQ(g_calls[0].words, (std::vector<uint32_t>{10, 3, 0, 0}));
}

}  // namespace
