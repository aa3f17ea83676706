// The renderer application on lavapipe in a real window on a virtual X server:
// set-up, a synthetic display list and VI registers reaching the screen, the
// developer keys as pushed SDL events, presenting from the RDRAM copy, a CPU
// change of the shown framebuffer, a resize, and `end` while the present thread
// waits for a workload. The VI register reads and the user folder need no GPU.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <imgui.h>

#include "os/clock.h"
#include "renderer/app/application.h"
#include "renderer/display_lists/processor/display_list_processor.h"
#include "renderer/frame/frame_shared_state.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/profiling_timer.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/presets/inspector.h"
#include "renderer/rhi/vulkan_pipeline.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/display_lists/state/state.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/textures/tmem_hash.h"
#include "runtime/rdram.h"
#include "tests/renderer/rhi/gpu_fixture.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/headless_gui.h"
#include "tests/renderer/support/host_machine.h"
#include "tests/renderer/support/rdp_commands.h"
#include "tests/renderer/support/screen_pixels.h"
#include "tests/renderer/support/window_pixels.h"
#include "tests/renderer/textures/pack_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"
#include <filesystem>
#include "tests/renderer/support/window_pixels.h"
#include "tests/support/returns_within.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

std::atomic<int> interruptChecks{0};
void countInterruptCheck() { ++interruptChecks; }
std::atomic<int> hookInits{0}, hookDraws{0}, hookDeinits{0};
rhi::RenderFramebuffer* hookFramebuffer = nullptr;
void hookInit(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device) {
    if (renderInterface != nullptr && device != nullptr) ++hookInits;
}
void hookDraw(rhi::RenderCommandList* list, rhi::RenderFramebuffer* framebuffer) {
    if (list != nullptr && framebuffer != nullptr) ++hookDraws;
    hookFramebuffer = framebuffer;
}
void hookDeinit() { ++hookDeinits; }

using cvtest::noFiles;

// The host's machine, its interrupt checks counted.
struct Machine : cvtest::HostMachine {
    VE64::Application::Core core() {
        VE64::Application::Core c = HostMachine::core();
        c.checkInterrupts = &countInterruptCheck;
        return c;
    }
};

TEST(ApplicationVI, RegistersAreReadMaskedInHardwareOrder) {
    Machine machine;
    for (uint32_t i = 0; i < n64os::kViRegisterCount; ++i) machine.vi[i] = 0xFFFFFFF0u | i;
    VE64::Application app(machine.core(), noFiles());
    const VE64::VI vi = app.readVI();
    const uint32_t masks[n64os::kViRegisterCount] = {~0u, 0xFFFFFF, 0xFFF, 0x3FF, 0x3FF, ~0u, 0x3FF,
                                                     ~0u, ~0u,      ~0u,   ~0u,   ~0u,   ~0u, ~0u};
    for (uint32_t i = 0; i < n64os::kViRegisterCount; ++i)
        EXPECT_EQ(vi.registers[i], (0xFFFFFFF0u | i) & masks[i]) << "register " << i;
}

TEST(ApplicationPaths, TheDefaultUserFolderIsMadeAtConstruction) {
    cvtest::TempDir data;
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    {
        Machine machine;
        VE64::ApplicationConfiguration configuration;
        configuration.useConfigurationFile = false;
        VE64::Application app(machine.core(), configuration);
        EXPECT_EQ(app.paths.userPath, data.path() / "ve64");
        EXPECT_TRUE(std::filesystem::is_directory(data.path() / "ve64"));
        EXPECT_EQ(app.paths.imguiPath, data.path() / "ve64" / "ve64-imgui.ini");
        // Without the configuration file nothing is written there.
        EXPECT_FALSE(app.saveConfiguration());
        EXPECT_FALSE(std::filesystem::exists(app.paths.configurationPath));
    }
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST(ApplicationThreads, RasterPoolsFollowTheThreadCount) {
    struct Case {
        uint32_t threads, first, second;
    } cases[] = {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {8, 4, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(VE64::Application::rasterThreadsFirst(c.threads), c.first) << c.threads;
        EXPECT_EQ(VE64::Application::rasterThreadsSecond(c.threads), c.second) << c.threads;
    }
}

// Commands and colours of the synthetic frame.
constexpr uint32_t kList = 0x20000, kColorImage = 0x100000;
constexpr uint32_t kText = 0x200000, kData = 0x202000;
constexpr uint16_t kRed = 0xF801, kGreen = 0x07C1, kBlue = 0x003F;

class ApplicationScreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;

    void SetUp() override {
        display = std::make_unique<rhitest::VirtualDisplay>();
        if (display->name().empty()) GTEST_SKIP() << "no virtual X server";
        ASSERT_TRUE(display->startSDL(SDL_INIT_VIDEO)) << SDL_GetError();
        window = SDL_CreateWindow("ve64", 0, 0, kWidth, kHeight,
                                  SDL_WINDOW_VULKAN | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();

        VE64::Application::Core core = machine.core();
        core.window = window;
        app = std::make_unique<VE64::Application>(core, noFiles());
        app->vulkanOptions = rhitest::validatedOptions(&log);
        app->userConfig.developerMode = true;
        app->userConfig.filtering = VE64::UserConfiguration::Filtering::Nearest;
        app->userConfig.idleWorkActive = false;
        app->emulatorConfig.framebuffer.renderToRAM = false;  // RDRAM keeps what the CPU wrote
        app->enhancementConfig.presentation.removeBlackBorders = false;
        app->enhancementConfig.presentation.mode = VE64::EnhancementConfiguration::PresentationMode::Console;
        app->userConfig.antialiasing = antialiasing();
        app->uberBuild = uberBuild();
        hookInits = hookDraws = hookDeinits = 0;
        app->hooks = VE64::RenderHooks(&hookInit, &hookDraw, &hookDeinit);
        const VE64::Application::SetupResult result = app->setup(0);
        if (result == VE64::Application::SetupResult::GraphicsAPINotFound ||
            result == VE64::Application::SetupResult::GraphicsDeviceNotFound)
            GTEST_SKIP() << "no Vulkan device";
        ASSERT_EQ(result, VE64::Application::SetupResult::Success);
        app->displayListProcessor->gbiManager().setForcedFamily(VE64::GBIFamily::F3DEX2);
    }

    void TearDown() override {
        if (app) app->end();
        app.reset();
        if (window != nullptr) SDL_DestroyWindow(window);
        if (display && !display->name().empty()) SDL_Quit();
        display.reset();
    }

    virtual VE64::UserConfiguration::Antialiasing antialiasing() const {
        return VE64::UserConfiguration::Antialiasing::None;
    }
    // The screens drawn here use a few draw states: their uber pipelines are made
    // when first drawn (the program builds all eight ahead).
    virtual VE64::UberBuild uberBuild() const { return VE64::UberBuild::OnDemand; }

    // The colour image's pixels as the CPU writes them (RDRAM keeps host-order words).
    void paintRDRAM(uint16_t color) {
        for (uint32_t i = 0; i < 320 * 240; ++i) {
            const uint32_t address = kColorImage + 2 * i;
            machine.rdram[address ^ 3] = uint8_t(color >> 8);
            machine.rdram[(address + 1) ^ 3] = uint8_t(color);
        }
    }
    // One graphics task of the list at kList, as the game's are run.
    void runTask() {
        app->state->rsp()->reset();
        app->displayListProcessor->loadUcodeGBI(kText, kData, true);
        app->processDisplayLists(machine.rdram.data(), kList, 0, true);
    }
    // One graphics task of these commands, written from kList.
    void runTask(std::initializer_list<std::pair<uint32_t, uint32_t>> commands) {
        uint32_t at = kList;
        for (const auto& [w0, w1] : commands) {
            machine.command(at, w0, w1);
            at += 8;
        }
        runTask();
    }
    // One graphics task: the whole 320 x 240 16-bit image filled in one colour.
    void runFillTask(uint16_t color) {
        machine.writeFillList(kList, kColorImage, uint32_t(color) << 16 | color);
        runTask();
    }
    // A right-button event (or a move) at window point (x, y) through SDL's queue.
    void pushRightMouse(uint32_t type, int32_t x, int32_t y) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = event.motion.windowID = SDL_GetWindowID(window);
        event.button.button = SDL_BUTTON_RIGHT;
        event.button.x = event.motion.x = x;
        event.button.y = event.motion.y = y;
        SDL_PushEvent(&event);
    }
    // A 320 x 240 16-bit picture of the colour image.
    void showColorImage(uint32_t line = 0) {
        cvtest::show320x240(machine.vi, kColorImage);
        machine.vi[n64os::VI_V_CURRENT] = line;  // a change of any register is a new picture
    }
    // A screen update; returns once its present, if one was queued, was handled.
    void updateScreen() {
        app->updateScreen();
        app->presentQueue->waitForPresentId(app->state->lastPresentId);
        app->presentQueue->waitForProcessing();
    }
    // A fill task in `color`, its picture shown with VI line `line` and presented.
    void showFill(uint16_t color, uint32_t line) {
        runFillTask(color);
        showColorImage(line);
        updateScreen();
    }
    // Once the GPU is idle, the validation layer reported nothing.
    void expectNoValidationErrors() {
        vkDeviceWaitIdle(static_cast<rhi::VulkanDevice&>(*app->device).vk);
        EXPECT_EQ(log.errorCount(), 0u);
    }
    uint32_t centreShows(uint32_t expected, int width = kWidth, int height = kHeight) {
        return cvtest::windowPixelShows(window, width / 2, height / 2, expected);
    }
    // A key press through SDL's queue; true when the renderer consumed it.
    bool pressKey(SDL_Scancode key, uint32_t type = SDL_KEYDOWN) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = key;
        event.key.windowID = SDL_GetWindowID(window);
        return SDL_PushEvent(&event) == 0;
    }

    std::unique_ptr<rhitest::VirtualDisplay> display;
    SDL_Window* window = nullptr;
    rhitest::ValidationLog log;
    Machine machine;
    std::unique_ptr<VE64::Application> app;
};

TEST_F(ApplicationScreenTest, ADisplayListAndTheVIRegistersReachTheScreen) {
    EXPECT_EQ(app->chosenGraphicsAPI, VE64::UserConfiguration::GraphicsAPI::Vulkan);
    paintRDRAM(kGreen);
    interruptChecks = 0;
    runFillTask(kRed);
    // Full sync raised DP, the end of the list SP, each with a check.
    EXPECT_EQ(machine.miIntr, VE64::State::kMiIntrDp | VE64::State::kMiIntrSp);
    EXPECT_EQ(interruptChecks.load(), 2);
    showColorImage();
    updateScreen();
    EXPECT_EQ(centreShows(0xFF0000), 0xFF0000u) << "the rendered frame";
    EXPECT_GE(app->presentQueue->shownFrames(), 1u);
    {
        std::lock_guard config(app->frameSharedState->configMutex);
        EXPECT_EQ(app->frameSharedState->windowWidth, uint32_t(kWidth));
        EXPECT_EQ(app->frameSharedState->windowHeight, uint32_t(kHeight));
    }

    // F3: the picture comes from the RDRAM copy, where the CPU left green.
    EXPECT_TRUE(pressKey(SDL_SCANCODE_F3));
    EXPECT_TRUE(app->presentQueue->presentFromRDRAM);
    showColorImage(2);
    updateScreen();
    EXPECT_EQ(centreShows(0x00FF00), 0x00FF00u) << "the RDRAM copy";
    EXPECT_TRUE(pressKey(SDL_SCANCODE_F3));
    EXPECT_FALSE(app->presentQueue->presentFromRDRAM);
    showColorImage(4);
    updateScreen();
    EXPECT_EQ(centreShows(0xFF0000), 0xFF0000u) << "the rendered frame again";

    // The CPU repaints the shown framebuffer: the upload reaches the render side.
    paintRDRAM(kBlue);
    updateScreen();
    EXPECT_EQ(centreShows(0x0000FF), 0x0000FFu) << "the CPU's change";

    // Other keys reach the host.
    EXPECT_FALSE(pressKey(SDL_SCANCODE_F2));
    vkDeviceWaitIdle(static_cast<rhi::VulkanDevice&>(*app->device).vk);
    EXPECT_EQ(log.errorCount(), 0u);
    // Fills and the VI only: no uber pipeline was made.
    ASSERT_NE(app->rasterShaderUber, nullptr);
    EXPECT_EQ(app->rasterShaderUber->build(), VE64::UberBuild::OnDemand);
    for (const auto& pipeline : app->rasterShaderUber->pipelines) EXPECT_EQ(pipeline, nullptr);
}

// The same frame of shaded, textured triangles on the screen: first drawn with the
// uber pipelines ("Ubershaders Only"), then, once the raster shader cache's workers
// have built its draw states, with the specialised pipelines: pixel for pixel alike.
TEST_F(ApplicationScreenTest, SpecialisedPipelinesShowTheUberPipelinesFrame) {
    constexpr uint32_t kTexture = 0x30000;
    cvtest::writeRawListTexture(machine.rdram.data(), kTexture);
    const std::vector<uint32_t> list = cvtest::rawTriangleList(20, kColorImage, kTexture);
    std::memcpy(machine.rdram.data() + kList, list.data(), 4 * list.size());
    const uint32_t end = kList + uint32_t(4 * list.size());
    VE64::FramebufferRenderer& renderer = *app->workloadQueue->framebufferRenderer;
    const auto frame = [&](uint32_t line) {
        app->processDisplayLists(machine.rdram.data(), kList, end, false);
        showColorImage(line);
        updateScreen();
        app->workloadQueue->waitForProcessing();
        return cvtest::grabScreen(display->name());
    };
    const auto differing = [](const cvtest::ScreenImage& a, const cvtest::ScreenImage& b) {
        size_t count = a.pixels.size() == b.pixels.size() ? 0 : SIZE_MAX;
        for (size_t i = 0; count != SIZE_MAX && i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i] ? 1 : 0;
        return count;
    };
    app->workloadQueue->ubershadersOnly = true;
    frame(0);  // the first picture goes up before its frame is drawn
    const cvtest::ScreenImage uber = frame(2);
    ASSERT_FALSE(uber.pixels.empty()) << "the screen could not be read";
    EXPECT_EQ(renderer.specialisedDrawCount(), 0u);
    size_t lit = 0;
    for (uint32_t p : uber.pixels) lit += (p & 0xFFFFFFu) != 0 ? 1 : 0;
    EXPECT_GT(lit, 100u) << "triangles drawn";
    EXPECT_EQ(differing(uber, frame(4)), 0u) << "the uber frame again";

    app->rasterShaderCache->waitUntilIdle();
    EXPECT_EQ(app->rasterShaderCache->shaderCount(), 1u) << "one draw state (the fill is not built)";
    app->workloadQueue->ubershadersOnly = false;
    const cvtest::ScreenImage specialised = frame(6);
    EXPECT_EQ(renderer.specialisedDrawCount(), 1u);
    EXPECT_EQ(differing(uber, specialised), 0u);
    vkDeviceWaitIdle(static_cast<rhi::VulkanDevice&>(*app->device).vk);
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(ApplicationScreenTest, DeveloperKeysToggleTheInspectorAndReplacements) {
    runFillTask(kRed);
    showColorImage();
    updateScreen();  // installs the input filter
    ASSERT_TRUE(pressKey(SDL_SCANCODE_F1));
    EXPECT_TRUE(app->inspectorOpened.exchange(false));
    {
        std::lock_guard lock(app->presentQueue->inspectorMutex);
        ASSERT_NE(app->presentQueue->inspector, nullptr);
        EXPECT_EQ(VE64::presentedInspector(*app->presentQueue)->drawCount(), 0u);
    }
    showColorImage(2);
    updateScreen();
    {
        std::lock_guard lock(app->presentQueue->inspectorMutex);
        ASSERT_NE(app->presentQueue->inspector, nullptr);
        EXPECT_EQ(VE64::presentedInspector(*app->presentQueue)->frameCount(), 0u);
        EXPECT_EQ(VE64::presentedInspector(*app->presentQueue)->drawCount(), 0u) << "nothing before the first frame";
    }
    // A workload's overlay frame each; a window met for the first time may stay
    // hidden on its first frame.
    for (uint32_t line : {3u, 4u}) {
        runFillTask(kRed);
        showColorImage(line);
        updateScreen();
    }
    {
        std::lock_guard lock(app->presentQueue->inspectorMutex);
        ASSERT_NE(app->presentQueue->inspector, nullptr);
        EXPECT_EQ(VE64::presentedInspector(*app->presentQueue)->frameCount(), 2u);
        EXPECT_GE(VE64::presentedInspector(*app->presentQueue)->drawCount(), 1u) << "drawn over the presented frame";
        EXPECT_GT(VE64::presentedInspector(*app->presentQueue)->commandsDrawn(), 0u);
    }
    ASSERT_TRUE(pressKey(SDL_SCANCODE_F1));
    {
        std::lock_guard lock(app->presentQueue->inspectorMutex);
        EXPECT_EQ(app->presentQueue->inspector, nullptr);
    }
    EXPECT_FALSE(app->inspectorOpened);

    const bool replacements = app->textureCache->replacementsEnabled();
    ASSERT_TRUE(pressKey(SDL_SCANCODE_F4));
    EXPECT_NE(app->textureCache->replacementsEnabled(), replacements);
    ASSERT_TRUE(pressKey(SDL_SCANCODE_F4));
    EXPECT_EQ(app->textureCache->replacementsEnabled(), replacements);

    // Without developer mode F1 opens nothing.
    app->userConfig.developerMode = false;
    app->updateUserConfig(false);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(app->processHotkey(SDL_SCANCODE_F1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Inspector is not available: developer mode is not enabled in the configuration.\n");
    std::lock_guard lock(app->presentQueue->inspectorMutex);
    EXPECT_EQ(app->presentQueue->inspector, nullptr);
    EXPECT_FALSE(app->inspectorOpened);
}

// The overlay's window over the red game picture: its background darkens the
// picture inside the window and leaves the corner outside it red; F1 again takes
// it away, and a new overlay after a third F1 draws again from a new GUI context.
TEST_F(ApplicationScreenTest, TheOverlayIsDrawnOverTheGameUntilF1ClosesIt) {
    const auto screen = [&](uint32_t line) {
        showFill(kRed, line);
        app->presentQueue->waitForPresentId(app->state->lastPresentId);
        // The X server may show the previous image for a moment.
        SDL_Delay(150);
        return cvtest::grabScreen(display->name());
    };
    const auto at = [](const cvtest::ScreenImage& shot, int x, int y) {
        return shot.pixels.empty() ? 0xFFFFFFFFu : shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)];
    };
    showFill(kRed, 0);
    ASSERT_EQ(centreShows(0xFF0000), 0xFF0000u);

    ImGuiContext* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(pressKey(SDL_SCANCODE_F1));
        {
            std::lock_guard lock(app->presentQueue->inspectorMutex);
            ASSERT_NE(app->presentQueue->inspector, nullptr);
            if (round == 0) first = VE64::presentedInspector(*app->presentQueue)->context();
            else EXPECT_NE(VE64::presentedInspector(*app->presentQueue)->context(), nullptr);
        }
        screen(10 + round * 4);  // the GUI's first frame places its window
        const cvtest::ScreenImage shot = screen(11 + round * 4);
        ASSERT_FALSE(shot.pixels.empty());
        EXPECT_EQ(at(shot, 4, 4), 0xFF0000u) << "outside the window";
        const uint32_t inside = at(shot, 100, 90);
        EXPECT_LT(inside >> 16, 0x80u) << std::hex << inside << ": the window's background over the picture";
        size_t notRed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) notRed += at(shot, x, y) != 0xFF0000u ? 1 : 0;
        EXPECT_GT(notRed, size_t(kWidth * kHeight / 2)) << "the window covers most of the small screen";

        ASSERT_TRUE(pressKey(SDL_SCANCODE_F1));
        {
            std::lock_guard lock(app->presentQueue->inspectorMutex);
            EXPECT_EQ(app->presentQueue->inspector, nullptr);
        }
        const cvtest::ScreenImage closed = screen(12 + round * 4);
        EXPECT_EQ(at(closed, 100, 90), 0xFF0000u) << "the overlay is gone";
    }
    (void)first;
    expectNoValidationErrors();
}

// F5 through the overlay's Debugger tab: the renderer pauses and shows its last
// frame again while new display lists are not processed; F5 again resumes and
// the next list shows. One key, one meaning: the texture replacements' switch
// (F4, the application's) stays as it was.
TEST_F(ApplicationScreenTest, F5InTheOverlayPausesTheRendererAndResumesIt) {
    showFill(kRed, 0);
    ASSERT_TRUE(pressKey(SDL_SCANCODE_F1));
    // A selection to reveal brings the Debugger tab to the front, as a click in
    // the call popup does (the small window leaves its tab off screen).
    app->state->debugger.revealSelection = true;
    showFill(kRed, 1);  // the overlay's first frame, on the Debugger tab
    const bool replacements = app->textureCache->replacementsEnabled();
    ASSERT_FALSE(pressKey(SDL_SCANCODE_F5)) << "not the application's: it goes on to the overlay";
    pressKey(SDL_SCANCODE_F5, SDL_KEYUP);
    EXPECT_EQ(app->textureCache->replacementsEnabled(), replacements) << "F5 is not the replacements' switch";
    runFillTask(kRed);  // the frame that sees F5
    EXPECT_TRUE(app->state->debugger.paused);
    showColorImage(2);
    updateScreen();

    const uint64_t lists = app->state->displayListCounter;
    const uint64_t frames = VE64::presentedInspector(*app->presentQueue)->frameCount();
    runFillTask(kBlue);
    EXPECT_EQ(app->state->displayListCounter, lists) << "not processed while paused";
    for (uint32_t line : {3u, 4u}) {
        showColorImage(line);
        updateScreen();
    }
    EXPECT_EQ(centreShows(0xFF0000, kWidth / 4, kHeight / 4), 0xFF0000u) << "the last frame, repeated";
    EXPECT_GE(VE64::presentedInspector(*app->presentQueue)->frameCount(), frames + 2) << "the overlay is built on paused updates";

    ASSERT_FALSE(pressKey(SDL_SCANCODE_F5));
    pressKey(SDL_SCANCODE_F5, SDL_KEYUP);
    showColorImage(5);
    updateScreen();  // the paused update's frame sees F5
    EXPECT_FALSE(app->state->debugger.paused);
    runFillTask(kBlue);
    EXPECT_GT(app->state->displayListCounter, lists);
    showColorImage(6);
    updateScreen();
    EXPECT_EQ(centreShows(0x0000FF, kWidth / 4, kHeight / 4), 0x0000FFu);
    expectNoValidationErrors();
}

// A right click on the game's picture, outside the overlay's windows, lists the
// call drawn there (the fill rectangle); the list stays while its popup is open.
// The overlay's first frame also turns a free camera left on off.
TEST_F(ApplicationScreenTest, ARightClickOnTheGameListsTheCallUnderIt) {
    showFill(kRed, 0);
    app->state->debugger.camera.enabled = true;
    ASSERT_TRUE(pressKey(SDL_SCANCODE_F1));
    showFill(kRed, 1);
    EXPECT_FALSE(app->state->debugger.camera.enabled) << "the free camera is off on a new overlay's first frame";
    // (5, 5) lies above and left of the overlay's window.
    pushRightMouse(SDL_MOUSEMOTION, 5, 5);
    runFillTask(kRed);  // the GUI sees the cursor over no window
    pushRightMouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    pushRightMouse(SDL_MOUSEBUTTONUP, 5, 5);
    EXPECT_TRUE(app->state->debugger.callIndicesUnderCursor.empty());
    runFillTask(kRed);  // the frame that sees the click
    ASSERT_EQ(app->state->debugger.callIndicesUnderCursor.size(), 1u);
    EXPECT_EQ(app->state->debugger.callIndicesUnderCursor[0], (VE64::CallIndices{0, 0, 0}));
    runFillTask(kRed);
    EXPECT_EQ(app->state->debugger.callIndicesUnderCursor.size(), 1u) << "listed while the popup is open";
}

// The click's place in the game's picture is the N64 pixel under it: at window
// (5, 5) of a 160 x 120 window showing the 320 x 240 image, nx = (5 - 80) / 80
// and ny = (5 - 60) / 60, so N64 pixel ((nx + 1) x 320 / 2, (ny + 1) x 240 / 2) =
// (10, 10). Both the fill of the screen and a 16 x 16 fill over its corner are
// under it, the later one first.
TEST_F(ApplicationScreenTest, ARightClickListsTheCallsUnderItsN64Pixel) {
    uint32_t line = 0;
    const auto runTwoFills = [&] {
        runTask({{0xFF10013Fu, kColorImage},
                 {0xED000000u, (320u * 4 << 12) | 240u * 4},
                 {0xEF000000u | 0x00300000u, 0},
                 {0xF7000000u, uint32_t(kRed) << 16 | kRed},
                 {0xF6000000u | (1276u << 12) | 956u, 0},
                 {0xF7000000u, uint32_t(kBlue) << 16 | kBlue},
                 {0xF6000000u | (60u << 12) | 60u, 0},  // (0, 0)-(16, 16)
                 {0xE9000000u, 0},
                 {0xDF000000u, 0}});
        showColorImage(++line);
        updateScreen();
    };
    runTwoFills();
    ASSERT_TRUE(pressKey(SDL_SCANCODE_F1));
    runTwoFills();
    pushRightMouse(SDL_MOUSEMOTION, 5, 5);
    runTwoFills();
    pushRightMouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    pushRightMouse(SDL_MOUSEBUTTONUP, 5, 5);
    runTwoFills();
    EXPECT_EQ(app->state->debugger.callIndicesUnderCursor,
              (std::vector<VE64::CallIndices>{{0, 0, 1}, {0, 0, 0}}));
}

// F1 pressed again and again on the window's thread while the Gfx thread builds
// overlay frames and the present thread draws them: each overlay comes and goes
// whole, nothing draws with an overlay being destroyed (checked by the
// validation layer here and by ThreadSanitizer in its build).
TEST_F(ApplicationScreenTest, F1RepeatedWhileFramesAreBuiltAndPresented) {
    showFill(kRed, 0);
    std::atomic<bool> done{false};
    std::atomic<int> presses{0};
    std::thread keys([&] {
        while (!done) {
            app->processHotkey(SDL_SCANCODE_F1);
            ++presses;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    });
    for (uint32_t line = 1; line < 40; ++line) {
        showFill(line % 2 ? kRed : kBlue, line);
    }
    done = true;
    keys.join();
    EXPECT_GT(presses.load(), 10);
    {
        std::lock_guard lock(app->presentQueue->inspectorMutex);
        app->presentQueue->inspector.reset();
    }
    showFill(kBlue, 41);
    EXPECT_EQ(centreShows(0x0000FF), 0x0000FFu);
    expectNoValidationErrors();
}

// The Render tab of the running renderer, built in a GUI of the test's own (the
// overlay stays closed, so no other thread uses the GUI): every timer's average,
// the texture pool and stream figures, the shader count, the ubershader switches
// acting on the workload queue, and the device's lines.
TEST_F(ApplicationScreenTest, TheRenderTabReportsTheRenderersTimersPoolAndDevice) {
    for (uint32_t line : {0u, 1u, 2u}) showFill(kRed, line);
    app->textureCache->setReplacementMemoryBudget(640ull << 20);
    cvtest::HeadlessGui gui;
    std::string text;
    const auto draw = [&] {
        cvtest::HeadlessGui::window("render", ImVec2(900, 900), [&] { app->state->drawRenderTab(*app->presentQueue); },
                                    &text);
    };
    gui.frame(draw);
    for (const char* timer : {"Present (OS)", "Renderer (CPU)", "Renderer (GPU)", "Matching (CPU)", "Workload",
                              "Display List (API)", "Display List (CPU)", "Update Screen (API)",
                              "Update Screen (VI Changed)", "Update Screen (CPU)"})
        EXPECT_NE(text.find(std::string("Average ") + timer + ": "), std::string::npos) << timer << " in\n" << text;
    EXPECT_EQ(text.find("Average Present (OS): 0.000000ms"), std::string::npos) << "frames were presented";
    // The application's two timers, each under its own name (a long screen
    // update makes them differ whatever the display lists took).
    app->screenUpdateTimer.logValue(500.0);
    gui.frame(draw);
    for (const auto& [name, timer] : {std::pair{"Display List (API)", &app->displayListTimer},
                                      std::pair{"Update Screen (API)", &app->screenUpdateTimer}}) {
        char line[96];
        std::snprintf(line, sizeof line, "Average %s: %fms", name, timer->average());
        EXPECT_NE((text + "\n").find(line), std::string::npos) << line << " in\n" << text;
    }
    EXPECT_NE(app->displayListTimer.average(), app->screenUpdateTimer.average());
    const VE64::ProfilingTimer& present = app->presentQueue->presentTimer;
    EXPECT_GT(present.average(), 0.0);
    const rhi::RenderDeviceCapabilities& caps = app->device->getCapabilities();
    char vendor[32];
    std::snprintf(vendor, sizeof vendor, "Vendor ID: 0x%08x", app->device->getDescription().vendor);
    for (const std::string& line :
         {std::string("Texture Pool Used: 0.0 MB"), std::string("Texture Pool Cached: 0.0 MB"),
          std::string("Texture Pool Limit: 640 MB"), std::string("Average Texture Stream: 0.000000ms"),
          "Specialized Shaders: " + std::to_string(app->rasterShaderCache->shaderCount()),
          std::string("Ubershaders Only"), std::string("Ubershaders Visible"), std::string("Graphics API: Vulkan"),
          std::string("Display Refresh Rate (OS): "), std::string(vendor)})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // Each of the device's capabilities on its own line, as 0 or 1.
    for (const auto& [name, flag] : {std::pair{"Raytracing", caps.raytracing},
                                     {"Raytracing State Update", caps.raytracingStateUpdate},
                                     {"Sample Locations", caps.sampleLocations},
                                     {"Descriptor Indexing", caps.descriptorIndexing},
                                     {"Scalar Block Layout", caps.scalarBlockLayout},
                                     {"Sampler Mirror Clamp To Edge", caps.samplerMirrorClampToEdge},
                                     {"Present Wait", caps.presentWait},
                                     {"Display Timing", caps.displayTiming},
                                     {"Prefer HDR", caps.preferHDR}}) {
        const std::string line = "\n" + std::string(name) + ": " + (flag ? "1" : "0") + "\n";
        EXPECT_NE((text + "\n").find(line), std::string::npos) << line << " in\n" << text;
    }

    // The switch acts on the workload queue.
    const bool only = app->workloadQueue->ubershadersOnly.load();
    ImGuiWindow* window = cvtest::HeadlessGui::findWindow("render");
    ASSERT_NE(window, nullptr);
    const std::optional<ImVec2> at = gui.findId("render", window->GetID("Ubershaders Only"), draw);
    ASSERT_TRUE(at.has_value());
    gui.click(*at, draw);
    EXPECT_NE(app->workloadQueue->ubershadersOnly.load(), only);
    app->workloadQueue->ubershadersOnly = only;
    expectNoValidationErrors();
}

// The placeholder frame is timed as a display list of its own: the sample its
// completion logs holds what the timer carried in plus the frame's own work,
// never the idle time since the last display list.
TEST_F(ApplicationScreenTest, APlaceholderFrameIsTimedFromItsOwnStart) {
    showFill(kRed, 0);
    VE64::ProfilingTimer& timer = app->state->displayListTimer;
    const double carried = timer.total();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // no display list runs
    const int64_t before = n64os::clock_ns();
    app->submitPlaceholderFrame(kColorImage);
    const double callMs = double(n64os::clock_ns() - before) / 1e6;
    const double sample = timer.orderedHistory().back();
    EXPECT_LE(sample, carried + callMs) << "the idle time before the frame was counted";
    EXPECT_GT(sample, 0.0);
}

// What the renderer holds after frame upon frame: every framebuffer's read-back
// items and upload slots are taken again from one frame to the next, so the
// device holds as much memory, in as many allocations and descriptor sets, after
// 60 more frames as after the first 20; and every frame still writes back what
// it drew. The paths a player leaves running: placeholder frames drawn into
// RDRAM (the launcher); the CPU repainting the shown framebuffer at every screen
// update with no display list between; two framebuffers drawn over each other's
// memory, so that both sides upload the first one's rows again at every frame;
// the picture shown from RDRAM (F3).
TEST_F(ApplicationScreenTest, FrameAfterFrameTheRendererHoldsItsMemory) {
    struct Held {
        size_t readbackItems, slots;
        rhi::RenderMemoryUsage memory;
    };
    const auto held = [&] {
        const VE64::FramebufferManager::TransferCounts counts = app->state->framebufferManager.transferCounts();
        vkDeviceWaitIdle(static_cast<rhi::VulkanDevice&>(*app->device).vk);
        return Held{counts.readbackItems, counts.slots, app->device->getMemoryUsage()};
    };
    const auto expectSame = [](const Held& before, const Held& after, const char* path) {
        SCOPED_TRACE(path);
        EXPECT_EQ(after.readbackItems, before.readbackItems);
        EXPECT_EQ(after.slots, before.slots);
        EXPECT_EQ(after.memory.allocatedBytes, before.memory.allocatedBytes);
        EXPECT_EQ(after.memory.allocations, before.memory.allocations);
        EXPECT_EQ(after.memory.descriptorSets, before.memory.descriptorSets);
    };
    const auto pixelAt = [&](uint32_t address) {
        return uint16_t(machine.rdram[address ^ 3] << 8 | machine.rdram[(address + 1) ^ 3]);
    };
    constexpr int kWarm = 20, kFrames = 80;
    const uint16_t colors[] = {kRed, kGreen, kBlue};

    app->emulatorConfig.framebuffer.renderToRAM = true;
    Held warm{};
    for (int i = 0; i < kFrames; ++i) {
        const uint16_t color = colors[i % 3];
        app->state->rdp()->setFillColor(uint32_t(color) << 16 | color);
        app->submitPlaceholderFrame(kColorImage);
        ASSERT_EQ(pixelAt(kColorImage), color) << "frame " << i << " wrote back what it drew";
        ASSERT_EQ(pixelAt(kColorImage + 2 * (320 * 240 - 1)), color) << "frame " << i;
        showColorImage(uint32_t(i));
        updateScreen();
        if (i + 1 == kWarm) warm = held();
    }
    const Held placeholders = held();
    EXPECT_GE(placeholders.readbackItems, 1u);
    expectSame(warm, placeholders, "placeholder frames rendered into RDRAM");

    app->emulatorConfig.framebuffer.renderToRAM = false;
    runFillTask(kRed);
    for (int i = 0; i < kFrames; ++i) {
        paintRDRAM(colors[i % 3]);
        showColorImage(uint32_t(i));
        updateScreen();
        if (i + 1 == kWarm) warm = held();
    }
    expectSame(warm, held(), "the CPU repainting the shown framebuffer");
    EXPECT_EQ(centreShows(0x00FF00), 0x00FF00u) << "the last repaint (green) is shown";

    // The whole image filled, then a 60-row image whose memory is the first one's
    // rows 120 to 179: the first one was overlapped when it is drawn next.
    app->emulatorConfig.framebuffer.renderToRAM = true;
    constexpr uint32_t kInside = kColorImage + 320 * 2 * 120;
    for (int i = 0; i < kFrames; ++i) {
        const uint16_t color = colors[i % 3];
        const std::pair<uint32_t, uint32_t> commands[] = {
            {0xFF10013Fu, kColorImage}, {0xED000000u, (320u * 4 << 12) | 240u * 4}, {0xEF000000u | 0x00300000u, 0},
            {0xF7000000u, uint32_t(color) << 16 | color}, {0xF6000000u | (1276u << 12) | 956u, 0},
            {0xE7000000u, 0}, {0xFF10013Fu, kInside}, {0xF7000000u, uint32_t(kBlue) << 16 | kBlue},
            {0xF6000000u | (1276u << 12) | 236u, 0}, {0xE9000000u, 0}, {0xDF000000u, 0}};
        for (size_t c = 0; c < std::size(commands); ++c)
            machine.command(kList + 8 * uint32_t(c), commands[c].first, commands[c].second);
        app->state->rsp()->reset();
        app->displayListProcessor->loadUcodeGBI(kText, kData, true);
        app->processDisplayLists(machine.rdram.data(), kList, 0, true);
        ASSERT_EQ(pixelAt(kColorImage), color) << "frame " << i;
        ASSERT_EQ(pixelAt(kInside), kBlue) << "frame " << i;
        showColorImage(uint32_t(i) + 1);
        updateScreen();
        app->workloadQueue->waitForWorkloadId(app->state->lastWorkloadId);
        app->workloadQueue->waitForProcessing();
        if (i + 1 == kWarm) warm = held();
    }
    expectSame(warm, held(), "framebuffers drawn over each other's memory");
    app->emulatorConfig.framebuffer.renderToRAM = false;

    ASSERT_TRUE(pressKey(SDL_SCANCODE_F3));
    for (int i = 0; i < kFrames; ++i) {
        paintRDRAM(colors[i % 3]);
        showColorImage(uint32_t(i) + 1);
        updateScreen();
        if (i + 1 == kWarm) warm = held();
    }
    EXPECT_TRUE(app->presentQueue->presentFromRDRAM);
    expectSame(warm, held(), "the picture shown from RDRAM");
    EXPECT_EQ(centreShows(0x00FF00), 0x00FF00u) << "the RDRAM copy";
    expectNoValidationErrors();
}

TEST_F(ApplicationScreenTest, AResizeRebuildsTheSwapChainAndReportsTheSizeOnce) {
    runFillTask(kRed);
    showColorImage();
    updateScreen();
    ASSERT_EQ(centreShows(0xFF0000), 0xFF0000u);
    SDL_SetWindowSize(window, 240, 180);
    SDL_PumpEvents();
    showColorImage(2);
    updateScreen();
    VE64::FrameSharedState& shared = *app->frameSharedState;
    {
        std::lock_guard config(shared.configMutex);
        EXPECT_EQ(shared.windowWidth, 240u);
        EXPECT_EQ(shared.windowHeight, 180u);
        EXPECT_TRUE(shared.windowSizeChanged);
        shared.windowSizeChanged = false;
    }
    EXPECT_EQ(app->swapChain->getWidth(), 240u);
    EXPECT_EQ(centreShows(0xFF0000, 240, 180), 0xFF0000u) << "drawn through the rebuilt framebuffers";
    showColorImage(4);
    updateScreen();
    {
        std::lock_guard config(shared.configMutex);
        EXPECT_FALSE(shared.windowSizeChanged) << "the same size reported twice";
        EXPECT_EQ(shared.windowWidth, 240u);
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(ApplicationScreenTest, EndReturnsWhileThePresentThreadWaitsForAWorkload) {
    // A present for a workload that never comes.
    app->state->workloadCounter = 1000;
    showColorImage();
    app->updateScreen();
    std::this_thread::sleep_for(50ms);
    EXPECT_LT(app->presentQueue->presentedId(), app->state->lastPresentId);
    EXPECT_TRUE(cvtest::returnsWithin(60s, [&] { app->end(); })) << "end hung";
    EXPECT_EQ(app->presentQueue, nullptr);
    EXPECT_EQ(app->device, nullptr);
}

TEST_F(ApplicationScreenTest, APausedStateInterpretsNothingButRaisesBothInterrupts) {
    app->state->debugger.paused = true;
    machine.miIntr = 0;
    interruptChecks = 0;
    machine.command(kList, 0xDE000000u, 0xFFFFFFF0u);  // would jump outside RDRAM
    app->processDisplayLists(machine.rdram.data(), kList, 0, true);
    EXPECT_EQ(machine.miIntr, VE64::State::kMiIntrDp | VE64::State::kMiIntrSp);
    EXPECT_EQ(interruptChecks.load(), 2);
    EXPECT_EQ(app->state->displayListCounter, 0u);
    machine.miIntr = 0;
    app->processDisplayLists(machine.rdram.data(), kList, kList + 8, false);
    EXPECT_EQ(machine.miIntr, VE64::State::kMiIntrDp) << "an RDP list gets DP only";
    app->state->debugger.paused = false;
}

TEST_F(ApplicationScreenTest, SettingsArePublishedAndHooksRunAroundTheDrawing) {
    EXPECT_EQ(hookInits.load(), 1);
    runFillTask(kRed);
    showColorImage();
    updateScreen();
    EXPECT_EQ(hookDraws.load(), 1) << "once per presented frame";

    VE64::FrameSharedState& shared = *app->frameSharedState;
    app->userConfig.resolutionMultiplier = 3.0;
    app->updateUserConfig(true);
    app->enhancementConfig.presentation.removeBlackBorders = true;
    app->updateEnhancementConfig();
    app->emulatorConfig.dither.postBlendNoise = false;
    app->updateEmulatorConfig();
    {
        std::lock_guard config(shared.configMutex);
        EXPECT_EQ(shared.userConfig.resolutionMultiplier, 3.0);
        EXPECT_TRUE(shared.configurationChanged);
        EXPECT_TRUE(shared.targetsResetRequested);
        EXPECT_FALSE(shared.configurationSaveRequested);
        EXPECT_TRUE(shared.enhancementConfig.presentation.removeBlackBorders);
        EXPECT_FALSE(shared.emulatorConfig.dither.postBlendNoise);
    }

    // Without sample locations (lavapipe) the multisampling update changes nothing.
    ASSERT_FALSE(app->device->getCapabilities().sampleLocations);
    size_t targets = 0;
    {
        std::lock_guard frameData(shared.frameDataMutex);
        targets = shared.renderTargetManager.targetCount();
    }
    ASSERT_GT(targets, 0u);
    app->updateMultisampling();
    {
        std::lock_guard frameData(shared.frameDataMutex);
        EXPECT_EQ(shared.renderTargetManager.targetCount(), targets);
    }

    app->end();
    EXPECT_EQ(hookDeinits.load(), 1);
}

// lavapipe has 1 and 4 samples only.
class ApplicationEightSamplesTest : public ApplicationScreenTest {
protected:
    VE64::UserConfiguration::Antialiasing antialiasing() const override {
        return VE64::UserConfiguration::Antialiasing::MSAA8X;
    }
};

TEST_F(ApplicationEightSamplesTest, AnUnsupportedSampleCountTurnsAntialiasingOff) {
    EXPECT_EQ(app->userConfig.antialiasing, VE64::UserConfiguration::Antialiasing::None);
    std::lock_guard frameData(app->frameSharedState->frameDataMutex);
    EXPECT_EQ(app->frameSharedState->renderTargetManager.sampleCount(), 1u);
}

// Without programmable sample locations (lavapipe) 4 samples at the standard
// positions are drawn when chosen: the render targets take 4 samples and the
// frame reaches the screen.
class ApplicationFourSamplesTest : public ApplicationScreenTest {
protected:
    VE64::UserConfiguration::Antialiasing antialiasing() const override {
        return VE64::UserConfiguration::Antialiasing::MSAA4X;
    }
    // As the program builds them: the eight multisampled pipelines ahead.
    VE64::UberBuild uberBuild() const override { return VE64::UberBuild::Ahead; }
};

TEST_F(ApplicationFourSamplesTest, FourSamplesAreDrawnWithoutSampleLocations) {
    if (app->device->getCapabilities().sampleLocations) GTEST_SKIP() << "the device has sample locations";
    EXPECT_EQ(app->userConfig.antialiasing, VE64::UserConfiguration::Antialiasing::MSAA4X);
    {
        std::lock_guard frameData(app->frameSharedState->frameDataMutex);
        EXPECT_EQ(app->frameSharedState->renderTargetManager.sampleCount(), 4u);
    }
    runFillTask(kRed);
    showColorImage();
    updateScreen();
    EXPECT_EQ(centreShows(0xFF0000), 0xFF0000u);
    ASSERT_NE(app->rasterShaderUber, nullptr);
    EXPECT_EQ(app->rasterShaderUber->build(), VE64::UberBuild::Ahead);
    app->rasterShaderUber->waitForDrawing();
    for (const auto& pipeline : app->rasterShaderUber->pipelines) EXPECT_NE(pipeline, nullptr);
    // The device sets depth state while recording: the eight are two device
    // pipelines, one per alpha-accumulation switch.
    ASSERT_TRUE(app->rasterShaderUber->sharedDepthState());
    const auto deviceHandle = [&](uint32_t i) {
        return static_cast<const rhi::VulkanGraphicsPipeline&>(*app->rasterShaderUber->pipelines[i]).vk;
    };
    for (uint32_t i = 0; i < VE64::RasterShaderUber::kPipelineCount; i++) {
        EXPECT_EQ(deviceHandle(i), deviceHandle(i & 4u)) << "uber pipeline " << i;
    }
    EXPECT_NE(deviceHandle(0), deviceHandle(4));
}

// Post-blend noise (on by default) reaches the presented frame: a rectangle
// drawn with the noise dither shows noise over its colour when the option is
// on, and its flat colour when it is off.
TEST_F(ApplicationScreenTest, PostBlendNoiseReachesThePresentedFrame) {
    constexpr uint32_t kGreyShown = 0x808080;
    const auto distinctColours = [&] {
        const cvtest::ScreenImage shot = cvtest::grabScreen(display->name());
        std::set<uint32_t> colours;
        for (int y = kHeight / 4; y < kHeight * 3 / 4 && y < shot.height; ++y) {
            for (int x = kWidth / 4; x < kWidth * 3 / 4 && x < shot.width; ++x) {
                colours.insert(shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)]);
            }
        }
        return colours.size();
    };
    uint32_t line = 0;
    for (const bool noise : {false, true, false}) {
        app->emulatorConfig.dither.postBlendNoise = noise;
        app->updateEmulatorConfig();
        app->updateUserConfig(false);
        // One-cycle rectangles over the whole image in the primitive colour, the
        // second with its RGB dither set to noise (the noise's seed takes the
        // draw's index, which is 0 for a frame's first draw).
        runTask({{0xFF10013Fu, kColorImage},                  // colour image: 320 wide, 16-bit
                 {0xED000000u, (320u * 4 << 12) | 240u * 4},  // scissor
                 {0xFCFFFFFFu, 0xFFFDFCFEu},                  // combine: the primitive colour, alpha 1
                 {0xFA000000u, 0x808080FFu},                  // primitive colour: grey
                 {0xEF0000C0u, 0},                            // one cycle, no RGB dither, no depth
                 {0xF6000000u | (1280u << 12) | 960u, 0},     // a rectangle
                 {0xEF000080u, 0},                            // one cycle, RGB dither noise, no depth
                 {0xF6000000u | (1280u << 12) | 960u, 0},     // the same rectangle
                 {0xE9000000u, 0},
                 {0xDF000000u, 0}});
        showColorImage(++line);
        updateScreen();
        if (noise) {
            const auto limit = std::chrono::steady_clock::now() + 10s;
            size_t seen = distinctColours();
            while (seen < 8 && std::chrono::steady_clock::now() < limit) seen = distinctColours();
            EXPECT_GE(seen, 8u) << "noise over the grey";
        } else {
            EXPECT_EQ(centreShows(kGreyShown), kGreyShown);
            EXPECT_EQ(distinctColours(), 1u) << "a flat grey";
        }
    }
}

TEST_F(ApplicationScreenTest, WhilePausedTheLastFrameIsShownAgain) {
    runFillTask(kRed);
    showColorImage();
    updateScreen();
    ASSERT_EQ(centreShows(0xFF0000), 0xFF0000u);
    const uint64_t shown = app->presentQueue->shownFrames();
    const uint64_t presentId = app->state->lastPresentId;
    const uint32_t barrier = app->presentQueue->barrierCursor();

    app->state->debugger.paused = true;
    paintRDRAM(kBlue);  // not looked at while paused
    for (int i = 0; i < 3; ++i) updateScreen();
    EXPECT_EQ(app->state->lastPresentId, presentId + 3);
    EXPECT_EQ(app->presentQueue->presentedId(), presentId + 3);
    EXPECT_EQ(app->presentQueue->shownFrames(), shown + 3);
    EXPECT_EQ(app->presentQueue->barrierCursor(), barrier) << "a repeated record keeps its slot";
    EXPECT_EQ(centreShows(0xFF0000), 0xFF0000u);
    app->state->debugger.paused = false;
    EXPECT_EQ(log.errorCount(), 0u);
}

// A 30 fps game at a manual 60 Hz target: two display frames per game frame,
// the second drawn into an interpolation target the present thread shows.
class ApplicationInterpolationTest : public ApplicationScreenTest {
protected:
    void SetUp() override {
        ApplicationScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app->userConfig.refreshRate = VE64::UserConfiguration::RefreshRate::Manual;
        app->userConfig.refreshRateTarget = 60;
        app->updateUserConfig(false);
    }
};

TEST_F(ApplicationInterpolationTest, InterpolatedFramesPassThroughTheirTargets) {
    // A first frame brings every pipeline up.
    runFillTask(kBlue);
    showColorImage(1);
    updateScreen();
    // The workload thread drops a display frame that would be late and the
    // present thread skips records it could not keep up with, so a loaded
    // machine shows fewer frames: play game frames until interpolated ones
    // were shown, within a bound.
    constexpr int kMinGameFrames = 16, kMaxGameFrames = 600, kWantedInterpolated = 4;
    const int64_t frame = 1000000000 / 30;
    int64_t next = n64os::clock_ns();
    int k = 0;
    for (; k < kMaxGameFrames; ++k) {
        if (k >= kMinGameFrames && k % 2 == 0 &&
            app->presentQueue->shownInterpolatedFrames() >= uint64_t(kWantedInterpolated)) {
            break;
        }
        // The game's frame, then two VI updates (a new picture, then the same).
        runFillTask(k % 2 ? kRed : kBlue);
        showColorImage(uint32_t(2 * k));
        app->updateScreen();
        VE64::preciseSleep(next + frame / 2);
        app->updateScreen();
        next += frame;
        VE64::preciseSleep(next);
    }
    ASSERT_TRUE(cvtest::returnsWithin(20s, [&] {
        app->presentQueue->waitForPresentId(app->state->lastPresentId);
        app->workloadQueue->waitForProcessing();
        app->presentQueue->waitForProcessing();
    })) << "the threads hung";
    EXPECT_GE(app->presentQueue->shownInterpolatedFrames(), uint64_t(kWantedInterpolated))
        << "interpolated frames shown in " << k << " game frames";
    VE64::FrameSharedState& shared = *app->frameSharedState;
    {
        std::lock_guard config(shared.configMutex);
        EXPECT_EQ(shared.gameRate, 30u);
        EXPECT_EQ(shared.targetRate, 60u);
    }
    {
        std::lock_guard sequence(shared.sequenceMutex);
        const VE64::FrameSequence& active = shared.sequences[shared.activeSequence];
        // The last game frame's sequence is over: every interpolation target
        // made ready was presented, or the frames after the ready ones were
        // given up (late) and the sequence closed at its planned count.
        if (active.frameCount >= 2) {
            const uint32_t expected = active.truncated ? active.frameCount : active.readyCount;
            EXPECT_EQ(active.presentedCount, expected)
                << "frames " << active.frameCount << " ready " << active.readyCount << " truncated "
                << active.truncated;
        }
        EXPECT_GE(shared.interpolationTargets.size(), 1u);
    }
    EXPECT_EQ(centreShows(0xFF0000), 0xFF0000u) << "the last game frame is red";
    EXPECT_EQ(log.errorCount(), 0u);
}

// ---- texture packs on screen ----

// The texel of the textured frame, its two bytes equal (TMEM holds the same
// bytes in either byte order), alpha set; 0x4A6B29 once widened.
constexpr uint16_t kTexel = 0x4B4B;
constexpr uint32_t kTexture = 0x30000, kTexturedList = 0x24000;

bool colourNear(uint32_t p, uint32_t expected) {
    for (int shift : {16, 8, 0})
        if (std::abs(int(p >> shift & 0xFF) - int(expected >> shift & 0xFF)) > 24) return false;
    return true;
}

// The hashes the frame's texture may be drawn under: its TMEM (the 128 bytes of
// the 8 x 8 texels, the rest zero) hashed for every sampled size up to 16 x 16.
std::string texturePackDatabase(const std::string& image, const std::string& operation) {
    std::vector<uint8_t> tmem(4096, 0);
    for (uint32_t i = 0; i < 128; i++) tmem[i] = uint8_t(kTexel & 0xFF);
    VE64::LoadTile tile;
    tile.siz = 2;
    tile.line = 2;
    std::vector<texturetest::PackEntry> entries;
    for (uint32_t w = 1; w <= 16; w++)
        for (uint32_t h = 1; h <= 16; h++)
            entries.push_back({VE64::hashTMEM(tmem.data(), tile, w, h, 0, 5), image, operation});
    return texturetest::packDatabase(entries);
}

class ApplicationTexturePackTest : public ApplicationScreenTest {
protected:
    // One graphics task: a screen-wide texture rectangle of the 8 x 8 RGBA16
    // texture, every texel kTexel.
    void runTexturedTask() {
        for (uint32_t i = 0; i < 128; i++) machine.rdram[kTexture + i] = uint8_t(kTexel & 0xFF);
        const std::pair<uint32_t, uint32_t> commands[] = {
            {0xE7000000u, 0},
            {0xFF10013Fu, kColorImage},
            {0xED000000u, (320u * 4) << 12 | 240u * 4},
            {0xEF0000C0u, 0},  // one cycle, no dither
            {0xFC000000u | 15u << 20 | 31u << 15 | 7u << 12 | 7u << 9 | 15u << 5 | 31u,
             15u << 28 | 15u << 24 | 7u << 21 | 7u << 18 | 1u << 15 | 7u << 12 | 1u << 9 | 1u << 6 | 7u << 3 | 1u},
            {0xFD100007u, kTexture},                      // RGBA16 image, 8 wide
            {0xF5100000u, 7u << 24},                      // load tile 7 at TMEM 0
            {0xE6000000u, 0},
            {0xF3000000u, 7u << 24 | 63u << 12 | 0x400u},  // 64 texels
            {0xE7000000u, 0},
            {0xF5100400u, 0},                             // tile 0: RGBA16, 2 words a row
            {0xF2000000u, (7u * 4) << 12 | 7u * 4},       // 8 x 8
            {0xE4000000u | (320u * 4) << 12 | 240u * 4, 0},
            {0xE1000000u, 0},
            {0xF1000000u, 0x00400040u},
            {0xE9000000u, 0},
            {0xDF000000u, 0}};
        uint32_t at = kTexturedList;
        for (const auto& [w0, w1] : commands) {
            machine.command(at, w0, w1);
            at += 8;
        }
        app->state->rsp()->reset();
        app->displayListProcessor->loadUcodeGBI(kText, kData, true);
        app->processDisplayLists(machine.rdram.data(), kTexturedList, 0, true);
    }
    // Draws frames until the window's centre shows about `expected` (bounded);
    // the colour it showed last.
    uint32_t drawUntil(uint32_t expected) {
        uint32_t shown = 0;
        for (uint32_t frame = 0; frame < 300; frame++) {
            runTexturedTask();
            showColorImage(frame & 1);
            updateScreen();
            shown = cvtest::windowPixelShows(window, kWidth / 2, kHeight / 2, expected, std::chrono::milliseconds(20));
            if (colourNear(shown, expected)) return shown;
        }
        return shown;
    }
    VE64::ReplacementDirectory folderPack(const std::string& image, const std::vector<uint8_t>& bytes,
                                          const std::string& operation) {
        const std::filesystem::path root = packs.path() / std::to_string(packCount++);
        texturetest::putFile(root / "ve64.json", texturePackDatabase(image, operation));
        texturetest::putFile(root / image, bytes);
        return {root.string(), ""};
    }

    cvtest::TempDir packs;
    int packCount = 0;
};

constexpr uint32_t kOriginalShown = 0x4A6B29, kRedShown = 0xFF0000, kBlueShown = 0x0000FF, kGreenShown = 0x00FF00;

TEST_F(ApplicationTexturePackTest, PacksReplaceTheDrawnTextureAndF4ShowsTheOriginal) {
    EXPECT_PRED2(colourNear, drawUntil(kOriginalShown), kOriginalShown) << "the game's own texture";

    // A folder pack with a PNG.
    ASSERT_TRUE(app->textureCache->loadReplacementDirectory(
        folderPack("red.png", texturetest::solidPNG(32, 32, 0xFF0000FF), "stall")));
    EXPECT_PRED2(colourNear, drawUntil(kRedShown), kRedShown) << "the PNG replaces it";

    // F4: the original again, nothing unloaded; F4 again: the replacement.
    ASSERT_TRUE(pressKey(SDL_SCANCODE_F4));
    EXPECT_PRED2(colourNear, drawUntil(kOriginalShown), kOriginalShown) << "F4 shows the original";
    EXPECT_GT(app->textureCache->loadedReplacementCount(), 0u);
    ASSERT_TRUE(pressKey(SDL_SCANCODE_F4));
    EXPECT_PRED2(colourNear, drawUntil(kRedShown), kRedShown) << "F4 again: the replacement";

    // The same pack as an ".rtz" zip, with a DDS.
    const std::vector<uint8_t> dds = texturetest::solidDDS(16, 16, 0x0000FFFF);
    const std::filesystem::path rtz = packs.path() / "blue.rtz";
    cvtest::write_file(rtz, cvtest::make_zip({{"ve64.json", texturePackDatabase("tex/blue.dds", "stall")},
                                              {"tex/blue.dds", std::string(dds.begin(), dds.end()),
                                               cvtest::ZipEntry::Method::Zstd}}));
    ASSERT_TRUE(app->textureCache->loadReplacementDirectory({rtz.string(), ""}));
    EXPECT_PRED2(colourNear, drawUntil(kBlueShown), kBlueShown) << "the DDS of the .rtz replaces it";

    // Cleared: the original.
    app->textureCache->clearReplacementDirectories();
    EXPECT_PRED2(colourNear, drawUntil(kOriginalShown), kOriginalShown) << "without packs";
    vkDeviceWaitIdle(static_cast<rhi::VulkanDevice&>(*app->device).vk);
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(ApplicationTexturePackTest, AStreamedImageShowsItsLowMipWhileStreamingIsHeld) {
    const VE64::ReplacementDirectory pack =
        folderPack("red.png", texturetest::solidPNG(32, 32, 0xFF0000FF), "stream");
    texturetest::putFile(std::filesystem::path(pack.dirOrZipPath) / "ve64-low-mip-cache.bin",
                         texturetest::lowMipCache({{"red.png", 4, 4, 3, 3, 0x00FF00FF}}));
    app->textureCache->holdStreaming(true);
    ASSERT_TRUE(app->textureCache->loadReplacementDirectory(pack));
    EXPECT_PRED2(colourNear, drawUntil(kGreenShown), kGreenShown) << "the low mip while the image streams";
    app->textureCache->holdStreaming(false);
    EXPECT_PRED2(colourNear, drawUntil(kRedShown), kRedShown) << "the streamed image";
    vkDeviceWaitIdle(static_cast<rhi::VulkanDevice&>(*app->device).vk);
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
