#pragma once
// A Vulkan interface and device under the validation layer. Every message the layer
// reports at error severity fails the running test; warnings are printed.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "renderer/rhi/vulkan_interface.h"

namespace rhitest {

// Collects the validation layer's reports of one interface.
struct ValidationLog {
    std::mutex mutex;
    std::vector<std::string> errors;
    std::atomic<bool> failOnError{true};

    size_t errorCount();
    static VKAPI_ATTR VkBool32 VKAPI_CALL callback(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                   VkDebugUtilsMessageTypeFlagsEXT types,
                                                   const VkDebugUtilsMessengerCallbackDataEXT* data, void* userData);
};

// Options for an interface whose reports go to the log.
rhi::VulkanInterfaceOptions validatedOptions(ValidationLog* log);

class GpuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Options the fixture's interface is made with; tests may change them before SetUp.
    virtual void adjustOptions(rhi::VulkanInterfaceOptions&) {}

    rhi::VulkanDevice& vulkanDevice() { return static_cast<rhi::VulkanDevice&>(*device); }

    ValidationLog log;
    std::unique_ptr<rhi::RenderInterface> renderInterface;
    std::unique_ptr<rhi::RenderDevice> device;
};

}  // namespace rhitest
