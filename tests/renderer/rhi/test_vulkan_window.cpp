// An interface made for a window takes its surface extensions from SDL and its
// devices enable swap chains. Runs against a virtual X server (Xvfb) of its own.
#include <gtest/gtest.h>

#define NO_SDL_VULKAN_TYPEDEFS
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/renderer/rhi/gpu_fixture.h"

extern char** environ;

namespace rhitest {
namespace {

using namespace rhi;

class VirtualDisplay {
public:
    VirtualDisplay() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) {
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        // Xvfb picks a free display and writes its number to the pipe once it is ready.
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "320x240x24",
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawn(&pid_, "/usr/bin/Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        std::string number;
        pollfd readable{fds[0], POLLIN, 0};
        while (poll(&readable, 1, 30000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }

    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

TEST(VulkanWindow, SurfaceExtensionsComeFromSdl) {
    VirtualDisplay display;
    if (display.name().empty()) {
        GTEST_SKIP() << "no virtual X server";
    }
    ASSERT_EQ(SDL_setenv("DISPLAY", display.name().c_str(), 1), 0);
    ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "x11", 1), 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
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
