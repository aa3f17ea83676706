// The game's audio thread: on every retrace message of the scheduler it queues
// the previous frame's samples to the audio interface, has the synthesizer build
// one frame of audio commands and hands them to the scheduler as an audio task.
// Three frame records and two command lists rotate.
#include "game/kernel/scheduler.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sound/audio_manager.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"

namespace game {

namespace {
using namespace sound::mgr;
using mips::div_s32;
using mips::trunc_w;

// An unsigned word converted to single precision as compiled code does it: as a
// signed word, with 2^32 added back when the top bit was set.
float u32_to_f32(uint32_t v) {
    float f = static_cast<float>(static_cast<int32_t>(v));
    if (static_cast<int32_t>(v) < 0) f += 4294967296.0f;
    return f;
}

// One block of the audio heap. The game does not check these; a heap without room
// would leave address 0 in a record that the audio thread later writes through.
uint32_t heap_alloc(uint8_t* rdram, vuderu_context* ctx, uint32_t heap, uint32_t size) {
    const uint32_t block = call_args(rdram, ctx, vram::audio_heap_alloc, {0, 0, heap, 1, size});
    if (block == 0) [[unlikely]]
        game_fatal("%s: the audio heap at 0x%08X has no room for %u bytes", GAME_REPORT_NAME(audio_init), heap, size);
    return block;
}

// Samples per audio frame: frames per field x the output rate / 60, rounded up
// to a whole sample and then to a multiple of 16.
int32_t frame_samples(uint32_t frames_per_field, uint32_t rate) {
    const float f = u32_to_f32(frames_per_field) * u32_to_f32(rate) / 60.0f;
    int32_t n = trunc_w(f);
    if (static_cast<float>(n) < f) n += 1;
    if (div_s32(n, 16).hi != 0) n = div_s32(n, 16).lo * 16 + 16;
    return n;
}

uint32_t receive(uint8_t* rdram, vuderu_context* ctx, uint32_t queue, uint32_t word) {
    call(rdram, ctx, sdk::osRecvMesg, queue, word, 1);
    return load_u32(rdram, word);
}
}  // namespace

// a0 synthesizer configuration, a1 priority of the audio thread, a2 AudioManagerConfig.
void audio_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t config = arg0(ctx), priority = arg1(ctx), am = arg2(ctx);
    store_u32(rdram, config + 0x10, vram::audio_dma_setup);
    const uint32_t rate = call(rdram, ctx, osAiSetFrequency, load_u32(rdram, am + 0x00));
    store_u32(rdram, config + 0x18, rate);

    const int32_t samples = frame_samples(load_u32(rdram, am + 0x04), rate);
    store_u32(rdram, kFrameSamples, static_cast<uint32_t>(samples));
    store_u32(rdram, kMinSamples, static_cast<uint32_t>(samples - 16));
    store_u32(rdram, kMaxSamples, static_cast<uint32_t>(samples + 256));

    call(rdram, ctx, vram::synth_init_globals, kSynthGlobals, config);
    const uint32_t heap = load_u32(rdram, config + 0x14);

    // The sample DMA buffers: 39 records chained in order, each with its buffer.
    store_u32(rdram, dma_record(0) + dmab::next, 0);
    store_u32(rdram, dma_record(0) + dmab::prev, 0);
    for (uint32_t i = 0; i + 1 < kDmaBufferCount; ++i) {
        call(rdram, ctx, vram::audio_link, dma_record(i + 1), dma_record(i));
        store_u32(rdram, dma_record(i) + dmab::buffer, heap_alloc(rdram, ctx, heap, kDmaBufferBytes));
    }
    store_u32(rdram, dma_record(kDmaBufferCount - 1) + dmab::buffer, heap_alloc(rdram, ctx, heap, kDmaBufferBytes));

    const uint32_t capacity = load_u32(rdram, am + 0x08);
    for (uint32_t i = 0; i < 2; ++i)
        store_u32(rdram, kCommandLists + 4 * i, heap_alloc(rdram, ctx, heap, capacity * 8));
    store_u32(rdram, kListCapacity, capacity);

    const uint32_t maximum = load_u32(rdram, kMaxSamples);
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t fi = heap_alloc(rdram, ctx, heap, info::size);
        store_u32(rdram, kFrameInfos + 4 * i, fi);
        store_u16(rdram, fi + info::kind, 2);
        store_u32(rdram, fi + info::self, fi);
        store_u32(rdram, fi + info::buffer, heap_alloc(rdram, ctx, heap, maximum * 4));
    }

    call(rdram, ctx, sdk::osCreateMesgQueue, kReplyQueue, kReplySlots, kQueueSlots);
    call(rdram, ctx, sdk::osCreateMesgQueue, kFrameQueue, kFrameSlots, kQueueSlots);
    call(rdram, ctx, sdk::osCreateMesgQueue, kDmaQueue, kDmaSlots, kQueueSlots);

    call_args(rdram, ctx, sdk::osCreateThread,
              {kThread, kThreadId, vram::audio_thread_main, 0, kThreadStackTop, priority});
    call(rdram, ctx, sdk::osStartThread, kThread);
}

// The audio thread: a frame per retrace message until a stop message.
void audio_thread_main(uint8_t* rdram, vuderu_context* ctx) {
    StackFrame frame(ctx, 12);  // +0 the scheduler client record, +8 the received message
    const uint32_t client = frame.addr(0), message = frame.addr(8);
    call(rdram, ctx, vram::sched_add_client, sched::kScheduler, client, kFrameQueue);
    store_u32(rdram, kAudioTaskQueue, call(rdram, ctx, vram::sched_audio_queue, sched::kScheduler));
    uint32_t previous = 0;
    for (;;) {
        const int16_t kind = load_s16(rdram, receive(rdram, ctx, kFrameQueue, message));
        if (kind == kMsgStop) break;
        if (kind != kMsgRetrace) continue;
        const uint32_t fi = load_u32(rdram, kFrameInfos + 4 * (load_u32(rdram, kFrameCounter) % 3));
        if (call(rdram, ctx, vram::audio_frame, fi, previous) == 0) continue;
        const uint32_t done = load_u32(rdram, receive(rdram, ctx, kReplyQueue, message) + 4);
        call(rdram, ctx, vram::audio_frame_done, done);
        previous = done;
    }
    call(rdram, ctx, vram::synth_close, kSynthGlobals);
}

// a0 AudioFrameInfo to fill, a1 the previous frame's or 0: 1 when a task was sent.
void audio_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t fi = arg0(ctx), previous = arg1(ctx);
    call(rdram, ctx, vram::audio_dma_release);
    const uint32_t output = call(rdram, ctx, vram::osVirtualToPhysical, load_u32(rdram, fi + info::buffer));
    if (previous != 0) {
        const int32_t samples = load_s16(rdram, previous + info::samples);
        call(rdram, ctx, osAiSetNextBuffer, load_u32(rdram, previous + info::buffer), static_cast<uint32_t>(samples) << 2);
    }
    const uint32_t left = call(rdram, ctx, osAiGetLength) >> 2;
    const uint32_t wanted = (load_u32(rdram, kFrameSamples) - left + 256) & 0xFFF0;
    store_u16(rdram, fi + info::samples, static_cast<uint16_t>(wanted));
    const int32_t minimum = load_s32(rdram, kMinSamples);
    if (load_s16(rdram, fi + info::samples) < minimum)
        store_u16(rdram, fi + info::samples, static_cast<uint16_t>(minimum));

    StackFrame frame(ctx, 4);
    const uint32_t count = frame.addr();
    const uint32_t index = load_u32(rdram, kListIndex);
    const uint32_t list = load_u32(rdram, kCommandLists + 4 * index);
    const uint32_t end = call(rdram, ctx, vram::synth_audio_frame, list, count, output,
                              static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, fi + info::samples))));
    if (load_u32(rdram, count) == 0) return set_v0(ctx, 0);

    store_u32(rdram, fi + info::task, 0);
    store_u32(rdram, fi + info::reply_queue, kReplyQueue);
    store_u32(rdram, fi + info::reply_msg, fi + info::kind);
    const uint32_t t = fi + info::os_task;
    store_u32(rdram, t + 0x00, 2);
    store_u32(rdram, t + 0x04, 0);
    store_u32(rdram, t + 0x08, kBootMicrocode);
    store_u32(rdram, t + 0x0C, kBootMicrocodeEnd - kBootMicrocode);
    store_u32(rdram, t + 0x10, kMicrocode);
    store_u32(rdram, t + 0x18, kMicrocodeData);
    store_u32(rdram, t + 0x1C, kMicrocodeDataSize);
    store_u32(rdram, t + 0x30, list);
    store_u32(rdram, t + 0x34, ((end - list) >> 3) << 3);
    store_u32(rdram, t + 0x38, 0);
    store_u32(rdram, t + 0x3C, 0);

    call(rdram, ctx, sdk::osSendMesg, load_u32(rdram, kAudioTaskQueue), fi + info::task, 1);
    store_u32(rdram, kListIndex, index ^ 1);
    set_v0(ctx, 1);
}

// a0 the AudioFrameInfo just finished: only reads the audio interface's length.
void audio_frame_done(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, osAiGetLength); }

}  // namespace game
