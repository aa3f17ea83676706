// The audio thread: its set-up from the audio heap, one audio frame (samples
// asked of the synthesizer, the audio task handed to the scheduler) and the
// thread's loop over the scheduler's messages.
#include <gmock/gmock.h>

#include <array>
#include <string>

#include "game/kernel/scheduler.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sound/audio_manager.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"
#include "tests/game/sound/sound_fixture.h"

using namespace game;
using namespace game::sound::mgr;
using ::testing::ElementsAre;

namespace {

// Free RAM picked by the test. The heap record and both configurations lie 0x100 bytes apart, and
// the heap starts at 0x80400000, well clear of them, so expected heap addresses are simply kHeap
// plus the sizes handed out before.
constexpr uint32_t kConfig = 0x80280000, kAmConfig = 0x80280100, kHeapRecord = 0x80280200, kHeap = 0x80400000;

// Runs the real heap and audio set-up against recording fakes, so the tests can read both the
// memory the set-up leaves behind and the arguments of its library calls.
class AudioInit : public gametest::SoundTest {
protected:
    void SetUp() override {
        // Echoes the requested rate as the achieved one. The frame sizes are then computed from
        // exactly the rate a case names.
        rate_ = &fake(osAiSetFrequency).does([](uint8_t*, vuderu_context* c) { c->r2 = c->r4; });
        synth_ = &fake(vram::synth_init_globals);
        queues_ = &fake(sdk::osCreateMesgQueue);
        threads_ = &fake(sdk::osCreateThread);
        starts_ = &fake(sdk::osStartThread);
    }
    // Initializes the heap anew on every call, so a test may call this repeatedly without earlier
    // allocations shifting addresses or using up room. The heap record must be linked at +0x14 of
    // the configuration before audio_init runs, because the buffers are allocated from it.
    void init(uint32_t rate, uint32_t frames, uint32_t capacity, uint32_t heap_bytes = 0x35000,
              uint32_t priority = 12) {
        run(vram::audio_heap_init, kHeapRecord, kHeap, heap_bytes);
        mem().u32(kConfig + 0x14, kHeapRecord);
        mem().words(kAmConfig, {rate, frames, capacity});
        run(vram::audio_init, kConfig, priority, kAmConfig);
    }
    gametest::Fake *rate_ = nullptr, *synth_ = nullptr, *queues_ = nullptr, *threads_ = nullptr, *starts_ = nullptr;
};

}  // namespace

// The frame size is rate * frames / 60, rounded up to a whole sample and then to a multiple of 16.
// Two retraces at 22050 give 735 and so 736; three at 8000 give exactly 400.
TEST_F(AudioInit, FrameSizesFollowTheOutputRate) {
    struct Case {
        uint32_t rate, frames;
        int32_t samples;
    };
    // 735 samples exactly -> 736; 533.33 -> 534 -> 544; 800 exactly stays.
    const Case cases[] = {{44100, 1, 736}, {32000, 1, 544}, {48000, 1, 800}, {22050, 2, 736}, {8000, 3, 400}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rate);
        init(k.rate, k.frames, 16);
        EXPECT_EQ(static_cast<int32_t>(mem().u32(kFrameSamples)), k.samples);
        // The bounds hang on the rounded size, not the exact one: 736 gives a minimum of 720 and a
        // maximum of 992.
        EXPECT_EQ(static_cast<int32_t>(mem().u32(kMinSamples)), k.samples - 16);
        EXPECT_EQ(static_cast<int32_t>(mem().u32(kMaxSamples)), k.samples + 256);
        EXPECT_EQ(mem().u32(kConfig + 0x18), k.rate);
        // The fake keeps its calls across the whole loop, so the last one belongs to the current
        // case.
        EXPECT_EQ(rate_->calls().back().a[0], k.rate);
    }
}

TEST_F(AudioInit, SetsUpTheSynthesizerBuffersQueuesAndThread) {
    init(44100, 1, 4096, 0x35000, 12);
    EXPECT_EQ(mem().u32(kConfig + 0x10), 0x80020078u);
    ASSERT_EQ(synth_->count(), 1u);
    EXPECT_EQ(synth_->calls()[0].a[0], 0x80091FD0u);
    EXPECT_EQ(synth_->calls()[0].a[1], kConfig);

    // 39 DMA buffers of 2560 bytes, chained in record order.
    for (uint32_t i = 0; i < kDmaBufferCount; ++i) {
        SCOPED_TRACE(i);
        const uint32_t r = dma_record(i);
        // Buffers are packed without gaps or headers: record 1 points at kHeap + 2560, and record
        // 38 ends at kHeap + 99840, where the command lists begin.
        EXPECT_EQ(mem().u32(r + dmab::buffer), kHeap + 2560 * i);
        EXPECT_EQ(mem().u32(r + dmab::next), i + 1 < kDmaBufferCount ? dma_record(i + 1) : 0u);
        EXPECT_EQ(mem().u32(r + dmab::prev), i > 0 ? dma_record(i - 1) : 0u);
    }
    // Two command lists, then three frame records each followed by its buffer.
    const uint32_t lists = kHeap + 39 * 2560;
    EXPECT_EQ(mem().u32(kCommandLists), lists);
    // Each list takes 8 bytes per command, so a capacity of 4096 gives 32768 bytes.
    EXPECT_EQ(mem().u32(kCommandLists + 4), lists + 32768);
    EXPECT_EQ(mem().u32(kListCapacity), 4096u);
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The stride is a 112-byte record plus 3968 bytes of samples. The latter is the maximum of
        // 992 samples at 4 bytes each, so a frame of the largest size still fits its buffer.
        const uint32_t fi = lists + 2 * 32768 + (112 + 3968) * i;
        EXPECT_EQ(mem().u32(kFrameInfos + 4 * i), fi);
        EXPECT_EQ(mem().u16(fi + info::kind), 2);
        EXPECT_EQ(mem().u32(fi + info::self), fi);
        EXPECT_EQ(mem().u32(fi + info::buffer), fi + 112);
    }
    // The audio manager's share of the heap.
    EXPECT_EQ(mem().u32(kHeapRecord + 4) - kHeap, 177616u);

    // Collects queue, message buffer and capacity of each call, so that the creation order is
    // checked too. Every message buffer starts 24 bytes after its queue, right behind the queue
    // structure.
    std::vector<std::array<uint32_t, 3>> queues;
    for (const auto& c : queues_->calls()) queues.push_back({c.a[0], c.a[1], c.a[2]});
    EXPECT_THAT(queues, ElementsAre(std::array<uint32_t, 3>{0x80091EB8, 0x80091ED0, 64},
                                    std::array<uint32_t, 3>{0x80091DA0, 0x80091DB8, 64},
                                    std::array<uint32_t, 3>{0x80096950, 0x80096968, 64}));
    ASSERT_EQ(threads_->count(), 1u);
    const auto& t = threads_->calls()[0];
    // osCreateThread takes six arguments: thread, id, entry, argument, stack pointer and priority.
    // The calling convention passes the first four in registers and the last two on the stack,
    // hence the two sources. The 12 is the priority given to init.
    EXPECT_THAT((std::array<uint32_t, 6>{t.a[0], t.a[1], t.a[2], t.a[3], t.stack[0], t.stack[1]}),
                ElementsAre(0x80091BF0, 3, 0x8001FBA8, 0, 0x80096020, 12));
    ASSERT_EQ(starts_->count(), 1u);
    EXPECT_EQ(starts_->calls()[0].a[0], 0x80091BF0u);
}

// The game does not check the allocations; a heap too small stops with a report.
TEST_F(AudioInit, AHeapWithoutRoomEndsTheProcessWithAReport) {
    // This heap holds the 39 DMA buffers and one command list of 32768 bytes, so the allocation of
    // the second list is the one that fails. The expected text is a regular expression, which is
    // why its parentheses are escaped.
    EXPECT_DEATH(init(44100, 1, 4096, 39 * 2560 + 32768), "audio_init \\(0x8001F8A0\\): the audio heap");
}

namespace {

constexpr uint32_t kInfo0 = 0x80500000, kInfo1 = 0x80500100, kInfo2 = 0x80500200;
// The lists lie 0x8000 bytes apart, the 32768 bytes a list of 4096 commands needs.
constexpr uint32_t kList0 = 0x80510000, kList1 = 0x80518000;
constexpr uint32_t kTaskQueue = 0x8005C4B8;

// Tests single frames without running audio_init: SetUp plants the state that a set-up for 44100
// Hz and one retrace per frame would leave, with addresses of the test's own.
class AudioFrame : public gametest::SoundTest {
protected:
    void SetUp() override {
        mem().u32(kFrameSamples, 736).u32(kMinSamples, 720).u32(kMaxSamples, 992);
        mem().u32(kCommandLists, kList0).u32(kCommandLists + 4, kList1).u32(kAudioTaskQueue, kTaskQueue);
        const uint32_t infos[] = {kInfo0, kInfo1, kInfo2};
        for (uint32_t i = 0; i < 3; ++i) {
            mem().u32(kFrameInfos + 4 * i, infos[i]);
            mem().u32(infos[i] + info::buffer, 0x80600000 + 0x1000 * i);
            mem().u16(infos[i] + info::kind, 2).u32(infos[i] + info::self, infos[i]);
        }
        release_ = &fake(vram::audio_dma_release);
        // Strips the segment bits, so buffer 0 at 0x80600000 reaches the synthesizer as
        // 0x00600000.
        fake(vram::osVirtualToPhysical).does([](uint8_t*, vuderu_context* c) { c->r2 = c->r4 & 0x1FFFFFFF; });
        ai_next_ = &fake(osAiSetNextBuffer);
        // Nothing is queued by default, so a frame asks for the maximum of 992 samples unless a
        // test changes the length.
        ai_length_ = &fake(osAiGetLength).returns({0});
        // The synthesizer: `commands_` commands written, the end of the list returned.
        synth_ = &fake(vram::synth_audio_frame).does([this](uint8_t* r, vuderu_context* c) {
            // The command count goes back through the pointer in the second argument, while the
            // return value is the end of the list. The two are independent here, so extra_ can
            // move the end without changing the count.
            vuderu::store_u32(r, static_cast<uint32_t>(c->r5), commands_);
            c->r2 = static_cast<uint32_t>(c->r4) + 8 * commands_ + extra_;
        });
        send_ = &fake(sdk::osSendMesg);
    }
    uint32_t commands_ = 10, extra_ = 0;
    gametest::Fake *release_ = nullptr, *ai_next_ = nullptr, *ai_length_ = nullptr, *synth_ = nullptr,
                   *send_ = nullptr;
};

}  // namespace

TEST_F(AudioFrame, TheFirstFrameBuildsAListAndSendsItsTaskToTheScheduler) {
    extra_ = 5;  // an end that is not on a command boundary is rounded down
    // Marks the task with a pattern, so the checks below can tell a field written as 0 from one
    // that was left alone.
    mem().fill(kInfo0 + info::os_task, 64, 0xEE).u32(kInfo0 + info::task, 0xEEEEEEEE);
    EXPECT_EQ(run(vram::audio_frame, kInfo0, 0), 1u);
    EXPECT_EQ(release_->count(), 1u);
    EXPECT_EQ(ai_next_->count(), 0u);  // no previous frame
    ASSERT_EQ(synth_->count(), 1u);
    const auto& s = synth_->calls()[0];
    EXPECT_EQ(s.a[0], kList0);
    EXPECT_EQ(s.a[2], 0x00600000u);
    EXPECT_EQ(s.a[3], 992u);
    // The count pointer must lie within the caller's stack area, between the stack pointer at the
    // call and the stack top.
    EXPECT_LT(s.a[1], gametest::GameTest::kStackTop);  // a word on the emulated stack
    EXPECT_GE(s.a[1], s.sp);
    EXPECT_EQ(mem().u16(kInfo0 + info::samples), 992);

    // The offsets below follow the library's OSTask layout: type at 0x00, boot code at 0x08,
    // microcode at 0x10 and its data at 0x18, the command list and its byte length at 0x30 and
    // 0x34, the yield buffer at 0x38.
    const uint32_t t = kInfo0 + info::os_task;
    EXPECT_EQ(mem().u32(kInfo0 + info::task), 0u);
    EXPECT_EQ(mem().u32(kInfo0 + info::reply_queue), 0x80091EB8u);
    EXPECT_EQ(mem().u32(kInfo0 + info::reply_msg), kInfo0 + 0x60);
    EXPECT_EQ(mem().u32(t + 0x00), 2u);
    EXPECT_EQ(mem().u32(t + 0x04), 0u);
    EXPECT_EQ(mem().u32(t + 0x08), 0x800350D0u);
    EXPECT_EQ(mem().u32(t + 0x0C), 0xD0u);
    EXPECT_EQ(mem().u32(t + 0x10), 0x80036530u);
    EXPECT_EQ(mem().u32(t + 0x14), 0xEEEEEEEEu);  // never written
    EXPECT_EQ(mem().u32(t + 0x18), 0x8004D910u);
    EXPECT_EQ(mem().u32(t + 0x1C), 2048u);
    EXPECT_EQ(mem().u32(t + 0x20), 0xEEEEEEEEu);
    EXPECT_EQ(mem().u32(t + 0x2C), 0xEEEEEEEEu);
    EXPECT_EQ(mem().u32(t + 0x30), kList0);
    // The list ends 85 bytes after its start (10 commands of 8 bytes plus extra_), and 85 rounded
    // down to a multiple of 8 is 80.
    EXPECT_EQ(mem().u32(t + 0x34), 80u);
    EXPECT_EQ(mem().u32(t + 0x38), 0u);
    EXPECT_EQ(mem().u32(t + 0x3C), 0u);
    ASSERT_EQ(send_->count(), 1u);
    // The message is the address 8 bytes into the frame record, not the record itself, and the
    // flag 1 makes the send block while the queue is full.
    EXPECT_THAT((std::array<uint32_t, 3>{send_->calls()[0].a[0], send_->calls()[0].a[1], send_->calls()[0].a[2]}),
                ElementsAre(kTaskQueue, kInfo0 + 8, 1));
    EXPECT_EQ(mem().u32(kListIndex), 1u);

    // The next frame queues this one's samples and builds into the other list.
    EXPECT_EQ(run(vram::audio_frame, kInfo1, kInfo0), 1u);
    ASSERT_EQ(ai_next_->count(), 1u);
    EXPECT_EQ(ai_next_->calls()[0].a[0], 0x80600000u);
    // The length is in bytes, 4 per stereo sample, and uses the count stored in the previous
    // record, not the one of the frame being built.
    EXPECT_EQ(ai_next_->calls()[0].a[1], 992u * 4);
    EXPECT_EQ(synth_->calls()[1].a[0], kList1);
    EXPECT_EQ(mem().u32(kInfo1 + info::os_task + 0x30), kList1);
    EXPECT_EQ(mem().u32(kListIndex), 0u);
}

// Queued bytes are divided by 4, dropping the remainder, and taken from the frame size plus 256;
// the result is rounded down to 16 and then raised to the minimum. For 403 bytes: 100 samples, 892
// left, 880 after rounding.
TEST_F(AudioFrame, TheSampleCountMakesUpForWhatIsStillQueued) {
    struct Case {
        uint32_t queued_bytes;
        int16_t samples;
    };
    const Case cases[] = {
        {0, 992},            // (736 + 256) AND 0xFFF0
        {736 * 4, 720},      // 256, raised to the minimum
        {100 * 4 + 3, 880},  // (736 - 100 + 256) AND 0xFFF0
        {5000 * 4, 720},     // negative: raised to the minimum
        {50 * 4, 928},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.queued_bytes);
        ai_length_->returns({k.queued_bytes});
        run(vram::audio_frame, kInfo2, 0);
        // Read as signed, like the expected values: with 5000 samples queued the intermediate
        // count is -4008, which must end up as 720 and not as a large unsigned number.
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kInfo2 + info::samples)), k.samples);
        EXPECT_EQ(static_cast<int32_t>(synth_->calls().back().a[3]), k.samples);
    }
}

// A frame without commands sends no task and keeps the command list.
TEST_F(AudioFrame, AnEmptyFrameSendsNoTask) {
    commands_ = 0;
    mem().u16(kInfo0 + info::samples, 736);
    mem().u32(kInfo1 + info::task, 0x11111111).u32(kInfo1 + info::os_task, 0x22222222);
    EXPECT_EQ(run(vram::audio_frame, kInfo1, kInfo0), 0u);
    // The previous frame's samples are still queued for output, although the new frame has nothing
    // to run.
    EXPECT_EQ(ai_next_->count(), 1u);
    EXPECT_EQ(send_->count(), 0u);
    // Only a sent task switches lists, so the next frame builds into list 0 again.
    EXPECT_EQ(mem().u32(kListIndex), 0u);
    EXPECT_EQ(mem().u32(kInfo1 + info::task), 0x11111111u);
    EXPECT_EQ(mem().u32(kInfo1 + info::os_task), 0x22222222u);
}

TEST_F(AudioFrame, AFinishedFrameOnlyReadsTheRemainingLength) {
    mem().fill(kInfo0, info::size, 0x5A);
    run(vram::audio_frame_done, kInfo0);
    EXPECT_EQ(ai_length_->count(), 1u);
    EXPECT_EQ(mem().bytes(kInfo0, info::size), std::vector<uint8_t>(info::size, 0x5A));
}

namespace {

// The thread's loop, with the frame itself faked: the frame counter advances as
// the real frame's DMA bookkeeping does.
class AudioThread : public gametest::SoundTest {
protected:
    // Thrown by the receive fake once the planned messages run out. The loop would otherwise have
    // no way to end in a test that never sends the stop kind.
    struct Stop {};
    void SetUp() override {
        mem().u32(kFrameInfos, kInfo0).u32(kFrameInfos + 4, kInfo1).u32(kFrameInfos + 8, kInfo2);
        client_ = &fake(vram::sched_add_client);
        fake(vram::sched_audio_queue).does([](uint8_t*, vuderu_context* c) { c->r2 = c->r4 + 8; });
        // The counter advances for empty frames as well, so the thread moves on to the next record
        // either way. The call is already counted when this body runs, hence the index count - 1;
        // a frame beyond the planned results throws from at().
        frame_ = &fake(vram::audio_frame).does([this](uint8_t* r, vuderu_context* c) {
            vuderu::store_u32(r, kFrameCounter, vuderu::load_u32(r, kFrameCounter) + 1);
            const bool sent = frame_results_.at(frame_->count() - 1) != 0;
            if (sent) sent_.push_back(static_cast<uint32_t>(c->r4));
            c->r2 = sent ? 1 : 0;
        });
        done_ = &fake(vram::audio_frame_done);
        close_ = &fake(vram::synth_close);
        recv_ = &fake(sdk::osRecvMesg).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t q = static_cast<uint32_t>(c->r4), dest = static_cast<uint32_t>(c->r5);
            EXPECT_EQ(c->r6, 1u);
            if (q == kFrameQueue) {
                // Frame messages are pointers to a halfword holding the kind, so each gets a word
                // of its own in RAM and the destination receives its address.
                if (next_ == kinds_.size()) throw Stop{};
                const uint32_t msg = 0x80390000 + 4 * static_cast<uint32_t>(next_);
                vuderu::store_u16(r, msg, static_cast<uint16_t>(kinds_[next_++]));
                vuderu::store_u32(r, dest, msg);
            } else {
                EXPECT_EQ(q, kReplyQueue);
                // A wait for a reply with no task outstanding would block forever on the console;
                // here it fails the test.
                ASSERT_FALSE(sent_.empty());
                vuderu::store_u32(r, dest, sent_.front() + info::kind);  // the finished task's reply message
                sent_.erase(sent_.begin());
            }
            c->r2 = 0;
        });
    }
    std::vector<int16_t> kinds_;
    std::size_t next_ = 0;
    std::vector<uint32_t> frame_results_, sent_;
    gametest::Fake *client_ = nullptr, *frame_ = nullptr, *done_ = nullptr, *close_ = nullptr, *recv_ = nullptr;
};

}  // namespace

TEST_F(AudioThread, RunsAFramePerRetraceAndStopsOnKind32) {
    // The reply delivers only the address of the kind field inside a record. The self pointer
    // leads from there back to the record, so it has to be planted before the loop runs.
    for (uint32_t fi : {kInfo0, kInfo1, kInfo2}) mem().u32(fi + info::self, fi);
    kinds_ = {1, 3, 1, 4, 7, 1, 1, 32, 1};
    // One result per message of kind 1. The second frame is empty, so no reply is waited for after
    // it; kinds 3, 4 and 7 build no frame.
    frame_results_ = {1, 0, 1, 1};
    run(vram::audio_thread_main, 0);
    EXPECT_EQ(next_, 8u);  // the message after the stop is never read

    ASSERT_EQ(client_->count(), 1u);
    const auto& c = client_->calls()[0];
    EXPECT_EQ(c.a[0], 0x8005C4B0u);
    EXPECT_EQ(c.a[2], 0x80091DA0u);
    // The scheduler's client record lives on the audio thread's own stack.
    EXPECT_LT(c.a[1], gametest::GameTest::kStackTop);
    EXPECT_GE(c.a[1], c.sp);
    EXPECT_EQ(mem().u32(kAudioTaskQueue), 0x8005C4B8u);

    // Records 0, 1, 2, 0 by the frame counter; the empty second frame leaves
    // the previous record as it was.
    std::vector<std::array<uint32_t, 2>> frames;
    for (const auto& f : frame_->calls()) frames.push_back({f.a[0], f.a[1]});
    // Each pair is the record to build and the previous one. Frame 2 sends nothing, so frame 3
    // still gets kInfo0 as previous; frame 4 wraps round to kInfo0 and gets kInfo2.
    EXPECT_THAT(frames, ElementsAre(std::array<uint32_t, 2>{kInfo0, 0}, std::array<uint32_t, 2>{kInfo1, kInfo0},
                                    std::array<uint32_t, 2>{kInfo2, kInfo0}, std::array<uint32_t, 2>{kInfo0, kInfo2}));
    std::vector<uint32_t> done;
    for (const auto& d : done_->calls()) done.push_back(d.a[0]);
    EXPECT_THAT(done, ElementsAre(kInfo0, kInfo2, kInfo0));
    ASSERT_EQ(close_->count(), 1u);
    EXPECT_EQ(close_->calls()[0].a[0], 0x80091FD0u);
    // Eight frame messages and three replies.
    EXPECT_EQ(recv_->count(), 11u);
}

TEST_F(AudioThread, OnlyKind32EndsTheLoop) {
    kinds_ = {3, 4, 2, 0, -1, 33};
    // Reaching Stop proves that the loop asked for another message after all six kinds. No frame
    // results are planned, so a frame built by mistake would throw a different exception from at()
    // and fail this check.
    EXPECT_THROW(run(vram::audio_thread_main, 0), Stop);
    EXPECT_EQ(frame_->count(), 0u);
    EXPECT_EQ(close_->count(), 0u);
}
