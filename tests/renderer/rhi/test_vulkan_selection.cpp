// Device, queue-family and extension choices, fed with made-up property tables.
#include <gtest/gtest.h>

#include <cstring>

#include "renderer/rhi/vulkan_selection.h"

namespace rhitest {
namespace {

using namespace rhi;

// Tests the choices made while a device is set up, with no Vulkan device involved. Two small
// helpers make up property records for devices and queue families, and tables of cases feed these
// to the selection functions and compare the results. Each case carries a sentence that is printed
// when it fails, so the table also serves as the list of selection rules. The remaining tests
// cover extension lists and the conditions for present wait and HDR.
VkPhysicalDeviceProperties device(const char* name, VkPhysicalDeviceType type) {
    VkPhysicalDeviceProperties properties{};
    // The record starts zeroed and the last byte is never written, so even a name that is cut
    // short stays terminated.
    strncpy(properties.deviceName, name, sizeof(properties.deviceName) - 1);
    properties.deviceType = type;
    return properties;
}

constexpr auto INTEGRATED = VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU;
constexpr auto DISCRETE = VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU;
constexpr auto VIRTUAL = VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU;
constexpr auto CPU = VK_PHYSICAL_DEVICE_TYPE_CPU;
constexpr auto OTHER = VK_PHYSICAL_DEVICE_TYPE_OTHER;

TEST(VulkanDeviceChoice, ByTypeAndByName) {
    struct Case {
        const char* what;
        std::vector<VkPhysicalDeviceProperties> devices;
        std::string preferred;
        // Index into devices, or -1 when none is acceptable.
        int expected;
    };
    const Case cases[] = {
        {"discrete wins over an integrated GPU listed first",
         {device("igpu", INTEGRATED), device("dgpu", DISCRETE)}, "", 1},
        {"of two discrete GPUs the first", {device("a", DISCRETE), device("b", DISCRETE)}, "", 0},
        {"naming the second discrete GPU", {device("a", DISCRETE), device("b", DISCRETE)}, "b", 1},
        {"a named weaker device wins", {device("dgpu", DISCRETE), device("cpu", CPU)}, "cpu", 1},
        {"the first of two with the preferred name", {device("x", CPU), device("x", CPU), device("d", DISCRETE)},
         "x", 0},
        {"an unknown name falls back to the type order",
         {device("v", VIRTUAL), device("i", INTEGRATED)}, "nothing", 1},
        {"a CPU implementation alone", {device("llvmpipe", CPU)}, "", 0},
        {"virtual before CPU", {device("cpu", CPU), device("virt", VIRTUAL)}, "", 1},
        {"devices of type OTHER only by name", {device("other", OTHER)}, "", -1},
        {"a device of type OTHER named", {device("cpu", CPU), device("other", OTHER)}, "other", 1},
        {"types past CPU are never taken", {device("odd", static_cast<VkPhysicalDeviceType>(5))}, "odd", -1},
        {"no device at all", {}, "", -1},
    };
    for (const Case& c : cases) {
        // A preferred name beats the type order, but not the limit on types: "odd" is named and
        // still gives -1. An empty name leaves the choice to the type: discrete, integrated,
        // virtual, then CPU.
        EXPECT_EQ(choosePhysicalDevice(c.devices, c.preferred), c.expected) << c.what;
    }
}

TEST(VulkanDeviceChoice, ListedTypes) {
    EXPECT_TRUE(isListedDeviceType(OTHER));
    EXPECT_TRUE(isListedDeviceType(CPU));
    // The known types run from 0 for OTHER to 4 for CPU, so 5 is the first value past them.
    EXPECT_FALSE(isListedDeviceType(static_cast<VkPhysicalDeviceType>(5)));
}

VkQueueFamilyProperties family(VkQueueFlags flags, uint32_t count) {
    VkQueueFamilyProperties properties{};
    properties.queueFlags = flags;
    properties.queueCount = count;
    return properties;
}

// Short names for the capability bits keep each family in the table below on one line.
constexpr VkQueueFlags G = VK_QUEUE_GRAPHICS_BIT;
constexpr VkQueueFlags C = VK_QUEUE_COMPUTE_BIT;
constexpr VkQueueFlags T = VK_QUEUE_TRANSFER_BIT;
constexpr VkQueueFlags S = VK_QUEUE_SPARSE_BINDING_BIT;

TEST(VulkanQueueFamilies, ChoicePerListType) {
    struct Case {
        const char* what;
        std::vector<VkQueueFamilyProperties> families;
        // Family indices for DIRECT, COMPUTE and COPY, in that order.
        std::array<uint32_t, 3> expected;
        // One entry for each family, the number of queues to use from it: 0 for a family that was
        // not chosen and at most 4 otherwise.
        std::vector<uint32_t> counts;
    };
    const Case cases[] = {
        {"one universal family of 16 queues", {family(G | C | T, 16)}, {0, 0, 0}, {4}},
        {"fewer capability bits win DIRECT", {family(G | C | T | S, 1), family(G | C | T, 1)}, {1, 1, 1}, {0, 1}},
        {"dedicated compute and transfer families",
         {family(G | C | T | S, 16), family(T | S, 2), family(C | T | S, 8)},
         {0, 2, 1},
         {4, 2, 4}},
        {"on equal bits the family with more queues",
         {family(G | C | T, 1), family(C | T, 1), family(C | T, 3)},
         {0, 2, 2},
         {1, 0, 3}},
        {"on equal bits and queues an unused family replaces a used one",
         {family(C | T, 2), family(G | C | T, 1), family(C | T, 2)},
         {1, 0, 2},
         {2, 1, 2}},
        {"no family serves graphics", {family(C | T, 1)}, {0, 0, 0}, {1}},
        {"no family at all", {}, {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        // The fewest capability bits win among the families that can serve a type. With dedicated
        // families, DIRECT can only take family 0, COMPUTE takes family 2 with three bits over
        // family 0 with four, and COPY takes family 1 with two. Their 16, 2 and 8 queues become 4,
        // 2 and 4.
        const VulkanQueueFamilyChoice choice = chooseQueueFamilies(c.families);
        // An index of 0 is also what remains when no family fits, even with no families at all, so
        // the index alone does not prove that the family can do the work.
        EXPECT_EQ(choice.familyIndices[0], c.expected[0]) << c.what;
        EXPECT_EQ(choice.familyIndices[1], c.expected[1]) << c.what;
        EXPECT_EQ(choice.familyIndices[2], c.expected[2]) << c.what;
        EXPECT_EQ(choice.queueCounts, c.counts) << c.what;
    }
}

TEST(VulkanExtensions, MissingAndFound) {
    // The lists are the available, the required and the optional extensions. "VK_other" is
    // available but nobody asked for it, so it turns up in neither result.
    const VulkanExtensionCheck check = checkExtensions({"VK_KHR_swapchain", "VK_EXT_robustness2", "VK_other"},
                                                       {"VK_KHR_swapchain", "VK_KHR_surface", "VK_KHR_b"},
                                                       {"VK_EXT_robustness2", "VK_KHR_present_id"});
    // The missing names come back sorted, not in the order in which they were required.
    EXPECT_EQ(check.missing, (std::vector<std::string>{"VK_KHR_b", "VK_KHR_surface"}));
    EXPECT_EQ(check.found, (VulkanExtensionSet{"VK_EXT_robustness2"}));
    // An optional extension that is not available does not count as missing.
    EXPECT_TRUE(checkExtensions({}, {}, {"x"}).missing.empty());
}

// Present wait only with both of its features; the high-precision colour format
// preferred above 512 MiB of device-local memory, not at it.
TEST(VulkanCapabilities, PresentWaitNeedsBothFeaturesAndHDRMoreThan512MiB) {
    EXPECT_TRUE(usesPresentWait(true, true));
    EXPECT_FALSE(usesPresentWait(true, false));
    EXPECT_FALSE(usesPresentWait(false, true));
    EXPECT_FALSE(usesPresentWait(false, false));
    EXPECT_FALSE(prefersHDR(0));
    // 0x20000000 is 512 * 1024 * 1024 bytes. One byte below, the exact value and one byte above
    // pin down the strict comparison.
    EXPECT_FALSE(prefersHDR(0x20000000ull - 1));
    EXPECT_FALSE(prefersHDR(0x20000000ull));
    EXPECT_TRUE(prefersHDR(0x20000000ull + 1));
    // 8 GiB does not fit in 32 bits and its low 32 bits are all zero, so a size cut to 32 bits
    // would wrongly give false.
    EXPECT_TRUE(prefersHDR(0x200000000ull));
}

}  // namespace
}  // namespace rhitest
