// The device-memory sub-allocator on a real device: placement against a reference
// interval set, counted mapping, pools, dedicated memory and concurrent use.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "renderer/rhi/vulkan_memory.h"
#include "renderer/rhi/vulkan_resources.h"
#include "tests/renderer/rhi/gpu_fixture.h"

namespace rhitest {
namespace {

using namespace rhi;

// Exercises a Vulkan memory allocator through its raw entry points and through the device objects
// built on it. The helpers of `MemoryTest` build host-visible requests and pools;
// `runRandomSequence` drives such requests with random allocate, free and map steps and records
// each result in a `ReferenceIntervals` that knows nothing of the allocator's own bookkeeping. The
// remaining tests use small fixed sequences whose offsets, map counts, block counts and byte
// totals can be worked out by hand. Counts are mostly compared with a value read at the start of
// the test, and pooled allocations are freed before their pool is destroyed.
constexpr VkDeviceSize blockSize = 1 << 20;  // the fixture's block size

// Live allocations by (memory, offset), checked for overlap on every insertion.
class ReferenceIntervals {
public:
    ::testing::AssertionResult insert(const VulkanAllocation* allocation) {
        // Several threads insert and erase through one instance, so the lookup, both neighbour
        // checks and the insertion happen under a single lock.
        std::lock_guard lock(mutex_);
        auto& ranges = ranges_[allocation->memory];
        const VkDeviceSize begin = allocation->offset;
        const VkDeviceSize end = begin + allocation->size;
        // The stored ranges are half-open and disjoint, so only the two neighbours of `begin` can
        // collide. With [0, 256) and [512, 768) stored, [256, 512) passes: the next start, 512, is
        // not below its end, and the previous end, 256, is not above its start. [128, 300) fails
        // on the previous range, whose end 256 lies past 128. A range with the same start is found
        // as `next` and fails too.
        auto next = ranges.lower_bound(begin);
        if (next != ranges.end() && next->first < end) {
            return ::testing::AssertionFailure() << "overlaps the range at " << next->first;
        }
        if (next != ranges.begin() && std::prev(next)->second > begin) {
            return ::testing::AssertionFailure() << "overlaps the range at " << std::prev(next)->first;
        }
        ranges.emplace(begin, end);
        return ::testing::AssertionSuccess();
    }
    void erase(const VulkanAllocation* allocation) {
        std::lock_guard lock(mutex_);
        // Looks the range up by the allocation's own memory and offset, so this has to run while
        // the allocation still exists.
        ranges_[allocation->memory].erase(allocation->offset);
    }

private:
    std::mutex mutex_;
    // For each device memory, the start of every live range mapped to its end. Offsets are only
    // comparable within one memory, hence the outer key.
    std::map<VkDeviceMemory, std::map<VkDeviceSize, VkDeviceSize>> ranges_;
};

class MemoryTest : public GpuTest {
protected:
    // This is the device's own allocator, not a private one, which is why the usage test can
    // compare its counts with `getMemoryUsage`.
    VulkanMemoryAllocator& allocator() { return *vulkanDevice().allocator; }

    // A host-visible request of the given size and alignment.
    VkResult allocate(VkDeviceSize size, VkDeviceSize alignment, VulkanAllocation** allocation,
                      VulkanMemoryPool* pool = nullptr, uint32_t flags = VulkanAllocationFlag::HOST_ACCESS_RANDOM) {
        // All memory type bits are set, so the requirements rule out no type and the choice is
        // left to the flags or the pool.
        VkMemoryRequirements requirements{size, alignment, 0xFFFFFFFF};
        VulkanAllocationCreateInfo info;
        info.flags = flags;
        info.pool = pool;
        return allocator().allocateMemory(requirements, info, VulkanMemoryAllocator::ResourceKind::LINEAR,
                                          VK_NULL_HANDLE, VK_NULL_HANDLE, allocation);
    }
    // A pool of host-visible blocks of `bytes` bytes, at least `least` and at most `most` of them.
    VulkanPoolCreateInfo hostPool(VkDeviceSize bytes, uint32_t least, uint32_t most) {
        VulkanPoolCreateInfo info;
        VulkanAllocationCreateInfo hostRandom;
        hostRandom.flags = VulkanAllocationFlag::HOST_ACCESS_RANDOM;
        // The same access flag as the default in `allocate`, so pool and requests ask for the same
        // kind of memory. This is an EXPECT because fatal gtest assertions can't be used in a
        // function that returns a value.
        EXPECT_EQ(allocator().findMemoryTypeIndex(0xFFFFFFFF, hostRandom, &info.memoryTypeIndex), VK_SUCCESS);
        info.blockSize = bytes;
        info.minBlockCount = least;
        info.maxBlockCount = most;
        return info;
    }
};

// One allocation the sequence still owns. An entry holds at most one mapping at a time between
// steps, so a single unmap on release balances it.
struct Live {
    VulkanAllocation* allocation;
    uint8_t* bytes;  // mapped while live, or null
    // The byte written over the whole requested size once the entry is mapped, and expected there
    // until release.
    uint8_t pattern;
};

// One thread's share of a random alloc/free/map sequence: every allocation is
// aligned, overlaps nothing live, and keeps the bytes written into it.
void runRandomSequence(VulkanMemoryAllocator& allocator, ReferenceIntervals& reference,
                       uint32_t seed, int steps,
                       const std::function<VkResult(VkDeviceSize, VkDeviceSize, VulkanAllocation**)>& allocate) {
    // A fixed seed gives the same series of draws on each run, so a failing single-threaded
    // sequence can be repeated.
    std::mt19937 random(seed);
    std::vector<Live> live;
    // A failed ASSERT in this lambda leaves only the lambda, so the step loop has to look for
    // fatal failures itself.
    auto release = [&](size_t index) {
        Live entry = live[index];
        if (entry.bytes != nullptr) {
            // Samples every 61st byte instead of all: 328 reads for the largest size, 20000. As 61
            // is odd, the samples don't keep landing on the same power-of-two boundaries.
            for (VkDeviceSize i = 0; i < entry.allocation->requestedSize; i += 61) {
                ASSERT_EQ(entry.bytes[i], entry.pattern) << "bytes of a live allocation were overwritten";
            }
            allocator.unmapMemory(entry.allocation);
        }
        // The range leaves the reference before the memory is freed. The other way round, another
        // thread could be handed the same range in between, and its insertion would report an
        // overlap that never existed.
        reference.erase(entry.allocation);
        allocator.freeMemory(entry.allocation);
        live.erase(live.begin() + index);
    };
    for (int step = 0; step < steps; step++) {
        // Of 100 draws, 0 to 49 allocate, 50 to 84 release and 85 to 99 map. Allocations outrun
        // releases, so 1500 steps leave about 225 live, roughly 2.2 MB at an average of 10000
        // bytes, which is more than two blocks can hold. An empty list forces an allocation, since
        // the other branches take a remainder by its size.
        const uint32_t action = random() % 100;
        if (live.empty() || action < 50) {
            // Sizes run from 1 to 20000 bytes, far below half a block, so none of them should get
            // dedicated memory.
            const VkDeviceSize size = 1 + random() % 20000;
            // Powers of two from 1 to 2048.
            const VkDeviceSize alignment = VkDeviceSize(1) << (random() % 12);
            VulkanAllocation* allocation = nullptr;
            ASSERT_EQ(allocate(size, alignment, &allocation), VK_SUCCESS);
            ASSERT_EQ(allocation->offset % alignment, 0u);
            // The allocator may reserve more than was asked for; the overlap check uses this
            // reserved size, while the pattern covers only the requested one.
            ASSERT_GE(allocation->size, size);
            ASSERT_TRUE(reference.insert(allocation));
            Live entry{allocation, nullptr, static_cast<uint8_t>(random())};
            // About half the entries are mapped at once; the others stay unmapped until the map
            // branch picks them, if it ever does.
            if (random() % 2) {
                void* data = nullptr;
                ASSERT_EQ(allocator.mapMemory(allocation, &data), VK_SUCCESS);
                entry.bytes = static_cast<uint8_t*>(data);
                memset(entry.bytes, entry.pattern, size);
            }
            live.push_back(entry);
        } else if (action < 85) {
            release(random() % live.size());
        } else {
            // Map an allocation a second time: the same bytes, counted.
            Live& entry = live[random() % live.size()];
            void* data = nullptr;
            ASSERT_EQ(allocator.mapMemory(entry.allocation, &data), VK_SUCCESS);
            // An entry already mapped must yield the same address, and the extra mapping is undone
            // at once to keep its count at one. An entry not yet mapped keeps this mapping and
            // gets its pattern now.
            if (entry.bytes != nullptr) {
                ASSERT_EQ(data, entry.bytes);
                allocator.unmapMemory(entry.allocation);
            } else {
                entry.bytes = static_cast<uint8_t*>(data);
                memset(entry.bytes, entry.pattern, entry.allocation->requestedSize);
            }
        }
        // Catches a failure inside `release`, which would otherwise let the loop carry on.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    while (!live.empty()) {
        release(live.size() - 1);
    }
}

TEST_F(MemoryTest, RandomSequencesKeepAllocationsApartAndAligned) {
    ReferenceIntervals reference;
    for (uint32_t seed = 1; seed <= 3; seed++) {
        // Each sequence frees all it allocated, so the next seed starts with an empty reference
        // and reuses whatever blocks the allocator kept.
        runRandomSequence(allocator(), reference, seed, 1500,
                          [&](VkDeviceSize size, VkDeviceSize alignment, VulkanAllocation** allocation) {
                              return allocate(size, alignment, allocation);
                          });
        ASSERT_FALSE(HasFatalFailure());
    }
    // Holds because the largest request, 20000 bytes, is far below the size that earns dedicated
    // memory.
    EXPECT_EQ(allocator().dedicatedAllocationCount(), 0u);
    // Emptied blocks are given back, one spare per memory type and kind at most.
    EXPECT_LE(allocator().blockCount(), 2 * allocator().memoryProperties().memoryTypeCount);
}

TEST_F(MemoryTest, ConcurrentThreadsShareTheBlocksSafely) {
    ReferenceIntervals reference;
    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < 4; t++) {
        // `t` is captured by value, because the loop changes it while the thread may still be
        // starting. Each thread has its own seed and list of live entries; only the allocator and
        // the reference are shared.
        threads.emplace_back([&, t] {
            runRandomSequence(allocator(), reference, 100 + t, 1500,
                              [&](VkDeviceSize size, VkDeviceSize alignment, VulkanAllocation** allocation) {
                                  return allocate(size, alignment, allocation);
                              });
        });
    }
    // The joins must come before the block count is read and before `reference`, which the threads
    // use, goes out of scope.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_LE(allocator().blockCount(), 2 * allocator().memoryProperties().memoryTypeCount);
}

TEST_F(MemoryTest, MappingIsCountedPerBlock) {
    VulkanAllocation* first = nullptr;
    VulkanAllocation* second = nullptr;
    ASSERT_EQ(allocate(256, 256, &first), VK_SUCCESS);
    ASSERT_EQ(allocate(256, 256, &second), VK_SUCCESS);
    // The rest of the test only means something if both allocations lie in the same block.
    ASSERT_EQ(first->memory, second->memory);
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(allocator().mapMemory(first, &a), VK_SUCCESS);
    ASSERT_EQ(allocator().mapMemory(second, &b), VK_SUCCESS);
    // The addresses must lie as far apart as the offsets, as they do when both point into one
    // mapping of the block.
    EXPECT_EQ(static_cast<uint8_t*>(b) - static_cast<uint8_t*>(a),
              static_cast<ptrdiff_t>(second->offset) - static_cast<ptrdiff_t>(first->offset));
    allocator().unmapMemory(first);
    // The block stays mapped for the second allocation.
    memset(b, 0x42, 256);
    EXPECT_EQ(static_cast<uint8_t*>(b)[255], 0x42);
    // Freeing a mapped allocation drops its mappings with it.
    allocator().freeMemory(second);
    // `second` was freed without an unmap and `first` is unmapped by now, so this maps the block
    // afresh. The address may differ from the earlier one, so only success is checked.
    ASSERT_EQ(allocator().mapMemory(first, &a), VK_SUCCESS);
    allocator().unmapMemory(first);
    allocator().freeMemory(first);
}

TEST_F(MemoryTest, BigAndCommittedRequestsGetMemoryOfTheirOwn) {
    VulkanAllocation* big = nullptr;
    // 524289 bytes, one more than half of a 1 MiB block, is enough to be given memory of its own.
    ASSERT_EQ(allocate(blockSize / 2 + 1, 16, &big), VK_SUCCESS);
    EXPECT_TRUE(big->isDedicated());
    VulkanAllocation* committed = nullptr;
    // 64 bytes would fit into a shared block easily; here the flag alone asks for separate memory.
    ASSERT_EQ(allocate(64, 16, &committed, nullptr,
                       VulkanAllocationFlag::DEDICATED_MEMORY | VulkanAllocationFlag::HOST_ACCESS_RANDOM),
              VK_SUCCESS);
    EXPECT_TRUE(committed->isDedicated());
    EXPECT_EQ(committed->offset, 0u);
    EXPECT_EQ(allocator().dedicatedAllocationCount(), 2u);
    void* first = nullptr;
    void* again = nullptr;
    // Two maps give one address and a count of two. The unmaps below take it to 1, where the
    // mapping must remain, then to 0, where the pointer must be cleared.
    ASSERT_EQ(allocator().mapMemory(committed, &first), VK_SUCCESS);
    ASSERT_EQ(allocator().mapMemory(committed, &again), VK_SUCCESS);
    EXPECT_EQ(first, again);
    allocator().unmapMemory(committed);
    EXPECT_EQ(committed->mapCount, 1u);
    EXPECT_EQ(committed->dedicatedMapping, first) << "still mapped once";
    allocator().unmapMemory(committed);
    EXPECT_EQ(committed->mapCount, 0u);
    EXPECT_EQ(committed->dedicatedMapping, nullptr) << "unmapped by the last unmap";
    allocator().unmapMemory(committed);  // one too many: nothing
    EXPECT_EQ(committed->mapCount, 0u);
    allocator().freeMemory(big);
    allocator().freeMemory(committed);
    EXPECT_EQ(allocator().dedicatedAllocationCount(), 0u);

    RenderBufferDesc desc;
    desc.size = 64;
    desc.heapType = RenderHeapType::UPLOAD;
    // The same request made through the render interface: `committed` has to reach the allocator
    // as a dedicated allocation.
    desc.committed = true;
    auto buffer = device->createBuffer(desc);
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(static_cast<VulkanBuffer*>(buffer.get())->allocation->isDedicated());
}

// The device's usage counts every live allocation once with its size, placed,
// dedicated or pooled, and forgets it when it is freed; a refused request
// counts nothing. Descriptor sets are counted while they live.
TEST_F(MemoryTest, TheDevicesUsageCountsWhatIsAlive) {
    // The device may already hold allocations of its own, so all later checks are differences from
    // this snapshot.
    const RenderMemoryUsage before = device->getMemoryUsage();
    EXPECT_EQ(before.allocations, allocator().allocationCount());
    EXPECT_EQ(before.blocks, allocator().blockCount() + allocator().dedicatedAllocationCount());
    VulkanAllocation* placed = nullptr;
    VulkanAllocation* dedicated = nullptr;
    ASSERT_EQ(allocate(1000, 16, &placed), VK_SUCCESS);
    ASSERT_EQ(allocate(blockSize / 2 + 1, 16, &dedicated), VK_SUCCESS);
    ASSERT_FALSE(placed->isDedicated());
    ASSERT_TRUE(dedicated->isDedicated());
    RenderMemoryUsage now = device->getMemoryUsage();
    EXPECT_EQ(now.allocations, before.allocations + 2);
    // The sum is exact: 1000 + 524289 = 525289 bytes more than before. Counting the first request
    // rounded up to its alignment, as 1008, would fail here.
    EXPECT_EQ(now.allocatedBytes, before.allocatedBytes + 1000 + blockSize / 2 + 1);
    // The dedicated memory is a block of its own; the placed one may have needed one.
    EXPECT_GE(now.blocks, before.blocks + 1);
    EXPECT_LE(now.blocks, before.blocks + 2);

    const VulkanPoolCreateInfo info = hostPool(64 * 1024, 0, 1);
    VulkanMemoryPool* pool = nullptr;
    ASSERT_EQ(allocator().createPool(info, &pool), VK_SUCCESS);
    VulkanAllocation* pooled = nullptr;
    VulkanAllocation* refused = nullptr;
    ASSERT_EQ(allocate(4096, 1, &pooled, pool), VK_SUCCESS);
    // 128 KiB can't fit in a 64 KiB block, so the pool refuses it however empty it is. The totals
    // below then grow by the pooled 4096 bytes only.
    EXPECT_EQ(allocate(128 * 1024, 1, &refused, pool), VK_ERROR_OUT_OF_DEVICE_MEMORY);
    now = device->getMemoryUsage();
    EXPECT_EQ(now.allocations, before.allocations + 3);
    EXPECT_EQ(now.allocatedBytes, before.allocatedBytes + 1000 + blockSize / 2 + 1 + 4096);

    allocator().freeMemory(pooled);
    allocator().freeMemory(dedicated);
    now = device->getMemoryUsage();
    EXPECT_EQ(now.allocations, before.allocations + 1);
    EXPECT_EQ(now.allocatedBytes, before.allocatedBytes + 1000);
    allocator().freeMemory(placed);
    allocator().destroyPool(pool);
    now = device->getMemoryUsage();
    // The block count is left out of this comparison, since an emptied block may be kept as a
    // spare.
    EXPECT_EQ(now.allocations, before.allocations);
    EXPECT_EQ(now.allocatedBytes, before.allocatedBytes);

    // The inner scope destroys both sets, so the count must be back at its old value right after
    // it.
    const RenderDescriptorRange range{RenderDescriptorRangeType::CONSTANT_BUFFER, 1, 0, nullptr};
    {
        auto first = device->createDescriptorSet({&range, 1, false, 0});
        auto second = device->createDescriptorSet({&range, 1, false, 0});
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(device->getMemoryUsage().descriptorSets, before.descriptorSets + 2);
    }
    EXPECT_EQ(device->getMemoryUsage().descriptorSets, before.descriptorSets);
}

TEST_F(MemoryTest, PoolsKeepTheirBlockCounts) {
    const uint32_t before = allocator().blockCount();
    const VulkanPoolCreateInfo info = hostPool(64 * 1024, 2, 2);
    VulkanMemoryPool* pool = nullptr;
    ASSERT_EQ(allocator().createPool(info, &pool), VK_SUCCESS);
    // Both blocks exist as soon as the pool does, before anything is allocated from it.
    EXPECT_EQ(allocator().blockCount(), before + 2);

    std::vector<VulkanAllocation*> allocations;
    // Four requests of 32 KiB fill the two 64 KiB blocks exactly; with an alignment of 1 no
    // padding is needed.
    for (int i = 0; i < 4; i++) {
        VulkanAllocation* allocation = nullptr;
        ASSERT_EQ(allocate(32 * 1024, 1, &allocation, pool), VK_SUCCESS);
        allocations.push_back(allocation);
    }
    VulkanAllocation* overflow = nullptr;
    // The pool is full and already at its maximum of two blocks, so the fifth request fails and
    // leaves the output pointer null.
    EXPECT_EQ(allocate(32 * 1024, 1, &overflow, pool), VK_ERROR_OUT_OF_DEVICE_MEMORY);
    EXPECT_EQ(overflow, nullptr);
    // Larger than a whole block of the pool: it is refused, not given dedicated memory outside the
    // pool.
    EXPECT_EQ(allocate(128 * 1024, 1, &overflow, pool), VK_ERROR_OUT_OF_DEVICE_MEMORY);
    for (VulkanAllocation* allocation : allocations) {
        allocator().freeMemory(allocation);
    }
    // The minimum stays allocated while the pool lives.
    EXPECT_EQ(allocator().blockCount(), before + 2);
    allocator().destroyPool(pool);
    EXPECT_EQ(allocator().blockCount(), before);

    // A memory type past the last one, or fewer blocks at most than at least:
    // refused, and nothing allocated.
    VulkanPoolCreateInfo pastTheTypes = info;
    // Valid indices end at the count minus one, so the count itself is the first invalid index.
    pastTheTypes.memoryTypeIndex = allocator().memoryProperties().memoryTypeCount;
    VulkanPoolCreateInfo fewerAtMost = info;
    // The copied minimum is still 2, which makes the limits contradict each other.
    fewerAtMost.maxBlockCount = 1;
    for (const VulkanPoolCreateInfo& refused : {pastTheTypes, fewerAtMost}) {
        pool = nullptr;
        EXPECT_EQ(allocator().createPool(refused, &pool), VK_ERROR_INITIALIZATION_FAILED);
        EXPECT_EQ(pool, nullptr);
        EXPECT_EQ(allocator().blockCount(), before);
    }
}

TEST_F(MemoryTest, LinearPoolsPlaceOneAfterAnother) {
    RenderPoolDesc desc;
    desc.heapType = RenderHeapType::UPLOAD;
    desc.minBlockCount = 1;
    desc.maxBlockCount = 1;
    desc.useLinearAlgorithm = true;
    // Declared before the buffers and the texture, so it is destroyed after them.
    auto pool = device->createPool(desc);
    ASSERT_NE(pool, nullptr);
    RenderBufferDesc bufferDesc;
    bufferDesc.size = 1000;
    bufferDesc.heapType = RenderHeapType::UPLOAD;
    std::vector<std::unique_ptr<RenderBuffer>> buffers;
    VkDeviceSize previousEnd = 0;
    for (int i = 0; i < 5; i++) {
        buffers.push_back(pool->createBuffer(bufferDesc));
        ASSERT_NE(buffers.back(), nullptr);
        const auto* buffer = static_cast<VulkanBuffer*>(buffers.back().get());
        // Only order is required, not exact adjacency: a gap for alignment is allowed, but a
        // buffer placed before the previous one's end is not.
        EXPECT_GE(buffer->allocationInfo.offset, previousEnd);
        previousEnd = buffer->allocationInfo.offset + 1000;
        EXPECT_EQ(buffer->allocationInfo.deviceMemory,
                  static_cast<VulkanBuffer*>(buffers.front().get())->allocationInfo.deviceMemory);
    }
    // Textures share the pool, a granularity apart from the buffers.
    RenderTextureDesc textureDesc;
    textureDesc.dimension = RenderTextureDimension::TEXTURE_2D;
    textureDesc.width = textureDesc.height = 4;
    textureDesc.depth = textureDesc.mipLevels = textureDesc.arraySize = 1;
    textureDesc.format = RenderFormat::R8G8B8A8_UNORM;
    // The pool may have one block only, so the texture has to find room in the memory that already
    // holds the five buffers.
    auto texture = pool->createTexture(textureDesc);
    EXPECT_NE(texture, nullptr);
}

// A pool gives its device memory back when it goes: its block is counted while
// it lives, and not after.
TEST_F(MemoryTest, APoolThatGoesGivesItsBlockBack) {
    const RenderMemoryUsage before = device->getMemoryUsage();
    RenderPoolDesc desc;
    desc.heapType = RenderHeapType::UPLOAD;
    desc.minBlockCount = 1;
    desc.maxBlockCount = 1;
    auto pool = device->createPool(desc);
    ASSERT_NE(pool, nullptr);
    RenderBufferDesc bufferDesc;
    bufferDesc.size = 1000;
    bufferDesc.heapType = RenderHeapType::UPLOAD;
    auto buffer = pool->createBuffer(bufferDesc);
    ASSERT_NE(buffer, nullptr);
    // The block must show up in the device's count while the pool lives; otherwise the equality at
    // the end would prove nothing.
    EXPECT_GT(device->getMemoryUsage().blocks, before.blocks);
    // The buffer goes first, because its memory belongs to the pool.
    buffer.reset();
    pool.reset();
    const RenderMemoryUsage after = device->getMemoryUsage();
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(after.allocatedBytes, before.allocatedBytes);
    EXPECT_EQ(after.allocations, before.allocations);
}

}  // namespace
}  // namespace rhitest
