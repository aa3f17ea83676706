// The Vulkan swap chain over an SDL window on a virtual X server: a frame presented
// to the window is read back from the X server, with the validation layer silent.
#include <gtest/gtest.h>

#define NO_SDL_VULKAN_TYPEDEFS
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "renderer/rhi/vulkan_queue.h"
#include "renderer/rhi/vulkan_swap_chain.h"
#include "tests/renderer/rhi/gpu_fixture.h"
#include "tests/renderer/rhi/virtual_display.h"

namespace rhitest {
namespace {

using namespace rhi;

// The count asked for is raised to the surface's minimum and then cut to its maximum, where a
// maximum of 0 means there is none. So 9 in [2, 8] gives 8, 1 in [2, 8] gives 2, and 16 with a
// maximum of 0 stays 16.
TEST(VulkanSwapChainCount, RequestWithinTheSurfaceLimits) {
    struct Case {
        uint32_t requested, minCount, maxCount, expected;
    };
    const Case cases[] = {
        {3, 2, 0, 3},  // no upper limit: triple buffering is kept
        {1, 2, 0, 2},  {3, 2, 8, 3}, {1, 2, 8, 2}, {9, 2, 8, 8}, {3, 3, 3, 3}, {2, 3, 3, 3}, {16, 1, 0, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(swapChainTextureCount(c.requested, c.minCount, c.maxCount), c.expected)
            << c.requested << " in [" << c.minCount << ", " << c.maxCount << "]";
    }
}

// A swap chain whose window reports no area, as a minimised one does.
struct NoAreaSwapChain : VulkanSwapChain {
    using VulkanSwapChain::VulkanSwapChain;
    // Replacing the size query gives an empty area while the real window stays 64 x 48, so the
    // test needs no window manager to minimise anything.
    void readClientSize(uint32_t* w, uint32_t* h) const override { *w = *h = 0; }
};

// The fixture holds everything a frame needs except the swap chain, which each test makes for
// itself because the descriptions differ. A test fills `swapChain` when TearDown should release it
// in the right order, or keeps a local one that is gone before TearDown.
class SwapChainTest : public ::testing::Test {
protected:
    // Width and height differ, so a swap chain that mixed them up would fail the size checks. The
    // width is even, which splits the frame into two equal halves of 32 pixels.
    static constexpr int windowWidth = 64;
    static constexpr int windowHeight = 48;

    // A failed ASSERT or a skip returns from here at once and the test body is not run, but
    // TearDown still is, with the later members left null.
    void SetUp() override {
        display = std::make_unique<VirtualDisplay>();
        if (display->name().empty()) {
            GTEST_SKIP() << "no virtual X server";
        }
        ASSERT_TRUE(display->startSDL(SDL_INIT_VIDEO)) << SDL_GetError();
        // SDL_WINDOW_VULKAN is what lets SDL make a Vulkan surface for this window later.
        window = SDL_CreateWindow("rhi", 0, 0, windowWidth, windowHeight, SDL_WINDOW_VULKAN | SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // The validation messages go to `log` through its address, so `log` has to outlive the
        // interface. The tests read its error count at their end.
        VulkanInterfaceOptions options = validatedOptions(&log);
        options.window = window;
        renderInterface = createVulkanInterface(options);
        ASSERT_NE(renderInterface, nullptr);
        device = renderInterface->createDevice();
        ASSERT_NE(device, nullptr);
        queue = device->createCommandQueue(RenderCommandListType::DIRECT);
        list = queue->createCommandList();
        fence = device->createCommandFence();
        // The two semaphores chain one frame: acquiring an image signals `acquired`, the submit
        // waits for it and signals `rendered`, and the present waits for `rendered`.
        acquired = device->createCommandSemaphore();
        rendered = device->createCommandSemaphore();
        ASSERT_TRUE(queue && list && fence && acquired && rendered);
    }

    // This also runs after a SetUp that stopped half-way, so the raw pointers are tested first,
    // and resetting an empty unique_ptr does nothing.
    void TearDown() override {
        if (device != nullptr) {
            // The semaphores may still be waited on by the last present.
            vkDeviceWaitIdle(static_cast<VulkanDevice&>(*device).vk);
        }
        // Objects go before what they were made from: the swap chain before the queue that lists
        // it in `swapChains`, the queue before the device, the device before the interface.
        swapChain.reset();
        rendered.reset();
        acquired.reset();
        fence.reset();
        list.reset();
        queue.reset();
        device.reset();
        renderInterface.reset();
        // The window goes after the swap chain and the interface, as a Vulkan surface must not
        // outlive its window.
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        // SDL was not started when the display has no name, so there is nothing to quit then. The
        // X server is stopped last, since SDL_Quit still has its connection to close.
        if (display && !display->name().empty()) {
            SDL_Quit();
        }
        display.reset();
    }

    // Needs the device from SetUp, because present wait is requested just where the device reports
    // it. A test that wants another setting overwrites the field in the returned copy.
    RenderSwapChainDesc swapChainDesc(uint32_t textureCount = 3) const {
        RenderSwapChainDesc desc;
        desc.window = window;
        desc.format = RenderFormat::B8G8R8A8_UNORM;
        desc.textureCount = textureCount;
        desc.presentWaitEnabled = device->getCapabilities().presentWait;
        desc.maxFrameLatency = 1;
        return desc;
    }

    // Acquires an image, clears its left half to `left` and its right half to `right`,
    // and presents it.
    void presentFrame(RenderColor left, RenderColor right) {
        uint32_t index = 0;
        // A failed ASSERT in this helper returns from the helper alone; the calling test carries
        // on with its next line.
        ASSERT_TRUE(swapChain->acquireTexture(acquired.get(), &index));
        RenderTexture* texture = swapChain->getTexture(index);
        ASSERT_NE(texture, nullptr);
        const RenderTexture* attachments[] = {texture};
        RenderFramebufferDesc framebufferDesc;
        framebufferDesc.colorAttachments = attachments;
        framebufferDesc.colorAttachmentsCount = 1;
        // The framebuffer is a local that the recorded commands use, so the function may not
        // return before the GPU has finished with it. The fence wait at the end sees to that.
        auto framebuffer = device->createFramebuffer(framebufferDesc);
        ASSERT_NE(framebuffer, nullptr);
        // The size comes from the swap chain and not from the fixture's constants, so the helper
        // also fits a frame drawn after a resize.
        const int32_t w = int32_t(swapChain->getWidth()), h = int32_t(swapChain->getHeight());
        list->begin();
        // An acquired image has to be brought into a colour layout before it is cleared, and into
        // the present layout before it is handed to the present.
        RenderTextureBarrier toTarget{texture, RenderTextureLayout::COLOR_WRITE};
        list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toTarget, 1);
        list->setFramebuffer(framebuffer.get());
        // The first clear has no rectangle and covers the whole image; the second then overwrites
        // the right half. At a width of 64 that is x from 32 to 63, at 80 from 40 to 79.
        list->clearColor(0, left);
        const RenderRect rightHalf{w / 2, 0, w, h};
        list->clearColor(0, right, &rightHalf, 1);
        RenderTextureBarrier toPresent{texture, RenderTextureLayout::PRESENT};
        // No later stage in this list uses the image, so the barrier names none; the `rendered`
        // semaphore orders the present after the work.
        list->barriers(RenderBarrierStage::NONE, nullptr, 0, &toPresent, 1);
        list->end();
        const RenderCommandList* lists[] = {list.get()};
        RenderCommandSemaphore* waits[] = {acquired.get()};
        RenderCommandSemaphore* signals[] = {rendered.get()};
        queue->executeCommandLists(lists, 1, waits, 1, signals, 1, fence.get());
        RenderCommandSemaphore* presentWaits[] = {rendered.get()};
        EXPECT_TRUE(swapChain->present(index, presentWaits, 1));
        // Waiting here lets the next call record into the same list and reuse `acquired` and the
        // fence. The fence covers the submitted commands, not the present that follows them.
        queue->waitForCommandFence(fence.get());
    }

    // Polls the window's pixels on the X server until the left half shows `left` and
    // the right half `right` (0xRRGGBB), or thirty seconds have passed.
    bool windowShows(uint32_t left, uint32_t right, int w, int h) {
        SDL_SysWMinfo info;
        // SDL compares this version with its own before it fills the structure, so it must be set
        // before the call.
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
            ADD_FAILURE() << "no X11 window";
            return false;
        }
        Display* x = info.info.x11.display;
        // A present returns before its pixels are on the X server, so one read could be too early.
        // The steady clock keeps the limit independent of changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        uint32_t firstMismatch = 0;
        do {
            // The rectangle must lie inside the window, or the X server answers with an error
            // instead of an image.
            XImage* image = XGetImage(x, info.info.x11.window, 0, 0, w, h, AllPlanes, ZPixmap);
            // In a do-while loop `continue` jumps to the condition, so a read without an image is
            // retried but still ends at the deadline.
            if (image == nullptr) {
                continue;
            }
            bool all = true;
            for (int py = 0; py < h && all; py++) {
                for (int px = 0; px < w && all; px++) {
                    // The mask drops whatever lies above the 24 colour bits, such as alpha, so the
                    // pixel compares with 0xRRGGBB.
                    const uint32_t pixel = XGetPixel(image, px, py) & 0xFFFFFF;
                    // The split at w / 2 has to match the rectangle that presentFrame clears.
                    if (pixel != (px < w / 2 ? left : right)) {
                        all = false;
                        // Clearing `all` ends both loops, so this is the first wrong pixel of the
                        // latest scan that failed. It stays 0 if no image could be read.
                        firstMismatch = pixel;
                    }
                }
            }
            // Each round gets a new image, which is freed before the result is looked at, so the
            // successful return does not leak it.
            XDestroyImage(image);
            if (all) {
                return true;
            }
        } while (std::chrono::steady_clock::now() < deadline);
        ADD_FAILURE() << "window still shows " << std::hex << firstMismatch;
        return false;
    }

    // Members stand in the order they are created, so their own destruction, in reverse, would
    // also release the swap chain first and the display last.
    std::unique_ptr<VirtualDisplay> display;
    SDL_Window* window = nullptr;
    ValidationLog log;
    std::unique_ptr<RenderInterface> renderInterface;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<RenderCommandQueue> queue;
    std::unique_ptr<RenderCommandList> list;
    std::unique_ptr<RenderCommandFence> fence;
    std::unique_ptr<RenderCommandSemaphore> acquired;
    std::unique_ptr<RenderCommandSemaphore> rendered;
    std::unique_ptr<RenderSwapChain> swapChain;
};

TEST_F(SwapChainTest, PresentedFrameReachesTheWindowAndFollowsAResize) {
    swapChain = queue->createSwapChain(swapChainDesc());
    ASSERT_NE(swapChain, nullptr);
    // The cast reaches the Vulkan queue's own set of swap chains, in which a new one is entered
    // once.
    EXPECT_EQ(static_cast<VulkanCommandQueue&>(*queue).swapChains.count(swapChain.get()), 1u);
    // Creating the object does not yet build its images: it is empty and asks for a resize until
    // the first resize() succeeds.
    EXPECT_TRUE(swapChain->isEmpty());
    EXPECT_TRUE(swapChain->needsResize());
    EXPECT_EQ(swapChain->getWindow(), window);
    ASSERT_TRUE(swapChain->resize());
    EXPECT_FALSE(swapChain->isEmpty());
    EXPECT_FALSE(swapChain->needsResize());
    EXPECT_TRUE(swapChain->isVsyncEnabled());
    EXPECT_EQ(swapChain->getWidth(), uint32_t(windowWidth));
    EXPECT_EQ(swapChain->getHeight(), uint32_t(windowHeight));
    // More than three is accepted because the surface may demand a higher minimum.
    EXPECT_GE(swapChain->getTextureCount(), 3u) << "triple buffering is not cut down";

    // Red on the left and blue on the right show up an exchange of the two halves as well as an
    // exchange of the red and blue channels.
    presentFrame({1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_TRUE(windowShows(0xFF0000, 0x0000FF, windowWidth, windowHeight));
    swapChain->wait();

    SDL_SetWindowSize(window, 80, 60);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // An ASSERT, because the checks below mean nothing if the window kept its old size.
    ASSERT_EQ(w, 80) << "the window did not take its new size";
    EXPECT_TRUE(swapChain->needsResize());
    ASSERT_TRUE(swapChain->resize());
    EXPECT_EQ(swapChain->getWidth(), 80u);
    EXPECT_EQ(swapChain->getHeight(), 60u);
    presentFrame({0, 1, 0, 1}, {1, 1, 1, 1});
    EXPECT_TRUE(windowShows(0x00FF00, 0xFFFFFF, 80, 60));
    EXPECT_EQ(log.errorCount(), 0u);
}

// A window that changes only its height needs a new swap chain, which takes it.
TEST_F(SwapChainTest, AWindowThatChangesOnlyItsHeightGetsANewSwapChain) {
    swapChain = queue->createSwapChain(swapChainDesc());
    ASSERT_NE(swapChain, nullptr);
    ASSERT_TRUE(swapChain->resize());
    // The width stays at 64, so a resize check that compared widths alone would miss this change
    // and fail the needsResize() test below.
    SDL_SetWindowSize(window, windowWidth, windowHeight + 20);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    ASSERT_EQ(h, windowHeight + 20) << "the window did not take its new height";
    EXPECT_TRUE(swapChain->needsResize());
    ASSERT_TRUE(swapChain->resize());
    EXPECT_EQ(swapChain->getWidth(), uint32_t(windowWidth));
    EXPECT_EQ(swapChain->getHeight(), uint32_t(windowHeight + 20));
    EXPECT_FALSE(swapChain->needsResize());
    presentFrame({0, 1, 0, 1}, {1, 1, 1, 1});
    EXPECT_TRUE(windowShows(0x00FF00, 0xFFFFFF, windowWidth, windowHeight + 20));
    EXPECT_EQ(log.errorCount(), 0u);
}

// Without a window manager a full screen is refused: the window keeps its size
// while SDL reports the display's. The swap chain takes the window's real size
// and, made at it, needs no new one at every frame.
TEST_F(SwapChainTest, ARefusedFullScreenKeepsTheWindowsSizeWithoutANewSwapChainEachFrame) {
    swapChain = queue->createSwapChain(swapChainDesc());
    ASSERT_NE(swapChain, nullptr);
    ASSERT_TRUE(swapChain->resize());
    ASSERT_EQ(SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP), 0) << SDL_GetError();
    // Handles the window events that are already waiting, so the size read next reflects what SDL
    // made of the request.
    SDL_PumpEvents();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // The case needs SDL and the X server to disagree; when SDL also reports 64 x 48 there is
    // nothing to tell apart.
    if (w == windowWidth && h == windowHeight) GTEST_SKIP() << "SDL reports the window's own size";
    EXPECT_TRUE(swapChain->resize());
    EXPECT_EQ(swapChain->getWidth(), uint32_t(windowWidth)) << "SDL says " << w << " x " << h;
    EXPECT_EQ(swapChain->getHeight(), uint32_t(windowHeight));
    // A check against SDL's size would still differ from 64 x 48 here and ask for a rebuild on
    // every frame.
    EXPECT_FALSE(swapChain->needsResize());
    presentFrame({0, 1, 0, 1}, {1, 1, 1, 1});
    EXPECT_TRUE(windowShows(0x00FF00, 0xFFFFFF, windowWidth, windowHeight));
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(SwapChainTest, VsyncOffTakesImmediateOnlyWhereOffered) {
    swapChain = queue->createSwapChain(swapChainDesc(2));
    ASSERT_NE(swapChain, nullptr);
    auto& vulkanSwapChain = static_cast<VulkanSwapChain&>(*swapChain);
    ASSERT_TRUE(swapChain->resize());
    swapChain->setVsyncEnabled(false);
    // With immediate mode the change takes effect through a rebuild. Without it the request must
    // leave vsync on and ask for no resize, or a render loop would rebuild for a mode it cannot
    // get.
    if (vulkanSwapChain.immediatePresentModeSupported) {
        EXPECT_TRUE(swapChain->needsResize());
        ASSERT_TRUE(swapChain->resize());
        EXPECT_FALSE(swapChain->isVsyncEnabled());
    } else {
        EXPECT_FALSE(swapChain->needsResize());
        EXPECT_TRUE(swapChain->isVsyncEnabled());
    }
    // resize() must also succeed where the mode did not change, as on the branch without immediate
    // mode.
    swapChain->setVsyncEnabled(true);
    ASSERT_TRUE(swapChain->resize());
    EXPECT_TRUE(swapChain->isVsyncEnabled());
}

TEST_F(SwapChainTest, WindowWithoutAreaIsRefused) {
    auto vulkanQueue = static_cast<VulkanCommandQueue*>(queue.get());
    // Built directly because the test needs the subclass, which the queue's createSwapChain has no
    // parameter for.
    auto noArea = std::make_unique<NoAreaSwapChain>(vulkanQueue, swapChainDesc());
    // Construction itself succeeded, so the refusal that follows comes from the empty area.
    ASSERT_TRUE(noArea->isComplete());
    EXPECT_FALSE(noArea->resize());
    EXPECT_TRUE(noArea->isEmpty());
    EXPECT_EQ(noArea->vk, VkSwapchainKHR(VK_NULL_HANDLE));
    uint32_t index = 0;
    // Without images, acquire and present must report failure and wait must return, so a frame
    // loop can keep calling them while the window has no area.
    EXPECT_FALSE(noArea->acquireTexture(acquired.get(), &index));
    EXPECT_FALSE(noArea->present(0, nullptr, 0));
    noArea->wait();
    // Destroying the swap chain has to take it out of the queue's set, even though it was never
    // built.
    noArea.reset();
    EXPECT_TRUE(vulkanQueue->swapChains.empty());
}

// Present wait on a device that has it (faked here: the capability set and the
// driver's wait answered by a recorder): with a latency of N, `wait` waits for the
// present sent N - 1 presents ago, 100 ms at most, and not before N presents.
struct PresentWaitCall {
    // The function pointer being replaced cannot carry an object, so the recorder keeps its calls
    // in a static list.
    static inline std::vector<std::pair<uint64_t, uint64_t>> calls;  // present id, time-out
    // The signature and calling convention must match PFN_vkWaitForPresentKHR. It answers at once,
    // so no case really waits for a screen.
    static VkResult VKAPI_CALL record(VkDevice, VkSwapchainKHR, uint64_t id, uint64_t timeout) {
        calls.emplace_back(id, timeout);
        return VK_SUCCESS;
    }
};

// The id waited for is presents - (latency - 1), once there are at least `latency` presents: 5
// presents at latency 2 wait for 4, and 9 at latency 3 wait for 7. Two presents at latency 3 are
// too few, and a latency of 0 or a disabled wait makes no call.
TEST_F(SwapChainTest, PresentWaitWaitsForThePresentItsLatencyNames) {
    struct Case {
        bool enabled;
        uint32_t latency;
        uint64_t presents;
        uint64_t waitsFor;  // 0: returns at once
    } cases[] = {
        {true, 1, 0, 0}, {true, 1, 1, 1}, {true, 1, 7, 7}, {true, 2, 1, 0}, {true, 2, 2, 1},
        {true, 2, 5, 4}, {true, 3, 2, 0}, {true, 3, 3, 1}, {true, 3, 9, 7}, {true, 0, 4, 0},
        {false, 1, 4, 0}, {false, 2, 4, 0},
    };
    auto& vulkanDevice = static_cast<VulkanDevice&>(*device);
    const bool hadPresentWait = vulkanDevice.capabilities.presentWait;
    const PFN_vkWaitForPresentKHR driverWait = vkWaitForPresentKHR;
    // The capability is set before any swap chain is made, so the cases run the same way on a
    // device without the extension.
    vulkanDevice.capabilities.presentWait = true;
    vkWaitForPresentKHR = &PresentWaitCall::record;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "latency " << c.latency << ", " << c.presents << " presents"
                                        << (c.enabled ? "" : ", not enabled"));
        RenderSwapChainDesc desc = swapChainDesc();
        desc.presentWaitEnabled = c.enabled;
        desc.maxFrameLatency = c.latency;
        // A local, so it is destroyed at the end of the round, before the next case makes another
        // swap chain for the same window.
        auto chain = queue->createSwapChain(desc);
        ASSERT_NE(chain, nullptr);
        ASSERT_TRUE(chain->resize());
        // The counter is set by hand in place of presenting that many frames.
        static_cast<VulkanSwapChain&>(*chain).currentPresentId = c.presents;
        // The list is shared by the cases; emptied here, it holds just what this wait() sends.
        PresentWaitCall::calls.clear();
        chain->wait();
        if (c.waitsFor == 0) {
            EXPECT_TRUE(PresentWaitCall::calls.empty());
        } else {
            ASSERT_EQ(PresentWaitCall::calls.size(), 1u);
            EXPECT_EQ(PresentWaitCall::calls[0].first, c.waitsFor);
            // The time-out is in nanoseconds: 100 ms x 1,000,000.
            EXPECT_EQ(PresentWaitCall::calls[0].second, 100000000u);
        }
    }
    vkWaitForPresentKHR = driverWait;
    vulkanDevice.capabilities.presentWait = hadPresentWait;
}

TEST_F(SwapChainTest, NoSwapChainForAFormatTheSurfaceLacks) {
    RenderSwapChainDesc desc = swapChainDesc();
    desc.format = RenderFormat::R32G32_FLOAT;
    // Captures the expected message for the check below; GetCapturedStderr also ends the capture.
    testing::internal::CaptureStderr();
    EXPECT_EQ(queue->createSwapChain(desc), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No compatible surface formats were found."),
              std::string::npos);
}

// A refresh-rate query that failed reads as 0, unknown; an answer in
// nanoseconds is rounded to the nearest Hz.
TEST(VulkanSwapChainRefreshRate, AFailedQueryIsUnknown) {
    // 1,000,000,000 / 16,666,667 is just under 60, so cutting off the fraction would give 59.
    EXPECT_EQ(refreshRateFromDuration(VK_SUCCESS, 16666667), 60u);
    EXPECT_EQ(refreshRateFromDuration(VK_SUCCESS, 6944444), 144u);
    // The same duration gave 60 above, so the result code must be looked at first. A duration of 0
    // has to be caught before the division.
    EXPECT_EQ(refreshRateFromDuration(VK_ERROR_OUT_OF_DATE_KHR, 16666667), 0u);
    EXPECT_EQ(refreshRateFromDuration(VK_SUCCESS, 0), 0u);
    // The arguments are the display index, the mode query's result and the rate. Display 0 is a
    // valid one; a negative index or result means failure.
    EXPECT_EQ(refreshRateFromDisplayMode(0, 0, 60), 60u);
    EXPECT_EQ(refreshRateFromDisplayMode(1, 0, 75), 75u);
    EXPECT_EQ(refreshRateFromDisplayMode(-1, 0, 60), 0u) << "no display for the window";
    EXPECT_EQ(refreshRateFromDisplayMode(0, -1, 60), 0u) << "no mode for the display";
    // A negative rate must become 0 and not wrap round to a huge unsigned number.
    EXPECT_EQ(refreshRateFromDisplayMode(0, 0, -1), 0u);
    EXPECT_EQ(refreshRateFromDisplayMode(0, 0, 0), 0u);
}

TEST_F(SwapChainTest, RefreshRateFromSdlWithoutDisplayTiming) {
    swapChain = queue->createSwapChain(swapChainDesc());
    ASSERT_NE(swapChain, nullptr);
    ASSERT_TRUE(swapChain->resize());
    // With display timing the rate need not come from SDL, so the two could differ.
    if (device->getCapabilities().displayTiming) {
        GTEST_SKIP() << "the device has the display-timing extension";
    }
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode), 0) << SDL_GetError();
    // SDL gives 0 for a rate it does not know, which is also the swap chain's value for unknown.
    EXPECT_EQ(swapChain->getRefreshRate(), uint32_t(std::max(mode.refresh_rate, 0)));
}

}  // namespace
}  // namespace rhitest
