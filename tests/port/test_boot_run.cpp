// The game booted through its real entry runs its frame loop headless: one
// display list every two retraces (the pacing count of 2), then shuts down.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/kernel/frame_loop.h"
#include "os/threads.h"
#include "tests/port/boot_run.h"

using cvtest::BootRun;

TEST(BootRun, FortyFramesReachTheRendererAtEveryOtherRetraceAndTheRunEndsCleanly) {
    BootRun run;
    run.boot();
    EXPECT_THAT(cvtest::boot_run_log().files_loaded, ::testing::ElementsAre(2, 4, 5, 7, 8));
    EXPECT_EQ(cvtest::boot_run_log().objects_created.load(), 1);

    // Retrace 0 came with the VI thread's start, before the game asked for
    // retrace messages: the first frame runs at retrace 1, then one every two
    // (the pacing count of 2): 40 frames by retrace 79.
    constexpr std::size_t kFrames = 40;
    for (int64_t k = 1; k < 2 * static_cast<int64_t>(kFrames); ++k) {
        run.retrace(k);
        if (k % 2 == 0) continue;
        const std::size_t lists = run.wait_for_display_lists(static_cast<std::size_t>(k / 2 + 1)).tasks.size();
        ASSERT_EQ(lists, static_cast<std::size_t>(k / 2 + 1)) << "after retrace " << k;
        run.settle_after_frame(0x80400000u + static_cast<uint32_t>((k / 2) % 3) * 0x100000u);
    }
    const auto rec = run.wait_for_display_lists(kFrames);
    ASSERT_EQ(rec.tasks.size(), kFrames);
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
