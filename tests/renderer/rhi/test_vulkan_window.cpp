// An interface made for a window takes its surface extensions from SDL and its
// devices enable swap chains. Runs against a virtual X server (Xvfb) of its own.
#include <gtest/gtest.h>

#define NO_SDL_VULKAN_TYPEDEFS
#include <SDL2/SDL.h>

#include "tests/renderer/rhi/gpu_fixture.h"
#include "tests/renderer/rhi/virtual_display.h"

namespace rhitest {
namespace {

using namespace rhi;

TEST(VulkanWindow, SurfaceExtensionsComeFromSdl) {
    VirtualDisplay display;
    if (display.name().empty()) {
        GTEST_SKIP() << "no virtual X server";
    }
    ASSERT_TRUE(display.startSDL(SDL_INIT_VIDEO)) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("rhi", 0, 0, 64, 64, SDL_WINDOW_VULKAN | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        ValidationLog log;
        VulkanInterfaceOptions options = validatedOptions(&log);
        options.window = window;
        auto renderInterface = createVulkanInterface(options);
        ASSERT_NE(renderInterface, nullptr);
        EXPECT_TRUE(static_cast<VulkanInterface*>(renderInterface.get())->surfaceSupport);
        auto device = renderInterface->createDevice();
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(static_cast<VulkanDevice*>(device.get())->enabledExtensions.count("VK_KHR_swapchain"));
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
}  // namespace rhitest
