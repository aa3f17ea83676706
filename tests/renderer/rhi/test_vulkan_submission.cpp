// Command queues, fences, semaphores and the copy commands of the Vulkan back end.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "renderer/rhi/vulkan_queue.h"
#include "tests/renderer/rhi/gpu_fixture.h"

namespace rhitest {
namespace {

using namespace rhi;

// Records copies, submits them to queues and checks the bytes that arrive, along with the fences,
// semaphores and queue sharing this relies on. The usual path is to fill an upload buffer, record
// and submit a list with a fence, wait for the fence and only then map the readback buffer. Lists
// and fences are used again once that wait is over. The last tests look at how several command
// queues are placed on the physical queues of a family and submit from several threads at once.
class SubmissionTest : public GpuTest {};

// Gives each buffer the same STORAGE flag and leaves only size and heap to the caller. The result
// is null on failure, which most callers assert on.
std::unique_ptr<RenderBuffer> makeBuffer(RenderDevice& device, uint64_t size, RenderHeapType heap) {
    RenderBufferDesc desc;
    desc.size = size;
    desc.heapType = heap;
    desc.flags = RenderBufferFlag::STORAGE;
    return device.createBuffer(desc);
}

// Each list type takes its own family slot: direct lists the first, compute
// lists the second, copy lists the third.
TEST(VulkanQueueFamilySlots, EachListTypeHasItsOwn) {
    EXPECT_EQ(queueFamilySlot(RenderCommandListType::DIRECT), 0u);
    EXPECT_EQ(queueFamilySlot(RenderCommandListType::COMPUTE), 1u);
    EXPECT_EQ(queueFamilySlot(RenderCommandListType::COPY), 2u);
}

TEST_F(SubmissionTest, BytesMakeTheRoundTripThroughDeviceMemory) {
    // An odd size, so a copy that rounds to words or pages would lose or add bytes at the end.
    constexpr uint64_t size = 4096 + 13;
    auto upload = makeBuffer(*device, size, RenderHeapType::UPLOAD);
    auto deviceBuffer = makeBuffer(*device, size, RenderHeapType::DEFAULT);
    auto readback = makeBuffer(*device, size, RenderHeapType::READBACK);
    ASSERT_TRUE(upload && deviceBuffer && readback);

    std::vector<uint8_t> source(size);
    for (size_t i = 0; i < size; i++) {
        // The product alone repeats every 256 bytes. Mixing in i >> 8 breaks that up: byte 0 is 7
        // but byte 256 is 7 ^ 1 = 6, so a block copied to the wrong place is noticed.
        source[i] = static_cast<uint8_t>((i * 131 + 7) ^ (i >> 8));
    }
    void* uploadBytes = upload->map();
    ASSERT_NE(uploadBytes, nullptr);
    memcpy(uploadBytes, source.data(), size);
    upload->unmap();
    void* readbackBytes = readback->map();
    ASSERT_NE(readbackBytes, nullptr);
    // Clears the target first, so that a match can only come from the copy.
    memset(readbackBytes, 0, size);
    readback->unmap();

    auto queue = device->createCommandQueue(RenderCommandListType::COPY);
    auto list = queue->createCommandList();
    auto fence = device->createCommandFence();
    ASSERT_TRUE(queue && list && fence);

    list->begin();
    list->copyBuffer(deviceBuffer.get(), upload.get());
    // The device buffer is written by the first copy and read by the second. Without a barrier
    // between them the second could read old contents.
    RenderBufferBarrier barrier{deviceBuffer.get(), RenderBufferAccess::READ};
    list->barriers(RenderBarrierStage::COPY, &barrier, 1, nullptr, 0);
    list->copyBufferRegion(readback.get(), deviceBuffer.get(), size);
    RenderBufferBarrier hostBarrier{readback.get(), RenderBufferAccess::READ};
    list->barriers(RenderBarrierStage::COPY, &hostBarrier, 1, nullptr, 0);
    list->end();
    const RenderCommandList* lists[] = {list.get()};
    queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
    // The copies run on the device's own time, so the readback buffer must not be examined before
    // the fence is signalled.
    queue->waitForCommandFence(fence.get());

    readbackBytes = readback->map();
    ASSERT_NE(readbackBytes, nullptr);
    EXPECT_EQ(memcmp(readbackBytes, source.data(), size), 0);
    readback->unmap();
}

TEST_F(SubmissionTest, CopiesHonourOffsetsAndTheFenceIsReusable) {
    auto upload = makeBuffer(*device, 256, RenderHeapType::UPLOAD);
    auto readback = makeBuffer(*device, 256, RenderHeapType::READBACK);
    auto queue = device->createCommandQueue(RenderCommandListType::DIRECT);
    auto list = queue->createCommandList();
    auto fence = device->createCommandFence();
    ASSERT_TRUE(upload && readback && queue && list && fence);

    auto* bytes = static_cast<uint8_t*>(upload->map());
    // Each byte holds its own index, which makes the expected values below simply the source
    // offsets.
    std::iota(bytes, bytes + 256, 0);
    upload->unmap();
    // A filler that no copied byte equals, since the rounds copy values from 0 to 39 only.
    memset(readback->map(), 0xEE, 256);
    readback->unmap();

    for (uint32_t round = 0; round < 3; round++) {
        list->begin();
        // Round 2 copies bytes 32 to 39 to offsets 120 to 127. The targets are 10 apart and 8
        // long, which leaves two untouched bytes between rounds.
        list->copyBufferRegion({readback.get(), 100 + round * 10}, {upload.get(), 16 * round}, 8);
        list->end();
        const RenderCommandList* lists[] = {list.get()};
        queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
        // Waiting in each round lets the next one record the same list again and pass the same
        // fence.
        queue->waitForCommandFence(fence.get());
    }
    const auto* result = static_cast<const uint8_t*>(readback->map());
    for (uint32_t round = 0; round < 3; round++) {
        for (uint32_t i = 0; i < 8; i++) {
            EXPECT_EQ(result[100 + round * 10 + i], 16 * round + i) << "round " << round;
        }
    }
    // The bytes just before and just after the first target, 100 to 107, must still hold the
    // filler.
    EXPECT_EQ(result[99], 0xEE);
    EXPECT_EQ(result[108], 0xEE);
    readback->unmap();
}

TEST_F(SubmissionTest, AnEmptySubmissionStillSignalsItsFence) {
    auto queue = device->createCommandQueue(RenderCommandListType::COMPUTE);
    auto fence = device->createCommandFence();
    ASSERT_TRUE(queue && fence);
    // The back end reports failed calls on stderr, so the text is captured to show that a working
    // submission stays silent.
    testing::internal::CaptureStderr();
    queue->executeCommandLists(nullptr, 0, nullptr, 0, nullptr, 0, fence.get());
    queue->waitForCommandFence(fence.get());
    // A second round with the same fence: it must have gone back to unsignalled after the first
    // wait and be signalled anew, even with no lists.
    queue->executeCommandLists(nullptr, 0, nullptr, 0, nullptr, 0, fence.get());
    queue->waitForCommandFence(fence.get());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("failed with error code"), std::string::npos) << "a submission that worked reports no failure:\n"
                                                                      << said;
}

TEST_F(SubmissionTest, SemaphoresOrderSubmissionsAcrossQueues) {
    auto upload = makeBuffer(*device, 64, RenderHeapType::UPLOAD);
    auto middle = makeBuffer(*device, 64, RenderHeapType::DEFAULT);
    auto readback = makeBuffer(*device, 64, RenderHeapType::READBACK);
    auto copyQueue = device->createCommandQueue(RenderCommandListType::COPY);
    auto directQueue = device->createCommandQueue(RenderCommandListType::DIRECT);
    auto first = copyQueue->createCommandList();
    auto second = directQueue->createCommandList();
    auto semaphores = std::vector<std::unique_ptr<RenderCommandSemaphore>>();
    // Three semaphores instead of one, so that handling only the first of an array would not be
    // enough.
    for (int i = 0; i < 3; i++) {
        semaphores.push_back(device->createCommandSemaphore());
        ASSERT_NE(semaphores.back(), nullptr);
    }
    auto fence = device->createCommandFence();
    ASSERT_TRUE(upload && middle && readback && first && second && fence);
    memset(upload->map(), 0x5A, 64);
    upload->unmap();

    first->begin();
    first->copyBuffer(middle.get(), upload.get());
    first->end();
    second->begin();
    second->copyBuffer(readback.get(), middle.get());
    second->end();

    RenderCommandSemaphore* raw[] = {semaphores[0].get(), semaphores[1].get(), semaphores[2].get()};
    const RenderCommandList* firstLists[] = {first.get()};
    const RenderCommandList* secondLists[] = {second.get()};
    // The first pair of semaphore arguments is waited on and the second is signalled. This
    // submission signals all three and has no fence of its own.
    copyQueue->executeCommandLists(firstLists, 1, nullptr, 0, raw, 3, nullptr);
    // Waits for the same three semaphores, without which nothing would order the two queues. Its
    // fence therefore also covers the first submission.
    directQueue->executeCommandLists(secondLists, 1, raw, 3, nullptr, 0, fence.get());
    directQueue->waitForCommandFence(fence.get());

    const auto* bytes = static_cast<const uint8_t*>(readback->map());
    for (int i = 0; i < 64; i++) {
        // ASSERT stops at the first wrong byte instead of reporting up to 64 of them.
        ASSERT_EQ(bytes[i], 0x5A);
    }
    readback->unmap();
}

TEST_F(SubmissionTest, VirtualQueuesSpreadOverThePhysicalQueuesOfTheirFamily) {
    VulkanDevice& vk = vulkanDevice();
    // Slot 2 is the family for copy lists, matching the queues created below.
    const uint32_t family = vk.queueFamilyIndices[2];
    const size_t physical = vk.queueFamilies[family].queues.size();
    ASSERT_GE(physical, 1u);
    std::vector<std::unique_ptr<RenderCommandQueue>> queues;
    for (int i = 0; i < 5; i++) {
        queues.push_back(device->createCommandQueue(RenderCommandListType::COPY));
        // Queues are handed out in turn: with two physical queues the five get 0, 1, 0, 1, 0. With
        // a single one they all share it.
        EXPECT_EQ(static_cast<VulkanCommandQueue*>(queues.back().get())->queueIndex, i % physical);
    }
    size_t placed = 0;
    for (const VulkanQueue& queue : vk.queueFamilies[family].queues) {
        placed += queue.virtualQueues.size();
        EXPECT_NE(queue.mutex, nullptr);
    }
    // The sum is exact, so no other command queue may be alive in this family while the test runs.
    EXPECT_EQ(placed, 5u);
    // Destroying a command queue must also take it off the list of its physical queue, or a
    // dangling entry would remain there.
    queues.clear();
    for (const VulkanQueue& queue : vk.queueFamilies[family].queues) {
        EXPECT_TRUE(queue.virtualQueues.empty());
    }
}

// Vulkan requires that access to one VkQueue is synchronised by its users, so command queues that
// share a physical queue must not submit at the same moment.
TEST_F(SubmissionTest, SubmissionsFromSeveralThreadsShareOnePhysicalQueue) {
    constexpr int threadCount = 4;
    std::vector<std::unique_ptr<RenderCommandQueue>> queues;
    for (int i = 0; i < threadCount; i++) {
        // The queues are made here, before any thread starts, so the threads only submit to them
        // and wait.
        queues.push_back(device->createCommandQueue(RenderCommandListType::DIRECT));
    }
    std::vector<std::thread> threads;
    std::atomic<int> completed{0};
    for (int t = 0; t < threadCount; t++) {
        // The thread number is copied because the loop changes t. Queues, device and counter are
        // used by reference.
        threads.emplace_back([&, t] {
            // List, fence and buffers belong to one thread each, so the physical queues are what
            // the threads compete for.
            auto list = queues[t]->createCommandList();
            auto fence = device->createCommandFence();
            auto src = makeBuffer(*device, 32, RenderHeapType::UPLOAD);
            auto dst = makeBuffer(*device, 32, RenderHeapType::READBACK);
            // Adding 1 keeps the pattern of thread 0 from being zero, which an unwritten buffer
            // might hold anyway.
            memset(src->map(), t + 1, 32);
            src->unmap();
            for (int round = 0; round < 10; round++) {
                list->begin();
                list->copyBuffer(dst.get(), src.get());
                list->end();
                const RenderCommandList* lists[] = {list.get()};
                queues[t]->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
                queues[t]->waitForCommandFence(fence.get());
            }
            const auto* bytes = static_cast<const uint8_t*>(dst->map());
            // First and last byte stand for the whole copy. Success is counted in an atomic, and
            // the assertion is left to the main thread.
            if (bytes[0] == t + 1 && bytes[31] == t + 1) {
                completed++;
            }
            dst->unmap();
        });
    }
    // All threads must be done before the counter is read and before the queues they use go out of
    // scope.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(completed.load(), threadCount);
}

}  // namespace
}  // namespace rhitest
