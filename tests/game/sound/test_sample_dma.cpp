// The sample DMA cache: windows of 2560 bytes read from a synthetic ROM, kept in
// a list sorted by ROM address, reused while they cover a request and freed
// after four unused frames; and what happens when buffers or DMA slots run out.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "game/kernel/scheduler.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sound/audio_manager.h"
#include "game/vram/sdk.h"
#include "tests/game/sound/sound_fixture.h"
#include "tests/support/fresh_process.h"

using namespace game;
using namespace game::sound::mgr;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

constexpr uint32_t kBufferArea = 0x80300000;  // buffer i at kBufferArea + 0xA00 x i
constexpr uint32_t kStateWord = 0x80290000;

class SampleDma : public gametest::SoundTest {
protected:
    void SetUp() override {
        // The pool as the audio thread's start-up leaves it: records chained in order.
        for (uint32_t i = 0; i < kDmaBufferCount; ++i) {
            const uint32_t r = dma_record(i);
            mem().u32(r + dmab::next, i + 1 < kDmaBufferCount ? dma_record(i + 1) : 0);
            mem().u32(r + dmab::prev, i > 0 ? dma_record(i - 1) : 0);
            mem().u32(r + dmab::buffer, kBufferArea + kDmaBufferBytes * i);
        }
        EXPECT_EQ(run(vram::audio_dma_setup, kStateWord), vram::audio_sample_dma);
        rom_.resize(0x100000);
        for (uint32_t i = 0; i < rom_.size(); ++i) rom_[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
        // The PI read copies at once (and would post one completion).
        pi_ = &fake(osPiStartDma).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t from = static_cast<uint32_t>(c->r7);
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const uint32_t to = vuderu::load_u32(r, sp + 0x10), size = vuderu::load_u32(r, sp + 0x14);
            for (uint32_t i = 0; i < size; ++i) vuderu::store_u8(r, to + i, rom_[from + i]);
            c->r2 = 0;
        });
        fake(vram::osVirtualToPhysical).does([](uint8_t*, vuderu_context* c) { c->r2 = c->r4 & 0x1FFFFFFF; });
        recv_ = &fake(sdk::osRecvMesg).returns({0});
    }

    uint32_t request(uint32_t rom, uint32_t length) { return run(vram::audio_sample_dma, rom, length, kDmaState); }
    void set_frame(uint32_t f) { mem().u32(kFrameCounter, f); }
    void release() { run(vram::audio_dma_release); }

    // ROM starts of the used list, head first, with its back links checked.
    std::vector<uint32_t> used() {
        std::vector<uint32_t> out;
        uint32_t prev = 0;
        for (uint32_t r = mem().u32(kDmaUsed); r != 0 && out.size() <= kDmaBufferCount; r = mem().u32(r + dmab::next)) {
            EXPECT_EQ(mem().u32(r + dmab::prev), prev) << "back link of the record at 0x" << std::hex << r;
            out.push_back(mem().u32(r + dmab::rom));
            prev = r;
        }
        return out;
    }
    std::size_t free_count() {
        std::size_t n = 0;
        for (uint32_t r = mem().u32(kDmaFree); r != 0 && n <= kDmaBufferCount; r = mem().u32(r + dmab::next)) ++n;
        return n;
    }
    // The RAM byte at a physical address the cache handed out.
    uint8_t at(uint32_t physical) { return mem().u8(0x80000000 | physical); }

    std::vector<uint8_t> rom_;
    gametest::Fake* pi_ = nullptr;
    gametest::Fake* recv_ = nullptr;
};

}  // namespace

TEST_F(SampleDma, SetUpMakesEveryBufferFreeOnlyOnTheFirstCall) {
    EXPECT_EQ(mem().u8(kDmaState), 1);
    EXPECT_EQ(mem().u32(kDmaUsed), 0u);
    EXPECT_EQ(mem().u32(kDmaFree), dma_record(0));
    EXPECT_EQ(mem().u32(kStateWord), kDmaState);
    EXPECT_EQ(free_count(), kDmaBufferCount);

    mem().u32(kDmaFree, dma_record(5)).u32(kDmaUsed, dma_record(0)).u32(kStateWord + 8, 0);
    EXPECT_EQ(run(vram::audio_dma_setup, kStateWord + 8), vram::audio_sample_dma);
    EXPECT_EQ(mem().u32(kDmaFree), dma_record(5));
    EXPECT_EQ(mem().u32(kDmaUsed), dma_record(0));
    EXPECT_EQ(mem().u32(kStateWord + 8), kDmaState);
}

TEST_F(SampleDma, AMissReadsAWholeWindowFromTheEvenAddressAndLaterRequestsInsideItCostNoDma) {
    set_frame(7);
    const uint32_t p = request(0x1001, 100);
    EXPECT_EQ(p, (kBufferArea & 0x1FFFFFFF) + 1);
    EXPECT_EQ(at(p), rom_[0x1001]);
    ASSERT_EQ(pi_->count(), 1u);
    const auto& c = pi_->calls()[0];
    EXPECT_THAT(std::vector<uint32_t>(c.a, c.a + 4), ElementsAre(kIoMesgs, 0, 0, 0x1000));
    EXPECT_THAT(std::vector<uint32_t>(c.stack, c.stack + 3), ElementsAre(kBufferArea, 2560, kDmaQueue));
    EXPECT_EQ(mem().u32(kDmaCount), 1u);
    EXPECT_EQ(mem().u32(dma_record(0) + dmab::rom), 0x1000u);
    EXPECT_EQ(mem().u32(dma_record(0) + dmab::last_used), 7u);
    EXPECT_EQ(mem().u32(kDmaFree), dma_record(1));
    EXPECT_EQ(mem().u32(dma_record(1) + dmab::prev), 0u);

    // Same window, later in the frame and in a later frame: served from the buffer.
    EXPECT_EQ(request(0x1001, 100), p);
    set_frame(9);
    const uint32_t q = request(0x1000 + 2400, 160);  // ends exactly at the window's end
    EXPECT_EQ(q, (kBufferArea & 0x1FFFFFFF) + 2400);
    EXPECT_EQ(at(q), rom_[0x1000 + 2400]);
    EXPECT_EQ(pi_->count(), 1u);
    EXPECT_EQ(mem().u32(dma_record(0) + dmab::last_used), 9u);

    // The next miss of the frame uses the next request record.
    request(0x8000, 16);
    ASSERT_EQ(pi_->count(), 2u);
    EXPECT_EQ(pi_->calls()[1].a[0], kIoMesgs + 24);
    EXPECT_EQ(pi_->calls()[1].stack[0], kBufferArea + 2560);
    EXPECT_EQ(mem().u32(kDmaCount), 2u);
}

// Misses are inserted so that the used list stays sorted by ROM address.
TEST_F(SampleDma, NewWindowsKeepTheUsedListSorted) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> requests;  // (ROM address, length)
        std::vector<uint32_t> starts;                         // the used list afterwards
        std::size_t dmas;
    };
    const Case cases[] = {
        {"ascending", {{0x1000, 16}, {0x5000, 16}}, {0x1000, 0x5000}, 2},
        {"below the head becomes the head", {{0x5000, 16}, {0x1000, 16}}, {0x1000, 0x5000}, 2},
        {"between two", {{0x1000, 16}, {0x9000, 16}, {0x5001, 16}}, {0x1000, 0x5000, 0x9000}, 3},
        // Starts inside the first window but runs past its end: a new window
        // at the request's own (even) address, behind the one it started in.
        {"overlapping the end", {{0x1000, 16}, {0x1000 + 2500, 100}}, {0x1000, 0x1000 + 2500}, 2},
        {"overlap before a later window",
         {{0x1000, 16}, {0x3000, 16}, {0x1000 + 2559, 2}},
         {0x1000, 0x1000 + 2558, 0x3000},
         3},
        {"inside a later window", {{0x1000, 16}, {0x3000, 16}, {0x3100, 16}}, {0x1000, 0x3000}, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        mem().u8(kDmaState, 0);
        run(vram::audio_dma_setup, kStateWord);
        for (uint32_t i = 0; i < kDmaBufferCount; ++i) {
            mem().u32(dma_record(i) + dmab::next, i + 1 < kDmaBufferCount ? dma_record(i + 1) : 0);
            mem().u32(dma_record(i) + dmab::prev, i > 0 ? dma_record(i - 1) : 0);
        }
        mem().u32(kDmaCount, 0);
        const std::size_t before = pi_->count();
        for (auto [rom, length] : k.requests) {
            const uint32_t p = request(rom, length);
            EXPECT_EQ(at(p), rom_[rom]);
        }
        EXPECT_THAT(used(), ElementsAreArray(k.starts));
        EXPECT_EQ(pi_->count() - before, k.dmas);
        EXPECT_EQ(free_count() + k.starts.size(), kDmaBufferCount);
    }
}

TEST_F(SampleDma, ABufferStaysForFourFramesAfterItsLastUseThenReturnsToTheFreeList) {
    set_frame(10);
    request(0x1000, 16);  // record 0, used in frame 10
    request(0x6000, 16);  // record 1
    set_frame(12);
    request(0x6000, 16);  // record 1 used again in frame 12
    set_frame(10);
    const uint32_t free_head = mem().u32(kDmaFree);
    std::vector<std::size_t> used_after;
    for (int i = 0; i < 8; ++i) {  // releases at counters 10 .. 17
        release();
        used_after.push_back(used().size());
    }
    // Record 0 leaves at the release that runs with the counter at 15, record 1 at 17.
    EXPECT_THAT(used_after, ElementsAre(2, 2, 2, 2, 2, 1, 1, 0));
    EXPECT_EQ(mem().u32(kFrameCounter), 18u);
    // Both went in behind the free head, which stays.
    EXPECT_EQ(mem().u32(kDmaFree), free_head);
    EXPECT_EQ(mem().u32(free_head + dmab::next), dma_record(1));
    EXPECT_EQ(mem().u32(dma_record(1) + dmab::next), dma_record(0));
    EXPECT_EQ(free_count(), kDmaBufferCount);
}

TEST_F(SampleDma, ReleaseTakesOneCompletionPerDmaOfTheFrameWithoutBlocking) {
    request(0x1000, 16);
    request(0x4000, 16);
    request(0x4010, 16);  // served from the second window
    recv_->returns({0, static_cast<uint32_t>(-1)});  // the second completion is missing: ignored
    release();
    ASSERT_EQ(recv_->count(), 2u);
    for (const auto& c : recv_->calls()) {
        EXPECT_EQ(c.a[0], kDmaQueue);
        EXPECT_EQ(c.a[2], 0u);
    }
    EXPECT_EQ(mem().u32(kDmaCount), 0u);
    release();
    EXPECT_EQ(recv_->count(), 2u);
}

TEST_F(SampleDma, AReleasedBufferBecomesTheFreeHeadWhenTheFreeListIsEmpty) {
    set_frame(3);
    request(0x1000, 16);  // record 0, the head
    set_frame(7);
    request(0x5000, 16);  // record 1, behind it
    mem().u32(kDmaFree, 0);  // every other buffer elsewhere
    set_frame(8);
    release();
    EXPECT_THAT(used(), ElementsAre(0x5000));
    EXPECT_EQ(mem().u32(kDmaUsed), dma_record(1));
    EXPECT_EQ(mem().u32(kDmaFree), dma_record(0));
    EXPECT_EQ(mem().u32(dma_record(0) + dmab::next), 0u);
    EXPECT_EQ(mem().u32(dma_record(0) + dmab::prev), 0u);
}

// The game takes a buffer from an empty free list through address 0; here the
// least recently used buffer is read again (reported once).
TEST_F(SampleDma, WithEveryBufferInUseTheLeastRecentlyUsedOneIsReadAgain) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    // Buffer i holds window 0x4000 x (i + 1), last used in frame 100 + i, except
    // that the window at 0x14000 (record 4) is the oldest, from frame 50.
    for (uint32_t i = 0; i < kDmaBufferCount; ++i) {
        set_frame(i == 4 ? 50 : 100 + i);
        request(0x4000 * (i + 1), 16);
    }
    mem().u32(kDmaCount, 0);
    ASSERT_EQ(mem().u32(kDmaFree), 0u);
    set_frame(200);
    testing::internal::CaptureStderr();
    const uint32_t p = request(0x2001, 16);  // before every window: the new head
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("audio_sample_dma (0x8001FEFC)"), std::string::npos) << err;
    EXPECT_EQ(p, ((kBufferArea + 2560 * 4) & 0x1FFFFFFF) + 1);
    EXPECT_EQ(at(p), rom_[0x2001]);
    EXPECT_EQ(pi_->calls().back().stack[0], kBufferArea + 2560 * 4);
    std::vector<uint32_t> starts = used();
    ASSERT_EQ(starts.size(), kDmaBufferCount);
    EXPECT_EQ(starts[0], 0x2000u);
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    EXPECT_EQ(std::count(starts.begin(), starts.end(), 0x14000u), 0);

    // Again: now the window at 0x4000 (frame 100) is the oldest; the new window
    // belongs right behind it, where it is taken from. Not reported twice.
    testing::internal::CaptureStderr();
    const uint32_t q = request(0x4000 + 2600, 16);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(q, (kBufferArea & 0x1FFFFFFF) + 0);
    EXPECT_EQ(at(q), rom_[0x4000 + 2600]);
    starts = used();
    ASSERT_EQ(starts.size(), kDmaBufferCount);
    EXPECT_THAT(std::vector<uint32_t>(starts.begin(), starts.begin() + 3), ElementsAre(0x2000, 0x4000 + 2600, 0x8000));
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
}

// The frame's request records and completion slots number 64: a 65th DMA in one
// frame is refused (reported once) and answered with the pool's first buffer.
TEST_F(SampleDma, ASixtyFifthDmaInOneFrameIsRefused) {
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    mem().u32(kDmaCount, 63);
    request(0x1000, 16);  // the 64th: the last request record
    ASSERT_EQ(pi_->count(), 1u);
    EXPECT_EQ(pi_->calls()[0].a[0], kIoMesgs + 24 * 63);
    EXPECT_EQ(mem().u32(kDmaCount), 64u);

    testing::internal::CaptureStderr();
    const uint32_t p = request(0x9000, 16);
    const uint32_t q = request(0xA000, 16);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(p, kBufferArea & 0x1FFFFFFF);
    EXPECT_EQ(q, p);
    EXPECT_EQ(pi_->count(), 1u);
    EXPECT_EQ(mem().u32(kDmaCount), 64u);
    EXPECT_THAT(used(), ElementsAre(0x1000));
    const std::string line = "audio_sample_dma (0x8001FEFC): more than 64 sample DMAs in one frame";
    const auto first = err.find(line);
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find(line, first + 1), std::string::npos) << err;

    // Windows already read are still served, and the next frame reads again.
    EXPECT_EQ(request(0x1010, 16), (kBufferArea & 0x1FFFFFFF) + 0x10);
    release();
    request(0x9000, 16);
    EXPECT_EQ(pi_->count(), 2u);
    EXPECT_EQ(pi_->calls()[1].a[0], kIoMesgs);
}

// A used list that loops (only damaged memory makes one) stops the walk with a
// report instead of spinning; so does a cache whose set-up never ran.
TEST_F(SampleDma, ALoopingUsedListAndAPoolNeverSetUpEndTheProcess) {
    request(0x1000, 16);
    request(0x5000, 16);
    mem().u32(dma_record(1) + dmab::next, dma_record(0));  // 0x1000 -> 0x5000 -> 0x1000 ...
    EXPECT_DEATH(request(0x9000, 16), "audio_sample_dma \\(0x8001FEFC\\): table at 0x80096030 holds only 39");
    EXPECT_DEATH(release(), "audio_dma_release \\(0x800200B0\\): table at 0x80096030 holds only 39");

    mem().u32(kDmaUsed, 0).u32(kDmaFree, 0);
    EXPECT_DEATH(request(0x9000, 16), "audio_sample_dma \\(0x8001FEFC\\): the sample buffers were never set up");
}
