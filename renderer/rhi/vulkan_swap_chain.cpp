/*
 * Presents rendered images to an SDL window through a Vulkan surface and swap chain. The
 * constructor makes the surface and settles format, alpha mode and image count; resize() then
 * creates the swap chain itself, so it has to succeed before acquireTexture() or present() can
 * work. In a frame the caller acquires an image index, renders, and presents that index, while
 * wait() holds it back by present id. Settings such as vsync are recorded first and take effect at
 * the next resize(), which needsResize() asks for.
 */
#include "renderer/rhi/vulkan_swap_chain.h"

#define NO_SDL_VULKAN_TYPEDEFS
#include <SDL2/SDL_error.h>
#include <SDL2/SDL_video.h>
#include <SDL2/SDL_vulkan.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "common/log.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_queue.h"
#include "renderer/rhi/vulkan_resources.h"

namespace rhi {
namespace {

// Handle array for present(), kept per thread so that its capacity is reused between frames and
// threads presenting at once don't share it.
thread_local std::vector<VkSemaphore> presentSemaphoreScratch;

}  // namespace

uint32_t swapChainTextureCount(uint32_t requested, uint32_t minImageCount, uint32_t maxImageCount) {
    // A maximum of 0 is no limit: clamping to [min, max(min, 0)] would cut a request
    // for triple buffering down to the minimum.
    const uint32_t count = std::max(requested, minImageCount);
    // A request of 2 with limits 3 to 8 gives 3, and a request of 5 with limits 2 to 3 gives 3.
    // The inner max keeps the upper bound from falling below the minimum.
    return maxImageCount == 0 ? count : std::min(count, std::max(minImageCount, maxImageCount));
}

// A failed step logs and returns early, leaving an object without a swap chain that is not
// registered with the queue. The destructor still frees the surface if it was created.
VulkanSwapChain::VulkanSwapChain(VulkanCommandQueue* queue, const RenderSwapChainDesc& swapChainDesc)
    : desc(swapChainDesc), commandQueue(queue) {
    VulkanDevice* device = commandQueue->device;
    VkInstance instance = device->renderInterface->instance;
    if (desc.window == nullptr || !SDL_Vulkan_CreateSurface(desc.window, instance, &surface)) {
        cvlog::log(cvlog::Renderer, "SDL_Vulkan_CreateSurface failed: %s\n",
                   desc.window == nullptr ? "no window" : SDL_GetError());
        // The destructor destroys any surface that is not null, so a failed creation must leave
        // null here.
        surface = VK_NULL_HANDLE;
        return;
    }
    VkBool32 supported = VK_FALSE;
    // Support for presenting depends on the queue family and the surface together, so it can't be
    // asked before the surface exists.
    VkResult res =
        vkGetPhysicalDeviceSurfaceSupportKHR(device->physicalDevice, commandQueue->familyIndex, surface, &supported);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkGetPhysicalDeviceSurfaceSupportKHR", res);
        return;
    }
    if (!supported) {
        cvlog::verbatim(cvlog::Stream::Err, "Command queue does not support present.\n");
        return;
    }
    VkSurfaceCapabilitiesKHR capabilities{};
    res = vkGetPhysicalDeviceSurfaceCapabilitiesKHR(device->physicalDevice, surface, &capabilities);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkGetPhysicalDeviceSurfaceCapabilitiesKHR", res);
        return;
    }
    // Opaque comes first so that the alpha values in the image don't affect how the window is
    // blended with the desktop.
    if (capabilities.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR) {
        pickedAlphaFlag = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    } else if (capabilities.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR) {
        pickedAlphaFlag = VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
    } else {
        cvlog::verbatim(cvlog::Stream::Err, "No known supported alpha compositing mode\n");
        return;
    }
    desc.textureCount =
        swapChainTextureCount(desc.textureCount, capabilities.minImageCount, capabilities.maxImageCount);

    // The usual Vulkan pair of calls: the first gets the count, the second fills an array of that
    // size.
    uint32_t formatCount = 0;
    vkGetPhysicalDeviceSurfaceFormatsKHR(device->physicalDevice, surface, &formatCount, nullptr);
    std::vector<VkSurfaceFormatKHR> formats(formatCount);
    vkGetPhysicalDeviceSurfaceFormatsKHR(device->physicalDevice, surface, &formatCount, formats.data());
    uint32_t modeCount = 0;
    vkGetPhysicalDeviceSurfacePresentModesKHR(device->physicalDevice, surface, &modeCount, nullptr);
    std::vector<VkPresentModeKHR> modes(modeCount);
    vkGetPhysicalDeviceSurfacePresentModesKHR(device->physicalDevice, surface, &modeCount, modes.data());
    for (VkPresentModeKHR mode : modes) {
        immediatePresentModeSupported |= mode == VK_PRESENT_MODE_IMMEDIATE_KHR;
        mailboxPresentModeSupported |= mode == VK_PRESENT_MODE_MAILBOX_KHR;
    }
    // The first entry with the wanted format wins and brings its colour space along; resize() uses
    // both, since Vulkan accepts them only as a pair the surface listed.
    const VkFormat wanted = toVk(desc.format);
    for (const VkSurfaceFormatKHR& format : formats) {
        if (format.format == wanted) {
            pickedSurfaceFormat = format;
            break;
        }
    }
    // Relies on pickedSurfaceFormat holding VK_FORMAT_UNDEFINED until the loop above finds a
    // match.
    if (pickedSurfaceFormat.format == VK_FORMAT_UNDEFINED) {
        cvlog::verbatim(cvlog::Stream::Err, "No compatible surface formats were found.\n");
        return;
    }
    setVsyncEnabled(true);
    // The queue keeps this object's address, so the object must stay where it is until the
    // destructor removes the entry.
    commandQueue->swapChains.insert(this);
}

// The order matters: views go before the swap chain that owns their images, and the swap chain
// before the surface it was created on. Nothing here waits for the GPU, so work using the images
// must be finished first.
VulkanSwapChain::~VulkanSwapChain() {
    VulkanDevice* device = commandQueue->device;
    releaseImages();
    textures.clear();
    if (vk != VK_NULL_HANDLE) {
        vkDestroySwapchainKHR(device->vk, vk, nullptr);
    }
    if (surface != VK_NULL_HANDLE) {
        vkDestroySurfaceKHR(device->renderInterface->instance, surface, nullptr);
    }
    commandQueue->swapChains.erase(this);
}

void VulkanSwapChain::releaseImages() {
    for (auto& texture : textures) {
        if (texture->imageView != VK_NULL_HANDLE) {
            vkDestroyImageView(commandQueue->device->vk, texture->imageView, nullptr);
            // Nulling lets this run twice over the same textures, as happens when resize() fails
            // after releasing the views and the destructor follows.
            texture->imageView = VK_NULL_HANDLE;
        }
    }
}

// present() and wait() share this test, so ids are waited for under the same condition as they are
// attached.
bool VulkanSwapChain::presentWaitEnabled() const {
    return desc.presentWaitEnabled && commandQueue->device->capabilities.presentWait;
}

// Returns false without a swap chain or when the driver refuses, for example because the surface
// is out of date. The semaphores passed in are waited on before the image is shown.
bool VulkanSwapChain::present(uint32_t textureIndex, RenderCommandSemaphore** waitSemaphores,
                              uint32_t waitSemaphoreCount) {
    if (vk == VK_NULL_HANDLE) {
        return false;
    }
    presentSemaphoreScratch.clear();
    for (uint32_t i = 0; i < waitSemaphoreCount; i++) {
        presentSemaphoreScratch.push_back(static_cast<VulkanCommandSemaphore*>(waitSemaphores[i])->vk);
    }
    VkPresentInfoKHR presentInfo{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
    presentInfo.waitSemaphoreCount = waitSemaphoreCount;
    presentInfo.pWaitSemaphores = waitSemaphoreCount != 0 ? presentSemaphoreScratch.data() : nullptr;
    presentInfo.swapchainCount = 1;
    presentInfo.pSwapchains = &vk;
    presentInfo.pImageIndices = &textureIndex;
    VkPresentIdKHR presentId{VK_STRUCTURE_TYPE_PRESENT_ID_KHR};
    uint64_t id = 0;
    if (presentWaitEnabled()) {
        // Increments first, so ids start at 1; in Vulkan a present id of 0 means that none is
        // given. Ids on one swap chain must keep rising.
        id = ++currentPresentId;
        presentId.swapchainCount = 1;
        presentId.pPresentIds = &id;
        presentInfo.pNext = &presentId;
    }
    VkResult res;
    {
        // Vulkan requires that a queue is used by one thread at a time. The lock covers just the
        // driver call; the structures above are local or per thread.
        std::lock_guard lock(*commandQueue->queue->mutex);
        res = vkQueuePresentKHR(commandQueue->queue->vk, &presentInfo);
    }
    // A suboptimal present still showed the image, so it counts as success.
    return res == VK_SUCCESS || res == VK_SUBOPTIMAL_KHR;
}

void VulkanSwapChain::wait() {
    // A latency of 0 has no present to wait for; nor has a swap chain without ids.
    if (vk == VK_NULL_HANDLE || !presentWaitEnabled() || desc.maxFrameLatency == 0 ||
        currentPresentId < desc.maxFrameLatency) {
        return;
    }
    // With a latency of 2 and a last id of 10, this waits until present 9 has been shown, leaving
    // one present pending. The check above keeps the subtraction from reaching 0 or wrapping:
    // latency 3 first waits at id 3, for id 1. The timeout is in nanoseconds, so a stalled display
    // blocks for at most 100 ms.
    vkWaitForPresentKHR(commandQueue->device->vk, vk, currentPresentId - (desc.maxFrameLatency - 1), 100000000);
}

void VulkanSwapChain::readClientSize(uint32_t* clientWidth, uint32_t* clientHeight) const {
    int w = 0, h = 0;
    // Gives pixels, which on a high-DPI display can differ from the window size in SDL's own
    // units.
    SDL_Vulkan_GetDrawableSize(desc.window, &w, &h);
    // A minimised window has nothing to present to.
    if (SDL_GetWindowFlags(desc.window) & SDL_WINDOW_MINIMIZED) {
        w = h = 0;
    }
    *clientWidth = static_cast<uint32_t>(std::max(w, 0));
    *clientHeight = static_cast<uint32_t>(std::max(h, 0));
}

// Builds the swap chain for the current window size, the first time as well as later. The caller
// must have finished GPU work on the old images, as their views are destroyed without waiting.
// False means that there is nothing new to render to.
bool VulkanSwapChain::resize() {
    if (!isComplete()) {
        return false;
    }
    // Writes the members before testing them, so a minimised window leaves a size of 0 behind:
    // isEmpty() turns true, and needsResize() stays quiet until the window has a size again.
    readClientSize(&width, &height);
    if (width == 0 || height == 0) {
        return false;
    }
    VulkanDevice* device = commandQueue->device;
    releaseImages();
    VkSurfaceCapabilitiesKHR capabilities{};
    vkGetPhysicalDeviceSurfaceCapabilitiesKHR(device->physicalDevice, surface, &capabilities);
    // The surface's limits win over SDL's answer: a drawable width of 1920 with limits of 1280 to
    // 1280 gives 1280. An extent outside them is not valid for creation.
    width = std::clamp(width, capabilities.minImageExtent.width, capabilities.maxImageExtent.width);
    height = std::clamp(height, capabilities.minImageExtent.height, capabilities.maxImageExtent.height);

    createInfo.surface = surface;
    createInfo.minImageCount = desc.textureCount;
    createInfo.imageFormat = pickedSurfaceFormat.format;
    createInfo.imageColorSpace = pickedSurfaceFormat.colorSpace;
    createInfo.imageExtent = {width, height};
    createInfo.imageArrayLayers = 1;
    createInfo.imageUsage =
        VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    createInfo.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    createInfo.preTransform = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    createInfo.compositeAlpha = pickedAlphaFlag;
    createInfo.presentMode = requiredPresentMode;
    createInfo.clipped = VK_TRUE;
    // Handing over the old swap chain lets the driver reuse its resources and is how a surface
    // that is already in use gets a new one. The old handle must still be destroyed, which happens
    // after the creation succeeds.
    createInfo.oldSwapchain = vk;
    VkSwapchainKHR created = VK_NULL_HANDLE;
    VkResult res = vkCreateSwapchainKHR(device->vk, &createInfo, nullptr, &created);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateSwapchainKHR", res);
        return false;
    }
    // Recorded after success, so that needsResize() keeps reporting a mode change that has not
    // been carried out.
    createdPresentMode = requiredPresentMode;
    if (vk != VK_NULL_HANDLE) {
        vkDestroySwapchainKHR(device->vk, vk, nullptr);
    }
    vk = created;

    uint32_t imageCount = 0;
    vkGetSwapchainImagesKHR(device->vk, vk, &imageCount, nullptr);
    if (imageCount < desc.textureCount) {
        vkDestroySwapchainKHR(device->vk, vk, nullptr);
        vk = VK_NULL_HANDLE;
        cvlog::verbatim(cvlog::Stream::Err, "Image count differs from the texture count.\n");
        return false;
    }
    // The driver may make more images than the minimum asked for: a request for 2 can return 3.
    // The real count is kept, and the next resize() asks for that number.
    desc.textureCount = imageCount;
    std::vector<VkImage> images(imageCount);
    res = vkGetSwapchainImagesKHR(device->vk, vk, &imageCount, images.data());
    if (res != VK_SUCCESS) {
        vkDestroySwapchainKHR(device->vk, vk, nullptr);
        vk = VK_NULL_HANDLE;
        printVulkanFailure("vkGetSwapchainImagesKHR", res);
        return false;
    }
    // Destroys the old wrappers, so pointers from an earlier getTexture() are dangling after this,
    // and whatever state was tracked on them is not carried over.
    textures.clear();
    for (VkImage image : images) {
        auto texture = std::make_unique<VulkanTexture>(device, image);
        texture->desc.dimension = RenderTextureDimension::TEXTURE_2D;
        texture->desc.format = desc.format;
        texture->desc.width = width;
        texture->desc.height = height;
        texture->desc.depth = 1;
        texture->desc.mipLevels = 1;
        texture->desc.arraySize = 1;
        texture->desc.flags = RenderTextureFlag::RENDER_TARGET;
        texture->imageFormat = pickedSurfaceFormat.format;
        texture->imageSubresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        VkImageViewCreateInfo viewInfo{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        viewInfo.image = image;
        viewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
        viewInfo.format = pickedSurfaceFormat.format;
        viewInfo.subresourceRange = texture->imageSubresourceRange;
        res = vkCreateImageView(device->vk, &viewInfo, nullptr, &texture->imageView);
        if (res != VK_SUCCESS) {
            printVulkanFailure("vkCreateImageView", res);
            texture->imageView = VK_NULL_HANDLE;
        }
        // Added even when its view failed, because the position must equal the image index that
        // acquireTexture() reports.
        textures.push_back(std::move(texture));
    }
    return true;
}

// The cheap tests come first and the driver is asked only when the sizes differ. A window that has
// just become empty returns true once, since resize() then stores the 0 that makes the sizes
// equal.
bool VulkanSwapChain::needsResize() const {
    if (vk == VK_NULL_HANDLE || requiredPresentMode != createdPresentMode) return true;
    uint32_t clientWidth = 0, clientHeight = 0;
    readClientSize(&clientWidth, &clientHeight);
    if (clientWidth == width && clientHeight == height) return false;
    if (clientWidth == 0 || clientHeight == 0) return true;
    // SDL's size is the one it last asked for; the surface's limits hold the
    // window's real one (a full screen refused leaves the window as it was). A
    // swap chain already made at the size those limits allow needs nothing.
    VkSurfaceCapabilitiesKHR capabilities{};
    if (vkGetPhysicalDeviceSurfaceCapabilitiesKHR(commandQueue->device->physicalDevice, surface, &capabilities) !=
        VK_SUCCESS)
        return true;
    return std::clamp(clientWidth, capabilities.minImageExtent.width, capabilities.maxImageExtent.width) != width ||
           std::clamp(clientHeight, capabilities.minImageExtent.height, capabilities.maxImageExtent.height) != height;
}

// Changes the wanted mode and leaves the running swap chain alone. FIFO is the fallback because
// Vulkan requires surfaces to support it.
void VulkanSwapChain::setVsyncEnabled(bool vsyncEnabled) {
    requiredPresentMode = (vsyncEnabled || !immediatePresentModeSupported) ? VK_PRESENT_MODE_FIFO_KHR
                                                                           : VK_PRESENT_MODE_IMMEDIATE_KHR;
}

// Reports the mode the swap chain was built with, so after setVsyncEnabled() the answer changes
// only once resize() has succeeded.
bool VulkanSwapChain::isVsyncEnabled() const {
    return createdPresentMode == VK_PRESENT_MODE_MAILBOX_KHR || createdPresentMode == VK_PRESENT_MODE_FIFO_KHR;
}

uint32_t VulkanSwapChain::getWidth() const {
    return width;
}

uint32_t VulkanSwapChain::getHeight() const {
    return height;
}

// The swap chain keeps ownership; an index past the end gives null.
RenderTexture* VulkanSwapChain::getTexture(uint32_t textureIndex) {
    return textureIndex < textures.size() ? textures[textureIndex].get() : nullptr;
}

// Before the first successful resize() this is the clamped request, afterwards the number of
// images the driver made.
uint32_t VulkanSwapChain::getTextureCount() const {
    return desc.textureCount;
}

// Blocks without a timeout until an image is free. The index can arrive before the image is ready
// for use; rendering has to wait on the semaphore for that.
bool VulkanSwapChain::acquireTexture(RenderCommandSemaphore* signalSemaphore, uint32_t* textureIndex) {
    if (vk == VK_NULL_HANDLE) {
        return false;
    }
    VkSemaphore semaphore =
        signalSemaphore != nullptr ? static_cast<VulkanCommandSemaphore*>(signalSemaphore)->vk : VK_NULL_HANDLE;
    const VkResult res =
        vkAcquireNextImageKHR(commandQueue->device->vk, vk, UINT64_MAX, semaphore, VK_NULL_HANDLE, textureIndex);
    // A suboptimal image has been acquired all the same and must be used, so it isn't treated as a
    // failure.
    return res == VK_SUCCESS || res == VK_SUBOPTIMAL_KHR;
}

RenderWindow VulkanSwapChain::getWindow() const {
    return desc.window;
}

bool VulkanSwapChain::isEmpty() const {
    return vk == VK_NULL_HANDLE || width == 0 || height == 0;
}

// The duration is in nanoseconds: 16666667 gives 59.999999, which rounds to 60 where a plain cast
// would give 59. A result of 0 means unknown, and the zero test also avoids the division by 0.
uint32_t refreshRateFromDuration(VkResult result, uint64_t refreshDuration) {
    if (result != VK_SUCCESS || refreshDuration == 0) return 0;
    return static_cast<uint32_t>(std::llround(1e9 / static_cast<double>(refreshDuration)));
}

// A rate of 0, SDL's value for an unspecified one, passes through as unknown.
uint32_t refreshRateFromDisplayMode(int displayIndex, int modeResult, int refreshRate) {
    if (displayIndex < 0 || modeResult != 0 || refreshRate < 0) return 0;
    return static_cast<uint32_t>(refreshRate);
}

uint32_t VulkanSwapChain::getRefreshRate() const {
    VulkanDevice* device = commandQueue->device;
    if (device->capabilities.displayTiming && vk != VK_NULL_HANDLE) {
        VkRefreshCycleDurationGOOGLE duration{};
        const VkResult res = vkGetRefreshCycleDurationGOOGLE(device->vk, vk, &duration);
        if (res != VK_SUCCESS) printVulkanFailure("vkGetRefreshCycleDurationGOOGLE", res);
        return refreshRateFromDuration(res, duration.refreshDuration);
    }
    // Without the display-timing extension, ask SDL about the window's display.
    const int display = SDL_GetWindowDisplayIndex(desc.window);
    SDL_DisplayMode mode{};
    // Without a valid display the query is skipped, and -1 stands in as the failed result so that
    // the rate comes out as 0.
    const int modeResult = display < 0 ? -1 : SDL_GetCurrentDisplayMode(display, &mode);
    return refreshRateFromDisplayMode(display, modeResult, mode.refresh_rate);
}

}  // namespace rhi
