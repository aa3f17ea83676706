/*
 * Creates a Vulkan interface and device whose validation messages arrive in the fixture's log. The
 * log's address travels through the options as user data, so the log has to outlive the interface.
 */
#include "tests/renderer/rhi/gpu_fixture.h"

#include <cstdio>

namespace rhitest {

size_t ValidationLog::errorCount() {
    std::lock_guard lock(mutex);
    return errors.size();
}

VkBool32 ValidationLog::callback(VkDebugUtilsMessageSeverityFlagBitsEXT severity, VkDebugUtilsMessageTypeFlagsEXT,
                                 const VkDebugUtilsMessengerCallbackDataEXT* data, void* userData) {
    auto* log = static_cast<ValidationLog*>(userData);
    // The severity bits grow with seriousness, so this comparison separates errors from warnings
    // and lesser messages.
    if (severity >= VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) {
        {
            // The layer can call back from whichever thread makes a Vulkan call, so the append is
            // guarded.
            std::lock_guard lock(log->mutex);
            log->errors.emplace_back(data->pMessage);
        }
        if (log->failOnError) {
            ADD_FAILURE() << "Vulkan validation error: " << data->pMessage;
        }
    } else {
        fprintf(stderr, "Vulkan validation: %s\n", data->pMessage);
    }
    // VK_FALSE lets the Vulkan call that caused the message carry on.
    return VK_FALSE;
}

rhi::VulkanInterfaceOptions validatedOptions(ValidationLog* log) {
    rhi::VulkanInterfaceOptions options;
    options.validation = true;
    options.debugCallback = &ValidationLog::callback;
    options.debugUserData = log;
    // Small blocks keep the tests light on a machine with little memory.
    options.memoryBlockSize = 1 << 20;
    return options;
}

void GpuTest::SetUp() {
    rhi::VulkanInterfaceOptions options = validatedOptions(&log);
    // Runs after the defaults are filled in and before the interface exists, so an override can
    // replace any of them.
    adjustOptions(options);
    renderInterface = rhi::createVulkanInterface(options);
    ASSERT_NE(renderInterface, nullptr) << "no Vulkan instance with the validation layer";
    device = renderInterface->createDevice();
    ASSERT_NE(device, nullptr) << "no Vulkan device";
}

void GpuTest::TearDown() {
    // The device goes first because it was created by the interface.
    device.reset();
    renderInterface.reset();
}

}  // namespace rhitest
