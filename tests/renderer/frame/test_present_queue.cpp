// The present queue: its ring and id hand-over with fake producers (no GPU), a
// stop while the present thread waits for a workload, and a synthetic frame
// presented into a window on a virtual X server, checked on the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/application_window.h"
#include "renderer/frame/frame_shared_state.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/shaders/shader_library.h"
#include "tests/renderer/rhi/gpu_fixture.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/host_machine.h"
#include "tests/renderer/support/window_pixels.h"
#include "tests/support/returns_within.h"

namespace {

using namespace std::chrono_literals;

using cvtest::returnsWithin;

TEST(PresentQueueRing, WithoutThreadIdsNeverWait) {
    VE64::PresentQueue queue;
    EXPECT_TRUE(returnsWithin(2s, [&] { queue.waitForPresentId(5); }));
    // Not running: the producer hands slots round without meeting the barrier.
    for (int i = 0; i < 9; ++i) queue.advanceWriteCursor();
    EXPECT_EQ(queue.writeCursor(), 1u);
}

TEST(PresentQueueRing, ThreeRecordsQueueBeforeTheFirstIsReleased) {
    VE64::FrameSharedState shared;
    shared.sequences[0] = {0, 0, 3, false};
    auto queue = std::make_unique<VE64::PresentQueue>();
    VE64::PresentQueueSetup setup;
    setup.sharedState = &shared;
    queue->setup(setup);
    EXPECT_EQ(queue->barrierCursor(), 0u);
    // Without a swap chain every record is consumed without drawing: skipped,
    // its sequence finished and its id published.
    for (uint64_t id = 1; id <= 40; ++id) {
        queue->current().presentId = id;
        queue->advanceWriteCursor();
    }
    queue->waitForPresentId(40);
    EXPECT_EQ(queue->presentedId(), 40u);
    EXPECT_EQ(queue->skippedRecords(), 40u);
    EXPECT_EQ(queue->shownFrames(), 0u);
    {
        std::lock_guard sequence(shared.sequenceMutex);
        EXPECT_EQ(shared.sequences[0].presentedCount, 3u);
    }
    queue->waitForProcessing();
    EXPECT_EQ(queue->barrierCursor(), 40u & 3);
    EXPECT_EQ(queue->readCursor(), 40u & 3);
    queue.reset();
}

TEST(PresentQueueRing, StopEndsEveryWait) {
    VE64::FrameSharedState shared;
    VE64::WorkloadQueue workloads;
    VE64::WorkloadQueueSetup workloadSetup;
    workloadSetup.sharedState = &shared;
    VE64::PresentQueue presents;
    workloadSetup.presentQueue = &presents;
    workloads.setup(workloadSetup);

    VE64::PresentQueueSetup setup;
    setup.sharedState = &shared;
    setup.workloadQueue = &workloads;
    presents.setup(setup);
    // A record for a workload that never comes: the present thread waits for it.
    presents.current().presentId = 1;
    presents.current().workloadId = 1000;
    presents.advanceWriteCursor();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(presents.presentedId(), 0u);
    // A producer waiting at the barrier and a waiter for the present id.
    for (int i = 0; i < 2; ++i) presents.advanceWriteCursor();
    std::atomic<bool> producerDone{false}, waiterDone{false};
    std::thread producer([&] {
        presents.advanceWriteCursor();
        producerDone = true;
    });
    std::thread waiter([&] {
        presents.waitForPresentId(1);
        waiterDone = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(producerDone);
    EXPECT_FALSE(waiterDone);
    EXPECT_TRUE(returnsWithin(5s, [&] { presents.stop(); })) << "stop hung while the thread waited for a workload";
    producer.join();
    waiter.join();
    EXPECT_TRUE(producerDone && waiterDone);
    EXPECT_EQ(presents.presentedId(), 0u) << "a record was shown after the queue stopped";
    workloads.stop();
}

// The window's swap chain as the present thread sees it, with a log of what it
// asks: r resize, a acquire, w wait, p present. The present numbered `failing`
// (from 1) reaches the window but answers false, as one out of date does.
struct LoggingSwapChain : rhi::RenderSwapChain {
    explicit LoggingSwapChain(rhi::RenderSwapChain& real) : real(real) {}
    bool present(uint32_t index, rhi::RenderCommandSemaphore** waits, uint32_t count) override {
        note('p');
        const bool presented = real.present(index, waits, count);
        return presented && ++presents != failing;
    }
    void wait() override { note('w'), real.wait(); }
    bool resize() override { return note('r'), real.resize(); }
    bool needsResize() const override { return real.needsResize(); }
    void setVsyncEnabled(bool on) override { real.setVsyncEnabled(on); }
    bool isVsyncEnabled() const override { return real.isVsyncEnabled(); }
    uint32_t getWidth() const override { return real.getWidth(); }
    uint32_t getHeight() const override { return real.getHeight(); }
    rhi::RenderTexture* getTexture(uint32_t index) override { return real.getTexture(index); }
    uint32_t getTextureCount() const override { return real.getTextureCount(); }
    bool acquireTexture(rhi::RenderCommandSemaphore* signal, uint32_t* index) override {
        return note('a'), real.acquireTexture(signal, index);
    }
    rhi::RenderWindow getWindow() const override { return real.getWindow(); }
    bool isEmpty() const override { return real.isEmpty(); }
    uint32_t getRefreshRate() const override { return real.getRefreshRate(); }

    // What was asked since the last call.
    std::string taken() {
        std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }

    rhi::RenderSwapChain& real;
    uint32_t failing = 0;

private:
    void note(char call) {
        std::lock_guard lock(mutex);
        calls += call;
    }
    std::mutex mutex;
    std::string calls;
    uint32_t presents = 0;
};

// A window on a virtual X server with a device, a swap chain and the shader library.
class PresentQueueScreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64, kHeight = 48;

    void SetUp() override {
        display = std::make_unique<rhitest::VirtualDisplay>();
        if (display->name().empty()) GTEST_SKIP() << "no virtual X server";
        ASSERT_TRUE(display->startSDL(SDL_INIT_VIDEO)) << SDL_GetError();
        sdlWindow = SDL_CreateWindow("ve64", 0, 0, kWidth, kHeight, SDL_WINDOW_VULKAN | SDL_WINDOW_SHOWN);
        ASSERT_NE(sdlWindow, nullptr) << SDL_GetError();
        window.setup(sdlWindow, nullptr);
        rhi::VulkanInterfaceOptions options = rhitest::validatedOptions(&log);
        options.window = sdlWindow;
        renderInterface = rhi::createVulkanInterface(options);
        if (renderInterface == nullptr) GTEST_SKIP() << "no Vulkan device";
        device = renderInterface->createDevice();
        ASSERT_NE(device, nullptr);
        library = std::make_unique<VE64::ShaderLibrary>(false, false);
        library->setupCommonShaders(renderInterface.get(), device.get());
        library->setupMultisamplingShaders(renderInterface.get(), device.get(), rhi::RenderMultisampling{});
        worker = std::make_unique<VE64::RenderWorker>(device.get(), "Present Graphics",
                                                      rhi::RenderCommandListType::DIRECT);
        rhi::RenderSwapChainDesc desc;
        desc.window = sdlWindow;
        desc.format = rhi::RenderFormat::B8G8R8A8_UNORM;
        desc.textureCount = 3;
        desc.maxFrameLatency = 1;
        swapChain = worker->commandQueue->createSwapChain(desc);
        ASSERT_NE(swapChain, nullptr);
    }

    void TearDown() override {
        queue.reset();
        logging.reset();
        paint.reset();
        shared.reset();
        swapChain.reset();
        worker.reset();
        library.reset();
        device.reset();
        renderInterface.reset();
        if (sdlWindow != nullptr) SDL_DestroyWindow(sdlWindow);
        if (display && !display->name().empty()) SDL_Quit();
        display.reset();
    }

    uint32_t centreShows(uint32_t expected) {
        return cvtest::windowPixelShows(sdlWindow, kWidth / 2, kHeight / 2, expected);
    }

    std::unique_ptr<rhitest::VirtualDisplay> display;
    SDL_Window* sdlWindow = nullptr;
    VE64::ApplicationWindow window;
    rhitest::ValidationLog log;
    std::unique_ptr<rhi::RenderInterface> renderInterface;
    std::unique_ptr<rhi::RenderDevice> device;
    std::unique_ptr<VE64::ShaderLibrary> library;
    std::unique_ptr<VE64::RenderWorker> worker;
    std::unique_ptr<rhi::RenderSwapChain> swapChain;
    std::unique_ptr<VE64::FrameSharedState> shared = std::make_unique<VE64::FrameSharedState>();
    std::unique_ptr<VE64::PresentQueue> queue;
    std::unique_ptr<rhi::RenderFramebuffer> paint;
    std::unique_ptr<LoggingSwapChain> logging;  // over swapChain, when a test asks for it

    // The render side drew the framebuffer at `address`: its target, `width` x
    // `height` at the given resolution scale, cleared red, then green over `green`
    // when it is given.
    bool drawRedTarget(uint32_t address, uint32_t width, uint32_t height, float scaleX,
                       const rhi::RenderRect* green = nullptr) {
        shared->framebufferManager.get(address, 2, 320, 240);
        shared->drawnFramebuffers.push_back(address);
        VE64::RenderTarget* target = shared->renderTargetManager.get({address, 320, 2, 1}, true);
        target->resolutionScale = {scaleX, 1.0f, 0.0f, 0.0f};
        return paintTarget(*target, width, height, {1.0f, 0.0f, 0.0f, 1.0f}, green);
    }

    // `target` made `width` x `height` and cleared to `colour`, then green over
    // `green` when it is given.
    bool paintTarget(VE64::RenderTarget& target, uint32_t width, uint32_t height, rhi::RenderColor colour,
                     const rhi::RenderRect* green = nullptr) {
        VE64::RenderWorkerExecution execution(worker.get());
        if (!target.setupColor(worker.get(), width, height)) return false;
        rhi::RenderCommandList* list = worker->commandList.get();
        const rhi::RenderTextureBarrier toWrite{target.texture.get(), rhi::RenderTextureLayout::COLOR_WRITE};
        list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, &toWrite, 1);
        const rhi::RenderTexture* attachments[] = {target.texture.get()};
        rhi::RenderFramebufferDesc desc;
        desc.colorAttachments = attachments;
        desc.colorAttachmentsCount = 1;
        paint = device->createFramebuffer(desc);
        list->setFramebuffer(paint.get());
        list->clearColor(0, colour);
        if (green) list->clearColor(0, rhi::RenderColor{0.0f, 1.0f, 0.0f, 1.0f}, green, 1);
        return true;
    }

    // The workload side finished an interpolated frame of `colour` (320 x 240).
    bool addInterpolationTarget(rhi::RenderColor colour) {
        auto target = std::make_unique<VE64::RenderTarget>(0, VE64::RenderTarget::kUsageColor,
                                                           rhi::RenderMultisampling{}, library->usesHDR);
        target->resolutionScale = {1.0f, 1.0f, 0.0f, 0.0f};
        if (!paintTarget(*target, 320, 240, colour)) return false;
        std::lock_guard sequence(shared->sequenceMutex);
        shared->interpolationTargets.push_back(std::move(target));
        return true;
    }

    // The active sequence has `ready` frames, and says whether more will come.
    void makeReady(uint32_t ready, bool truncated = false) {
        {
            std::lock_guard sequence(shared->sequenceMutex);
            shared->sequences[shared->activeSequence].readyCount = ready;
            shared->sequences[shared->activeSequence].truncated = truncated;
        }
        shared->sequenceChanged.notify_all();
    }

    uint32_t presentedCount() {
        std::lock_guard sequence(shared->sequenceMutex);
        return shared->sequences[shared->activeSequence].presentedCount;
    }

    // A present queue on the window (through `logging` when a test made it),
    // nearest filtering and the borders kept.
    void startQueue() {
        shared->enhancementConfig.presentation.removeBlackBorders = false;
        shared->userConfig.filtering = VE64::UserConfiguration::Filtering::Nearest;
        queue = std::make_unique<VE64::PresentQueue>();
        VE64::PresentQueueSetup setup;
        setup.window = &window;
        setup.device = device.get();
        setup.swapChain = logging != nullptr ? static_cast<rhi::RenderSwapChain*>(logging.get()) : swapChain.get();
        setup.worker = worker.get();
        setup.sharedState = shared.get();
        setup.shaderLibrary = library.get();
        queue->setup(setup);
    }

    // Hands the queue a record of `vi` as present `id`.
    void queueRecord(const VE64::VI& vi, uint64_t id, std::vector<uint8_t> rdramCopy = {}) {
        VE64::PresentRecord& record = queue->current();
        record.vi = vi;
        record.rdramCopy = std::move(rdramCopy);
        record.presentId = id;
        queue->advanceWriteCursor();
    }

    // A present queue that has shown `vi` as present 1.
    void presentOnce(const VE64::VI& vi, std::vector<uint8_t> rdramCopy = {}) {
        startQueue();
        queueRecord(vi, 1, std::move(rdramCopy));
        queue->waitForPresentId(1);
    }

    void stopQueue() {
        queue->stop();
        queue.reset();
        vkDeviceWaitIdle(static_cast<rhi::VulkanDevice&>(*device).vk);
        EXPECT_EQ(log.errorCount(), 0u);
    }
};

// A 320 x 240 16-bit picture whose framebuffer starts at 0x100000.
VE64::VI syntheticVI() {
    VE64::VI vi;
    cvtest::show320x240(vi.registers, 0x100000);
    return vi;
}

TEST_F(PresentQueueScreenTest, TheFramebufferTheVIShowsReachesTheWindow) {
    const VE64::VI vi = syntheticVI();
    const uint32_t address = vi.fbAddress();
    // The render side drew a red frame into the framebuffer's target.
    ASSERT_TRUE(drawRedTarget(address, 320, 240, 1.0f));
    presentOnce(vi);
    EXPECT_EQ(centreShows(0xFF0000), 0xFF0000u);
    queue->waitForProcessing();
    EXPECT_EQ(queue->shownFrames(), 1u);
    {
        std::lock_guard config(shared->configMutex);
        EXPECT_EQ(shared->windowWidth, uint32_t(kWidth));
        EXPECT_EQ(shared->windowHeight, uint32_t(kHeight));
        EXPECT_TRUE(shared->windowSizeChanged);
    }
    EXPECT_TRUE(shared->framebufferManager.find(address)->displayed);

    // A VI that shows nothing gives a black frame.
    queueRecord(VE64::VI{}, 2);
    queue->waitForPresentId(2);
    EXPECT_EQ(centreShows(0x000000), 0x000000u);
    stopQueue();
}

// A framebuffer the renderer never drew (the game wrote it itself) is shown from the
// copy of its RDRAM the record carries, in either pixel size the VI shows: 16-bit
// 0x07C1 is full green with its coverage bit, 32-bit 0x0000FFFF full blue, opaque.
TEST_F(PresentQueueScreenTest, AFramebufferOnlyInRdramIsShownInEitherPixelSize) {
    const struct {
        uint32_t status, word, shows;  // the VI's pixel type; two 16-bit pixels or one 32-bit one
    } cases[] = {{0x2, 0x07C107C1, 0x00FF00}, {0x3, 0x0000FFFF, 0x0000FF}};
    for (uint32_t id = 1; id <= 2; ++id) {
        const auto& c = cases[id - 1];
        SCOPED_TRACE(c.status == 2 ? "16-bit" : "32-bit");
        VE64::VI vi = syntheticVI();
        vi.registers[n64os::VI_STATUS] = c.status;
        vi.registers[n64os::VI_ORIGIN] = 0x100000 + (320u << (c.status - 1));  // one line past the image
        ASSERT_EQ(vi.fbAddress(), 0x100000u);
        std::vector<uint8_t> image(size_t(320) * 240 << (c.status - 1));
        for (size_t i = 0; i < image.size(); i += 4) std::memcpy(&image[i], &c.word, 4);  // host-order words
        if (id == 1) startQueue();
        queueRecord(vi, id, std::move(image));
        queue->waitForPresentId(id);
        EXPECT_EQ(centreShows(c.shows), c.shows);
    }
    stopQueue();
}

// A picture from the record's RDRAM copy is drawn into one target while the VI
// shows the same address, and into one made for the new address when it changes.
TEST_F(PresentQueueScreenTest, TheRdramPictureKeepsItsTargetWhileTheAddressStays) {
    std::vector<uint8_t> image(size_t(320) * 240 * 2);
    const uint32_t green = 0x07C107C1;
    for (size_t i = 0; i < image.size(); i += 4) std::memcpy(&image[i], &green, 4);
    VE64::VI vi = syntheticVI();
    presentOnce(vi, image);
    const VE64::RenderTarget* first = queue->rdramPictureTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->address, 0x100000u);
    uint64_t id = 1;
    const auto show = [&](const VE64::VI& shown) {
        queueRecord(shown, ++id, image);
        queue->waitForPresentId(id);
        queue->waitForProcessing();
        return queue->rdramPictureTarget();
    };
    EXPECT_EQ(show(vi), first) << "the same address: the same target";
    EXPECT_EQ(centreShows(0x00FF00), 0x00FF00u);
    VE64::VI moved = vi;
    moved.registers[n64os::VI_ORIGIN] += 0x40000;
    ASSERT_EQ(moved.fbAddress(), 0x140000u);
    const VE64::RenderTarget* second = show(moved);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "another address: a target of its own";
    EXPECT_EQ(second->address, 0x140000u);
    EXPECT_EQ(show(moved), second);
    EXPECT_EQ(centreShows(0x00FF00), 0x00FF00u);
    stopQueue();
}

// "Skip Buffering": once the VI has shown a drawn framebuffer, a later VI of the
// same layout shows the first drawn framebuffer that a recent VI showed at its
// address, width and pixel size, though it names another. Here B (green) is
// drawn first and shown second; the third VI names A (red) again: B is shown,
// unless the mode is "Console", the third VI's layout differs, or B was shown
// as a 32-bit image (its framebuffer is 16-bit).
struct SkipCase {
    const char* name;
    VE64::EnhancementConfiguration::PresentationMode mode;
    bool otherLayout, shownAs32Bit;
    uint32_t third;  // the colour the third present shows
};

class SkipBufferingScreenTest : public PresentQueueScreenTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(SkipBufferingScreenTest, ShowsTheFramebufferARecentVIShowedOfTheSameSizeAndLayout) {
    const SkipCase& c = GetParam();
    constexpr uint32_t kA = 0x100000, kB = 0x200000;
    shared->enhancementConfig.presentation.mode = c.mode;
    const rhi::RenderRect whole{0, 0, 320, 240};
    ASSERT_TRUE(drawRedTarget(kB, 320, 240, 1.0f, &whole));
    ASSERT_TRUE(drawRedTarget(kA, 320, 240, 1.0f));
    VE64::VI a, b;
    cvtest::show320x240(a.registers, kA);
    cvtest::show320x240(b.registers, kB);
    if (c.shownAs32Bit) {
        b.registers[n64os::VI_STATUS] = 0x3;
        b.registers[n64os::VI_ORIGIN] = kB + 320 * 4;
    }
    ASSERT_EQ(b.fbAddress(), kB);
    VE64::VI third = a;
    if (c.otherLayout) third.registers[n64os::VI_X_SCALE] += 1;
    presentOnce(a);
    EXPECT_EQ(centreShows(0xFF0000), 0xFF0000u) << "first: A, as named";
    uint64_t id = 1;
    for (const auto& [vi, colour] : {std::pair{b, 0x00FF00u}, std::pair{third, c.third}}) {
        queueRecord(vi, ++id);
        queue->waitForPresentId(id);
        EXPECT_EQ(centreShows(colour), colour) << "present " << id;
    }
    stopQueue();
}

using Mode = VE64::EnhancementConfiguration::PresentationMode;
INSTANTIATE_TEST_SUITE_P(Cases, SkipBufferingScreenTest,
                         testing::Values(SkipCase{"SkipBuffering", Mode::SkipBuffering, false, false, 0x00FF00},
                                         SkipCase{"Console", Mode::Console, false, false, 0xFF0000},
                                         SkipCase{"AnotherLayout", Mode::SkipBuffering, true, false, 0xFF0000},
                                         SkipCase{"ShownAs32Bit", Mode::SkipBuffering, false, true, 0xFF0000}),
                         [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

// A target drawn at twice the width (a wider aspect ratio: resolution scale 2
// by 1) is shown whole: 640 x 240 fitted to the 64 x 48 window's width, 24
// rows high about its centre. Its right part, green from column 400 on, lies
// right of window column 40; the rows above and below it stay black.
TEST_F(PresentQueueScreenTest, AWiderTargetIsShownWholeAtItsOwnAspect) {
    const VE64::VI vi = syntheticVI();
    const uint32_t address = vi.fbAddress();
    const rhi::RenderRect right{400, 0, 640, 240};
    ASSERT_TRUE(drawRedTarget(address, 640, 240, 2.0f, &right));
    presentOnce(vi);
    EXPECT_EQ(cvtest::windowPixelShows(sdlWindow, 16, kHeight / 2, 0xFF0000), 0xFF0000u);
    EXPECT_EQ(cvtest::windowPixelShows(sdlWindow, 56, kHeight / 2, 0x00FF00), 0x00FF00u);
    EXPECT_EQ(cvtest::windowPixelShows(sdlWindow, kWidth / 2, 4, 0x000000), 0x000000u);
    stopQueue();
}

// A record whose RDRAM copy the VI names directly (nothing drawn there): an 8 x 4
// view (16-bit, 8 wide, a span of six lines at scale 1) fills the window, each of
// its rows a quarter of it. Only the whole rows the copy carries are shown, the
// others black; a view with no rows, or fewer than none, shows a black frame.
TEST_F(PresentQueueScreenTest, AnRdramPictureShowsTheWholeRowsItsCopyCarries) {
    constexpr uint32_t kGreen = 0x00FF00, kBlack = 0x000000;
    const struct {
        const char* what;
        uint32_t vStart;
        size_t bytes;           // of the copy: 16 a row
        uint32_t top, bottom;   // what the window's first and last quarter show
    } cases[] = {
        {"every row", 0x0025002B, 64, kGreen, kGreen},
        {"one row", 0x0025002B, 16, kGreen, kBlack},
        {"every row again", 0x0025002B, 64, kGreen, kGreen},
        {"a byte short of one row", 0x0025002B, 15, kBlack, kBlack},
        {"every row once more", 0x0025002B, 64, kGreen, kGreen},
        {"a view of no rows: a span one line upward", 0x00250024, 64, kBlack, kBlack},
        {"every row after it", 0x0025002B, 64, kGreen, kGreen},
        {"a view of fewer than no rows: eight lines upward", 0x0025001D, 64, kBlack, kBlack},
    };
    VE64::VI vi;
    vi.registers[n64os::VI_STATUS] = 0x2;
    vi.registers[n64os::VI_WIDTH] = 8;
    vi.registers[n64os::VI_ORIGIN] = 0x100000 + 8 * 2;  // one line past the image
    vi.registers[n64os::VI_H_START] = 0x006C02EC;
    vi.registers[n64os::VI_X_SCALE] = 0x200;
    vi.registers[n64os::VI_Y_SCALE] = 0x400;
    startQueue();
    uint64_t id = 0;
    uint32_t shown[2] = {kBlack, kBlack};  // the window's top and bottom quarter before
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vi.registers[n64os::VI_V_START] = c.vStart;
        std::vector<uint8_t> copy(c.bytes);
        for (size_t i = 0; i + 1 < copy.size(); i += 2) copy[i] = 0xC1, copy[i + 1] = 0x07;  // 0x07C1, host order
        queueRecord(vi, ++id, std::move(copy));
        queue->waitForPresentId(id);
        // The window shows the last frame until the new one arrives: a quarter
        // that changes is read first, so that the other is read from the new frame.
        const int top = 4, bottom = kHeight - 4;
        const bool bottomFirst = c.bottom != shown[1];
        for (const int y : {bottomFirst ? bottom : top, bottomFirst ? top : bottom}) {
            const uint32_t expected = y == top ? c.top : c.bottom;
            EXPECT_EQ(cvtest::windowPixelShows(sdlWindow, kWidth / 2, y, expected), expected) << "row " << y;
        }
        shown[0] = c.top, shown[1] = c.bottom;
    }
    stopQueue();
}

// With 2x antialiasing every frame of an interpolated sequence is an
// interpolation target, the first one too: the present waits until the
// sequence has its first frame, shows it (not the framebuffer's own target),
// then the second once it is ready.
TEST_F(PresentQueueScreenTest, WithAntialiasingTheFirstFrameWaitsForItsSequence) {
    const VE64::VI vi = syntheticVI();
    ASSERT_TRUE(drawRedTarget(vi.fbAddress(), 320, 240, 1.0f));
    ASSERT_TRUE(addInterpolationTarget({0.0f, 1.0f, 0.0f, 1.0f}));
    ASSERT_TRUE(addInterpolationTarget({0.0f, 0.0f, 1.0f, 1.0f}));
    rhi::RenderMultisampling twoSamples;
    twoSamples.sampleCount = 2;
    shared->renderTargetManager.setMultisampling(twoSamples);
    shared->sequences[0] = {0, 0, 2, false};
    startQueue();
    queueRecord(vi, 1);
    // Nothing to show yet: the record stays unpresented (a late check on a busy
    // machine can only miss a fault here, never fail the right code).
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(queue->presentedId(), 0u) << "the record was handled before its sequence had a frame";
    makeReady(1);
    EXPECT_EQ(centreShows(0x00FF00), 0x00FF00u) << "the sequence's first frame";
    queue->waitForPresentId(1);
    makeReady(2);
    EXPECT_EQ(centreShows(0x0000FF), 0x0000FFu) << "its second frame";
    queue->waitForProcessing();
    EXPECT_EQ(presentedCount(), 2u);
    EXPECT_EQ(queue->shownInterpolatedFrames(), 2u);
    stopQueue();
}

// Frames of an interpolated sequence (no antialiasing: the framebuffer's own
// target first, then the interpolation targets) after a present that failed
// are not drawn: the swap chain is not valid until the next record resizes
// it. Their sequence still counts them as presented.
TEST_F(PresentQueueScreenTest, NoInterpolatedFrameIsDrawnAfterAFailedPresent) {
    const struct {
        const char* what;
        uint32_t frames, failing;
        const char* calls;  // of the swap chain: a acquire, p present
        uint64_t interpolated;
    } cases[] = {
        {"two frames, none failing", 2, 0, "apap", 1},
        {"two frames, the first failing", 2, 1, "ap", 0},
        {"three frames, the first failing", 3, 1, "ap", 0},
        {"three frames, the second failing", 3, 2, "apap", 1},
        {"three frames, the third failing", 3, 3, "apapap", 2},
    };
    const VE64::VI vi = syntheticVI();
    ASSERT_TRUE(drawRedTarget(vi.fbAddress(), 320, 240, 1.0f));
    ASSERT_TRUE(addInterpolationTarget({0.0f, 1.0f, 0.0f, 1.0f}));
    ASSERT_TRUE(addInterpolationTarget({0.0f, 0.0f, 1.0f, 1.0f}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shared->sequences[0] = {0, c.frames - 1, c.frames, false};
        ASSERT_TRUE(swapChain->resize()) << "a new swap chain: no image left acquired";
        logging = std::make_unique<LoggingSwapChain>(*swapChain);
        logging->failing = c.failing;
        startQueue();
        queueRecord(vi, 1);
        queue->waitForPresentId(1);
        queue->waitForProcessing();
        EXPECT_EQ(logging->taken(), c.calls);
        EXPECT_EQ(queue->shownInterpolatedFrames(), c.interpolated);
        EXPECT_EQ(presentedCount(), c.frames - 1);
        // The next record begins with a new swap chain only after a failure.
        shared->sequences[0] = {0, 0, 1, false};
        queueRecord(vi, 2);
        queue->waitForPresentId(2);
        queue->waitForProcessing();
        EXPECT_EQ(logging->taken(), c.failing != 0 && c.failing <= c.frames ? "rap" : "ap");
        stopQueue();
        logging.reset();
    }
}

// Where the device can wait for presentation (the capability faked: the swap
// chain's own wait is asked for nothing then), every present waits first; a
// device without it never waits.
TEST_F(PresentQueueScreenTest, EveryPresentWaitsFirstWhereTheDeviceCan) {
    const VE64::VI vi = syntheticVI();
    ASSERT_TRUE(drawRedTarget(vi.fbAddress(), 320, 240, 1.0f));
    ASSERT_TRUE(addInterpolationTarget({0.0f, 1.0f, 0.0f, 1.0f}));
    auto& vulkanDevice = static_cast<rhi::VulkanDevice&>(*device);
    for (const bool presentWait : {false, true}) {
        SCOPED_TRACE(presentWait ? "present wait" : "no present wait");
        vulkanDevice.capabilities.presentWait = presentWait;
        shared->sequences[0] = {0, 1, 2, false};
        ASSERT_TRUE(swapChain->resize());
        logging = std::make_unique<LoggingSwapChain>(*swapChain);
        startQueue();
        queueRecord(vi, 1);
        queue->waitForPresentId(1);
        queue->waitForProcessing();
        EXPECT_EQ(logging->taken(), presentWait ? "awpawp" : "apap");
        stopQueue();
        logging.reset();
    }
}

}  // namespace
