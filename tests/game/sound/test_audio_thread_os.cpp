// The audio thread on the OS emulation's real threads and message queues: the
// set-up creates and starts it, it joins the scheduler's clients, does a frame
// per retrace message, waits for each task's reply and ends on a stop message.
// A game thread of the test stands in for the scheduler; the synthesizer and
// the audio interface are fakes. The thread and queue calls are the runtime's
// own replacements of the SDK's.
#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "game/kernel/scheduler.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/sdk.h"
#include "game/sound/audio_manager.h"
#include "game/support/routine.h"
#include "os/message_queue.h"
#include "os/runtime_state.h"
#include "os/threads.h"
#include "runtime/game_registry.h"
#include "runtime/overlays.h"
#include "game/sdk/sdk_replacement_rows.h"
#include "tests/game/sound/sound_fixture.h"
#include "tests/os/fresh_os_system.h"

using namespace game;
using namespace game::sound::mgr;
using ::testing::ElementsAre;

namespace {

constexpr uint32_t R = sched::kScheduler;
constexpr uint32_t kDriverThread = 0x80700000, kDriverEntry = 0x80701000, kDriverStack = 0x80710000;
constexpr uint32_t kIdleThread = 0x80700400, kIdleEntry = 0x80701010, kIdleStack = 0x80714000;
constexpr uint32_t kThreadConfig = 0x80720000, kThreadAmConfig = 0x80720100, kThreadHeapRecord = 0x80720200, kThreadHeap = 0x80400000;
constexpr uint32_t kMessages = 0x80720300;  // message records: one s16 kind each
constexpr uint32_t kWord = 0x80720400;

// The idle thread: runs when every other thread waits.
void idle_thread(uint8_t* r, vuderu_context*) { n64os::pause_self(r); }

// What the stand-in scheduler saw, handed to the test thread at its end.
struct Seen {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::vector<uint32_t> tasks, task_types, data_sizes;
    bool client_registered = false;
};
Seen* g_seen = nullptr;

uint32_t recv_block(uint8_t* r, vuderu_context* c, uint32_t queue) {
    call(r, c, sdk::osRecvMesg, queue, kWord, 1);
    return load_u32(r, kWord);
}

// The stand-in scheduler: sets up the audio thread, sends it retrace, other
// and stop messages, and runs each audio task it receives by replying at once.
void driver_thread(uint8_t* r, vuderu_context* c) {
    call_args(r, c, sdk::osCreateThread, {kIdleThread, 1, kIdleEntry, 0, kIdleStack, 0});
    call(r, c, sdk::osStartThread, kIdleThread);
    call(r, c, sdk::osCreateMesgQueue, R + sched::kAudioQueue, R + sched::kAudioQueue + 0x18, 8);
    call(r, c, vram::audio_init, kThreadConfig, 12, kThreadAmConfig);
    // The audio thread (priority 12 over this thread's 10) ran at once: it is a client.
    const uint32_t client = load_u32(r, R + sched::kClients);
    g_seen->client_registered = client != 0 && load_u32(r, client + 4) == kFrameQueue;

    const int16_t kinds[] = {1, 3, 1, 1, 32};
    for (uint32_t k = 0; k < 5; ++k) {
        store_u16(r, kMessages + 4 * k, static_cast<uint16_t>(kinds[k]));
        if (kinds[k] == 1) {
            call(r, c, vram::sched_broadcast, R, kMessages + 4 * k);
            // The audio thread ran its frame and now waits for the reply.
            const bool empty = k == 2;  // the synthesizer gives no commands in the second frame
            uint32_t task = 0;
            if (!empty)
                task = recv_block(r, c, R + sched::kAudioQueue);
            else if (call(r, c, sdk::osRecvMesg, R + sched::kAudioQueue, kWord, 0) == 0)
                task = load_u32(r, kWord);
            g_seen->tasks.push_back(task);
            if (task == 0) continue;
            g_seen->task_types.push_back(load_u32(r, task + sched::kTaskOsTask));
            g_seen->data_sizes.push_back(load_u32(r, task + sched::kTaskOsTask + 0x34));
            const uint32_t reply = load_u32(r, task + sched::kTaskQueue);
            call(r, c, sdk::osSendMesg, reply, load_u32(r, task + sched::kTaskMessage), 1);
        } else {
            call(r, c, sdk::osSendMesg, kFrameQueue, kMessages + 4 * k, 1);
        }
    }
    {
        std::lock_guard lock(g_seen->mutex);
        g_seen->done = true;
    }
    g_seen->cv.notify_all();
    recv_block(r, c, R + sched::kAudioQueue);  // parks: nothing sends here any more
}

class AudioThreadOs : public gametest::SoundTest {
protected:
    void SetUp() override {
        vuderu::GameRecord record;
        record.display_name = "audio thread test";
        record.game_id = "audio.thread.test";
        vuderu::register_game(record);
        vuderu::start_game("audio.thread.test", "");
        game::sdk::register_runtime_replacements();
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(kDriverEntry), driver_thread);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(kIdleEntry), idle_thread);
        n64os::start_thread_reaper();
        g_seen = &seen_;
    }
    void TearDown() override {
        n64os::request_exit();
        n64os::stop_thread_reaper();
        g_seen = nullptr;
    }
    cvtest::FreshOsSystem fresh_os_;
    Seen seen_;
};

}  // namespace

TEST_F(AudioThreadOs, FramesFollowRetracesUntilAStopMessage) {
    fake(vram::synth_init_globals);
    auto& close = fake(vram::synth_close);
    fake(osAiSetFrequency).does([](uint8_t*, vuderu_context* c) { c->r2 = c->r4; });
    fake(osAiGetLength).returns({0});
    auto& ai_next = fake(osAiSetNextBuffer);
    // Three commands in the first and third frame, none in the second.
    int frames = 0;
    fake(vram::synth_audio_frame).does([&](uint8_t* r, vuderu_context* c) {
        const uint32_t n = ++frames == 2 ? 0 : 3;
        vuderu::store_u32(r, static_cast<uint32_t>(c->r5), n);
        c->r2 = static_cast<uint32_t>(c->r4) + 8 * n;
    });
    run(vram::audio_heap_init, kThreadHeapRecord, kThreadHeap, 0x35000);
    mem().u32(kThreadConfig + 0x14, kThreadHeapRecord).words(kThreadAmConfig, {44100, 1, 4096});

    n64os::create_game_thread(rdram(), kDriverThread, 9, kDriverEntry, 0, kDriverStack, 10);
    n64os::start_thread(rdram(), kDriverThread);
    {
        std::unique_lock lock(seen_.mutex);
        ASSERT_TRUE(seen_.cv.wait_for(lock, std::chrono::seconds(20), [&] { return seen_.done; }));
    }
    EXPECT_TRUE(seen_.client_registered);
    EXPECT_EQ(mem().u32(kAudioTaskQueue), R + sched::kAudioQueue);
    const uint32_t info0 = mem().u32(kFrameInfos), info2 = mem().u32(kFrameInfos + 8);
    EXPECT_THAT(seen_.tasks, ElementsAre(info0 + 8, 0, info2 + 8));
    EXPECT_THAT(seen_.task_types, ElementsAre(2, 2));
    EXPECT_THAT(seen_.data_sizes, ElementsAre(24, 24));
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(mem().u32(kFrameCounter), 3u);
    // The second frame was empty: the third queues the first frame's samples.
    ASSERT_EQ(ai_next.count(), 2u);
    EXPECT_EQ(ai_next.calls()[0].a[0], mem().u32(info0));
    EXPECT_EQ(ai_next.calls()[1].a[0], mem().u32(info0));
    // The stop message closed the synthesizer and ended the thread.
    EXPECT_EQ(close.count(), 1u);
}
