#pragma once
// The machine's Vulkan device (Mesa's CPU driver without a GPU), without the
// validation layer, and the shader library's common programs on it.
#include <memory>

#include "renderer/rhi/vulkan_interface.h"
#include "renderer/shaders/shader_library.h"

struct BenchGpu {
    std::unique_ptr<rhi::RenderInterface> renderInterface;
    std::unique_ptr<rhi::RenderDevice> device;
    std::unique_ptr<VE64::ShaderLibrary> library;

    // False when the machine has no Vulkan device.
    bool make(const rhi::VulkanInterfaceOptions& options = {}) {
        renderInterface = rhi::createVulkanInterface(options);
        if (renderInterface) device = renderInterface->createDevice();
        if (!device) return false;
        library = std::make_unique<VE64::ShaderLibrary>(false, false);
        library->setupCommonShaders(renderInterface.get(), device.get());
        return true;
    }
};
