/*
 * Picks extensions, a physical device and queue families by scanning tables passed in by the
 * caller. The functions keep no state between calls and report a poor outcome in their result:
 * names left in missing, an index of -1, or family 0 as the fallback.
 */
#include "renderer/rhi/vulkan_selection.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rhi {

VulkanExtensionCheck checkExtensions(const std::vector<std::string>& available, const VulkanExtensionSet& required,
                                     const VulkanExtensionSet& optional) {
    // Starts with the whole required set and strikes out what is available, so a name listed twice
    // does no harm.
    VulkanExtensionSet missing = required;
    VulkanExtensionCheck check;
    for (const std::string& name : available) {
        missing.erase(name);
        if (optional.count(name) != 0) {
            check.found.insert(name);
        }
    }
    check.missing.assign(missing.begin(), missing.end());
    // The set has no fixed order; sorting makes the list the same from run to run.
    std::sort(check.missing.begin(), check.missing.end());
    return check;
}

bool isListedDeviceType(VkPhysicalDeviceType type) {
    return type <= VK_PHYSICAL_DEVICE_TYPE_CPU;
}

namespace {

// OTHER lands in the default with 0, which can't beat the starting bestScore of 0, so such a
// device needs a name match.
uint32_t deviceTypeScore(VkPhysicalDeviceType type) {
    switch (type) {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU:
        return 4;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU:
        return 3;
    case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU:
        return 2;
    case VK_PHYSICAL_DEVICE_TYPE_CPU:
        return 1;
    default:
        return 0;
    }
}

}  // namespace

int choosePhysicalDevice(const std::vector<VkPhysicalDeviceProperties>& devices, const std::string& preferredName) {
    int chosen = -1;
    uint32_t bestScore = 0;
    for (size_t i = 0; i < devices.size(); i++) {
        const VkPhysicalDeviceProperties& properties = devices[i];
        if (!isListedDeviceType(properties.deviceType)) {
            continue;
        }
        const uint32_t score = deviceTypeScore(properties.deviceType);
        // deviceName is a fixed array, so the compare is bounded by its size. The length test
        // rejects a preferred name that could match only because the compare stopped at that
        // bound.
        const bool named = !preferredName.empty() &&
                           strncmp(properties.deviceName, preferredName.c_str(), sizeof(properties.deviceName)) == 0 &&
                           preferredName.size() < sizeof(properties.deviceName);
        // The strict compare keeps the first of equal devices: scores 3, 4, 4 choose index 1.
        if (score > bestScore || named) {
            chosen = static_cast<int>(i);
            bestScore = score;
            if (named) {
                break;
            }
        }
    }
    return chosen;
}

// Example: family 0 has graphics, compute and transfer with 16 queues, family 1 transfer with 2,
// family 2 compute and transfer with 8. The indices become 0, 2, 1 and the queue counts 4, 2, 4.
VulkanQueueFamilyChoice chooseQueueFamilies(const std::vector<VkQueueFamilyProperties>& families) {
    VulkanQueueFamilyChoice choice;
    std::vector<bool> used(families.size(), false);
    const VkQueueFlags wanted[3] = {
        VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_COMPUTE_BIT | VK_QUEUE_TRANSFER_BIT,
        VK_QUEUE_COMPUTE_BIT | VK_QUEUE_TRANSFER_BIT,
        VK_QUEUE_TRANSFER_BIT,
    };
    for (int type = 0; type < 3; type++) {
        int best = -1;
        int bestBits = 0;
        for (size_t i = 0; i < families.size(); i++) {
            const VkQueueFlags flags = families[i].queueFlags;
            if ((flags & wanted[type]) != wanted[type]) {
                continue;
            }
            const int bits = std::popcount(flags);
            bool take = best < 0 || bits < bestBits;
            if (!take && bits == bestBits) {
                // best is valid here, since best < 0 would already have set take.
                take = families[i].queueCount > families[best].queueCount || (!used[i] && used[best]);
            }
            if (take) {
                best = static_cast<int>(i);
                bestBits = bits;
            }
        }
        const uint32_t family = best < 0 ? 0 : static_cast<uint32_t>(best);
        choice.familyIndices[type] = family;
        // With an empty table the fallback index 0 has no entry to mark.
        if (family < used.size()) {
            used[family] = true;
        }
    }
    choice.queueCounts.assign(families.size(), 0);
    for (size_t i = 0; i < families.size(); i++) {
        if (used[i]) {
            choice.queueCounts[i] = std::min(families[i].queueCount, 4u);
        }
    }
    return choice;
}

bool usesPresentWait(bool presentIdFeature, bool presentWaitFeature) {
    return presentIdFeature && presentWaitFeature;
}

// The limit is 536870912 bytes; a device with exactly that much gets false.
bool prefersHDR(uint64_t dedicatedVideoMemory) { return dedicatedVideoMemory > 0x20000000ull; }

}  // namespace rhi
