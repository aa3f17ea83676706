// One frame of the game, its graphics tasks, and the boot path.
#include <gmock/gmock.h>

#include <bit>

#include "game/kernel/frame_loop.h"
#include "game/kernel/scheduler.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "tests/game/frame_fixture.h"
#include "tests/game/game_fixture.h"

namespace game {
// Takes RDRAM and the register context directly, so a test can call it by name instead of through
// a guest address.
void frame_close_and_submit(uint8_t* rdram, vuderu_context* ctx);
}

using namespace game;
using ::testing::ElementsAre;

namespace {


// The frame with every neighbour faked: time stands still unless a test moves it.
class MainFrame : public gametest::WithFrameNeighbours<gametest::GameTest> {
protected:
    // Sets up the fakes that the tests reach as pad_, objects_, draw_, submit_, pending_, time_
    // and pacing_, and now_, the clock they can move.
    void SetUp() override { fake_frame_neighbours(); }
};

// Count ticks of `us` microseconds (46.875 per us).
constexpr uint64_t ticks(uint64_t us) { return us * 3000 / 64; }

}  // namespace

TEST_F(MainFrame, ALowResolutionFrameRunsEverythingAndSubmits) {
    // The counter starts at its 16-bit maximum, so one frame wraps it to 0. The frame index starts
    // at 1: the display list pointer is set to record 1, 0x10048 bytes after record 0, and the
    // index then flips to 0 for the next frame.
    mem().u32(frame::kBytesLoaded, 77).u16(frame::kFrameCounter, 0xFFFF).u32(frame::kFrameWords + 8, 0xABCD0123);
    mem().u16(kernel::kFrameIndex, 1);
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(frame::kBytesLoaded), 0u);
    EXPECT_EQ(pad_->count(), 1u);
    EXPECT_EQ(objects_->count(), 1u);
    EXPECT_EQ(draw_->count(), 1u);
    EXPECT_EQ(submit_->count(), 1u);
    EXPECT_EQ(mem().u16(kernel::kFrameIndex), 0);
    EXPECT_EQ(mem().u16(frame::kFrameCounter), 0);
    EXPECT_EQ(mem().u32(frame::kFrameWord), 0xABCD0123u);
    EXPECT_EQ(mem().u32(kernel::kDisplayListPtr), 0x800692B0u + 0x10048u);  // record 1 set up
}

TEST_F(MainFrame, InLowResolutionTwoPendingSwapsSkipTheWholeFrame) {
    pending_->returns({2});
    mem().u32(frame::kBytesLoaded, 77);
    run(vram::main_frame);
    // The byte count is cleared before the check for pending swaps, so even a skipped frame resets
    // it. The clock, the pads and the objects are not reached.
    EXPECT_EQ(mem().u32(frame::kBytesLoaded), 0u);
    EXPECT_EQ(time_->count(), 0u);
    EXPECT_EQ(pad_->count(), 0u);
    EXPECT_EQ(objects_->count(), 0u);
}

TEST_F(MainFrame, InHighResolutionOnePendingSwapDrawsButSubmitsNothing) {
    mem().u16(frame::kHighResFlag, 1).u8(frame::kHighActive, 1);
    pending_->returns({1});
    run(vram::main_frame);
    EXPECT_EQ(objects_->count(), 1u);
    EXPECT_EQ(draw_->count(), 1u);
    EXPECT_EQ(submit_->count(), 0u);
    // The index flips only with a submitted frame. Here it stays at 0, so the next frame builds
    // its list in the same record again.
    EXPECT_EQ(mem().u16(kernel::kFrameIndex), 0);
    EXPECT_EQ(mem().u8(frame::kHighWanted), 1);
}

TEST_F(MainFrame, ThePlayClockStopsAt999HoursWhenAMinuteCompletes) {
    // Hours sit above the low 6 bits, which hold the minutes: 0xF9FB is 999 * 64 + 59. One more
    // unit makes 3600 and completes the minute; the hour then stays at 999 and the minutes return
    // to 0, giving 999 * 64 = 0xF9C0.
    mem().u16(frame::kPlayHoursMinutes, 0xF9FB).u16(frame::kPlayUnits, 3599);
    now_ = ticks(1000);  // one unit since the mark at 0
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(frame::kPlayUnits), 0);
    EXPECT_EQ(mem().u16(frame::kPlayHoursMinutes), 0xF9C0);
}

TEST_F(MainFrame, ThePacingLoopYieldsUntilTheCountOfUnitsHasPassed) {
    // The lambda given to the hook captures nothing, so it reaches its state through statics. They
    // outlive the test body and are therefore set again on each run.
    static int yields;
    static uint64_t* clock;
    yields = 0;
    clock = &now_;
    set_spin_yield_hook([](uint8_t*) {
        ++yields;
        *clock += ticks(10000);
    });
    pacing_->returns({2});
    run(vram::main_frame);
    // The hook writes through a pointer into this fixture, so it must be gone before the fixture
    // is destroyed.
    set_spin_yield_hook(nullptr);
    // Two units are about 33.3 ms. Three yields of 10 ms reach only 30 ms, so a fourth is needed.
    EXPECT_EQ(yields, 4);  // 40 ms >= 2 x 16.666 ms
    pacing_->returns({static_cast<uint32_t>(-1)});
    yields = 0;
    run(vram::main_frame);
    EXPECT_EQ(yields, 0);
}

TEST_F(MainFrame, ALowResolutionRequestFadesHidesSwitchesAndChangesArea) {
    auto& fade = fake(vram::screen_fade_begin);
    auto& mode = fake(sdk::osViSetMode);
    fake(sdk::osViSetSpecialFeatures);
    fake(vram::screen_fade_reset);
    auto& tasks = fake(vram::frame_tasks_init);
    auto& area = fake(vram::area_change_request);
    mem().u16(frame::kHighResFlag, 1).u16(frame::kResolutionRequest, 1).u32(frame::kFadeArg, 0x80123000);
    mem().u8(frame::kFadeDone, 1);
    // The first frame only starts the fade and moves from state 0 to state 1; the resolution flag
    // changes in a later state.
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(frame::kLowState), 1u);
    ASSERT_EQ(fade.count(), 1u);
    EXPECT_EQ(fade.calls()[0].a[0], 0x80123000u);
    EXPECT_THAT(fade.calls()[0].stack, ElementsAre(15, 0, 1, 0));
    mem().u8(frame::kFadeDone, 0);
    // One frame leaves state 1 and six pass in state 2, so these seven end in state 3 with the
    // video mode set, the flag cleared and the graphics tasks rebuilt once. The ninth frame
    // overall requests the area and returns to state 0.
    for (int i = 0; i < 7; ++i) run(vram::main_frame);  // state 1, then six frames of state 2
    EXPECT_EQ(mem().u32(frame::kLowState), 3u);
    EXPECT_EQ(mode.calls().at(0).a[0], 0x80049A30u);
    EXPECT_EQ(mem().u16(frame::kHighResFlag), 0);
    EXPECT_EQ(tasks.count(), 1u);
    run(vram::main_frame);
    EXPECT_EQ(area.calls().at(0).a[0], 23u);
    EXPECT_EQ(area.calls().at(0).a[1], 115u);
    EXPECT_EQ(area.calls().at(0).stack[0], 0u);
    EXPECT_EQ(mem().u32(frame::kLowState), 0u);
    EXPECT_EQ(mem().u16(frame::kResolutionRequest), 0);
}

TEST_F(MainFrame, TheGraphicsTasksAreFilledForTheResolution) {
    run(vram::frame_tasks_init);
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t t = 0x8005C3A8 + 0x58 * i;
        EXPECT_EQ(mem().u16(0x8005C3A0 + 2 * i), 2);
        // A framebuffer of 320 x 240 pixels at 2 bytes takes 0x25800 bytes. The third starts at
        // 0x803DA800 and ends at 0x80400000, exactly the first 4 MB of RDRAM.
        EXPECT_EQ(mem().u32(t + 0x0C), 0x8038F800 + i * 0x25800);
        EXPECT_EQ(mem().u32(t + 0x08), 0x40u);
        EXPECT_EQ(mem().u32(t + 0x10), 1u);
        EXPECT_EQ(mem().u32(t + 0x20), 0x800351A0u);
        EXPECT_EQ(mem().u32(t + 0x48), 0x800682B0u);
        EXPECT_EQ(mem().u32(t + 0x50), 0x8005C288u);
        EXPECT_EQ(mem().u32(t + 0x54), 0x8005C3A0 + 2 * i);
    }
    mem().u16(frame::kHighResFlag, 1);
    run(vram::frame_tasks_init);
    EXPECT_EQ(mem().u32(0x8005C3A8 + 0x58 * 2 + 0x0C), 0x80600000u);
}

// Every word of the three records, the words left 0 included.
TEST_F(MainFrame, EveryWordOfTheGraphicsTasks) {
    // Filled with a nonzero byte first, so a word expected to be 0 passes only if the routine
    // writes it.
    mem().fill(0x8005C3A8, 3 * 0x58, 0xEE);
    run(vram::frame_tasks_init);
    for (uint32_t i = 0; i < 3; ++i) {
        // The regions adjoin: the stack at 0x80063EB0 with its 0x400 bytes ends at the output
        // buffer, 0x800642B0, which runs up to the yield buffer at 0x800682B0. Words 7, 15, 16 and
        // 17 stay 0 here and are filled in when the frame is closed.
        const uint32_t want[22] = {0,          0,      0x40,       0x8038F800 + i * 0x25800, 1,          0,
                                   0x800350D0, 0,      0x800351A0, 0x1000,                   0x8004D4F0, 0x800,
                                   0x80063EB0, 0x400,  0x800642B0, 0,                        0,          0,
                                   0x800682B0, 0xC00,  0x8005C288, 0x8005C3A0 + 2 * i};
        for (uint32_t w = 0; w < 22; ++w) EXPECT_EQ(mem().u32(0x8005C3A8 + 0x58 * i + 4 * w), want[w]) << "task " << i << " +0x" << std::hex << 4 * w;
    }
}

TEST_F(MainFrame, ClosingTheFrameEndsTheListAndSubmitsItsTask) {
    auto& submit = fake(vram::sched_submit);
    // The framebuffer index, 2, differs from the frame index, 1: the first picks the task record
    // and the second the display list, so mixing them up would fail the checks below.
    fake(vram::sched_fb_index).returns({2});
    fake(sdk::osWritebackDCacheAll);
    mem().u16(kernel::kFrameIndex, 1).u32(frame::kGfxQueueWord, 0x8005C4F0);
    const uint32_t f = 0x800692B0 + 0x10048;
    mem().u32(kernel::kDisplayListPtr, f + 0x100);
    game::frame_close_and_submit(rdram(), &ctx());  // the host routine: the fixture fakes its address
    // Two 8-byte commands close the list, a full sync of the RDP and then the end of the list.
    // They take the 0x100 bytes already there to the 0x110 stored as the task's data size.
    EXPECT_EQ(mem().u32(f + 0x100), 0xE9000000u);
    EXPECT_EQ(mem().u32(f + 0x108), 0xDF000000u);
    EXPECT_EQ(mem().u32(kernel::kDisplayListPtr), f + 0x110);
    const uint32_t t = 0x8005C3A8 + 0x58 * 2;
    EXPECT_EQ(mem().u32(t + 0x40), f);
    EXPECT_EQ(mem().u32(t + 0x44), 0x110u);
    // The boot code's size is the distance between two addresses: 0x800351A0 - 0x800350D0 = 0xD0.
    // The word at 0x3C is the output buffer's end address, not a length.
    EXPECT_EQ(mem().u32(t + 0x1C), 0xD0u);
    EXPECT_EQ(mem().u32(t + 0x3C), 0x800682B0u);
    ASSERT_EQ(submit.count(), 1u);
    EXPECT_EQ(submit.calls()[0].a[0], sched::kScheduler);
    EXPECT_EQ(submit.calls()[0].a[1], 0x8005C4F0u);
    EXPECT_EQ(submit.calls()[0].a[2], t);
}

// ---- Boot ---------------------------------------------------------------------

class Boot : public gametest::GameTest {};

TEST_F(Boot, MemorySizeSetsTheFlagsAndTheIdleThreadStarts) {
    for (uint32_t size : {0x400000u, 0x800000u}) {
        // The fakes are set up anew for each memory size, so the counts below cover one boot only.
        fake(sdk::osInitialize);
        fake(sdk::osGetMemSize).returns({size});
        auto& create = fake(sdk::osCreateThread);
        auto& start = fake(sdk::osStartThread);
        mem().u32(frame::kTvType, 1);
        run(vram::boot_main);
        const uint16_t want = size == 0x400000 ? 0 : 1;
        EXPECT_EQ(run(vram::is_high_resolution), want);
        EXPECT_EQ(run(vram::has_expansion_pak), want);
        ASSERT_EQ(create.count(), 1u);
        EXPECT_THAT(create.calls()[0].a, ElementsAre(0x80057BD0, 1, 0x80001124, 0));
        EXPECT_EQ(create.calls()[0].stack[0], 0x80059D80u);
        // The fifth and sixth arguments of osCreateThread travel on the stack: first the thread's
        // initial stack pointer, then its priority.
        EXPECT_EQ(create.calls()[0].stack[1], 9u);
        EXPECT_EQ(start.calls().at(0).a[0], 0x80057BD0u);
    }
}

TEST_F(Boot, TheEntryClearsTheZeroDataAndContinuesInBootMain) {
    // The first and last words of the cleared range and the word just after it. The last must keep
    // its 3, which shows that clearing stops at 0x800CE990.
    mem().u32(0x8004DBD0, 1).u32(0x800CE98C, 2).u32(0x800CE990, 3);
    auto& boot = fake(vram::boot_main).does([](uint8_t*, vuderu_context* c) {
        // Checked on entry to boot_main, because the stack pointer must already be set when the
        // first C function runs. The stack grows down from this address.
        EXPECT_EQ(static_cast<uint32_t>(c->r29), 0x80057BD0u);
    });
    run(vram::boot_entry);
    EXPECT_EQ(boot.count(), 1u);
    EXPECT_EQ(mem().u32(0x8004DBD0), 0u);
    EXPECT_EQ(mem().u32(0x800CE98C), 0u);
    EXPECT_EQ(mem().u32(0x800CE990), 3u);
}

// The game thread sets the kernel up once, then runs a frame per retrace
// message until a reset is announced.
TEST_F(Boot, TheGameThreadRunsOneFramePerRetraceUntilAResetIsPending) {
    // The game thread's loop does not return, so the receive fake throws this once the script is
    // used up, and EXPECT_THROW catches it.
    struct Stop {};
    // Code 1 is a retrace and 3 announces the reset; 2 and 4 run no frame. Of the three retraces,
    // two come before the 3 and run a frame, and the one after it is skipped.
    std::vector<uint16_t> script = {1, 2, 4, 1, 3, 1};
    std::size_t next = 0;
    fake(sdk::osRecvMesg).does([&](uint8_t* r, vuderu_context* c) {
        if (next == script.size()) throw Stop{};
        // A message is a pointer to a halfword holding the code, so each code gets its own
        // address, and that address goes where the second argument points.
        const uint32_t word = 0x80390000 + 2 * static_cast<uint32_t>(next);
        vuderu::store_u16(r, word, script[next++]);
        vuderu::store_u32(r, static_cast<uint32_t>(c->r5), word);
        c->r2 = 0;
    });
    for (uint32_t v : {vram::pi_handles_init, vram::dl_state_reset, vram::frame_tasks_init, sdk::osCreateMesgQueue,
                       vram::sched_add_client, sdk::osViSetSpecialFeatures, vram::pads_init,
                       vram::resource_table_clear, vram::heap_init, vram::objects_init, vram::object_create,
                       vram::frame_pacing_set})
        fake(v);
    auto& init = fake(vram::sched_init);
    fake(vram::sched_gfx_queue).returns({0x8005C4F0});
    auto& load = fake(vram::file_load);
    auto& frame = fake(vram::main_frame);
    auto& skipped = fake(vram::frame_skipped);
    auto& rumble = fake(vram::rumble_update);
    mem().u16(frame::kHighResFlag, 1).u32(frame::kTvType, 2);
    EXPECT_THROW(run(vram::game_thread_main), Stop);
    EXPECT_EQ(init.calls().at(0).a[0], sched::kScheduler);
    EXPECT_EQ(init.calls().at(0).a[1], 37u);
    EXPECT_EQ(init.calls().at(0).a[2], 1u);
    EXPECT_EQ(mem().u32(frame::kGfxQueueWord), 0x8005C4F0u);
    std::vector<uint32_t> files;
    for (const auto& c : load.calls()) files.push_back(c.a[0]);
    EXPECT_THAT(files, ElementsAre(2, 4, 5, 7, 8));
    EXPECT_EQ(frame.count(), 2u);
    EXPECT_EQ(skipped.count(), 1u);
    // Rumble is updated on all three retraces, the skipped one included.
    EXPECT_EQ(rumble.count(), 3u);
    EXPECT_EQ(mem().u16(frame::kResetPending), 1);
}
