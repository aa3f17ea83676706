// Render workers and buffer uploaders on the GPU: arrays go through staging
// buffers into GPU buffers and are read back.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "tests/renderer/rhi/gpu_fixture.h"

namespace {

using namespace rhi;
using VE64::BufferPair;
using VE64::BufferUpload;
using VE64::BufferUploader;
using VE64::RenderWorker;
using VE64::RenderWorkerExecution;

TEST(BufferUploaderCapacity, GrowsByHalfAgainInStepsOf256) {
    // The size times one and a half, rounded up to a multiple of 256 and never below 256. 171
    // bytes give 256 and fit one step, 172 give 258 and need 512; 4096 give exactly 6144 and are
    // not rounded further.
    const std::pair<uint64_t, uint64_t> cases[] = {
        {0, 256}, {1, 256}, {171, 256}, {172, 512}, {341, 512}, {342, 768}, {1000, 1536}, {4096, 6144}};
    for (auto [bytes, capacity] : cases) EXPECT_EQ(BufferUploader::capacityFor(bytes), capacity) << bytes;
}

class UploaderTest : public rhitest::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        if (HasFatalFailure()) return;
        worker = std::make_unique<RenderWorker>(device.get(), "Test Graphics", RenderCommandListType::DIRECT);
        uploader = std::make_unique<BufferUploader>(device.get());
    }
    // The uploader goes before the worker its batches were submitted with, and both go before the
    // base class tears down. The error count is read last, so errors raised during destruction
    // count as well.
    void TearDown() override {
        uploader.reset();
        worker.reset();
        GpuTest::TearDown();
        EXPECT_EQ(log.errorCount(), 0u);
    }

    // Submits, waits, records the copies and reads the destination back.
    std::vector<uint32_t> uploadAndRead(const std::vector<BufferUpload>& uploads, BufferPair& pair, uint64_t words) {
        // An upload has two halves: the uploader's thread fills the staging buffers, then recorded
        // commands copy them to the GPU buffers. The wait separates the two, since the commands
        // need the buffers that the thread prepares.
        uploader->submit(worker.get(), uploads);
        uploader->wait();
        auto readback = device->createBuffer({words * 4, RenderHeapType::READBACK, RenderBufferFlag::NONE, false});
        {
            // The block ends the execution before the readback is mapped, because the words are
            // there only once the commands have run.
            RenderWorkerExecution execution(worker.get());
            RenderCommandList* list = worker->commandList.get();
            uploader->recordBarriersBefore(list);
            uploader->recordCopies(list);
            // Has to precede the readback copy, which reads the buffer that the upload's copies
            // have just written.
            uploader->recordBarriersAfter(list);
            list->copyBufferRegion({readback.get()}, {pair.destinationBuffer.get()}, words * 4);
        }
        std::vector<uint32_t> result(words);
        std::memcpy(result.data(), readback->map(), words * 4);
        readback->unmap();
        return result;
    }

    std::unique_ptr<RenderWorker> worker;
    std::unique_ptr<BufferUploader> uploader;
};

TEST_F(UploaderTest, CopiesOnlyTheGivenRangeWhileTheBuffersFit) {
    std::vector<uint32_t> source(100);
    std::iota(source.begin(), source.end(), 1000u);
    BufferPair pair;
    // start and end count elements, not bytes, and 4 is the size of one element.
    BufferUpload upload{source.data(), 0, 100, 4, RenderBufferFlag::STORAGE, {}, &pair};
    EXPECT_EQ(uploadAndRead({upload}, pair, 100), source);
    // 100 elements are 400 bytes; half again is 600, rounded up to 768.
    EXPECT_EQ(pair.capacity, 768u);
    const RenderBuffer* kept = pair.destinationBuffer.get();

    std::vector<uint32_t> expected = source;
    for (uint32_t i = 0; i < 100; ++i) source[i] += 5000;  // all change on the CPU...
    for (uint32_t i = 10; i < 20; ++i) expected[i] = source[i];  // ...only [10, 20) is sent
    upload.start = 10;
    upload.end = 20;
    // Sending the whole source would raise the words outside [10, 20) by 5000 and fail here. The
    // same buffer pointer afterwards shows that nothing was rebuilt.
    EXPECT_EQ(uploadAndRead({upload}, pair, 100), expected);
    EXPECT_EQ(pair.destinationBuffer.get(), kept);
}

// The data pointer has to be valid from element 0 even when start is higher, because growing the
// buffer sends the elements before start too.
TEST_F(UploaderTest, ARebuiltBufferIsFilledWhole) {
    std::vector<uint32_t> source(200);
    std::iota(source.begin(), source.end(), 7u);
    BufferPair pair;
    uploadAndRead({{source.data(), 0, 10, 4, RenderBufferFlag::STORAGE, {}, &pair}}, pair, 10);
    EXPECT_EQ(pair.capacity, 256u);
    // Only [150, 200) is asked for, but the grown buffer gets everything.
    EXPECT_EQ(uploadAndRead({{source.data(), 150, 200, 4, RenderBufferFlag::STORAGE, {}, &pair}}, pair, 200), source);
    // 200 elements are 800 bytes, more than the 256 available, so the pair is rebuilt: 800 grows
    // to 1200, rounded up to 1280.
    EXPECT_EQ(pair.capacity, 1280u);
}

TEST_F(UploaderTest, FormattedViewsAndInvalidUploads) {
    std::vector<uint32_t> source(64, 0xABCD1234u);
    BufferPair viewed, empty;
    const std::vector<BufferUpload> uploads = {
        {source.data(), 0, 64, 4, RenderBufferFlag::FORMATTED | RenderBufferFlag::STORAGE,
         {uint32_t(RenderFormat::R32_UINT), uint32_t(RenderFormat::R8G8B8A8_UNORM)}, &viewed},
        {nullptr, 0, 64, 4, RenderBufferFlag::STORAGE, {}, &empty},  // no data: buffers, no copy
    };
    EXPECT_EQ(uploadAndRead(uploads, viewed, 64), source);
    // One view for each format in the upload's list.
    EXPECT_EQ(viewed.views.size(), 2u);
    for (const auto& view : viewed.views) EXPECT_NE(view, nullptr);
    EXPECT_NE(empty.destinationBuffer, nullptr);
    EXPECT_EQ(empty.capacity, 512u);  // 256 bytes: 384, rounded up
}

TEST_F(UploaderTest, WaitWithoutSubmitAndBackToBackSubmits) {
    uploader->wait();  // nothing in flight: returns at once
    // A second batch submitted before the first was waited for must not
    // replace the first one before the thread has copied it.
    std::vector<uint32_t> first(32, 0x11111111u), second(32, 0x22222222u);
    // The batches race with the uploader's thread, so one round could pass by luck; each round
    // starts with fresh pairs.
    for (int round = 0; round < 20; ++round) {
        BufferPair a, b;
        uploader->submit(worker.get(), {{first.data(), 0, 32, 4, RenderBufferFlag::STORAGE, {}, &a}});
        uploader->submit(worker.get(), {{second.data(), 0, 32, 4, RenderBufferFlag::STORAGE, {}, &b}});
        uploader->wait();
        // No GPU commands are recorded here: the staging buffers alone show what the thread
        // copied. The first and last words together catch a batch that was only partly copied.
        for (auto [pair, expected] : {std::pair{&a, 0x11111111u}, std::pair{&b, 0x22222222u}}) {
            auto* words = static_cast<const uint32_t*>(pair->stagingBuffer->map());
            ASSERT_NE(words, nullptr);
            EXPECT_EQ(words[0], expected) << round;
            EXPECT_EQ(words[31], expected) << round;
            pair->stagingBuffer->unmap();
        }
    }
}

TEST_F(UploaderTest, DestroyingWithABatchInFlightFinishes) {
    std::vector<uint32_t> source(4096, 3u);
    BufferPair pair;
    // source and pair must live until the uploader is gone, as the thread reads one and fills the
    // other through pointers.
    uploader->submit(worker.get(), {{source.data(), 0, 4096, 4, RenderBufferFlag::STORAGE, {}, &pair}});
    uploader.reset();  // joins the thread; no hang, no lost wake-up
    // The capacity is set only if the batch was carried out and not dropped: 16384 bytes grow to
    // 24576, already a multiple of 256.
    EXPECT_EQ(pair.capacity, BufferUploader::capacityFor(4096 * 4));
}

}  // namespace
