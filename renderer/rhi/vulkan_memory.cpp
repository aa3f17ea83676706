/*
 * Serves Vulkan buffers and images with device memory, cutting most requests out of larger shared
 * blocks and giving big or driver-chosen ones a memory object of their own. A create call makes
 * the resource, queries its requirements, scores the memory types, takes space from a block vector
 * or a dedicated allocation, then binds. Each block vector guards its blocks and their mappings
 * with its own mutex; dedicated allocations share one mutex, and the pool list has another.
 * Allocations point at their vector and block, so they must be freed before their pool or the
 * allocator goes, and the device must outlive the allocator.
 */
#include "renderer/rhi/vulkan_memory.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "renderer/rhi/free_list.h"

namespace rhi {

// One VkDeviceMemory object and the free list that divides it. The struct has no destructor that
// frees the memory, so the owning vector must call releaseBlock before dropping it. Vulkan forbids
// mapping a memory object that is already mapped, so mapCount adds up the mappings of the
// allocations inside, and mapped holds the single pointer they share, null while unmapped.
struct VulkanMemoryBlock {
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkDeviceSize size = 0;
    FreeList list;
    uint32_t mapCount = 0;
    void* mapped = nullptr;

    VulkanMemoryBlock(VkDeviceMemory blockMemory, VkDeviceSize blockSize, bool linear)
        : memory(blockMemory), size(blockSize), list(blockSize, linear) {}
};

// The blocks of one memory type: a default vector of the allocator or a pool.
class VulkanBlockVector {
public:
    VulkanBlockVector(VulkanMemoryAllocator* allocator, uint32_t memoryTypeIndex, VkDeviceSize blockSize,
                      bool linear, uint32_t minBlockCount, uint32_t maxBlockCount, VkDeviceSize granularity)
        : allocator_(allocator),
          memoryTypeIndex_(memoryTypeIndex),
          blockSize_(blockSize),
          linear_(linear),
          minBlockCount_(minBlockCount),
          maxBlockCount_(maxBlockCount),
          granularity_(granularity) {}

    // Takes no lock, so no other thread may still be using the vector. Allocations left in its
    // blocks are not deleted here and would point at freed memory.
    ~VulkanBlockVector() {
        for (auto& block : blocks_) {
            releaseBlock(*block);
        }
    }

    // Fills the vector up to its minimum; with a minimum of 0 it does nothing. After a failure the
    // blocks made so far stay in blocks_, and the destructor frees them when createPool drops the
    // vector.
    VkResult createMinBlocks() {
        std::lock_guard lock(mutex_);
        while (blocks_.size() < minBlockCount_) {
            const VkResult res = addBlock();
            if (res != VK_SUCCESS) {
                return res;
            }
        }
        return VK_SUCCESS;
    }

    VkDeviceSize blockSize() const { return blockSize_; }
    uint32_t memoryTypeIndex() const { return memoryTypeIndex_; }

    // First fit: blocks are tried in the order they were added, and a new one is allocated when
    // none has room. Failure is reported rather than worked around; allocateMemory falls back to
    // dedicated memory for the default vectors, but not for pools.
    VkResult allocate(VkDeviceSize size, VkDeviceSize alignment, VulkanAllocation** result) {
        // With a granularity above 1, both start and size become multiples of it, so no two
        // resources touch the same granularity page. For granularity 1024, a request of 1500 bytes
        // aligned to 256 is placed as 2048 bytes aligned to 1024. The 1 in the list turns an
        // alignment of 0 into a usable value.
        alignment = std::max<VkDeviceSize>({alignment, granularity_, 1});
        const VkDeviceSize placedSize = (size + granularity_ - 1) / granularity_ * granularity_;
        if (placedSize > blockSize_) {
            return VK_ERROR_OUT_OF_DEVICE_MEMORY;
        }
        std::lock_guard lock(mutex_);
        for (auto& block : blocks_) {
            if (place(*block, placedSize, alignment, result)) {
                return VK_SUCCESS;
            }
        }
        // A maximum of 0 means no limit on the number of blocks.
        if (maxBlockCount_ != 0 && blocks_.size() >= maxBlockCount_) {
            return VK_ERROR_OUT_OF_DEVICE_MEMORY;
        }
        const VkResult res = addBlock();
        if (res != VK_SUCCESS) {
            return res;
        }
        if (!place(*blocks_.back(), placedSize, alignment, result)) {
            return VK_ERROR_OUT_OF_DEVICE_MEMORY;
        }
        return VK_SUCCESS;
    }

    // Gives the range back but leaves the VulkanAllocation itself for freeMemory to delete. The
    // size handed to the free list is the rounded one stored by place, so it matches what was
    // taken.
    void free(VulkanAllocation* allocation) {
        std::lock_guard lock(mutex_);
        VulkanMemoryBlock* block = allocation->block;
        // An allocation may be freed while still mapped. Its whole share of the block's count is
        // taken off at once; otherwise the count could never reach zero and the block would stay
        // mapped.
        if (allocation->mapCount > 0) {
            dropMapping(*block, allocation->mapCount);
        }
        block->list.free(allocation->offset, allocation->size);
        // The block may be destroyed by this call, so nothing after it may use the pointer.
        if (block->list.isEmpty()) {
            releaseSpareEmptyBlocks(block);
        }
    }

    // Maps the whole block on the first request and gives later ones a pointer into the same
    // mapping. If allocations at offsets 0 and 4096 are both mapped, vkMapMemory runs once, the
    // block's count is 2, and the callers get the base and the base plus 4096.
    VkResult map(VulkanAllocation* allocation, void** data) {
        std::lock_guard lock(mutex_);
        VulkanMemoryBlock* block = allocation->block;
        if (block->mapCount == 0) {
            const VkResult res = vkMapMemory(allocator_->device_, block->memory, 0, VK_WHOLE_SIZE, 0, &block->mapped);
            if (res != VK_SUCCESS) {
                // dropMapping and releaseBlock take a non-null pointer to mean the block is
                // mapped, so a failed call must not leave a value here.
                block->mapped = nullptr;
                return res;
            }
        }
        block->mapCount++;
        allocation->mapCount++;
        *data = static_cast<uint8_t*>(block->mapped) + allocation->offset;
        return VK_SUCCESS;
    }

    void unmap(VulkanAllocation* allocation) {
        std::lock_guard lock(mutex_);
        // An unmap without a matching map is ignored. Letting it through would lower the count
        // that other allocations in the block rely on and could unmap memory they are using.
        if (allocation->mapCount == 0) {
            return;
        }
        allocation->mapCount--;
        dropMapping(*allocation->block, 1);
    }

    // Binding reads the block's memory object, which must not happen while another
    // thread maps or unmaps it.
    std::mutex& mutex() { return mutex_; }

    uint32_t blockCount() const {
        std::lock_guard lock(mutex_);
        return static_cast<uint32_t>(blocks_.size());
    }

private:
    // Needs mutex_ held. On success it creates the record that freeMemory later deletes;
    // requestedSize is left for allocateMemory to fill in, since only the rounded size is known
    // here.
    bool place(VulkanMemoryBlock& block, VkDeviceSize size, VkDeviceSize alignment, VulkanAllocation** result) {
        const uint64_t offset = block.list.allocate(size, alignment);
        if (offset == FreeList::NoSpace) {
            return false;
        }
        auto* allocation = new VulkanAllocation();
        allocation->memory = block.memory;
        allocation->offset = offset;
        allocation->size = size;
        allocation->memoryTypeIndex = memoryTypeIndex_;
        allocation->vector = this;
        // The raw pointer stays valid as blocks_ grows, because the vector moves unique_ptrs and
        // not the blocks themselves.
        allocation->block = &block;
        *result = allocation;
        return true;
    }

    // Callers hold mutex_, so other requests to this vector wait while the driver allocates. The
    // null handles mark the memory as not dedicated to one resource, which sharing requires.
    VkResult addBlock() {
        VkDeviceMemory memory = VK_NULL_HANDLE;
        const VkResult res =
            allocator_->allocateDeviceMemory(blockSize_, memoryTypeIndex_, VK_NULL_HANDLE, VK_NULL_HANDLE, &memory);
        if (res != VK_SUCCESS) {
            return res;
        }
        blocks_.push_back(std::make_unique<VulkanMemoryBlock>(memory, blockSize_, linear_));
        return VK_SUCCESS;
    }

    // Needs mutex_ held. The block is unmapped only when its last mapping goes, because one
    // vkUnmapMemory call ends the mapping for all allocations in it.
    void dropMapping(VulkanMemoryBlock& block, uint32_t count) {
        assert(block.mapCount >= count);
        block.mapCount -= count;
        if (block.mapCount == 0 && block.mapped != nullptr) {
            vkUnmapMemory(allocator_->device_, block.memory);
            block.mapped = nullptr;
        }
    }

    // Frees the Vulkan memory but leaves the block object in blocks_; the caller must erase or
    // destroy it afterwards.
    void releaseBlock(VulkanMemoryBlock& block) {
        if (block.mapped != nullptr) {
            vkUnmapMemory(allocator_->device_, block.memory);
            block.mapped = nullptr;
        }
        vkFreeMemory(allocator_->device_, block.memory, nullptr);
    }

    // Keeps at least the minimum block count, and at most one empty block beyond it,
    // so that a pattern of one allocation and one free does not allocate each time.
    void releaseSpareEmptyBlocks(VulkanMemoryBlock* justEmptied) {
        if (blocks_.size() <= minBlockCount_) {
            return;
        }
        // The count includes the block that was just emptied, so 2 means another empty block is
        // already there to take the next request. With a minimum of 1 and blocks A (empty) and B
        // (just emptied), B is released and A stays.
        size_t emptyCount = 0;
        for (auto& block : blocks_) {
            emptyCount += block->list.isEmpty() ? 1 : 0;
        }
        if (emptyCount < 2) {
            return;
        }
        for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
            if (it->get() == justEmptied) {
                releaseBlock(**it);
                blocks_.erase(it);
                return;
            }
        }
    }

    VulkanMemoryAllocator* allocator_;
    uint32_t memoryTypeIndex_;
    VkDeviceSize blockSize_;
    bool linear_;
    uint32_t minBlockCount_;
    // 0 stands for unlimited.
    uint32_t maxBlockCount_;
    // 1 for the default vectors, which hold one resource kind each, and the device's
    // bufferImageGranularity for pools, which mix kinds.
    VkDeviceSize granularity_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<VulkanMemoryBlock>> blocks_;
};

// The handle given to pool users, wrapping a block vector of one memory type. Deleting it frees
// the blocks, so allocations made from the pool have to be freed first.
class VulkanMemoryPool {
public:
    explicit VulkanMemoryPool(std::unique_ptr<VulkanBlockVector> blocks) : vector(std::move(blocks)) {}
    std::unique_ptr<VulkanBlockVector> vector;
};

namespace {

constexpr VkMemoryPropertyFlags deviceLocal = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
constexpr VkMemoryPropertyFlags hostVisible = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
constexpr VkMemoryPropertyFlags hostCached = VK_MEMORY_PROPERTY_HOST_CACHED_BIT;
constexpr VkMemoryPropertyFlags amdSpecial =
    VK_MEMORY_PROPERTY_DEVICE_COHERENT_BIT_AMD | VK_MEMORY_PROPERTY_DEVICE_UNCACHED_BIT_AMD;

}  // namespace

// Picks the cheapest type among those in typeBits that have the required flags, or UINT32_MAX if
// there is none. Each preferred flag a type lacks and each unwanted flag it has costs 1. For
// sequential writes with no other flags given, a host-visible, coherent type costs 0, the same
// type with host caching costs 1, and one that is also device-local costs 1, so the first wins.
uint32_t chooseMemoryType(const VkPhysicalDeviceMemoryProperties& properties, uint32_t typeBits,
                          const VulkanAllocationCreateInfo& info) {
    const bool hostAccess =
        (info.flags & (VulkanAllocationFlag::HOST_ACCESS_SEQUENTIAL_WRITE | VulkanAllocationFlag::HOST_ACCESS_RANDOM)) != 0;
    VkMemoryPropertyFlags required = info.requiredFlags;
    VkMemoryPropertyFlags preferred = info.preferredFlags;
    VkMemoryPropertyFlags unwanted = amdSpecial | VK_MEMORY_PROPERTY_LAZILY_ALLOCATED_BIT;
    if (hostAccess) {
        required |= hostVisible;
    }
    if (info.flags & VulkanAllocationFlag::HOST_ACCESS_RANDOM) {
        preferred |= hostCached;
    } else if (info.flags & VulkanAllocationFlag::HOST_ACCESS_SEQUENTIAL_WRITE) {
        // Sequential writes gain nothing from CPU caching, so cached types are left for random
        // access, where reads benefit from it.
        unwanted |= hostCached;
    }
    // Host-accessible memory avoids device-local types unless the caller names that flag, and in
    // the mirrored case below, memory without host access avoids host-visible ones. This steers
    // requests away from types that are both, which are often scarce.
    if (hostAccess && ((required | preferred) & deviceLocal) == 0) {
        unwanted |= deviceLocal;
    }
    if (!hostAccess && ((required | preferred) & hostVisible) == 0) {
        unwanted |= hostVisible;
    }
    // A flag the caller asked for must not also count against a type, so the caller's wishes
    // override the defaults above.
    unwanted &= ~(required | preferred);

    uint32_t best = UINT32_MAX;
    int bestCost = 0;
    for (uint32_t i = 0; i < properties.memoryTypeCount && i < 32; i++) {
        if ((typeBits & (1u << i)) == 0) {
            continue;
        }
        const VkMemoryPropertyFlags flags = properties.memoryTypes[i].propertyFlags;
        if ((flags & required) != required) {
            continue;
        }
        // Protected memory is used only when it is a required flag; merely preferring it is not
        // enough.
        if ((flags & VK_MEMORY_PROPERTY_PROTECTED_BIT) && !(required & VK_MEMORY_PROPERTY_PROTECTED_BIT)) {
            continue;
        }
        const int cost = std::popcount(preferred & ~flags) + std::popcount(unwanted & flags);
        // The strict comparison lets the lowest index win a tie.
        if (best == UINT32_MAX || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

VulkanMemoryAllocator::VulkanMemoryAllocator(VkPhysicalDevice physicalDevice, VkDevice device, uint32_t flags,
                                             VkDeviceSize preferredBlockSize)
    : physicalDevice_(physicalDevice), device_(device), flags_(flags), preferredBlockSize_(preferredBlockSize) {
    vkGetPhysicalDeviceMemoryProperties(physicalDevice_, &memoryProperties_);
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(physicalDevice_, &properties);
    bufferImageGranularity_ = std::max<VkDeviceSize>(properties.limits.bufferImageGranularity, 1);

    // Two vectors per memory type, found later at type * 2 + kind. Keeping linear and optimal
    // resources in separate blocks means they are never neighbours, so these vectors can use a
    // granularity of 1 and waste no padding. No blocks are allocated until the first request. The
    // memory properties must be read before this loop, as blockSizeFor uses them.
    for (uint32_t type = 0; type < memoryProperties_.memoryTypeCount; type++) {
        for (int kind = 0; kind < 2; kind++) {
            defaultVectors_.push_back(
                std::make_unique<VulkanBlockVector>(this, type, blockSizeFor(type), false, 0, 0, 1));
        }
    }
}

// Deletes pools that were never passed to destroyPool.
VulkanMemoryAllocator::~VulkanMemoryAllocator() {
    std::lock_guard lock(poolsMutex_);
    for (VulkanMemoryPool* pool : pools_) {
        delete pool;
    }
    pools_.clear();
}

// The block size set by the caller wins for all types. Otherwise heaps of up to 512 MiB use an
// eighth of their size, so that one block does not take up a small heap: 256 MiB gives 32 MiB
// blocks. At exactly 512 MiB the eighth is 64 MiB, equal to the default, so there is no jump.
VkDeviceSize VulkanMemoryAllocator::blockSizeFor(uint32_t memoryTypeIndex) const {
    if (preferredBlockSize_ != 0) {
        return preferredBlockSize_;
    }
    const uint32_t heap = memoryProperties_.memoryTypes[memoryTypeIndex].heapIndex;
    const VkDeviceSize heapSize = memoryProperties_.memoryHeaps[heap].size;
    constexpr VkDeviceSize defaultSize = 64ull << 20;
    if (heapSize <= (512ull << 20)) {
        return std::max<VkDeviceSize>(heapSize / 8, 1);
    }
    return defaultSize;
}

VkResult VulkanMemoryAllocator::findMemoryTypeIndex(uint32_t typeBits, const VulkanAllocationCreateInfo& info,
                                                    uint32_t* memoryTypeIndex) const {
    const uint32_t index = chooseMemoryType(memoryProperties_, typeBits, info);
    if (index == UINT32_MAX) {
        return VK_ERROR_FEATURE_NOT_PRESENT;
    }
    *memoryTypeIndex = index;
    return VK_SUCCESS;
}

// Common path to vkAllocateMemory for blocks and dedicated memory. The optional structures are
// linked at the front of the pNext chain, each taking over the previous head, so either can be
// present without the other. They are locals and must stay in scope until the call.
VkResult VulkanMemoryAllocator::allocateDeviceMemory(VkDeviceSize size, uint32_t memoryTypeIndex,
                                                     VkBuffer dedicatedBuffer, VkImage dedicatedImage,
                                                     VkDeviceMemory* memory) {
    VkMemoryAllocateInfo allocateInfo{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    allocateInfo.allocationSize = size;
    allocateInfo.memoryTypeIndex = memoryTypeIndex;

    VkMemoryAllocateFlagsInfo flagsInfo{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_FLAGS_INFO};
    // Vulkan requires this flag on memory bound to a buffer whose device address is taken. Blocks
    // are shared by resources not yet known, so it is set on every allocation rather than per
    // buffer.
    if (flags_ & VulkanAllocatorFlag::BUFFER_DEVICE_ADDRESS) {
        flagsInfo.flags = VK_MEMORY_ALLOCATE_DEVICE_ADDRESS_BIT;
        flagsInfo.pNext = allocateInfo.pNext;
        allocateInfo.pNext = &flagsInfo;
    }
    VkMemoryDedicatedAllocateInfo dedicatedInfo{VK_STRUCTURE_TYPE_MEMORY_DEDICATED_ALLOCATE_INFO};
    if (dedicatedBuffer != VK_NULL_HANDLE || dedicatedImage != VK_NULL_HANDLE) {
        dedicatedInfo.buffer = dedicatedBuffer;
        dedicatedInfo.image = dedicatedImage;
        dedicatedInfo.pNext = allocateInfo.pNext;
        allocateInfo.pNext = &dedicatedInfo;
    }
    return vkAllocateMemory(device_, &allocateInfo, nullptr, memory);
}

// Makes a memory object that holds a single resource at offset 0. The vector and block fields are
// left unset, and the mapping state is kept in the allocation itself, guarded by dedicatedMutex_.
VkResult VulkanMemoryAllocator::allocateDedicated(const VkMemoryRequirements& requirements, uint32_t memoryTypeIndex,
                                                  VkBuffer dedicatedBuffer, VkImage dedicatedImage,
                                                  VulkanAllocation** allocation) {
    VkDeviceMemory memory = VK_NULL_HANDLE;
    const VkResult res =
        allocateDeviceMemory(requirements.size, memoryTypeIndex, dedicatedBuffer, dedicatedImage, &memory);
    if (res != VK_SUCCESS) {
        return res;
    }
    auto* result = new VulkanAllocation();
    result->memory = memory;
    result->offset = 0;
    result->size = requirements.size;
    result->requestedSize = requirements.size;
    result->memoryTypeIndex = memoryTypeIndex;
    {
        std::lock_guard lock(dedicatedMutex_);
        dedicatedCount_++;
    }
    *allocation = result;
    return VK_SUCCESS;
}

// Routes a request to a pool, a default vector or dedicated memory. The output is null whenever
// this fails, which lets callers pass it to freeMemory without checking.
VkResult VulkanMemoryAllocator::allocateMemory(const VkMemoryRequirements& requirements,
                                               const VulkanAllocationCreateInfo& info, ResourceKind kind,
                                               VkBuffer dedicatedBuffer, VkImage dedicatedImage,
                                               VulkanAllocation** allocation) {
    *allocation = nullptr;
    if (requirements.size == 0) {
        return VK_ERROR_INITIALIZATION_FAILED;
    }
    // A pool has its memory type fixed, so the flags in info are not consulted, there is no
    // fallback to another type or to dedicated memory, and a resource that cannot live in that
    // type is refused.
    if (info.pool != nullptr) {
        VulkanBlockVector& vector = *info.pool->vector;
        if ((requirements.memoryTypeBits & (1u << vector.memoryTypeIndex())) == 0) {
            return VK_ERROR_FEATURE_NOT_PRESENT;
        }
        const VkResult res = vector.allocate(requirements.size, requirements.alignment, allocation);
        if (res == VK_SUCCESS) {
            (*allocation)->requestedSize = requirements.size;
            counted(*allocation);
        }
        return res;
    }

    // Try the best type first, then the other qualifying types when its heap is full.
    uint32_t typeBits = requirements.memoryTypeBits;
    VkResult res = VK_ERROR_FEATURE_NOT_PRESENT;
    // Each failed type is removed from typeBits, so the next pass picks the next cheapest and the
    // loop ends after at most 32 passes. If no type qualified at all, the result is
    // VK_ERROR_FEATURE_NOT_PRESENT; otherwise it is the error from the last type tried.
    while (typeBits != 0) {
        const uint32_t type = chooseMemoryType(memoryProperties_, typeBits, info);
        if (type == UINT32_MAX) {
            break;
        }
        VulkanBlockVector& vector = *defaultVectors_[type * 2 + static_cast<uint32_t>(kind)];
        // A request above half a block could not share it with another of its size. With 64 MiB
        // blocks, 40 MiB gets its own memory, while exactly 32 MiB still goes into a block.
        const bool dedicated = (info.flags & VulkanAllocationFlag::DEDICATED_MEMORY) != 0 ||
                               requirements.size > vector.blockSize() / 2;
        if (dedicated) {
            res = allocateDedicated(requirements, type, dedicatedBuffer, dedicatedImage, allocation);
        } else {
            res = vector.allocate(requirements.size, requirements.alignment, allocation);
            if (res == VK_SUCCESS) {
                (*allocation)->requestedSize = requirements.size;
            } else {
                // A block could not be had: memory of its own may still fit.
                res = allocateDedicated(requirements, type, dedicatedBuffer, dedicatedImage, allocation);
            }
        }
        if (res == VK_SUCCESS) {
            counted(*allocation);
            return res;
        }
        typeBits &= ~(1u << type);
    }
    return res;
}

// Counts the placed size, which may exceed the requested one in a pool; freeMemory subtracts the
// same field, so the totals balance. Relaxed ordering is enough because these counters do not
// guard other data.
void VulkanMemoryAllocator::counted(const VulkanAllocation* allocation) {
    liveAllocations_.fetch_add(1, std::memory_order_relaxed);
    liveBytes_.fetch_add(allocation->size, std::memory_order_relaxed);
}

// Accepts null. Mappings still open are ended here, and any pointer obtained from mapMemory is
// invalid afterwards.
void VulkanMemoryAllocator::freeMemory(VulkanAllocation* allocation) {
    if (allocation == nullptr) {
        return;
    }
    liveAllocations_.fetch_sub(1, std::memory_order_relaxed);
    liveBytes_.fetch_sub(allocation->size, std::memory_order_relaxed);
    if (allocation->isDedicated()) {
        {
            std::lock_guard lock(dedicatedMutex_);
            if (allocation->mapCount > 0) {
                vkUnmapMemory(device_, allocation->memory);
            }
            dedicatedCount_--;
        }
        vkFreeMemory(device_, allocation->memory, nullptr);
    } else {
        allocation->vector->free(allocation);
    }
    delete allocation;
}

// Calls nest: each successful one needs its own unmapMemory, and repeated calls return the same
// pointer. Memory that is not host-visible is refused before reaching Vulkan, which does not allow
// mapping it.
VkResult VulkanMemoryAllocator::mapMemory(VulkanAllocation* allocation, void** data) {
    *data = nullptr;
    if ((memoryProperties_.memoryTypes[allocation->memoryTypeIndex].propertyFlags & hostVisible) == 0) {
        return VK_ERROR_MEMORY_MAP_FAILED;
    }
    if (!allocation->isDedicated()) {
        return allocation->vector->map(allocation, data);
    }
    std::lock_guard lock(dedicatedMutex_);
    if (allocation->mapCount == 0) {
        const VkResult res =
            vkMapMemory(device_, allocation->memory, 0, VK_WHOLE_SIZE, 0, &allocation->dedicatedMapping);
        if (res != VK_SUCCESS) {
            allocation->dedicatedMapping = nullptr;
            return res;
        }
    }
    allocation->mapCount++;
    *data = allocation->dedicatedMapping;
    return VK_SUCCESS;
}

void VulkanMemoryAllocator::unmapMemory(VulkanAllocation* allocation) {
    if (!allocation->isDedicated()) {
        allocation->vector->unmap(allocation);
        return;
    }
    std::lock_guard lock(dedicatedMutex_);
    if (allocation->mapCount == 0) {
        return;
    }
    if (--allocation->mapCount == 0) {
        vkUnmapMemory(device_, allocation->memory);
        allocation->dedicatedMapping = nullptr;
    }
}

// Gives the mutex that guards mapping of this allocation's memory object, for callers to hold
// while binding.
std::mutex& VulkanMemoryAllocator::mutexFor(VulkanAllocation* allocation) {
    return allocation->isDedicated() ? dedicatedMutex_ : allocation->vector->mutex();
}

// On failure both outputs are null and nothing is left allocated. minAlignment can only raise the
// alignment the driver reports, and 0 leaves it as it is.
VkResult VulkanMemoryAllocator::createBuffer(const VkBufferCreateInfo& bufferInfo,
                                             const VulkanAllocationCreateInfo& info, VkDeviceSize minAlignment,
                                             VkBuffer* buffer, VulkanAllocation** allocation) {
    *buffer = VK_NULL_HANDLE;
    *allocation = nullptr;
    VkBuffer newBuffer = VK_NULL_HANDLE;
    VkResult res = vkCreateBuffer(device_, &bufferInfo, nullptr, &newBuffer);
    if (res != VK_SUCCESS) {
        return res;
    }

    VkMemoryDedicatedRequirements dedicatedRequirements{VK_STRUCTURE_TYPE_MEMORY_DEDICATED_REQUIREMENTS};
    VkMemoryRequirements2 requirements{VK_STRUCTURE_TYPE_MEMORY_REQUIREMENTS_2, &dedicatedRequirements};
    VkBufferMemoryRequirementsInfo2 requirementsInfo{VK_STRUCTURE_TYPE_BUFFER_MEMORY_REQUIREMENTS_INFO_2};
    requirementsInfo.buffer = newBuffer;
    vkGetBufferMemoryRequirements2(device_, &requirementsInfo, &requirements);
    requirements.memoryRequirements.alignment =
        std::max(requirements.memoryRequirements.alignment, std::max<VkDeviceSize>(minAlignment, 1));

    // info is const and belongs to the caller, so the driver's wish for dedicated memory is added
    // to a copy. It is not added for pools, whose branch in allocateMemory does not look at it.
    VulkanAllocationCreateInfo allocationInfo = info;
    if (info.pool == nullptr &&
        (dedicatedRequirements.requiresDedicatedAllocation || dedicatedRequirements.prefersDedicatedAllocation)) {
        allocationInfo.flags |= VulkanAllocationFlag::DEDICATED_MEMORY;
    }
    VulkanAllocation* newAllocation = nullptr;
    res = allocateMemory(requirements.memoryRequirements, allocationInfo, ResourceKind::LINEAR, newBuffer,
                         VK_NULL_HANDLE, &newAllocation);
    if (res == VK_SUCCESS) {
        // The lock must end with this scope: on a failed bind, freeMemory below takes the same
        // mutex, which is not recursive.
        std::lock_guard lock(mutexFor(newAllocation));
        res = vkBindBufferMemory(device_, newBuffer, newAllocation->memory, newAllocation->offset);
    }
    if (res != VK_SUCCESS) {
        freeMemory(newAllocation);
        vkDestroyBuffer(device_, newBuffer, nullptr);
        return res;
    }
    *buffer = newBuffer;
    *allocation = newAllocation;
    return VK_SUCCESS;
}

// The buffer goes before its memory, so it never refers to memory that has been freed or handed to
// another resource.
void VulkanMemoryAllocator::destroyBuffer(VkBuffer buffer, VulkanAllocation* allocation) {
    if (buffer != VK_NULL_HANDLE) {
        vkDestroyBuffer(device_, buffer, nullptr);
    }
    freeMemory(allocation);
}

// Follows the same steps as createBuffer, without a caller-set alignment.
VkResult VulkanMemoryAllocator::createImage(const VkImageCreateInfo& imageInfo, const VulkanAllocationCreateInfo& info,
                                            VkImage* image, VulkanAllocation** allocation) {
    *image = VK_NULL_HANDLE;
    *allocation = nullptr;
    VkImage newImage = VK_NULL_HANDLE;
    VkResult res = vkCreateImage(device_, &imageInfo, nullptr, &newImage);
    if (res != VK_SUCCESS) {
        return res;
    }

    VkMemoryDedicatedRequirements dedicatedRequirements{VK_STRUCTURE_TYPE_MEMORY_DEDICATED_REQUIREMENTS};
    VkMemoryRequirements2 requirements{VK_STRUCTURE_TYPE_MEMORY_REQUIREMENTS_2, &dedicatedRequirements};
    VkImageMemoryRequirementsInfo2 requirementsInfo{VK_STRUCTURE_TYPE_IMAGE_MEMORY_REQUIREMENTS_INFO_2};
    requirementsInfo.image = newImage;
    vkGetImageMemoryRequirements2(device_, &requirementsInfo, &requirements);

    VulkanAllocationCreateInfo allocationInfo = info;
    if (info.pool == nullptr &&
        (dedicatedRequirements.requiresDedicatedAllocation || dedicatedRequirements.prefersDedicatedAllocation)) {
        allocationInfo.flags |= VulkanAllocationFlag::DEDICATED_MEMORY;
    }
    // Linear images count as the same kind as buffers for bufferImageGranularity, so they can
    // share blocks with them; other tilings go to the optimal vector. Pools ignore the kind and
    // rely on their granularity padding.
    const ResourceKind kind =
        imageInfo.tiling == VK_IMAGE_TILING_LINEAR ? ResourceKind::LINEAR : ResourceKind::OPTIMAL;
    VulkanAllocation* newAllocation = nullptr;
    res = allocateMemory(requirements.memoryRequirements, allocationInfo, kind, VK_NULL_HANDLE, newImage,
                         &newAllocation);
    if (res == VK_SUCCESS) {
        std::lock_guard lock(mutexFor(newAllocation));
        res = vkBindImageMemory(device_, newImage, newAllocation->memory, newAllocation->offset);
    }
    if (res != VK_SUCCESS) {
        freeMemory(newAllocation);
        vkDestroyImage(device_, newImage, nullptr);
        return res;
    }
    *image = newImage;
    *allocation = newAllocation;
    return VK_SUCCESS;
}

void VulkanMemoryAllocator::destroyImage(VkImage image, VulkanAllocation* allocation) {
    if (image != VK_NULL_HANDLE) {
        vkDestroyImage(device_, image, nullptr);
    }
    freeMemory(allocation);
}

// Registers the new pool in pools_ so that blockCount includes it and the allocator's destructor
// can delete it. If the minimum blocks cannot be had, the local vector frees those already made.
VkResult VulkanMemoryAllocator::createPool(const VulkanPoolCreateInfo& info, VulkanMemoryPool** pool) {
    *pool = nullptr;
    // The index check protects the lookup in blockSizeFor. A maximum of 0 means unlimited, so it
    // is not compared with the minimum.
    if (info.memoryTypeIndex >= memoryProperties_.memoryTypeCount ||
        (info.maxBlockCount != 0 && info.maxBlockCount < info.minBlockCount)) {
        return VK_ERROR_INITIALIZATION_FAILED;
    }
    const VkDeviceSize blockSize = info.blockSize != 0 ? info.blockSize : blockSizeFor(info.memoryTypeIndex);
    // A pool holds buffers and images side by side: keep them granularity apart.
    auto vector = std::make_unique<VulkanBlockVector>(this, info.memoryTypeIndex, blockSize, info.linear,
                                                      info.minBlockCount, info.maxBlockCount,
                                                      bufferImageGranularity_);
    const VkResult res = vector->createMinBlocks();
    if (res != VK_SUCCESS) {
        return res;
    }
    auto* newPool = new VulkanMemoryPool(std::move(vector));
    {
        std::lock_guard lock(poolsMutex_);
        pools_.push_back(newPool);
    }
    *pool = newPool;
    return VK_SUCCESS;
}

void VulkanMemoryAllocator::destroyPool(VulkanMemoryPool* pool) {
    if (pool == nullptr) {
        return;
    }
    {
        std::lock_guard lock(poolsMutex_);
        // The pool must leave the list before it is deleted, or the allocator's destructor would
        // delete it a second time.
        pools_.erase(std::remove(pools_.begin(), pools_.end(), pool), pools_.end());
    }
    delete pool;
}

// Counts shared blocks, not dedicated allocations. Vectors are locked one after another, so the
// sum may mix moments while other threads allocate. Here a vector's mutex is taken while
// poolsMutex_ is held; code holding a vector's mutex must not take poolsMutex_, or the two could
// deadlock.
uint32_t VulkanMemoryAllocator::blockCount() const {
    uint32_t count = 0;
    for (const auto& vector : defaultVectors_) {
        count += vector->blockCount();
    }
    std::lock_guard lock(poolsMutex_);
    for (const VulkanMemoryPool* pool : pools_) {
        count += pool->vector->blockCount();
    }
    return count;
}

uint32_t VulkanMemoryAllocator::dedicatedAllocationCount() const {
    std::lock_guard lock(dedicatedMutex_);
    return dedicatedCount_;
}

}  // namespace rhi
