#pragma once
// Choices the Vulkan device makes from the driver's property tables, kept free of
// any Vulkan object so that they can be fed with tables of made-up machines.
#include <volk.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace rhi {

using VulkanExtensionSet = std::unordered_set<std::string>;

struct VulkanExtensionCheck {
    std::vector<std::string> missing;  // required names not available, sorted
    VulkanExtensionSet found;          // optional names available
};

// Which required extensions are missing and which optional ones are there.
VulkanExtensionCheck checkExtensions(const std::vector<std::string>& available, const VulkanExtensionSet& required,
                                     const VulkanExtensionSet& optional);

// Physical devices of a type above CPU are not offered to the user.
bool isListedDeviceType(VkPhysicalDeviceType type);

// Index of the physical device to use, or -1: the first one named preferredName,
// else the first discrete, integrated, virtual, then CPU device. Devices of type
// OTHER are only taken by name.
int choosePhysicalDevice(const std::vector<VkPhysicalDeviceProperties>& devices, const std::string& preferredName);

struct VulkanQueueFamilyChoice {
    // Family for DIRECT, COMPUTE and COPY lists, in that order.
    uint32_t familyIndices[3] = {0, 0, 0};
    // Per family: how many queues to create (0 for families not used; at most 4).
    std::vector<uint32_t> queueCounts;
};

// For each list type, the family with the fewest capability bits among those that
// serve it (so dedicated compute and transfer families win); on a tie a later family
// with more queues, or one not used yet, replaces the choice. No match: family 0.
VulkanQueueFamilyChoice chooseQueueFamilies(const std::vector<VkQueueFamilyProperties>& families);

// Present wait is used only when the device has both of its features, the
// present id and the wait itself.
bool usesPresentWait(bool presentIdFeature, bool presentWaitFeature);

// A device is judged strong enough for the high-precision colour format with more
// than 512 MiB of device-local memory.
bool prefersHDR(uint64_t dedicatedVideoMemory);

}  // namespace rhi
