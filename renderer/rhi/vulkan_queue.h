#pragma once
// Command queues, fences and semaphores of the Vulkan back end. The queues handed
// out are virtual: several share the few physical queues made with the device, and
// a mutex per physical queue serialises what is submitted to it.
#include <volk.h>

#include <set>

#include "renderer/rhi/render_interface.h"

namespace rhi {

struct VulkanDevice;
struct VulkanQueue;

struct VulkanCommandQueue : RenderCommandQueue {
    VulkanQueue* queue = nullptr;
    VulkanDevice* device = nullptr;
    uint32_t familyIndex = 0;
    uint32_t queueIndex = 0;
    std::set<RenderSwapChain*> swapChains;
    RenderCommandListType type = RenderCommandListType::UNKNOWN;

    VulkanCommandQueue(VulkanDevice* device, RenderCommandListType type);
    ~VulkanCommandQueue() override;
    std::unique_ptr<RenderCommandList> createCommandList() override;
    std::unique_ptr<RenderSwapChain> createSwapChain(const RenderSwapChainDesc& desc) override;
    void executeCommandLists(const RenderCommandList* const* commandLists, uint32_t commandListCount,
                             RenderCommandSemaphore* const* waitSemaphores, uint32_t waitSemaphoreCount,
                             RenderCommandSemaphore* const* signalSemaphores, uint32_t signalSemaphoreCount,
                             RenderCommandFence* signalFence) override;
    void waitForCommandFence(RenderCommandFence* fence) override;
};

// Family slot (0 DIRECT, 1 COMPUTE, 2 COPY) of a list type; unknown types are DIRECT.
uint32_t queueFamilySlot(RenderCommandListType type);

struct VulkanCommandFence : RenderCommandFence {
    VkFence vk = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;

    explicit VulkanCommandFence(VulkanDevice* device);
    ~VulkanCommandFence() override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

struct VulkanCommandSemaphore : RenderCommandSemaphore {
    VkSemaphore vk = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;

    explicit VulkanCommandSemaphore(VulkanDevice* device);
    ~VulkanCommandSemaphore() override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

}  // namespace rhi
