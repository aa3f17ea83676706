#pragma once
// Device memory for the Vulkan back end: a sub-allocator over vkAllocateMemory.
//
// Requests are placed in large blocks of one memory type (best-fit free list, or
// linear placement in pools that ask for it); big requests and resources that
// prefer it get memory of their own. Blocks are mapped once, on the first map of
// any allocation in them, and unmapped when the last mapping goes. Every public
// operation locks internally: resources are made and destroyed on many threads.
#include <volk.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace rhi {

class FreeList;
struct VulkanMemoryBlock;
class VulkanBlockVector;

namespace VulkanAllocationFlag {
enum : uint32_t {
    NONE = 0x0,
    // Memory of its own instead of a place in a block.
    DEDICATED_MEMORY = 0x1,
    // The CPU writes the memory in order (upload): host-visible, preferably not cached.
    HOST_ACCESS_SEQUENTIAL_WRITE = 0x2,
    // The CPU reads the memory back in any order: host-visible, preferably cached.
    HOST_ACCESS_RANDOM = 0x4,
};
}

namespace VulkanAllocatorFlag {
enum : uint32_t {
    NONE = 0x0,
    // Every block is allocated with VK_MEMORY_ALLOCATE_DEVICE_ADDRESS_BIT.
    BUFFER_DEVICE_ADDRESS = 0x20,
};
}

class VulkanMemoryPool;

struct VulkanAllocationCreateInfo {
    uint32_t flags = VulkanAllocationFlag::NONE;
    VkMemoryPropertyFlags requiredFlags = 0;
    VkMemoryPropertyFlags preferredFlags = 0;
    VulkanMemoryPool* pool = nullptr;
};

struct VulkanPoolCreateInfo {
    uint32_t memoryTypeIndex = 0;
    bool linear = false;
    // 0: the allocator's preferred block size.
    VkDeviceSize blockSize = 0;
    uint32_t minBlockCount = 0;
    // 0: no limit.
    uint32_t maxBlockCount = 0;
};

struct VulkanAllocationInfo {
    uint32_t memoryType = 0;
    VkDeviceMemory deviceMemory = VK_NULL_HANDLE;
    VkDeviceSize offset = 0;
    VkDeviceSize size = 0;
};

// One placed or dedicated allocation. Owned by the allocator; freed through it.
struct VulkanAllocation {
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkDeviceSize offset = 0;
    VkDeviceSize size = 0;
    VkDeviceSize requestedSize = 0;
    uint32_t memoryTypeIndex = 0;
    VulkanBlockVector* vector = nullptr;  // null for dedicated memory
    VulkanMemoryBlock* block = nullptr;   // null for dedicated memory
    uint32_t mapCount = 0;
    void* dedicatedMapping = nullptr;

    bool isDedicated() const { return block == nullptr; }
    VulkanAllocationInfo info() const { return {memoryTypeIndex, memory, offset, size}; }
};

// The memory type for a request: among the types in typeBits that have every
// required property (host-visible too when the CPU accesses the memory), the one
// with the fewest preferred properties missing and unwanted ones present (device-
// local for CPU-side staging, host-visible for GPU-only memory, cached for
// write-only uploads); on a tie the lowest index. Protected memory is only taken
// when required. UINT32_MAX when no type qualifies.
uint32_t chooseMemoryType(const VkPhysicalDeviceMemoryProperties& properties, uint32_t typeBits,
                          const VulkanAllocationCreateInfo& info);

class VulkanMemoryAllocator {
public:
    // Placement kinds that must not share a block page (bufferImageGranularity).
    enum class ResourceKind : uint32_t { LINEAR = 0, OPTIMAL = 1 };

    // preferredBlockSize 0: 64 MiB, or an eighth of the heap for heaps of 512 MiB and less.
    VulkanMemoryAllocator(VkPhysicalDevice physicalDevice, VkDevice device, uint32_t flags,
                          VkDeviceSize preferredBlockSize = 0);
    ~VulkanMemoryAllocator();
    VulkanMemoryAllocator(const VulkanMemoryAllocator&) = delete;
    VulkanMemoryAllocator& operator=(const VulkanMemoryAllocator&) = delete;

    const VkPhysicalDeviceMemoryProperties& memoryProperties() const { return memoryProperties_; }
    VkDeviceSize blockSizeFor(uint32_t memoryTypeIndex) const;

    VkResult findMemoryTypeIndex(uint32_t typeBits, const VulkanAllocationCreateInfo& info,
                                 uint32_t* memoryTypeIndex) const;

    // Memory for a set of requirements. dedicatedBuffer/dedicatedImage name the
    // resource a dedicated allocation is made for (may both be null).
    VkResult allocateMemory(const VkMemoryRequirements& requirements, const VulkanAllocationCreateInfo& info,
                            ResourceKind kind, VkBuffer dedicatedBuffer, VkImage dedicatedImage,
                            VulkanAllocation** allocation);
    void freeMemory(VulkanAllocation* allocation);

    // Buffer and image with bound memory; on failure nothing is left behind.
    VkResult createBuffer(const VkBufferCreateInfo& bufferInfo, const VulkanAllocationCreateInfo& info,
                          VkDeviceSize minAlignment, VkBuffer* buffer, VulkanAllocation** allocation);
    void destroyBuffer(VkBuffer buffer, VulkanAllocation* allocation);
    VkResult createImage(const VkImageCreateInfo& imageInfo, const VulkanAllocationCreateInfo& info, VkImage* image,
                         VulkanAllocation** allocation);
    void destroyImage(VkImage image, VulkanAllocation* allocation);

    // Counted mapping: the first map of a block maps it whole, the last unmap unmaps it.
    VkResult mapMemory(VulkanAllocation* allocation, void** data);
    void unmapMemory(VulkanAllocation* allocation);

    VkResult createPool(const VulkanPoolCreateInfo& info, VulkanMemoryPool** pool);
    void destroyPool(VulkanMemoryPool* pool);

    // Totals over every block and dedicated allocation, for tests and statistics.
    uint32_t blockCount() const;
    uint32_t dedicatedAllocationCount() const;
    // Live allocations (placed and dedicated) and their bytes.
    uint32_t allocationCount() const { return liveAllocations_.load(std::memory_order_relaxed); }
    uint64_t allocatedBytes() const { return liveBytes_.load(std::memory_order_relaxed); }

    VkDevice device() const { return device_; }

private:
    friend class VulkanBlockVector;

    VkResult allocateDeviceMemory(VkDeviceSize size, uint32_t memoryTypeIndex, VkBuffer dedicatedBuffer,
                                  VkImage dedicatedImage, VkDeviceMemory* memory);
    std::mutex& mutexFor(VulkanAllocation* allocation);
    void counted(const VulkanAllocation* allocation);
    VkResult allocateDedicated(const VkMemoryRequirements& requirements, uint32_t memoryTypeIndex,
                               VkBuffer dedicatedBuffer, VkImage dedicatedImage, VulkanAllocation** allocation);

    VkPhysicalDevice physicalDevice_;
    VkDevice device_;
    uint32_t flags_;
    VkDeviceSize preferredBlockSize_;
    VkDeviceSize bufferImageGranularity_ = 1;
    VkPhysicalDeviceMemoryProperties memoryProperties_{};

    // Default block vectors: per memory type, one for linear and one for optimal resources.
    std::vector<std::unique_ptr<VulkanBlockVector>> defaultVectors_;

    mutable std::mutex dedicatedMutex_;
    uint32_t dedicatedCount_ = 0;
    std::atomic<uint32_t> liveAllocations_{0};
    std::atomic<uint64_t> liveBytes_{0};

    mutable std::mutex poolsMutex_;
    std::vector<VulkanMemoryPool*> pools_;
};

}  // namespace rhi
