// The game's task scheduler: its record, clients, submission and threads.
#include <gmock/gmock.h>

#include "game/kernel/scheduler.h"
#include "game/vram/kernel.h"
#include "tests/game/game_fixture.h"

using namespace game;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Address of the scheduler record. Many checks subtract it, so the expected numbers read as
// offsets into the record.
constexpr uint32_t R = sched::kScheduler;
constexpr uint32_t kTask = 0x80300000;

class Scheduler : public gametest::GameTest {
protected:
    // osSendMesg calls as (queue, message, block).
    std::vector<std::array<uint32_t, 3>> sends() const {
        std::vector<std::array<uint32_t, 3>> out;
        for (const auto& c : send_->calls()) out.push_back({c.a[0], c.a[1], c.a[2]});
        return out;
    }
    void SetUp() override {
        send_ = &fake(sdk::osSendMesg);
        fake(sdk::osSetIntMask);
    }
    // Set by SetUp, which sends() depends on; the audio test points it to the fake it installs for
    // each case, so that sends() lists that case's messages alone.
    gametest::Fake* send_ = nullptr;
};

}  // namespace

TEST_F(Scheduler, SwapTasksAdvanceTheFramebufferIndexInTripleAndDoubleBufferMode) {
    mem().u32(kTask + sched::kTaskFlags, sched::kSwapFlag);
    std::vector<uint32_t> triple;
    for (int i = 0; i < 4; ++i) {
        // A submit raises the index and wraps at 3: from 0 it gives 1, 2, 0, 1. No thread takes
        // the tasks here, so the pending count reaches 4.
        run(vram::sched_submit, R, 0x80301000, kTask);
        triple.push_back(mem().u32(R + sched::kFbIndex));
    }
    EXPECT_THAT(triple, ElementsAre(1, 2, 0, 1));
    EXPECT_EQ(mem().u32(R + sched::kPendingSwaps), 4u);

    // Index 2 is out of range with two buffers. The next step must still wrap to 0 and not go on
    // to 3, which covers a mode change at the highest index.
    mem().u32(R + sched::kFbIndex, 2).u16(sched::kDoubleBufferMode, 1);
    std::vector<uint32_t> dbl;
    for (int i = 0; i < 3; ++i) {
        run(vram::sched_submit, R, 0x80301000, kTask);
        dbl.push_back(mem().u32(R + sched::kFbIndex));
    }
    EXPECT_THAT(dbl, ElementsAre(0, 1, 0));
    ASSERT_EQ(send_->count(), 7u);
    EXPECT_EQ(sends()[0], (std::array<uint32_t, 3>{0x80301000, kTask, 1}));
}

TEST_F(Scheduler, ATaskWithoutTheSwapFlagChangesNeitherIndexNorCount) {
    mem().u32(R + sched::kFbIndex, 1).u32(R + sched::kPendingSwaps, 1);
    run(vram::sched_submit, R, 0x80301000, kTask);
    EXPECT_EQ(mem().u32(R + sched::kFbIndex), 1u);
    EXPECT_EQ(mem().u32(R + sched::kPendingSwaps), 1u);
    EXPECT_EQ(send_->count(), 1u);
}

TEST_F(Scheduler, ClientsArePushedAtTheHeadBroadcastFromItAndRemovedAnywhere) {
    const uint32_t a = 0x80310000, b = 0x80310010, c = 0x80310020;
    run(vram::sched_add_client, R, a, 0x80320000);
    run(vram::sched_add_client, R, b, 0x80320100);
    run(vram::sched_add_client, R, c, 0x80320200);
    // The list is now c, b, a. A client's first word links to the next one, and the sends don't
    // block, so one full client queue can't hold up the rest.
    run(vram::sched_broadcast, R, R + sched::kRetraceMsg);
    EXPECT_THAT(sends(), ElementsAre(std::array<uint32_t, 3>{0x80320200, R, 0}, std::array<uint32_t, 3>{0x80320100, R, 0},
                                     std::array<uint32_t, 3>{0x80320000, R, 0}));
    // Removing the middle client points c at a; removing the head moves the record's client word;
    // an address that is not in the list leaves both alone.
    run(vram::sched_remove_client, R, b);
    EXPECT_EQ(mem().u32(c), a);
    run(vram::sched_remove_client, R, 0x80310030);  // not in the list
    run(vram::sched_remove_client, R, c);
    EXPECT_EQ(mem().u32(R + sched::kClients), a);
    EXPECT_EQ(mem().u32(a), 0u);
}

TEST_F(Scheduler, InitBuildsTheRecordQueuesEventsAndFourThreads) {
    auto& queues = fake(sdk::osCreateMesgQueue);
    auto& threads = fake(sdk::osCreateThread);
    auto& starts = fake(sdk::osStartThread);
    auto& mode = fake(sdk::osViSetMode);
    auto& black = fake(sdk::osViBlack);
    auto& vi_event = fake(sdk::osViSetEvent);
    auto& events = fake(sdk::osSetEventMesg);
    fake(sdk::osCreateViManager);
    // Nonzero values are planted so that the zeros read after the init come from the init itself.
    mem().u32(R + 0x8B0, 0xFFFFFFFF).u32(R + sched::kPendingSwaps, 9);
    run(vram::sched_init, R, 9, 1);

    // The three halfwords are message types. The event thread broadcasts their addresses, R, R + 2
    // and R + 4, as the messages for retrace, pre-NMI and fault.
    EXPECT_EQ(mem().u16(R), 1);
    EXPECT_EQ(mem().u16(R + 2), 3);
    EXPECT_EQ(mem().u16(R + 4), 4);
    EXPECT_EQ(mem().u32(R + sched::kPendingSwaps), 0u);
    EXPECT_EQ(mem().u32(R + 0x8B0), 0u);
    EXPECT_EQ(mem().u32(R + sched::kBlanked), 1u);
    EXPECT_EQ(mem().u32(R + sched::kFirstSwap), 1u);
    std::vector<uint32_t> qs;
    for (const auto& c : queues.calls()) {
        qs.push_back(c.a[0] - R);
        // A queue header takes 0x18 bytes and its eight 4-byte messages 0x20 more, so the queues
        // lie 0x38 apart from 0x08 to 0x190 and end at 0x1C8, where the first thread record
        // starts.
        EXPECT_EQ(c.a[1], c.a[0] + 0x18);
        EXPECT_EQ(c.a[2], 8u);
    }
    EXPECT_THAT(qs, ElementsAre(0xB0, 0xE8, 0x120, 0x40, 0x78, 0x08, 0x158, 0x190));
    // The second argument picks a row of the video mode table: 80 bytes per mode, so mode 9 is at
    // 0x80049990 + 720 = 0x80049C60.
    EXPECT_EQ(mode.calls()[0].a[0], 0x80049990u + 80 * 9);
    EXPECT_EQ(black.calls()[0].a[0], 1u);
    EXPECT_EQ(vi_event.calls()[0].a[0], R + 0xB0);
    EXPECT_EQ(vi_event.calls()[0].a[1], 666u);
    std::vector<std::array<uint32_t, 3>> ev;
    for (const auto& c : events.calls()) ev.push_back({c.a[0], c.a[1] - R, c.a[2]});
    // The SP and DP events have a queue each, which the graphics thread waits on. Pre-NMI and
    // fault share queue 0xB0 with the retrace, so the event thread must tell them apart by the
    // message numbers 666, 669 and 670.
    EXPECT_THAT(ev, ElementsAre(std::array<uint32_t, 3>{4, 0xE8, 667}, std::array<uint32_t, 3>{9, 0x120, 668},
                                std::array<uint32_t, 3>{14, 0xB0, 669}, std::array<uint32_t, 3>{12, 0xB0, 670}));
    std::vector<std::array<uint32_t, 6>> rows;
    // osCreateThread takes its first four arguments in registers and the stack pointer and
    // priority on the stack. Rows are record offset, id, entry, argument, stack top, priority.
    for (const auto& c : threads.calls()) rows.push_back({c.a[0] - R, c.a[1], c.a[2], c.a[3], c.stack[0], c.stack[1]});
    EXPECT_THAT(rows, ElementsAre(std::array<uint32_t, 6>{0x1C8, 19, 0x80000774, R, 0x8004FBD0, 130},
                                  std::array<uint32_t, 6>{0x378, 18, 0x80000A5C, R, 0x80051BD0, 120},
                                  std::array<uint32_t, 6>{0x528, 17, 0x80000BF0, R, 0x80053BD0, 100},
                                  std::array<uint32_t, 6>{0x6D8, 16, 0x80000DC8, R, 0x80055BD0, 110}));
    std::vector<uint32_t> started;
    for (const auto& c : starts.calls()) started.push_back(c.a[0] - R);
    EXPECT_THAT(started, ElementsAre(0x1C8, 0x378, 0x528, 0x6D8)) << "each thread started from its own record";
}

// The record's words from +0x888 on, each at its own offset: sched_init clears
// the client head, the running graphics and audio tasks, the waiting graphics
// task, the framebuffer index, the swap count and the eight words from +0x8A8,
// and sets the two first-frame words; the words just before and after the record
// keep what they held. sched_stop clears the running and the waiting graphics
// task and nothing else.
TEST_F(Scheduler, InitAndStopWriteTheRecordsWordsAtTheirOwnOffsetsOnly) {
    for (const uint32_t q : {sdk::osCreateMesgQueue, sdk::osCreateThread, sdk::osStartThread, sdk::osViSetMode,
                             sdk::osViBlack, sdk::osViSetEvent, sdk::osSetEventMesg, sdk::osCreateViManager,
                             sdk::osStopThread, sdk::osDestroyThread})
        fake(q);
    constexpr uint32_t kMarker = 0xA5A5A5A5u;
    // Gives the sixteen words from +0x888 to +0x8C4 a value made from their own offset, such as
    // 0x111108A0 at +0x8A0, so a word that was skipped, or written by mistake, can be told. The
    // words beside the record carry one shared marker.
    const auto plant = [&] {
        for (uint32_t off = 0x888; off < 0x8C8; off += 4) mem().u32(R + off, 0x11110000u | off);
        mem().u32(R - 4, kMarker).u32(R + 0x8C8, kMarker).u32(R + 0x8CC, kMarker);
    };
    plant();
    run(vram::sched_init, R, 0, 1);
    for (uint32_t off = 0x888; off < 0x8C8; off += 4) {
        const uint32_t expected = off == 0x8A0 || off == 0x8A4 ? 1u : 0u;
        EXPECT_EQ(mem().u32(R + off), expected) << "+0x" << std::hex << off;
    }
    for (const uint32_t beside : {R - 4, R + 0x8C8, R + 0x8CC})
        EXPECT_EQ(mem().u32(beside), kMarker) << "0x" << std::hex << beside;

    // Planted afresh because the init has overwritten the words; the stop must leave all but two
    // of them with their planted value.
    plant();
    run(vram::sched_stop, R);
    for (uint32_t off = 0x888; off < 0x8C8; off += 4) {
        const uint32_t expected = off == sched::kGfxRunning || off == sched::kGfxWaiting ? 0u : 0x11110000u | off;
        EXPECT_EQ(mem().u32(R + off), expected) << "+0x" << std::hex << off;
    }
    for (const uint32_t beside : {R - 4, R + 0x8C8, R + 0x8CC})
        EXPECT_EQ(mem().u32(beside), kMarker) << "0x" << std::hex << beside;
}

TEST_F(Scheduler, BitTablesMatchOnMaskedValues) {
    const uint32_t table = 0x80330000;
    // The table holds groups of three words, mask and wanted value first, with a zero group at the
    // end. 0x12FF & 0xFF00 is 0x1200 and matches the first; 0x0013 & 0x000F is 3 and matches the
    // second; 0x0014 gives 4 and matches neither. A match returns 0 and a miss 1.
    mem().words(table, {0xFF00, 0x1200, 0, 0x000F, 0x0003, 0, 0, 0, 0});
    EXPECT_EQ(run(vram::bit_table_match, 0x12FF, 0, table), 0u);
    EXPECT_EQ(run(vram::bit_table_match, 0x0013, 0, table), 0u);
    EXPECT_EQ(run(vram::bit_table_match, 0x0014, 0, table), 1u);
}

// The graphics thread: a task is held while its framebuffer is on screen, then
// runs, unblanks the screen, goes to the swap thread and reports completion.
TEST_F(Scheduler, GraphicsThreadWaitsForItsFramebufferToLeaveTheScreen) {
    // The thread routine loops without end, so the faked receive throws this to get back out of
    // run() when the thread asks for a second task.
    struct Stop {};
    const uint32_t fb = 0x80400000;
    mem().u32(kTask + sched::kTaskFlags, sched::kSwapFlag).u32(kTask + sched::kTaskFramebuffer, fb);
    mem().u32(kTask + sched::kTaskQueue, 0x80340000).u32(kTask + sched::kTaskMessage, 0x80340100);
    mem().u32(R + sched::kPendingSwaps, 1).u32(R + sched::kBlanked, 1);
    int gfx_tasks = 0;
    auto& recv = fake(sdk::osRecvMesg).does([&](uint8_t* r, vuderu_context* c) {
        const uint32_t q = static_cast<uint32_t>(c->r4), dest = static_cast<uint32_t>(c->r5);
        if (q == R + sched::kGfxQueue) {
            if (gfx_tasks++ == 1) throw Stop{};
            vuderu::store_u32(r, dest, kTask);
        }
        c->r2 = 0;
    });
    int retraces = 0;
    // The display keeps showing the task's buffer until two retrace waits have been made, so the
    // thread must ask again after each wait.
    fake(sdk::osViGetCurrentFramebuffer).does([&](uint8_t*, vuderu_context* c) { c->r2 = retraces < 2 ? fb : 0x80500000; });
    fake(sdk::osViGetNextFramebuffer).returns({0x80500000});
    fake(sdk::osSpTaskLoad);
    auto& go = fake(sdk::osSpTaskStartGo);
    auto& black = fake(sdk::osViBlack);
    // The thread registers as a retrace client each time it has to wait, so counting the
    // registrations counts the waits.
    fake(vram::sched_add_client).does([&](uint8_t*, vuderu_context*) { ++retraces; });
    fake(vram::sched_remove_client);
    EXPECT_THROW(run(vram::sched_gfx_thread, R), Stop);
    EXPECT_EQ(retraces, 2);
    ASSERT_EQ(go.count(), 1u);
    // The OSTask that the SP functions take lies at +0x10 in the scheduler's task.
    EXPECT_EQ(go.calls()[0].a[0], kTask + 0x10);
    EXPECT_EQ(black.calls()[0].a[0], 0u);
    EXPECT_EQ(mem().u32(R + sched::kBlanked), 0u);
    EXPECT_EQ(mem().u32(R + sched::kPendingSwaps), 0u);
    // The swap thread is given the task before the task's own queue gets its completion message.
    // Both sends may block, so neither message is dropped on a full queue.
    EXPECT_THAT(sends(), ElementsAre(std::array<uint32_t, 3>{R + sched::kSwapQueue, kTask, 1},
                                     std::array<uint32_t, 3>{0x80340000, 0x80340100, 1}));
    std::vector<uint32_t> queues;
    for (const auto& c : recv.calls()) queues.push_back(c.a[0] - R);
    // First the task, then two retrace waits at 0x158, then SP done at 0xE8 and DP done at 0x120,
    // and last the request for a second task, which ends the run.
    EXPECT_THAT(queues, ElementsAre(0x40, 0x158, 0x158, 0xE8, 0x120, 0x40));
}

// The record's getters: the audio and graphics task queues at +0x08 and +0x40,
// the framebuffer index and the pending swap count as the record holds them.
TEST_F(Scheduler, GettersGiveTheRecordsQueuesAndWords) {
    mem().u32(R + sched::kFbIndex, 2).u32(R + sched::kPendingSwaps, 3);
    const struct {
        uint32_t routine, expected;
    } cases[] = {{vram::sched_audio_queue, R + 0x08}, {vram::sched_gfx_queue, R + 0x40},
                 {vram::sched_fb_index, 2}, {vram::sched_pending_swaps, 3}};
    for (const auto& c : cases) EXPECT_EQ(run(c.routine, R), c.expected) << "routine 0x" << std::hex << c.routine;
}

// The record's Gfx-running word, which the audio thread reads to yield the RSP,
// names the graphics task from its start until its SP done, and is 0 from then
// on: at the DP done, and while the thread waits for its next task.
TEST_F(Scheduler, TheGfxRunningWordNamesTheTaskWhileTheRSPRunsIt) {
    struct Stop {};
    mem().u32(kTask + sched::kTaskFramebuffer, 0x80400000);
    mem().u32(kTask + sched::kTaskQueue, 0x80340000).u32(kTask + sched::kTaskMessage, 0x80340100);
    // The stale value shows that the thread leaves the word alone until it has a task.
    mem().u32(R + sched::kGfxRunning, 0x12345678u).u32(R + sched::kAudioRunning, 0).u32(R + sched::kBlanked, 0);
    using Seen = std::pair<uint32_t, uint32_t>;  // (the queue waited on, or 0 for the start; the word then)
    std::vector<Seen> seen;
    int gfx_tasks = 0;
    fake(sdk::osRecvMesg).does([&](uint8_t* r, vuderu_context* c) {
        const uint32_t q = static_cast<uint32_t>(c->r4);
        // Recorded on entry to the wait, before a reply is given, so the value is the one another
        // thread would see while this one sleeps.
        seen.push_back({q - R, vuderu::load_u32(r, R + sched::kGfxRunning)});
        if (q == R + sched::kGfxQueue) {
            if (gfx_tasks++ == 1) throw Stop{};
            vuderu::store_u32(r, static_cast<uint32_t>(c->r5), kTask);
        }
        c->r2 = 0;
    });
    fake(sdk::osViGetCurrentFramebuffer).returns({0x80500000});
    fake(sdk::osViGetNextFramebuffer).returns({0x80500000});
    fake(sdk::osSpTaskLoad);
    fake(sdk::osSpTaskStartGo).does([&](uint8_t* r, vuderu_context*) {
        seen.push_back({0, vuderu::load_u32(r, R + sched::kGfxRunning)});
    });
    EXPECT_THROW(run(vram::sched_gfx_thread, R), Stop);
    // An offset of 0 stands for the task start, as no queue lies there. The word goes from the
    // task to 0 between the SP done and DP done waits: by then the RSP is free, though the RDP may
    // still be drawing.
    EXPECT_THAT(seen, ElementsAre(Seen{sched::kGfxQueue, 0x12345678u}, Seen{0, kTask}, Seen{sched::kSpDoneQueue, kTask},
                                  Seen{sched::kDpDoneQueue, 0}, Seen{sched::kGfxQueue, 0}));
}

// The audio thread: a task runs with the graphics task it finds on the RSP
// yielded, resumed or its completion stood in for, a waiting graphics task is
// woken, and the task's own completion message goes to its own queue.
TEST_F(Scheduler, AudioThreadRunsItsTaskAndReportsItToTheTasksOwnQueue) {
    struct Stop {};
    const uint32_t kAudio = 0x80310000, kGraphics = 0x80320000;
    struct Case {
        const char* what;
        uint32_t running, waiting, yielded;
        std::vector<uint32_t> started;                  // osSpTaskStartGo's tasks
        std::vector<std::array<uint32_t, 2>> sent;      // (queue, block) of each osSendMesg
    };
    // The rows differ in what happens around the audio task. A waiting graphics task gets a
    // message at 0x158. One that was running and did not yield has its SP done sent to 0xE8, since
    // it won't be started again. One that yielded is started again after the audio task and gets
    // no such message. The audio task's own completion comes last in each row.
    const Case cases[] = {
        {"the RSP idle", 0, 0, 0, {kAudio + 0x10}, {{0x80340000, 1}}},
        {"a graphics task waiting", 0, kGraphics, 0, {kAudio + 0x10}, {{R + 0x158, 1}, {0x80340000, 1}}},
        {"a graphics task not yielded", kGraphics, 0, 0, {kAudio + 0x10}, {{R + 0xE8, 1}, {0x80340000, 1}}},
        {"a graphics task yielded", kGraphics, 0, 1, {kAudio + 0x10, kGraphics + 0x10}, {{0x80340000, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem().u32(kAudio + 0x50, 0x80340000).u32(kAudio + 0x54, 0x80340100);
        // +0x88C is the running graphics task, +0x894 the waiting one and +0x890 the running audio
        // task, which the fake start routine reads back.
        mem().u32(R + 0x88C, c.running).u32(R + 0x894, c.waiting).u32(R + 0x890, 0);
        int tasks = 0;
        fake(sdk::osRecvMesg).does([&](uint8_t* r, vuderu_context* x) {
            if (static_cast<uint32_t>(x->r4) == R + 0x08) {
                if (tasks++ == 1) throw Stop{};
                vuderu::store_u32(r, static_cast<uint32_t>(x->r5), kAudio);
            }
            x->r2 = 0;
        });
        send_ = &fake(sdk::osSendMesg);
        fake(sdk::osWritebackDCacheAll);
        fake(sdk::osSpTaskYield);
        fake(sdk::osSpTaskYielded).returns({c.yielded});
        fake(sdk::osSpTaskLoad);
        std::vector<uint32_t> audio_running;
        auto& go = fake(sdk::osSpTaskStartGo).does([&](uint8_t* r, vuderu_context*) {
            audio_running.push_back(vuderu::load_u32(r, R + 0x890));
        });
        EXPECT_THROW(run(vram::sched_audio_thread, R), Stop);
        std::vector<uint32_t> started;
        for (const auto& call : go.calls()) started.push_back(call.a[0]);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(audio_running.front(), kAudio);
        EXPECT_EQ(mem().u32(R + 0x890), 0u);
        std::vector<std::array<uint32_t, 2>> sent;
        for (const auto& m : sends()) sent.push_back({m[0], m[2]});
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(sends().back()[1], 0x80340100u);
    }
}

// The debug print: its four argument registers in the caller's argument area
// (sp + 0x00 to + 0x0C), nothing beside it.
TEST_F(Scheduler, DebugPrintStoresItsFourArgumentsInTheArgumentAreaOnly) {
    // Under the MIPS calling convention a caller reserves 16 bytes at its stack pointer for the
    // four register arguments. The words just below and just above them serve as guards.
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    mem().u32(sp - 4, 0xEEEEEEEE).u32(sp + 0x10, 0xEEEEEEEE);
    run(vram::debug_print, 0x11111111, 0x22222222, 0x33333333, 0x44444444);
    const uint32_t stored[] = {mem().u32(sp - 4), mem().u32(sp), mem().u32(sp + 4), mem().u32(sp + 8),
                               mem().u32(sp + 12), mem().u32(sp + 16)};
    EXPECT_THAT(stored, ElementsAre(0xEEEEEEEEu, 0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u, 0xEEEEEEEEu));
}

// The scheduler's, the frame's and the boot's routines as their listings give them.
TEST(KernelListing, BootSchedulerAndFrameRoutinesAreAtTheirAddresses) {
    const uint32_t listed[] = {0x80000400, 0x80000460, 0x800006F4, 0x800006FC, 0x80000704, 0x8000070C, 0x80000774,
                               0x80000934, 0x80000984, 0x80000A0C, 0x80000A5C, 0x80000BF0, 0x80000DC8, 0x80000EC8,
                               0x80000ED0, 0x80000F78, 0x80000F88, 0x80000F9C, 0x80001010, 0x80001060, 0x8000106C,
                               0x80001078, 0x80001124, 0x800011B0, 0x80001454, 0x80001B30, 0x80001BB0, 0x80001BC0,
                               0x80001D5C};
    std::vector<uint32_t> have;
    // The comparison is in order, so the routine table must list exactly these addresses,
    // ascending, below 0x80001E70; adding or dropping a routine there means changing this list.
    for (const auto& row : game::kernel_routines())
        if (row.vram < 0x80001E70) have.push_back(row.vram);
    EXPECT_THAT(have, ElementsAreArray(listed));
    EXPECT_EQ(vram::sched_init, 0x80000460u);
    EXPECT_EQ(vram::sched_swap_thread, 0x80000DC8u);
}

// The event thread: per message from the event queue, what it calls and the two
// reset words (the reset state at 0x80037350, the retraces since the pre-NMI at
// 0x80037354) after it.
TEST_F(Scheduler, EventThreadAnswersRetracePreNmiAndFaultMessages) {
    struct Stop {};
    struct Case {
        const char* what;
        uint32_t msg, state, count, faulted, after_pre_nmi;
        std::vector<uint32_t> calls;  // the callees in order
        uint32_t state_after, count_after;
    };
    const uint32_t bc = vram::sched_broadcast, y = sdk::osViSetYScale, black = sdk::osViBlack,
                   stop = vram::rumble_motor_stop, pre = sdk::osAfterPreNMI, fault = sdk::osGetCurrFaultedThread,
                   report = vram::fault_report, halt = vram::sched_stop;
    // The state is 0 before the pre-NMI, 1 after it and 2 once osAfterPreNMI has returned 0.
    // Retraces are counted in states 1 and 2, and the count is tested before it is raised: 19
    // becomes 20 with no call, 20 becomes 21 with the call. A nonzero result leaves state 1, so a
    // later retrace can try again. The pre-NMI message itself sets state 1 and takes the count
    // from 9 back to 0.
    const Case cases[] = {
        {"retrace, no reset", 666, 0, 7, 0, 0, {bc}, 0, 7},
        {"first retrace after the pre-NMI", 666, 1, 0, 0, 0, {bc, y, black, stop, stop, stop, stop}, 1, 1},
        {"19 retraces after", 666, 1, 19, 0, 0, {bc}, 1, 20},
        {"20 retraces after, the RSP reset", 666, 1, 20, 0, 0, {bc, pre}, 2, 21},
        {"20 retraces after, not yet", 666, 1, 20, 0, 1, {bc, pre}, 1, 21},
        {"reset done", 666, 2, 30, 0, 0, {bc}, 2, 31},
        {"pre-NMI", 669, 0, 9, 0, 0, {halt, bc}, 1, 0},
        {"fault without a thread", 670, 0, 9, 0, 0, {fault}, 0, 9},
        {"fault of a thread", 670, 0, 9, 0x80123450, 0, {fault, report, bc}, 0, 9},
        {"another message", 671, 1, 5, 0, 0, {}, 1, 5},
    };
    std::vector<uint32_t> order;
    std::vector<gametest::FakeCall> seen;
    // The fakes are installed once and read the current case through this pointer, so it must be
    // set before the thread routine runs.
    const Case* now = nullptr;
    int received = 0;
    const auto record = [&](uint32_t at, vuderu_context* x) {
        order.push_back(at);
        // Entry i here belongs to entry i of order, which lets the loop below check the arguments
        // of each callee.
        seen.push_back({{static_cast<uint32_t>(x->r4), static_cast<uint32_t>(x->r5), 0, 0}, {}, 0, x->f12.fl, 0});
    };
    for (uint32_t at : {bc, y, black, stop, report, halt})
        fake(at).does([&record, at](uint8_t*, vuderu_context* x) { record(at, x); });
    fake(pre).does([&](uint8_t*, vuderu_context* x) { record(pre, x); x->r2 = now->after_pre_nmi; });
    fake(fault).does([&](uint8_t*, vuderu_context* x) { record(fault, x); x->r2 = now->faulted; });
    fake(sdk::osRecvMesg).does([&](uint8_t* r, vuderu_context* x) {
        EXPECT_EQ(static_cast<uint32_t>(x->r4), R + 0xB0) << now->what;
        EXPECT_EQ(static_cast<uint32_t>(x->r6), 1u) << now->what;  // blocking
        if (received++ == 1) throw Stop{};
        vuderu::store_u32(r, static_cast<uint32_t>(x->r5), now->msg);
        x->r2 = 0;
    });
    for (const Case& c : cases) {
        now = &c;
        order.clear();
        seen.clear();
        received = 0;
        mem().u32(0x80037350, c.state).u32(0x80037354, c.count);
        EXPECT_THROW(run(vram::sched_event_thread, R), Stop) << c.what;
        EXPECT_EQ(order, c.calls) << c.what;
        EXPECT_EQ(mem().u32(0x80037350), c.state_after) << c.what;
        EXPECT_EQ(mem().u32(0x80037354), c.count_after) << c.what;
        // Rises with each rumble stop, so the four calls must be for ports 0, 1, 2 and 3 in that
        // order.
        uint32_t port = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i] == bc) {
                EXPECT_EQ(seen[i].a[0], R) << c.what;
                // retrace R+0x00, pre-NMI R+0x02, fault R+0x04
                EXPECT_EQ(seen[i].a[1], R + (c.msg == 666 ? 0u : c.msg == 669 ? 2u : 4u)) << c.what;
            }
            if (order[i] == y) { EXPECT_EQ(seen[i].f12, 1.0f) << c.what; }
            if (order[i] == black) { EXPECT_EQ(seen[i].a[0], 1u) << c.what; }
            if (order[i] == stop) { EXPECT_EQ(seen[i].a[0], port++) << c.what; }
            if (order[i] == report) { EXPECT_EQ(seen[i].a[0], 0x80123450u) << c.what; }
            if (order[i] == halt) { EXPECT_EQ(seen[i].a[0], R) << c.what; }
        }
    }
}
