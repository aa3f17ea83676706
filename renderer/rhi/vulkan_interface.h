#pragma once
// The Vulkan back end of the render hardware interface: instance and device.
#include <volk.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "renderer/rhi/render_interface.h"
#include "renderer/rhi/vulkan_selection.h"

struct SDL_Window;

namespace rhi {

class VulkanMemoryAllocator;
struct VulkanCommandQueue;

// A zeroed Vulkan structure of the given type.
template <typename T>
T vulkanStruct(VkStructureType type) {
    T value{};
    value.sType = type;
    return value;
}

struct VulkanInterfaceOptions {
    // Window the devices will present to: the instance takes the surface extensions
    // SDL names for it (the window must have been made with SDL_WINDOW_VULKAN), and
    // devices then require the swap-chain extension. Null: a headless instance.
    SDL_Window* window = nullptr;
    // Enables the Khronos validation layer and a debug messenger for its reports.
    bool validation = false;
    // Receives the messenger's reports; null prints warnings and errors to stderr.
    PFN_vkDebugUtilsMessengerCallbackEXT debugCallback = nullptr;
    void* debugUserData = nullptr;
    // Optional device extensions to leave off even when the device has them.
    VulkanExtensionSet disabledDeviceExtensions;
    // Block size of the devices' memory allocators; 0 for the allocator's default.
    VkDeviceSize memoryBlockSize = 0;
};

struct VulkanInterface : RenderInterface {
    VkInstance instance = VK_NULL_HANDLE;
    VkApplicationInfo appInfo{};
    RenderInterfaceCapabilities capabilities;
    std::vector<std::string> deviceNames;

    VulkanInterfaceOptions options;
    VkDebugUtilsMessengerEXT debugMessenger = VK_NULL_HANDLE;
    bool surfaceSupport = false;

    explicit VulkanInterface(const VulkanInterfaceOptions& options);
    ~VulkanInterface() override;
    std::unique_ptr<RenderDevice> createDevice(const std::string& preferredDeviceName) override;
    const std::vector<std::string>& getDeviceNames() const override;
    const RenderInterfaceCapabilities& getCapabilities() const override;
    bool isComplete() const;
};

// One physical queue of the device, shared by the command queues placed on it.
struct VulkanQueue {
    VkQueue vk = VK_NULL_HANDLE;
    std::unique_ptr<std::mutex> mutex;
    std::set<VulkanCommandQueue*> virtualQueues;
};

struct VulkanQueueFamily {
    std::vector<VulkanQueue> queues;
};

struct VulkanDevice : RenderDevice {
    VkDevice vk = VK_NULL_HANDLE;
    VulkanInterface* renderInterface = nullptr;
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkPhysicalDeviceProperties physicalDeviceProperties{};
    std::unique_ptr<VulkanMemoryAllocator> allocator;
    uint32_t queueFamilyIndices[3] = {0, 0, 0};
    std::vector<VulkanQueueFamily> queueFamilies;
    RenderDeviceCapabilities capabilities;
    RenderDeviceDescription description;
    VkPhysicalDeviceRayTracingPipelinePropertiesKHR rtPipelineProperties =
        vulkanStruct<VkPhysicalDeviceRayTracingPipelinePropertiesKHR>(
            VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_RAY_TRACING_PIPELINE_PROPERTIES_KHR);
    VkPhysicalDeviceSampleLocationsPropertiesEXT sampleLocationProperties =
        vulkanStruct<VkPhysicalDeviceSampleLocationsPropertiesEXT>(
            VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_SAMPLE_LOCATIONS_PROPERTIES_EXT);
    std::unique_ptr<RenderBuffer> nullBuffer;
    bool loadStoreOpNoneSupported = false;
    bool nullDescriptorSupported = false;
    // VK_EXT_index_type_uint8 and its feature are enabled: 8-bit index buffers work.
    bool indexTypeUint8Supported = false;
    VulkanExtensionSet enabledExtensions;

    VulkanDevice(VulkanInterface* renderInterface, const std::string& preferredDeviceName);
    ~VulkanDevice() override;

    std::unique_ptr<RenderDescriptorSet> createDescriptorSet(const RenderDescriptorSetDesc& desc) override;
    std::unique_ptr<RenderShader> createShader(const void* data, uint64_t size, const char* entryPointName,
                                               RenderShaderFormat format) override;
    std::unique_ptr<RenderSampler> createSampler(const RenderSamplerDesc& desc) override;
    std::unique_ptr<RenderPipeline> createComputePipeline(const RenderComputePipelineDesc& desc) override;
    std::unique_ptr<RenderPipeline> createGraphicsPipeline(const RenderGraphicsPipelineDesc& desc) override;
    std::unique_ptr<RenderPipeline> createRaytracingPipeline(const RenderRaytracingPipelineDesc& desc,
                                                             const RenderPipeline* previousPipeline) override;
    std::unique_ptr<RenderCommandQueue> createCommandQueue(RenderCommandListType type) override;
    std::unique_ptr<RenderBuffer> createBuffer(const RenderBufferDesc& desc) override;
    std::unique_ptr<RenderTexture> createTexture(const RenderTextureDesc& desc) override;
    std::unique_ptr<RenderAccelerationStructure> createAccelerationStructure(
        const RenderAccelerationStructureDesc& desc) override;
    std::unique_ptr<RenderPool> createPool(const RenderPoolDesc& desc) override;
    std::unique_ptr<RenderPipelineLayout> createPipelineLayout(const RenderPipelineLayoutDesc& desc) override;
    std::unique_ptr<RenderCommandFence> createCommandFence() override;
    std::unique_ptr<RenderCommandSemaphore> createCommandSemaphore() override;
    std::unique_ptr<RenderFramebuffer> createFramebuffer(const RenderFramebufferDesc& desc) override;
    std::unique_ptr<RenderQueryPool> createQueryPool(uint32_t queryCount) override;
    void setBottomLevelASBuildInfo(RenderBottomLevelASBuildInfo& buildInfo, const RenderBottomLevelASMesh* meshes,
                                   uint32_t meshCount, bool preferFastBuild, bool preferFastTrace) override;
    void setTopLevelASBuildInfo(RenderTopLevelASBuildInfo& buildInfo, const RenderTopLevelASInstance* instances,
                                uint32_t instanceCount, bool preferFastBuild, bool preferFastTrace) override;
    void setShaderBindingTableInfo(RenderShaderBindingTableInfo& tableInfo, const RenderShaderBindingGroups& groups,
                                   const RenderPipeline* pipeline, RenderDescriptorSet** descriptorSets,
                                   uint32_t descriptorSetCount) override;
    const RenderDeviceCapabilities& getCapabilities() const override;
    const RenderDeviceDescription& getDescription() const override;
    RenderSampleCounts getSampleCountsSupported(RenderFormat format) const override;
    RenderMemoryUsage getMemoryUsage() const override;

    // Descriptor sets alive (each has a pool of its own).
    std::atomic<uint32_t> descriptorSetCount{0};

    bool isComplete() const;

private:
    bool create(const std::string& preferredDeviceName);
};

// The Vulkan interface, or null (with the reason printed) when no instance could be made.
std::unique_ptr<RenderInterface> createVulkanInterface(const VulkanInterfaceOptions& options = {});

// Prints "<call> failed with error code 0x%X.\n" to standard error.
void printVulkanFailure(const char* call, VkResult result);

}  // namespace rhi
