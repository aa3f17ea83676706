// The Vulkan interface and device on the machine's Vulkan driver.
#include <gtest/gtest.h>

#define NO_SDL_VULKAN_TYPEDEFS
#include <SDL2/SDL.h>

#include <algorithm>

#include "renderer/rhi/vulkan_memory.h"
#include "tests/renderer/rhi/gpu_fixture.h"

namespace rhitest {
namespace {

using namespace rhi;

// Compares what the render interface and device report with the Vulkan state underneath, then
// repeats device creation under other options. Most tests use the interface and device the shared
// fixture holds, and reach past the abstract API through vulkanDevice(). One fixture switches
// optional extensions off before its device exists, so the fallback paths run even on a driver
// that has them. The last two tests build their own interface without a fixture, since the
// creation itself is what they check.
class DeviceTest : public GpuTest {};

TEST_F(DeviceTest, InterfaceListsDevicesAndTheDeviceIsOneOfThem) {
    EXPECT_EQ(renderInterface->getCapabilities().shaderFormat, RenderShaderFormat::SPIRV);
    const auto& names = renderInterface->getDeviceNames();
    ASSERT_FALSE(names.empty());
    const RenderDeviceDescription& description = device->getDescription();
    // The device's own name has to appear in the list exactly, because the same strings are what
    // createDevice accepts as a preference.
    EXPECT_NE(std::find(names.begin(), names.end(), description.name), names.end());
    EXPECT_NE(description.type, RenderDeviceType::UNKNOWN);
    EXPECT_GT(device->getCapabilities().maxTextureSize, 0u);
    EXPECT_TRUE(device->getCapabilities().resolveModes);
    // The limit is 512 MiB and the comparison is strict: a device with exactly 0x20000000 bytes
    // does not prefer HDR.
    EXPECT_EQ(device->getCapabilities().preferHDR, description.dedicatedVideoMemory > 0x20000000ull);
}

TEST_F(DeviceTest, PreferredNameChoosesThatDevice) {
    // Taking the last name shows that the preference is honoured when several devices are listed;
    // with a single device the first and last are the same. Two devices of equal name could not be
    // told apart here.
    const std::string last = renderInterface->getDeviceNames().back();
    auto named = renderInterface->createDevice(last);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getDescription().name, last);
}

TEST_F(DeviceTest, SampleCountsComeFromTheDepthOrColourLimit) {
    const VkPhysicalDeviceLimits& limits = vulkanDevice().physicalDeviceProperties.limits;
    // The result is a bit mask of sample counts. A combined depth and stencil format is answered
    // from the depth limit too, and a colour format from the colour limit.
    EXPECT_EQ(device->getSampleCountsSupported(RenderFormat::D16_UNORM), limits.framebufferDepthSampleCounts);
    EXPECT_EQ(device->getSampleCountsSupported(RenderFormat::D32_FLOAT_S8_UINT), limits.framebufferDepthSampleCounts);
    EXPECT_EQ(device->getSampleCountsSupported(RenderFormat::R8G8B8A8_UNORM), limits.framebufferColorSampleCounts);
    EXPECT_TRUE(device->getSampleCountsSupported(RenderFormat::R8G8B8A8_UNORM) & RenderSampleCount::COUNT_1);
}

TEST_F(DeviceTest, NullBufferOnlyWithoutNullDescriptors) {
    VulkanDevice& vk = vulkanDevice();
    // Comparing the two booleans checks both directions: the placeholder exists when null
    // descriptors are missing, and is absent when they are supported.
    EXPECT_EQ(vk.nullBuffer == nullptr, vk.nullDescriptorSupported);
}

TEST_F(DeviceTest, QueueFamiliesHoldTheChosenQueues) {
    VulkanDevice& vk = vulkanDevice();
    // The three slots may name the same family, so the checks hold for shared and separate
    // families alike.
    for (uint32_t slot = 0; slot < 3; slot++) {
        const uint32_t family = vk.queueFamilyIndices[slot];
        // An assertion, because the index is used on the following lines and must be in range
        // first.
        ASSERT_LT(family, vk.queueFamilies.size());
        ASSERT_FALSE(vk.queueFamilies[family].queues.empty());
        EXPECT_LE(vk.queueFamilies[family].queues.size(), 4u);
        for (const VulkanQueue& queue : vk.queueFamilies[family].queues) {
            EXPECT_NE(queue.vk, VK_NULL_HANDLE);
        }
    }
}

TEST_F(DeviceTest, ValidationErrorsReachTheMessenger) {
    // A buffer of size 0 is invalid usage: the layer must report it.
    log.failOnError = false;
    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    info.size = 0;
    info.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    VkBuffer buffer = VK_NULL_HANDLE;
    // The result is not examined, as Vulkan promises nothing for invalid usage; the handle tells
    // whether there is something to release.
    vkCreateBuffer(vulkanDevice().vk, &info, nullptr, &buffer);
    EXPECT_GT(log.errorCount(), 0u);
    if (buffer != VK_NULL_HANDLE) {
        vkDestroyBuffer(vulkanDevice().vk, buffer, nullptr);
    }
}

// Devices without robustness2 null descriptors (common on older drivers) bind a
// placeholder buffer to empty vertex-buffer slots; buffers without device addresses
// answer 0.
class DeviceWithoutOptionalExtensions : public GpuTest {
    // The assignment replaces whatever set of disabled extensions the options held before.
    void adjustOptions(VulkanInterfaceOptions& options) override {
        options.disabledDeviceExtensions = {"VK_EXT_robustness2", "VK_KHR_buffer_device_address"};
    }
};

TEST_F(DeviceWithoutOptionalExtensions, FallsBackToThePlaceholderBuffer) {
    VulkanDevice& vk = vulkanDevice();
    EXPECT_FALSE(vk.nullDescriptorSupported);
    ASSERT_NE(vk.nullBuffer, nullptr);
    EXPECT_FALSE(vk.capabilities.bufferDeviceAddress);

    // Binding an empty vertex-buffer slot uses the placeholder, which the layer accepts.
    auto queue = device->createCommandQueue(RenderCommandListType::DIRECT);
    auto list = queue->createCommandList();
    auto fence = device->createCommandFence();
    // Default views name no buffer, so both slots take the fallback path.
    RenderVertexBufferView views[2];
    RenderInputSlot slots[2];
    list->begin();
    list->setVertexBuffers(0, views, 2, slots);
    list->end();
    const RenderCommandList* lists[] = {list.get()};
    queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
    // The wait keeps the list and its queue alive until the GPU has finished with them; both are
    // destroyed at the end of the test.
    queue->waitForCommandFence(fence.get());

    RenderBufferDesc desc;
    desc.size = 64;
    desc.heapType = RenderHeapType::DEFAULT;
    desc.flags = RenderBufferFlag::CONSTANT;
    auto buffer = device->createBuffer(desc);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->getDeviceAddress(), 0u);
}

// Adds no options of its own, so the optional extensions stay on where the driver offers them.
class DeviceWithEverything : public GpuTest {};

TEST_F(DeviceWithEverything, ConstantBuffersHaveDeviceAddresses) {
    if (!device->getCapabilities().bufferDeviceAddress) {
        GTEST_SKIP() << "the device has no buffer device addresses";
    }
    RenderBufferDesc desc;
    desc.size = 256;
    desc.heapType = RenderHeapType::DEFAULT;
    desc.flags = RenderBufferFlag::CONSTANT;
    auto first = device->createBuffer(desc);
    auto second = device->createBuffer(desc);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->getDeviceAddress(), 0u);
    // Both buffers are alive at this point, so their addresses must differ; a freed buffer's
    // address could be handed out again.
    EXPECT_NE(first->getDeviceAddress(), second->getDeviceAddress());
}

TEST(VulkanInterfaceCreation, HeadlessWithoutValidation) {
    auto renderInterface = createVulkanInterface();
    ASSERT_NE(renderInterface, nullptr);
    auto device = renderInterface->createDevice("");
    ASSERT_NE(device, nullptr);
    // With no window there is nothing to present to, so the swapchain extension must not have been
    // enabled.
    EXPECT_FALSE(static_cast<VulkanDevice*>(device.get())->enabledExtensions.count("VK_KHR_swapchain"));
}

TEST(VulkanInterfaceCreation, AWindowWithoutVulkanGivesNoInterface) {
    // SDL reads the variable when its video part starts, so it must be set before SDL_Init. The
    // final 1 overwrites a value already in the environment.
    ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1), 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
    }
    SDL_Window* window = SDL_CreateWindow("rhi", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        SDL_Quit();
        GTEST_SKIP() << "no SDL window: " << SDL_GetError();
    }
    VulkanInterfaceOptions options;
    options.window = window;
    // Capturing starts just before the creation, so the text examined below comes from that call.
    testing::internal::CaptureStderr();
    auto renderInterface = createVulkanInterface(options);
    const std::string printed = testing::internal::GetCapturedStderr();
    // The failure is reported by a null result and a printed message, not by an exception or an
    // abort.
    EXPECT_EQ(renderInterface, nullptr);
    EXPECT_NE(printed.find("SDL_Vulkan_GetInstanceExtensions failed"), std::string::npos) << printed;
    // The options hold a plain pointer to the window, which the test itself destroys, and does so
    // before SDL shuts down.
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
}  // namespace rhitest
