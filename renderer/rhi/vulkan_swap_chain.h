#pragma once
// The Vulkan swap chain over an SDL window. It is made with its surface and its
// choices (image count, format, composite alpha, present mode) but without images:
// the owner calls resize() before first use and again whenever needsResize() says so.
// A window with no area (0 x 0) gets no swap chain: resize() answers false and the
// swap chain reports itself empty until the window has an area again.
#include <volk.h>

#include <memory>
#include <vector>

#include "renderer/rhi/render_interface.h"

namespace rhi {

struct VulkanCommandQueue;
struct VulkanTexture;

// Images to ask for: the request within the surface's limits, where a maximum of 0
// means the surface sets no upper limit.
uint32_t swapChainTextureCount(uint32_t requested, uint32_t minImageCount, uint32_t maxImageCount);

// The refresh rate in Hz a query answered, 0 (unknown) when it failed: from the
// display-timing query's result and refresh duration in nanoseconds, rounded to
// the nearest Hz; or from SDL's display index and display-mode result (each
// negative, or not 0, on failure) and the mode's rate (negative or 0: unknown).
uint32_t refreshRateFromDuration(VkResult result, uint64_t refreshDuration);
uint32_t refreshRateFromDisplayMode(int displayIndex, int modeResult, int refreshRate);

struct VulkanSwapChain : RenderSwapChain {
    RenderSwapChainDesc desc;
    VkSwapchainKHR vk = VK_NULL_HANDLE;
    VulkanCommandQueue* commandQueue = nullptr;
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    uint32_t width = 0;
    uint32_t height = 0;
    VkSwapchainCreateInfoKHR createInfo{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
    VkSurfaceFormatKHR pickedSurfaceFormat{VK_FORMAT_UNDEFINED, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
    VkPresentModeKHR createdPresentMode = VK_PRESENT_MODE_FIFO_KHR;
    VkPresentModeKHR requiredPresentMode = VK_PRESENT_MODE_FIFO_KHR;
    VkCompositeAlphaFlagBitsKHR pickedAlphaFlag = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    std::vector<std::unique_ptr<VulkanTexture>> textures;
    uint64_t currentPresentId = 0;
    bool immediatePresentModeSupported = false;
    bool mailboxPresentModeSupported = false;

    VulkanSwapChain(VulkanCommandQueue* commandQueue, const RenderSwapChainDesc& desc);
    ~VulkanSwapChain() override;
    bool present(uint32_t textureIndex, RenderCommandSemaphore** waitSemaphores,
                 uint32_t waitSemaphoreCount) override;
    void wait() override;
    bool resize() override;
    bool needsResize() const override;
    void setVsyncEnabled(bool vsyncEnabled) override;
    bool isVsyncEnabled() const override;
    uint32_t getWidth() const override;
    uint32_t getHeight() const override;
    RenderTexture* getTexture(uint32_t textureIndex) override;
    uint32_t getTextureCount() const override;
    bool acquireTexture(RenderCommandSemaphore* signalSemaphore, uint32_t* textureIndex) override;
    RenderWindow getWindow() const override;
    bool isEmpty() const override;
    // From the display-timing extension where the device has it, else the refresh rate
    // SDL reports for the window's display; 0 when neither knows.
    uint32_t getRefreshRate() const override;
    // The surface and every choice were made.
    bool isComplete() const { return surface != VK_NULL_HANDLE && pickedSurfaceFormat.format != VK_FORMAT_UNDEFINED; }

protected:
    // The drawable size of the window in pixels.
    virtual void readClientSize(uint32_t* clientWidth, uint32_t* clientHeight) const;

private:
    bool presentWaitEnabled() const;
    void releaseImages();
};

}  // namespace rhi
