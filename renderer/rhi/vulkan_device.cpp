/*
 * Picks a physical device, creates the logical device with the extensions and features it offers,
 * and then acts as factory for the other objects of the back end. create() runs in a fixed order:
 * device choice, extension check, feature query, a second chain with the features to enable,
 * queues, device, allocator, capabilities and, where needed, the null buffer. What it finds out is
 * kept in capabilities and a few support flags, which other code reads instead of asking Vulkan
 * again. The factories build a Vulkan object for this device, and most drop it and answer null if
 * it is incomplete.
 */
#include <cstdio>
#include <cstring>

#include "common/log.h"
#include "renderer/rhi/vulkan_descriptor_set.h"
#include "renderer/rhi/vulkan_framebuffer.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_memory.h"
#include "renderer/rhi/vulkan_pipeline.h"
#include "renderer/rhi/vulkan_queue.h"
#include "renderer/rhi/vulkan_resources.h"

namespace rhi {
namespace {

// Extensions that are enabled when present and whose absence is no error. The caller works on a
// copy, so names removed there do not change this shared set.
const VulkanExtensionSet& optionalDeviceExtensions() {
    static const VulkanExtensionSet set = {
        VK_EXT_DESCRIPTOR_INDEXING_EXTENSION_NAME,
        VK_EXT_SCALAR_BLOCK_LAYOUT_EXTENSION_NAME,
        VK_EXT_ROBUSTNESS_2_EXTENSION_NAME,
        VK_KHR_BUFFER_DEVICE_ADDRESS_EXTENSION_NAME,
        VK_KHR_SAMPLER_MIRROR_CLAMP_TO_EDGE_EXTENSION_NAME,
        VK_KHR_ACCELERATION_STRUCTURE_EXTENSION_NAME,
        VK_KHR_RAY_TRACING_PIPELINE_EXTENSION_NAME,
        VK_KHR_PIPELINE_LIBRARY_EXTENSION_NAME,
        VK_KHR_DEFERRED_HOST_OPERATIONS_EXTENSION_NAME,
        VK_EXT_SAMPLE_LOCATIONS_EXTENSION_NAME,
        VK_EXT_LOAD_STORE_OP_NONE_EXTENSION_NAME,
        VK_KHR_PRESENT_ID_EXTENSION_NAME,
        VK_KHR_PRESENT_WAIT_EXTENSION_NAME,
        VK_GOOGLE_DISPLAY_TIMING_EXTENSION_NAME,
        VK_EXT_INDEX_TYPE_UINT8_EXTENSION_NAME,
        VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME,
        "VK_KHR_portability_subset",
    };
    return set;
}

// VK_PHYSICAL_DEVICE_TYPE_OTHER and values added to Vulkan later fall into the default case.
RenderDeviceType toRenderDeviceType(VkPhysicalDeviceType type) {
    switch (type) {
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU:
        return RenderDeviceType::INTEGRATED;
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU:
        return RenderDeviceType::DISCRETE;
    case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU:
        return RenderDeviceType::VIRTUAL;
    case VK_PHYSICAL_DEVICE_TYPE_CPU:
        return RenderDeviceType::CPU;
    default:
        return RenderDeviceType::UNKNOWN;
    }
}

// Appends a structure to a pNext chain whose last link is *tail.
template <typename T>
void chain(void**& tail, T& structure) {
    *tail = &structure;
    // The tail moves on to the new structure's pNext, so the next call links behind it. That pNext
    // is not cleared here: whoever ends the chain has to make sure that the last link is null.
    tail = &structure.pNext;
}

// The portability-subset structures are only in the beta headers.
struct PortabilitySubsetFeatures {
    // Has to match the native structure's memory layout: type, pNext, then the feature flags. The
    // flags are never looked at one by one; the driver fills them in and they are handed back
    // unchanged at device creation.
    VkStructureType sType = static_cast<VkStructureType>(1000163000);
    void* pNext = nullptr;
    VkBool32 features[15] = {};
};

}  // namespace

VulkanDevice::VulkanDevice(VulkanInterface* creator, const std::string& preferredDeviceName)
    : renderInterface(creator) {
    // If create() fails before the device exists, `vk` is null and there is nothing to undo here.
    // Otherwise the buffer and the allocator go before the device they were made with, and the
    // null handle makes isComplete() false and keeps the destructor from destroying the device
    // twice.
    if (!create(preferredDeviceName) && vk != VK_NULL_HANDLE) {
        // Made halfway: give back what exists, so the factory can answer null.
        nullBuffer.reset();
        allocator.reset();
        vkDestroyDevice(vk, nullptr);
        vk = VK_NULL_HANDLE;
    }
}

// Returns false after printing the reason or after a failed creation step. It may leave the object
// partly filled; the constructor does the cleanup.
bool VulkanDevice::create(const std::string& preferredDeviceName) {
    uint32_t deviceCount = 0;
    vkEnumeratePhysicalDevices(renderInterface->instance, &deviceCount, nullptr);
    if (deviceCount == 0) {
        cvlog::verbatim(cvlog::Stream::Err, "Unable to find devices that support Vulkan.\n");
        return false;
    }
    // Usual Vulkan two-call pattern: the first call yields the count, the second fills the array
    // sized from it.
    std::vector<VkPhysicalDevice> physicalDevices(deviceCount);
    vkEnumeratePhysicalDevices(renderInterface->instance, &deviceCount, physicalDevices.data());
    std::vector<VkPhysicalDeviceProperties> properties(deviceCount);
    for (uint32_t i = 0; i < deviceCount; i++) {
        vkGetPhysicalDeviceProperties(physicalDevices[i], &properties[i]);
    }
    // Properties and devices are stored in the same order, so the chosen index is valid for both
    // arrays. A negative result means that no device qualified.
    const int chosen = choosePhysicalDevice(properties, preferredDeviceName);
    if (chosen < 0) {
        cvlog::verbatim(cvlog::Stream::Err, "Unable to find a device with the required features.\n");
        return false;
    }
    physicalDevice = physicalDevices[chosen];
    description.name = properties[chosen].deviceName;
    description.type = toRenderDeviceType(properties[chosen].deviceType);
    description.driverVersion = properties[chosen].driverVersion;
    description.vendor = properties[chosen].vendorID;

    // Extensions.
    VulkanExtensionSet required;
    // The swap chain extension is demanded only if the interface can make surfaces; a device
    // without it is then refused below.
    if (renderInterface->surfaceSupport) {
        required.insert(VK_KHR_SWAPCHAIN_EXTENSION_NAME);
    }
    // A headless interface has no surfaces, so its devices need no swap chains.
    VulkanExtensionSet optional = optionalDeviceExtensions();
    // A disabled extension is treated just like one the device lacks. With VK_EXT_index_type_uint8
    // disabled, for example, its feature structure is never queried, stays zero, and 8-bit indices
    // end up unsupported.
    for (const std::string& name : renderInterface->options.disabledDeviceExtensions) {
        optional.erase(name);
    }
    uint32_t extensionCount = 0;
    vkEnumerateDeviceExtensionProperties(physicalDevice, nullptr, &extensionCount, nullptr);
    std::vector<VkExtensionProperties> extensionProperties(extensionCount);
    vkEnumerateDeviceExtensionProperties(physicalDevice, nullptr, &extensionCount, extensionProperties.data());
    std::vector<std::string> available;
    for (const VkExtensionProperties& extension : extensionProperties) {
        available.emplace_back(extension.extensionName);
    }
    const VulkanExtensionCheck check = checkExtensions(available, required, optional);
    // Prints each missing name before giving up, so one run shows the whole list.
    if (!check.missing.empty()) {
        for (const std::string& name : check.missing) {
            cvlog::verbatim(cvlog::Stream::Err, "Missing required extension: %s.\n", name.c_str());
        }
        cvlog::verbatim(cvlog::Stream::Err, "Unable to create device. Required extensions are missing.\n");
        return false;
    }
    const VulkanExtensionSet& found = check.found;
    // Looks in the found extensions, so a test with has() respects both the device and the
    // disabled list.
    auto has = [&](const char* name) { return found.count(name) != 0; };
    vkGetPhysicalDeviceProperties(physicalDevice, &physicalDeviceProperties);

    // Feature query chain.
    VkPhysicalDeviceDescriptorIndexingFeatures indexingFeatures{
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DESCRIPTOR_INDEXING_FEATURES};
    VkPhysicalDeviceScalarBlockLayoutFeatures scalarBlockLayoutFeatures{
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_SCALAR_BLOCK_LAYOUT_FEATURES};
    VkPhysicalDevicePresentIdFeaturesKHR presentIdFeatures{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PRESENT_ID_FEATURES_KHR};
    VkPhysicalDevicePresentWaitFeaturesKHR presentWaitFeatures{
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PRESENT_WAIT_FEATURES_KHR};
    VkPhysicalDeviceRobustness2FeaturesEXT robustnessFeatures{
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_ROBUSTNESS_2_FEATURES_EXT};
    VkPhysicalDeviceBufferDeviceAddressFeatures bufferDeviceAddressFeatures{
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_BUFFER_DEVICE_ADDRESS_FEATURES};
    PortabilitySubsetFeatures portabilityFeatures;
    VkPhysicalDeviceIndexTypeUint8FeaturesEXT indexTypeUint8Features{
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_INDEX_TYPE_UINT8_FEATURES_EXT};
    VkPhysicalDeviceExtendedDynamicStateFeaturesEXT dynamicStateFeatures{
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_EXTENDED_DYNAMIC_STATE_FEATURES_EXT};
    VkPhysicalDeviceRayTracingPipelineFeaturesKHR rtPipelineFeatures{
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_RAY_TRACING_PIPELINE_FEATURES_KHR};
    VkPhysicalDeviceAccelerationStructureFeaturesKHR accelerationStructureFeatures{
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_ACCELERATION_STRUCTURE_FEATURES_KHR};

    // The two present extensions are used together, so their feature structures are chained only
    // as a pair. The same goes for the two ray tracing extensions below.
    const bool presentWaitFound = has(VK_KHR_PRESENT_ID_EXTENSION_NAME) && has(VK_KHR_PRESENT_WAIT_EXTENSION_NAME);
    const bool raytracingFound =
        has(VK_KHR_RAY_TRACING_PIPELINE_EXTENSION_NAME) && has(VK_KHR_ACCELERATION_STRUCTURE_EXTENSION_NAME);

    // A structure joins the query only if its extension was found, as a driver need not know it
    // otherwise. Structures left out keep the zeros from their initialization, so the tests after
    // the query read them as unsupported without checking the extension again.
    VkPhysicalDeviceFeatures2 features{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
    void** tail = &features.pNext;
    if (has(VK_EXT_DESCRIPTOR_INDEXING_EXTENSION_NAME)) {
        chain(tail, indexingFeatures);
    }
    if (has(VK_EXT_SCALAR_BLOCK_LAYOUT_EXTENSION_NAME)) {
        chain(tail, scalarBlockLayoutFeatures);
    }
    if (presentWaitFound) {
        chain(tail, presentIdFeatures);
        chain(tail, presentWaitFeatures);
    }
    if (has(VK_EXT_ROBUSTNESS_2_EXTENSION_NAME)) {
        chain(tail, robustnessFeatures);
    }
    if (has(VK_KHR_BUFFER_DEVICE_ADDRESS_EXTENSION_NAME)) {
        chain(tail, bufferDeviceAddressFeatures);
    }
    if (has("VK_KHR_portability_subset")) {
        chain(tail, portabilityFeatures);
    }
    if (has(VK_EXT_INDEX_TYPE_UINT8_EXTENSION_NAME)) {
        chain(tail, indexTypeUint8Features);
    }
    if (has(VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME)) {
        chain(tail, dynamicStateFeatures);
    }
    if (raytracingFound) {
        chain(tail, rtPipelineFeatures);
        chain(tail, accelerationStructureFeatures);
    }
    vkGetPhysicalDeviceFeatures2(physicalDevice, &features);

    VkPhysicalDeviceProperties2 properties2{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2};
    // The same tail variable now builds a second, separate chain for properties. Its structures
    // are members of the device, because their values are needed after create() has returned.
    tail = &properties2.pNext;
    if (raytracingFound) {
        chain(tail, rtPipelineProperties);
    }
    if (has(VK_EXT_SAMPLE_LOCATIONS_EXTENSION_NAME)) {
        chain(tail, sampleLocationProperties);
    }
    // The call is skipped if nothing was chained, since the basic properties have been fetched
    // already.
    if (properties2.pNext != nullptr) {
        vkGetPhysicalDeviceProperties2(physicalDevice, &properties2);
    }
    *tail = nullptr;

    // Enabled features: only what the device actually supports, each structure whole.
    VkDeviceCreateInfo createInfo{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    // Starts a third chain, reusing the feature structures with the values the query wrote into
    // them. Passing them back enables every feature they report. They are locals, so they have to
    // stay in scope until vkCreateDevice. The cast is needed because createInfo declares pNext as
    // pointer to const.
    tail = const_cast<void**>(&createInfo.pNext);
    const bool raytracingEnabled = rtPipelineFeatures.rayTracingPipeline && accelerationStructureFeatures.accelerationStructure;
    if (raytracingEnabled) {
        // The structures still hold links from the query chain. Clearing them keeps this chain
        // from running on into structures whose feature turned out to be unsupported.
        rtPipelineFeatures.pNext = nullptr;
        accelerationStructureFeatures.pNext = nullptr;
        chain(tail, rtPipelineFeatures);
        chain(tail, accelerationStructureFeatures);
    }
    // All three features have to be there. If one is missing, the whole structure stays out of the
    // chain and the capability is false, which makes descriptor sets give a boundless range a
    // fixed size.
    const bool descriptorIndexing = indexingFeatures.descriptorBindingPartiallyBound &&
                                    indexingFeatures.descriptorBindingVariableDescriptorCount &&
                                    indexingFeatures.runtimeDescriptorArray;
    if (descriptorIndexing) {
        indexingFeatures.pNext = nullptr;
        chain(tail, indexingFeatures);
    }
    const bool scalarBlockLayout = scalarBlockLayoutFeatures.scalarBlockLayout;
    if (scalarBlockLayout) {
        scalarBlockLayoutFeatures.pNext = nullptr;
        chain(tail, scalarBlockLayoutFeatures);
    }
    // The decision is made by usesPresentWait() from both feature bits; either both structures are
    // enabled or neither is.
    const bool presentWait = usesPresentWait(presentIdFeatures.presentId, presentWaitFeatures.presentWait);
    if (presentWait) {
        presentIdFeatures.pNext = nullptr;
        presentWaitFeatures.pNext = nullptr;
        chain(tail, presentIdFeatures);
        chain(tail, presentWaitFeatures);
    }
    // Also decides further down whether a substitute buffer has to be created.
    nullDescriptorSupported = robustnessFeatures.nullDescriptor;
    if (nullDescriptorSupported) {
        robustnessFeatures.pNext = nullptr;
        chain(tail, robustnessFeatures);
    }
    const bool bufferDeviceAddress = bufferDeviceAddressFeatures.bufferDeviceAddress;
    if (bufferDeviceAddress) {
        bufferDeviceAddressFeatures.pNext = nullptr;
        chain(tail, bufferDeviceAddressFeatures);
    }
    // Chained on the presence of the extension alone, without looking at a feature bit: the
    // subset's flags tell what the device can do, and all of them are passed on as reported.
    if (has("VK_KHR_portability_subset")) {
        portabilityFeatures.pNext = nullptr;
        chain(tail, portabilityFeatures);
    }
    // 8-bit indices are only used where the extension and its feature are both on.
    indexTypeUint8Supported = indexTypeUint8Features.indexTypeUint8;
    if (indexTypeUint8Supported) {
        indexTypeUint8Features.pNext = nullptr;
        chain(tail, indexTypeUint8Features);
    }
    // Depth state set while recording: the raster pipelines that differ only in it
    // share one device pipeline.
    const bool dynamicDepthState = dynamicStateFeatures.extendedDynamicState;
    // Depends on the feature bit and not just on the extension, because an extension can be listed
    // while its feature is off.
    if (dynamicDepthState) {
        dynamicStateFeatures.pNext = nullptr;
        chain(tail, dynamicStateFeatures);
    }
    *tail = nullptr;

    // Queue families.
    uint32_t familyCount = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(physicalDevice, &familyCount, nullptr);
    std::vector<VkQueueFamilyProperties> familyProperties(familyCount);
    vkGetPhysicalDeviceQueueFamilyProperties(physicalDevice, &familyCount, familyProperties.data());
    const VulkanQueueFamilyChoice queueChoice = chooseQueueFamilies(familyProperties);
    // Copies the family chosen for each kind of queue into the device, where it stays available
    // after this function.
    std::copy(std::begin(queueChoice.familyIndices), std::end(queueChoice.familyIndices), queueFamilyIndices);
    // Holds one entry for every family of the device, used or not, so a Vulkan family index can be
    // used directly as position. Unused families keep an empty queue list.
    queueFamilies.resize(familyCount);
    // Vulkan reads queueCount priorities from this pointer. The array has four, so
    // chooseQueueFamilies() must not ask for more than four queues in one family.
    static const float priorities[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<VkDeviceQueueCreateInfo> queueInfos;
    for (uint32_t family = 0; family < familyCount; family++) {
        const uint32_t count = queueChoice.queueCounts[family];
        // Vulkan requires a queueCount above zero, so families without a chosen queue get no
        // create info.
        if (count == 0) {
            continue;
        }
        VkDeviceQueueCreateInfo queueInfo{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
        queueInfo.queueFamilyIndex = family;
        queueInfo.queueCount = count;
        queueInfo.pQueuePriorities = priorities;
        queueInfos.push_back(queueInfo);
        // Makes room for the queues now; the handles can be fetched only once the device exists.
        queueFamilies[family].queues.resize(count);
    }

    // Holds bare pointers into the strings of `required` and `found`. Neither set may change or go
    // out of scope before vkCreateDevice has returned.
    std::vector<const char*> extensionNames;
    for (const std::string& name : required) {
        extensionNames.push_back(name.c_str());
    }
    for (const std::string& name : found) {
        extensionNames.push_back(name.c_str());
    }
    // Remembers required and optional names together as the full list of what was switched on.
    enabledExtensions = required;
    enabledExtensions.insert(found.begin(), found.end());

    createInfo.queueCreateInfoCount = static_cast<uint32_t>(queueInfos.size());
    createInfo.pQueueCreateInfos = queueInfos.data();
    createInfo.enabledExtensionCount = static_cast<uint32_t>(extensionNames.size());
    createInfo.ppEnabledExtensionNames = extensionNames.data();
    // The core features are enabled exactly as the device reported them. They go in through this
    // pointer, and the VkPhysicalDeviceFeatures2 itself stays out of the pNext chain, because
    // Vulkan forbids using both ways at once.
    createInfo.pEnabledFeatures = &features.features;

    VkResult res = vkCreateDevice(physicalDevice, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateDevice", res);
        // Reset so that the constructor does not take the failed call for an existing device and
        // try to destroy it.
        vk = VK_NULL_HANDLE;
        return false;
    }
    // The inner loop follows the sizes set above, so only queues that were requested at creation
    // are fetched, as Vulkan demands. Families without queues are passed over.
    for (uint32_t family = 0; family < familyCount; family++) {
        auto& queues = queueFamilies[family].queues;
        for (uint32_t i = 0; i < queues.size(); i++) {
            vkGetDeviceQueue(vk, family, i, &queues[i].vk);
        }
    }

    // Comes after device creation because it takes the device handle. The flag tells the allocator
    // about buffer device addresses only if the feature was really enabled above.
    allocator = std::make_unique<VulkanMemoryAllocator>(
        physicalDevice, vk, bufferDeviceAddress ? uint32_t(VulkanAllocatorFlag::BUFFER_DEVICE_ADDRESS) : 0u,
        renderInterface->options.memoryBlockSize);

    const VkPhysicalDeviceMemoryProperties& memoryProperties = allocator->memoryProperties();
    // True if a single memory type is both device-local and host-visible. Two types with one
    // property each do not count.
    bool umaCandidate = false;
    for (uint32_t i = 0; i < memoryProperties.memoryTypeCount; i++) {
        const VkMemoryPropertyFlags flags = memoryProperties.memoryTypes[i].propertyFlags;
        umaCandidate |= (flags & VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT) && (flags & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT);
    }
    for (uint32_t i = 0; i < memoryProperties.memoryHeapCount; i++) {
        if (memoryProperties.memoryHeaps[i].flags & VK_MEMORY_HEAP_DEVICE_LOCAL_BIT) {
            // Keeps the largest device-local heap instead of the sum: heaps of 8 GB and 256 MB are
            // reported as 8 GB.
            description.dedicatedVideoMemory =
                std::max<uint64_t>(description.dedicatedVideoMemory, memoryProperties.memoryHeaps[i].size);
        }
    }

    // Capabilities are taken from what was enabled, not merely from what was found, so code that
    // checks them can use the feature at once.
    capabilities.geometryShader = features.features.geometryShader;
    capabilities.raytracing = raytracingEnabled;
    capabilities.raytracingStateUpdate = false;
    // Depends on the sample counts reported in the property query rather than on the extension's
    // name.
    capabilities.sampleLocations = sampleLocationProperties.sampleLocationSampleCounts != 0;
    capabilities.resolveModes = true;
    capabilities.descriptorIndexing = descriptorIndexing;
    capabilities.scalarBlockLayout = scalarBlockLayout;
    capabilities.bufferDeviceAddress = bufferDeviceAddress;
    capabilities.presentWait = presentWait;
    capabilities.samplerMirrorClampToEdge = has(VK_KHR_SAMPLER_MIRROR_CLAMP_TO_EDGE_EXTENSION_NAME);
    capabilities.displayTiming = has(VK_GOOGLE_DISPLAY_TIMING_EXTENSION_NAME);
    capabilities.dynamicDepthState = dynamicDepthState;
    capabilities.maxTextureSize = physicalDeviceProperties.limits.maxImageDimension2D;
    // Derived from the video memory found just above, so the heap loop has to run first.
    capabilities.preferHDR = prefersHDR(description.dedicatedVideoMemory);
    // Both conditions are needed. Many discrete cards also offer a memory type that is
    // device-local and host-visible, yet their memory is not shared with the processor.
    capabilities.uma = description.type == RenderDeviceType::INTEGRATED && umaCandidate;
    loadStoreOpNoneSupported = has(VK_EXT_LOAD_STORE_OP_NONE_EXTENSION_NAME);

    // Without null descriptor support an empty binding needs a real buffer behind it, so a small
    // vertex buffer is made. Where the feature exists, nullBuffer stays empty, and code that uses
    // it has to check nullDescriptorSupported first.
    if (!nullDescriptorSupported) {
        RenderBufferDesc nullBufferDesc;
        nullBufferDesc.size = 16;
        nullBufferDesc.heapType = RenderHeapType::DEFAULT;
        nullBufferDesc.flags = RenderBufferFlag::VERTEX;
        // Uses the device's own factory and therefore comes last, when the device handle, the
        // allocator and the capabilities are ready.
        nullBuffer = createBuffer(nullBufferDesc);
        if (nullBuffer == nullptr) {
            // The device already exists at this point, so this is the failure for which the
            // constructor has to undo a half-made device.
            return false;
        }
    }
    return true;
}

// Vulkan requires everything made from a device to be destroyed before it, so the buffer goes
// first, then the allocator, then the device. After a failed create() all three are already empty
// and nothing happens. Objects handed out by the factories keep a plain pointer to this device and
// have to be gone by then.
VulkanDevice::~VulkanDevice() {
    nullBuffer.reset();
    allocator.reset();
    if (vk != VK_NULL_HANDLE) {
        vkDestroyDevice(vk, nullptr);
    }
}

bool VulkanDevice::isComplete() const {
    return vk != VK_NULL_HANDLE;
}

// Every factory answers null when the native object could not be made (the failing
// call has been printed), so no caller ever holds a half-made object.
template <typename Interface, typename Object>
static std::unique_ptr<Interface> completeOrNull(std::unique_ptr<Object> object) {
    // Asks the concrete type, before the pointer is converted to the interface. An incomplete
    // object is destroyed on return, so its destructor has to cope with handles that were never
    // made.
    if (!object->isComplete()) {
        return nullptr;
    }
    // Moves ownership into a pointer to the interface type; the object is not copied.
    return object;
}

std::unique_ptr<RenderDescriptorSet> VulkanDevice::createDescriptorSet(const RenderDescriptorSetDesc& desc) {
    // Covers a failure in layout, pool or set alike, since the set's handle stays null in each
    // case.
    return completeOrNull<RenderDescriptorSet>(std::make_unique<VulkanDescriptorSet>(this, desc));
}

std::unique_ptr<RenderShader> VulkanDevice::createShader(const void* data, uint64_t size, const char* entryPointName,
                                                         RenderShaderFormat format) {
    return completeOrNull<RenderShader>(std::make_unique<VulkanShader>(this, data, size, entryPointName, format));
}

std::unique_ptr<RenderSampler> VulkanDevice::createSampler(const RenderSamplerDesc& desc) {
    return completeOrNull<RenderSampler>(std::make_unique<VulkanSampler>(this, desc));
}

std::unique_ptr<RenderPipeline> VulkanDevice::createComputePipeline(const RenderComputePipelineDesc& desc) {
    return completeOrNull<RenderPipeline>(std::make_unique<VulkanComputePipeline>(this, desc));
}

std::unique_ptr<RenderPipeline> VulkanDevice::createGraphicsPipeline(const RenderGraphicsPipelineDesc& desc) {
    return completeOrNull<RenderPipeline>(std::make_unique<VulkanGraphicsPipeline>(this, desc));
}

// Ray-tracing pipelines are not built by this back end yet: the devices it runs on
// offer no ray tracing.
std::unique_ptr<RenderPipeline> VulkanDevice::createRaytracingPipeline(const RenderRaytracingPipelineDesc&,
                                                                       const RenderPipeline*) {
    return nullptr;
}

std::unique_ptr<RenderCommandQueue> VulkanDevice::createCommandQueue(RenderCommandListType type) {
    return std::make_unique<VulkanCommandQueue>(this, type);
}

std::unique_ptr<RenderBuffer> VulkanDevice::createBuffer(const RenderBufferDesc& desc) {
    return completeOrNull<RenderBuffer>(std::make_unique<VulkanBuffer>(this, nullptr, desc));
}

std::unique_ptr<RenderTexture> VulkanDevice::createTexture(const RenderTextureDesc& desc) {
    return completeOrNull<RenderTexture>(std::make_unique<VulkanTexture>(this, nullptr, desc));
}

std::unique_ptr<RenderAccelerationStructure> VulkanDevice::createAccelerationStructure(
    const RenderAccelerationStructureDesc& desc) {
    return completeOrNull<RenderAccelerationStructure>(std::make_unique<VulkanAccelerationStructure>(this, desc));
}

std::unique_ptr<RenderPool> VulkanDevice::createPool(const RenderPoolDesc& desc) {
    return completeOrNull<RenderPool>(std::make_unique<VulkanPool>(this, desc));
}

std::unique_ptr<RenderPipelineLayout> VulkanDevice::createPipelineLayout(const RenderPipelineLayoutDesc& desc) {
    return completeOrNull<RenderPipelineLayout>(std::make_unique<VulkanPipelineLayout>(this, desc));
}

std::unique_ptr<RenderCommandFence> VulkanDevice::createCommandFence() {
    return completeOrNull<RenderCommandFence>(std::make_unique<VulkanCommandFence>(this));
}

std::unique_ptr<RenderCommandSemaphore> VulkanDevice::createCommandSemaphore() {
    return completeOrNull<RenderCommandSemaphore>(std::make_unique<VulkanCommandSemaphore>(this));
}

std::unique_ptr<RenderFramebuffer> VulkanDevice::createFramebuffer(const RenderFramebufferDesc& desc) {
    return completeOrNull<RenderFramebuffer>(std::make_unique<VulkanFramebuffer>(this, desc));
}

std::unique_ptr<RenderQueryPool> VulkanDevice::createQueryPool(uint32_t queryCount) {
    return completeOrNull<RenderQueryPool>(std::make_unique<VulkanQueryPool>(this, queryCount));
}

const RenderDeviceCapabilities& VulkanDevice::getCapabilities() const {
    return capabilities;
}

const RenderDeviceDescription& VulkanDevice::getDescription() const {
    return description;
}

RenderMemoryUsage VulkanDevice::getMemoryUsage() const {
    RenderMemoryUsage usage;
    // The allocator is missing if creation failed; the memory figures then keep their default
    // values.
    if (allocator) {
        usage.allocatedBytes = allocator->allocatedBytes();
        usage.allocations = allocator->allocationCount();
        // An allocation with memory of its own counts as a block, so 3 shared blocks and 2
        // dedicated allocations are reported as 5.
        usage.blocks = allocator->blockCount() + allocator->dedicatedAllocationCount();
    }
    // Sets change this counter when they are made and destroyed. It is a statistic that orders no
    // other memory access, so relaxed access is enough.
    usage.descriptorSets = descriptorSetCount.load(std::memory_order_relaxed);
    return usage;
}

// Returns the Vulkan limit as a bit mask in which each bit stands for a sample count: a value of 5
// means 1 and 4 samples. The limit is the general one for depth or color framebuffers, not one
// queried for this particular format.
RenderSampleCounts VulkanDevice::getSampleCountsSupported(RenderFormat format) const {
    if (RenderFormatIsDepth(format)) {
        return physicalDeviceProperties.limits.framebufferDepthSampleCounts;
    }
    return physicalDeviceProperties.limits.framebufferColorSampleCounts;
}

}  // namespace rhi
