// Render hardware interface: the memory sub-allocator and a submission round trip on
// the machine's Vulkan device (Mesa's CPU driver when there is no GPU).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "renderer/rhi/free_list.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_memory.h"

namespace {

using namespace rhi;

// Lazily created interface and device, shared by the benchmarks that need Vulkan. `device` stays
// null if either creation step fails, so a benchmark checks it before use. Members are destroyed
// in reverse order, which releases the device before the interface that created it.
struct Gpu {
    std::unique_ptr<RenderInterface> renderInterface;
    std::unique_ptr<RenderDevice> device;

    // The function-local static is built on the first call, so FreeListAllocFree on its own never
    // touches Vulkan, and later benchmarks reuse the same device until the process exits.
    static Gpu& get() {
        static Gpu gpu;
        return gpu;
    }

private:
    Gpu() {
        renderInterface = createVulkanInterface();
        if (renderInterface != nullptr) {
            device = renderInterface->createDevice();
        }
    }
};

void FreeListAllocFree(benchmark::State& state) {
    FreeList list(64 << 20);
    // A populated block: holes of many sizes.
    for (uint64_t i = 0; i < 2000; i++) {
        // Sizes cycle from 256 to 640 in steps of 64. Since 3 and 7 share no factor, the frees
        // reach each of the seven sizes: i = 0, 3, 6 give back 256, 448 and 640.
        const uint64_t offset = list.allocate(256 + (i % 7) * 64, 256);
        if (i % 3 == 0) {
            list.free(offset, 256 + (i % 7) * 64);
        }
    }
    for (auto _ : state) {
        const uint64_t offset = list.allocate(1024, 256);
        benchmark::DoNotOptimize(offset);
        // Giving the range back with the same size leaves each iteration the same free space to
        // search.
        list.free(offset, 1024);
    }
}
BENCHMARK(FreeListAllocFree);

void AllocatorAllocFree(benchmark::State& state) {
    Gpu& gpu = Gpu::get();
    if (gpu.device == nullptr) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    // The downcast holds because the device comes from createVulkanInterface.
    VulkanMemoryAllocator& allocator = *static_cast<VulkanDevice*>(gpu.device.get())->allocator;
    // The mask accepts every memory type, so device-local memory is a preference and not a
    // requirement.
    const VkMemoryRequirements requirements{static_cast<VkDeviceSize>(state.range(0)), 256, 0xFFFFFFFF};
    VulkanAllocationCreateInfo info;
    info.preferredFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
    // Keeps the block alive, so the loop measures placement, not vkAllocateMemory.
    VulkanAllocation* keep = nullptr;
    allocator.allocateMemory(requirements, info, VulkanMemoryAllocator::ResourceKind::LINEAR, VK_NULL_HANDLE,
                             VK_NULL_HANDLE, &keep);
    for (auto _ : state) {
        VulkanAllocation* allocation = nullptr;
        allocator.allocateMemory(requirements, info, VulkanMemoryAllocator::ResourceKind::LINEAR, VK_NULL_HANDLE,
                                 VK_NULL_HANDLE, &allocation);
        benchmark::DoNotOptimize(allocation);
        allocator.freeMemory(allocation);
    }
    allocator.freeMemory(keep);
}
BENCHMARK(AllocatorAllocFree)->Arg(256)->Arg(64 * 1024);

void SubmitAndWaitEmpty(benchmark::State& state) {
    Gpu& gpu = Gpu::get();
    if (gpu.device == nullptr) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    auto queue = gpu.device->createCommandQueue(RenderCommandListType::DIRECT);
    auto fence = gpu.device->createCommandFence();
    for (auto _ : state) {
        // No command lists and no semaphores: only the submission and the fence are timed. The
        // fence is reused, so the wait must finish before the next pass submits it again.
        queue->executeCommandLists(nullptr, 0, nullptr, 0, nullptr, 0, fence.get());
        queue->waitForCommandFence(fence.get());
    }
}
// The thread sleeps while it waits for the fence, which CPU time would leave out.
BENCHMARK(SubmitAndWaitEmpty)->UseRealTime();

void SubmitAndWaitCopy(benchmark::State& state) {
    Gpu& gpu = Gpu::get();
    if (gpu.device == nullptr) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    RenderBufferDesc desc;
    desc.size = 4096;
    desc.heapType = RenderHeapType::UPLOAD;
    auto upload = gpu.device->createBuffer(desc);
    // Only the heap type changes, so both buffers are 4096 bytes and the whole-buffer copy fits.
    desc.heapType = RenderHeapType::READBACK;
    auto readback = gpu.device->createBuffer(desc);
    auto queue = gpu.device->createCommandQueue(RenderCommandListType::COPY);
    auto list = queue->createCommandList();
    auto fence = gpu.device->createCommandFence();
    const RenderCommandList* lists[] = {list.get()};
    for (auto _ : state) {
        // Recording is part of the measured time. The list can be recorded again because the
        // previous pass waited until the device had finished with it.
        list->begin();
        list->copyBuffer(readback.get(), upload.get());
        list->end();
        queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
        queue->waitForCommandFence(fence.get());
    }
}
BENCHMARK(SubmitAndWaitCopy)->UseRealTime();

}  // namespace
