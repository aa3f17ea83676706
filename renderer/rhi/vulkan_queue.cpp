/*
 * Submits command lists to the device's physical queues and makes the fences and semaphores that
 * order the work. A virtual queue picks a physical queue of its family when it is built, registers
 * itself there and leaves again when destroyed, so the registrations show how loaded each physical
 * queue is. A submission gathers raw Vulkan handles into per-thread scratch vectors and hands them
 * over as one batch. Its fence is then waited on and reset by waitForCommandFence, which readies
 * it for another submission.
 */
#include "renderer/rhi/vulkan_queue.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "renderer/rhi/vulkan_command_list.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_swap_chain.h"

namespace rhi {
namespace {

// Per submitting thread, reused by every submission of that thread.
thread_local std::vector<VkSemaphore> waitSemaphoreScratch;
// Parallel to waitSemaphoreScratch: Vulkan reads one stage mask per wait semaphore, so the two
// must grow together.
thread_local std::vector<VkPipelineStageFlags> waitStageScratch;
thread_local std::vector<VkSemaphore> signalSemaphoreScratch;
thread_local std::vector<VkCommandBuffer> commandBufferScratch;

}  // namespace

uint32_t queueFamilySlot(RenderCommandListType type) {
    switch (type) {
    case RenderCommandListType::COMPUTE:
        return 1;
    case RenderCommandListType::COPY:
        return 2;
    default:
        return 0;
    }
}

VulkanCommandQueue::VulkanCommandQueue(VulkanDevice* owner, RenderCommandListType listType)
    : device(owner), type(listType) {
    familyIndex = device->queueFamilyIndices[queueFamilySlot(type)];
    auto& queues = device->queueFamilies[familyIndex].queues;
    // The physical queue with the fewest virtual queues; the first on a tie.
    uint32_t best = 0;
    for (uint32_t i = 1; i < queues.size(); i++) {
        // With 2, 1 and 1 virtual queues on three physical queues, 1 < 2 moves best to index 1 and
        // 1 < 1 leaves it there.
        if (queues[i].virtualQueues.size() < queues[best].virtualQueues.size()) {
            best = i;
        }
    }
    // queue points into the device's own list of queues, so that list has to stay in place while
    // this object lives.
    queueIndex = best;
    queue = &queues[best];
    // The first virtual queue to land here makes the mutex; it belongs to the physical queue, so
    // later ones lock the same one.
    if (queue->mutex == nullptr) {
        queue->mutex = std::make_unique<std::mutex>();
    }
    queue->virtualQueues.insert(this);
}

VulkanCommandQueue::~VulkanCommandQueue() {
    queue->virtualQueues.erase(this);
}

std::unique_ptr<RenderCommandList> VulkanCommandQueue::createCommandList() {
    auto list = std::make_unique<VulkanCommandList>(this);
    // A list whose Vulkan objects could not be made is destroyed here, and the caller gets null.
    if (!list->isComplete()) {
        return nullptr;
    }
    return list;
}

// Null when the window's surface or a usable format could not be had (printed).
std::unique_ptr<RenderSwapChain> VulkanCommandQueue::createSwapChain(const RenderSwapChainDesc& desc) {
    auto swapChain = std::make_unique<VulkanSwapChain>(this, desc);
    if (!swapChain->isComplete()) {
        return nullptr;
    }
    return swapChain;
}

// The semaphores and the fence apply to the whole batch, not to single lists. The static casts
// require objects made by this back end. A failed submit is printed but not reported to the
// caller.
void VulkanCommandQueue::executeCommandLists(const RenderCommandList* const* commandLists, uint32_t commandListCount,
                                             RenderCommandSemaphore* const* waitSemaphores,
                                             uint32_t waitSemaphoreCount,
                                             RenderCommandSemaphore* const* signalSemaphores,
                                             uint32_t signalSemaphoreCount, RenderCommandFence* signalFence) {
    waitSemaphoreScratch.clear();
    waitStageScratch.clear();
    signalSemaphoreScratch.clear();
    commandBufferScratch.clear();
    for (uint32_t i = 0; i < waitSemaphoreCount; i++) {
        waitSemaphoreScratch.push_back(static_cast<const VulkanCommandSemaphore*>(waitSemaphores[i])->vk);
        // The wait holds back colour output and the stages after it; earlier work, such as vertex
        // processing, may start before the semaphore is signalled.
        waitStageScratch.push_back(VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
    }
    for (uint32_t i = 0; i < signalSemaphoreCount; i++) {
        signalSemaphoreScratch.push_back(static_cast<const VulkanCommandSemaphore*>(signalSemaphores[i])->vk);
    }
    for (uint32_t i = 0; i < commandListCount; i++) {
        commandBufferScratch.push_back(static_cast<const VulkanCommandList*>(commandLists[i])->vk);
    }

    VkSubmitInfo submitInfo{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    // With no command lists the batch is still submitted, so its semaphores and fence are
    // signalled all the same.
    submitInfo.commandBufferCount = static_cast<uint32_t>(commandBufferScratch.size());
    submitInfo.pCommandBuffers = commandBufferScratch.data();
    if (!waitSemaphoreScratch.empty()) {
        submitInfo.waitSemaphoreCount = static_cast<uint32_t>(waitSemaphoreScratch.size());
        submitInfo.pWaitSemaphores = waitSemaphoreScratch.data();
        submitInfo.pWaitDstStageMask = waitStageScratch.data();
    }
    if (!signalSemaphoreScratch.empty()) {
        submitInfo.signalSemaphoreCount = static_cast<uint32_t>(signalSemaphoreScratch.size());
        submitInfo.pSignalSemaphores = signalSemaphoreScratch.data();
    }

    const VkFence fence = signalFence != nullptr ? static_cast<VulkanCommandFence*>(signalFence)->vk : VK_NULL_HANDLE;
    VkResult res;
    {
        // Vulkan leaves it to the application to keep two threads off one VkQueue. The handles are
        // gathered beforehand, so the lock covers just the call.
        std::lock_guard lock(*queue->mutex);
        res = vkQueueSubmit(queue->vk, 1, &submitInfo, fence);
    }
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkQueueSubmit", res);
    }
}

// Blocks without a time limit. The reset makes the fence usable for the next submission, so a
// second wait without one in between would not return. After a failed wait the fence is left as it
// is.
void VulkanCommandQueue::waitForCommandFence(RenderCommandFence* fence) {
    auto* vulkanFence = static_cast<VulkanCommandFence*>(fence);
    const VkResult res = vkWaitForFences(device->vk, 1, &vulkanFence->vk, VK_TRUE, UINT64_MAX);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkWaitForFences", res);
        return;
    }
    vkResetFences(device->vk, 1, &vulkanFence->vk);
}

VulkanCommandFence::VulkanCommandFence(VulkanDevice* owner) : device(owner) {
    VkFenceCreateInfo createInfo{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    const VkResult res = vkCreateFence(device->vk, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateFence", res);
        vk = VK_NULL_HANDLE;
    }
}

VulkanCommandFence::~VulkanCommandFence() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroyFence(device->vk, vk, nullptr);
    }
}

VulkanCommandSemaphore::VulkanCommandSemaphore(VulkanDevice* owner) : device(owner) {
    // Nothing is chained to the create info, so this is a binary semaphore: each signal is
    // consumed by one wait.
    VkSemaphoreCreateInfo createInfo{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
    const VkResult res = vkCreateSemaphore(device->vk, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateSemaphore", res);
        vk = VK_NULL_HANDLE;
    }
}

// Vulkan requires that no submission still using the semaphore is pending at this point.
VulkanCommandSemaphore::~VulkanCommandSemaphore() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroySemaphore(device->vk, vk, nullptr);
    }
}

}  // namespace rhi
