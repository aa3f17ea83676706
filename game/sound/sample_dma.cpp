// The sample DMA cache: the synthesizer asks for sample bytes by ROM address and
// gets back where they lie in RAM. 39 buffers of 2560 bytes are kept in a list
// sorted by ROM address, reused while their window covers a request, and put
// back on the free list once unused for more than four audio frames.
#include "game/kernel/scheduler.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sound/audio_manager.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sdk.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"

namespace game {

namespace {
using namespace sound::mgr;

uint32_t physical(uint8_t* rdram, vuderu_context* ctx, uint32_t addr) {
    return call(rdram, ctx, vram::osVirtualToPhysical, addr);
}

// A list walk that visits more records than there are is going round a loop
// that only damaged memory can make.
void count_step(uint32_t& steps, const char* routine) {
    if (++steps > kDmaBufferCount) [[unlikely]]
        table_overflow(routine, kDmaBuffers, kDmaBufferCount);
}

// With every buffer in use the game would take a buffer from address 0. Instead
// the least recently used buffer (the first of them on a tie) leaves the used
// list and is read again. Buffers last used before the current frame are no
// longer read by any audio task, so their reuse costs only a new read.
uint32_t take_least_recently_used(uint8_t* rdram, vuderu_context* ctx, uint32_t counter) {
    static cvlog::Limiter reported{1};
    if (reported.allow()) {
        game_report("%s: all %u sample buffers are in use; the least recently used "
                    "one is read again", GAME_REPORT_NAME(audio_sample_dma),
                    kDmaBufferCount);
    }
    uint32_t oldest = 0, oldest_age = 0, steps = 0;
    for (uint32_t r = load_u32(rdram, kDmaUsed); r != 0; r = load_u32(rdram, r + dmab::next)) {
        count_step(steps, GAME_REPORT_NAME(audio_sample_dma));
        const uint32_t age = counter - load_u32(rdram, r + dmab::last_used);
        if (oldest == 0 || age > oldest_age) oldest = r, oldest_age = age;
    }
    if (oldest == 0) [[unlikely]]
        game_fatal("%s: the sample buffers were never set up (both lists are empty)", GAME_REPORT_NAME(audio_sample_dma));
    if (oldest == load_u32(rdram, kDmaUsed)) store_u32(rdram, kDmaUsed, load_u32(rdram, oldest + dmab::next));
    call(rdram, ctx, vram::audio_unlink, oldest);
    return oldest;
}

// More DMAs in one frame than there are request records and completion slots:
// the request is refused and answered with the first buffer of the pool, which
// always lies in RAM (its samples are wrong for this frame, but nothing outside
// the records is touched).
uint32_t refuse_request(uint8_t* rdram, vuderu_context* ctx) {
    static cvlog::Limiter reported{1};
    if (reported.allow()) {
        game_report("%s: more than %u sample DMAs in one frame; the request is refused "
                    "and served from the first buffer", GAME_REPORT_NAME(audio_sample_dma),
                    kMaxDmasPerFrame);
    }
    return physical(rdram, ctx, load_u32(rdram, dma_record(0) + dmab::buffer));
}
}  // namespace

// a0 ROM address, a1 length, a2 state (not read): the physical RAM address of
// the byte at the ROM address.
void audio_sample_dma(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx), end = a + arg1(ctx);
    const uint32_t counter = load_u32(rdram, kFrameCounter);

    uint32_t last = 0, steps = 0;
    for (uint32_t r = load_u32(rdram, kDmaUsed); r != 0; r = load_u32(rdram, r + dmab::next)) {
        count_step(steps, GAME_REPORT_NAME(audio_sample_dma));
        const uint32_t start = load_u32(rdram, r + dmab::rom);
        if (a < start) break;
        if (end <= start + kDmaBufferBytes) {
            store_u32(rdram, r + dmab::last_used, counter);
            return set_v0(ctx, physical(rdram, ctx, load_u32(rdram, r + dmab::buffer) + a - start));
        }
        last = r;
    }

    const uint32_t n = load_u32(rdram, kDmaCount);
    if (n >= kMaxDmasPerFrame) [[unlikely]]
        return set_v0(ctx, refuse_request(rdram, ctx));

    uint32_t r = load_u32(rdram, kDmaFree);
    if (r != 0) {
        store_u32(rdram, kDmaFree, load_u32(rdram, r + dmab::next));
        call(rdram, ctx, vram::audio_unlink, r);
    } else {
        r = take_least_recently_used(rdram, ctx, counter);
        // Taken from the place it would be linked behind: link behind its predecessor.
        if (r == last) last = load_u32(rdram, r + dmab::prev);
    }

    if (last != 0) {
        call(rdram, ctx, vram::audio_link, r, last);
    } else {
        const uint32_t head = load_u32(rdram, kDmaUsed);
        store_u32(rdram, kDmaUsed, r);
        store_u32(rdram, r + dmab::next, head);
        store_u32(rdram, r + dmab::prev, 0);
        if (head != 0) store_u32(rdram, head + dmab::prev, r);
    }

    const uint32_t d = a & 1;
    store_u32(rdram, r + dmab::rom, a - d);
    store_u32(rdram, r + dmab::last_used, counter);
    const uint32_t buffer = load_u32(rdram, r + dmab::buffer);
    call_args(rdram, ctx, osPiStartDma, {kIoMesgs + kIoMesgSize * n, 0, 0, a - d, buffer, kDmaBufferBytes, kDmaQueue});
    store_u32(rdram, kDmaCount, n + 1);
    set_v0(ctx, physical(rdram, ctx, buffer) + d);
}

// a0 address of a word that receives the state: the DMA routine. The first call
// makes every buffer free.
void audio_dma_setup(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, kDmaState) == 0) {
        store_u32(rdram, kDmaUsed, 0);
        store_u32(rdram, kDmaFree, dma_record(0));
        store_u8(rdram, kDmaState, 1);
    }
    store_u32(rdram, arg0(ctx), kDmaState);
    set_v0(ctx, vram::audio_sample_dma);
}

// Once per audio frame: the completions of the frame's DMAs are taken, buffers
// unused for more than four frames go back to the free list, the frame counter
// moves on.
void audio_dma_release(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = load_u32(rdram, kDmaCount);
    for (uint32_t i = 0; i < n; ++i) call(rdram, ctx, sdk::osRecvMesg, kDmaQueue, 0, 0);

    const uint32_t counter = load_u32(rdram, kFrameCounter);
    uint32_t steps = 0;
    for (uint32_t r = load_u32(rdram, kDmaUsed); r != 0;) {
        count_step(steps, GAME_REPORT_NAME(audio_dma_release));
        const uint32_t next = load_u32(rdram, r + dmab::next);
        if (load_u32(rdram, r + dmab::last_used) + kFramesResident < counter) {
            if (r == load_u32(rdram, kDmaUsed)) store_u32(rdram, kDmaUsed, next);
            call(rdram, ctx, vram::audio_unlink, r);
            const uint32_t free_head = load_u32(rdram, kDmaFree);
            if (free_head != 0) {
                call(rdram, ctx, vram::audio_link, r, free_head);
            } else {
                store_u32(rdram, kDmaFree, r);
                store_u32(rdram, r + dmab::next, 0);
                store_u32(rdram, r + dmab::prev, 0);
            }
        }
        r = next;
    }
    store_u32(rdram, kDmaCount, 0);
    store_u32(rdram, kFrameCounter, counter + 1);
}

}  // namespace game
