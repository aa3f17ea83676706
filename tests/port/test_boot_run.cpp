// The game booted through its real entry runs its frame loop headless for 120
// frames, then shuts down.
//
// The frame's pacing wait (two pacing units since the frame's time mark) ends
// before the second retrace after the frame began, and by then the retrace
// between has queued its message: the game thread takes it at once, so from
// the second frame on, frames run back to back, one per two pacing units,
// not on retraces. Retraces arrive at 60 a second and frames take about 31,
// so the game thread's 64-message queue fills and later retraces are
// dropped; a finished task's completion message, sent blocking, goes in as
// the game thread takes its next message, so every frame's list still
// reaches the renderer at the start of its frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/kernel/frame_loop.h"
#include "os/clock.h"
#include "os/threads.h"
#include "port/hud/hud_pass.h"
#include "port/hud_inspector.h"
#include "runtime/rdram_shared.h"
#include "tests/port/boot_run.h"

using cvtest::BootRun;

namespace {
uint64_t time_mark(uint8_t* rdram) {
    return (uint64_t{vuderu::load_u32(rdram, game::frame::kTimeMark)} << 32) |
           vuderu::load_u32(rdram, game::frame::kTimeMark + 4);
}
}  // namespace

TEST(BootRun, OneHundredTwentyFramesReachTheRendererOnePacingPeriodApartAndTheRunEndsCleanly) {
    BootRun run;
    run.boot();
    EXPECT_THAT(cvtest::boot_run_log().files_loaded, ::testing::ElementsAre(2, 4, 5, 7, 8));
    EXPECT_EQ(cvtest::boot_run_log().objects_created.load(), 1);

    // Retrace 0 came with the VI thread's start, before the game asked for
    // retrace messages: the first frame runs at retrace 1.
    constexpr std::size_t kFrames = 120;
    // Two pacing units of 16100 us: 1509375 count ticks.
    constexpr uint64_t kPeriodTicks = 32200ull * 3000 / 64;
    run.retrace(1);
    uint64_t first_mark = 0;
    for (std::size_t i = 1; i <= kFrames; ++i) {
        const std::size_t lists = run.wait_for_display_lists(i).tasks.size();
        ASSERT_EQ(lists, i) << "frame " << i;
        const uint64_t mark = time_mark(run.rdram());
        if (i == 1) first_mark = mark;
        // The frame began where the previous one's wait ended.
        ASSERT_EQ(mark, n64os::ns_to_ticks(run.now_ns())) << "frame " << i;
        ASSERT_EQ(mark - first_mark, kPeriodTicks * (i - 1)) << "frame " << i;
        ASSERT_TRUE(run.settle_after_frame(0x80400000u + static_cast<uint32_t>((i - 1) % 3) * 0x100000u)) << "frame " << i;
        if (i < kFrames) run.run_to_end_of_pacing();
    }
    const auto rec = run.wait_for_display_lists(kFrames);
    ASSERT_EQ(rec.tasks.size(), kFrames);
    // 120 frames of 32.2 ms from retrace 1 span retraces 1 to 230.
    EXPECT_EQ(run.next_retrace(), 231);
    // The game thread's queue is full, or one short when the message just
    // taken was a task's completion: 230 retraces were broadcast, 120 frames
    // ran and the queue holds the rest, less those dropped.
    // (Read while the game's threads go on: a read of game memory on another
    // thread, runtime/rdram_shared.h.)
    uint32_t queued = 0;
    {
        const vuderu::SharedRdramReads shared;
        queued = vuderu::load_u32(run.rdram(), 0x8005C288u + 8);
    }
    EXPECT_GE(queued, 63u);
    EXPECT_EQ(cvtest::boot_run_log().retrace_broadcasts.load(), 230);
    EXPECT_GT(230 - static_cast<int>(kFrames), static_cast<int>(queued));
    // The lists alternate between the two frame records and end the frame.
    for (std::size_t i = 0; i < rec.tasks.size(); ++i) {
        EXPECT_EQ(rec.tasks[i].type, 1u);
        EXPECT_EQ(rec.tasks[i].data_ptr, 0x800692B0u + 0x10048u * (i % 2)) << i;
        EXPECT_EQ(rec.task_threads[i], "Gfx Thread");
    }
    const auto& last = rec.tasks.back();
    EXPECT_EQ(vuderu::load_u32(run.rdram(), last.data_ptr + last.data_size - 8), 0xDF000000u);
    EXPECT_EQ(vuderu::load_u32(run.rdram(), last.data_ptr + last.data_size - 16), 0xE9000000u);
    EXPECT_EQ(cvtest::boot_run_log().pad_reads.load(), static_cast<int>(kFrames));

    run.shutdown();
    EXPECT_EQ(n64os::live_thread_count(), 0u);
    EXPECT_TRUE(cvtest::RecordingRenderer::wait_until([](const auto& r) { return r.stopped; }).stopped);
}

// With the inspector on, the game's lists are walked and published as numbered
// frames, and the renderer receives copies in the two alternating buffers: the
// enable marker, then the game's own commands.
TEST(BootRun, WithTheHudInspectorTheRendererReceivesCopiesOfTheGamesLists) {
    BootRun run;
    cv::hud::set_inspector_enabled(true);
    run.boot();
    run.retrace(1);
    constexpr std::size_t kFrames = 3;
    for (std::size_t i = 1; i <= kFrames; ++i) {
        ASSERT_EQ(run.wait_for_display_lists(i).tasks.size(), i);
        ASSERT_TRUE(run.settle_after_frame(0x80400000u + static_cast<uint32_t>((i - 1) % 3) * 0x100000u)) << i;
        if (i < kFrames) run.run_to_end_of_pacing();
    }
    const auto rec = run.wait_for_display_lists(kFrames);
    EXPECT_EQ(cv::hud::published_hud_frame().number, kFrames);
    for (std::size_t i = 0; i < kFrames; ++i) {
        SCOPED_TRACE(i);
        const uint32_t copy = rec.tasks[i].data_ptr;
        EXPECT_EQ(copy, i % 2 == 0 ? 0x807C8000u : 0x807A0000u);
        EXPECT_EQ(vuderu::load_u32(run.rdram(), copy), 0xE0525464u);
        EXPECT_EQ(vuderu::load_u32(run.rdram(), copy + 4), 0x10000064u);
    }
    // The last copy holds the game's last list, command for command up to its end.
    const uint32_t game_list = 0x800692B0u + 0x10048u * ((kFrames - 1) % 2);
    const uint32_t copy = rec.tasks.back().data_ptr + 8;
    for (uint32_t at = 0; at < 64; at += 4)
        EXPECT_EQ(vuderu::load_u32(run.rdram(), copy + at), vuderu::load_u32(run.rdram(), game_list + at)) << at;
    run.shutdown();
}
