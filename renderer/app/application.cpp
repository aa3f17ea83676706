/*
 * Connects an emulated console's memory and registers to a threaded renderer. Setup creates each
 * part before the parts that borrow it and links the state last; after that, display lists run
 * through the processor into the state, which is linked to the workload and present queues.
 * Settings reach the queues' threads as copies in the shared frame state, written under its
 * configuration mutex. Teardown runs in an order set by who borrows from whom, under a lock that
 * the input handlers only try to take. Running a graphics task or submitting a placeholder frame
 * needs a successful setup first, because both use the state unchecked.
 */
#include "renderer/app/application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "common/log.h"
#include "renderer/app/file_dialog.h"
#include "renderer/base/render_worker.h"
#include "renderer/display_lists/processor/display_list_processor.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/frame_shared_state.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/workload_frame_renderer.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/shaders/multisampling.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/display_lists/state/state.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

Application::Application(const Core& coreRecord, const ApplicationConfiguration& configuration) {
    FileDialog::initialize();
    core = coreRecord;
    appConfig.appId = configuration.appId;
    appConfig.userPath = configuration.userPath;
    appConfig.useDefaultPath = configuration.useDefaultPath;
    appConfig.useConfigurationFile = configuration.useConfigurationFile;
    const unsigned hardware = std::thread::hardware_concurrency();
    // The standard library may report 0 when the count is unknown, so the value is kept at 1 or
    // more. With 8 threads the two raster shader pools get 4 and 6 workers; with 1 they get one
    // each.
    threadsAvailable = hardware == 0 ? 1 : hardware;
    inspectorOpened = false;
    if (appConfig.useDefaultPath) {
        // The default folder replaces any path the caller passed. The wide application id goes
        // through a filesystem path to become the narrow string that the lookup takes.
        appConfig.userPath = ApplicationPaths::defaultUserPath(std::filesystem::path(appConfig.appId).string()).wstring();
    }
    paths.setup(std::filesystem::path(appConfig.userPath));
    // With an empty path no folder is made, and loading and saving the configuration both test for
    // the same case and return false.
    if (!paths.isEmpty()) createUserDirectories(paths);
}

Application::~Application() {
    // Components hold raw pointers to the window and the processor, so they go before those two.
    // After an earlier call to end this finds only null pointers and does nothing more to the
    // components.
    release();
    appWindow.reset();
    displayListProcessor.reset();
}

// Colour and depth are drawn together, so four samples count as available only if both formats
// support them. The colour format depends on usesHDR, which setup must therefore settle before it
// calls this.
rhi::RenderMultisampling Application::multisampling() const {
    const rhi::RenderSampleCounts four = rhi::RenderSampleCount::COUNT_4;
    const bool fourSamples = (device->getSampleCountsSupported(RenderTarget::colorBufferFormat(usesHDR)) & four) &&
                             (device->getSampleCountsSupported(rhi::RenderFormat::D32_FLOAT) & four);
    return standardMultisampling(userConfig.sampleCount(), device->getCapabilities().sampleLocations, fourSamples);
}

Application::SetupResult Application::setup(uint32_t) {
    // 1-2: libraries and the configuration file.
    if (!loadDynamicLibraries()) {
        cvlog::verbatim(cvlog::Stream::Err,
                        "Failed to load dynamic libraries. Make sure the dependencies are next to the Plugin's DLL.\n");
        return SetupResult::DynamicLibrariesNotFound;
    }
    // A missing file, or one whose reading fails, is written anew from the settings in memory.
    // With the configuration file turned off both calls return false and the disk is left alone.
    if (!loadConfiguration()) saveConfiguration();
    developerMode_ = userConfig.developerMode;

    // 3-5: display lists, their state and the window.
    displayListProcessor.reset();
    displayListProcessor = std::make_unique<DisplayListProcessor>();
    state.reset();
    // The lambda captures a copy of the function pointer, not this, so it does not depend on the
    // application's record later on. The host may leave the pointer null, hence the test at each
    // call.
    void (*check)() = core.checkInterrupts;
    state = std::make_unique<State>(core.RDRAM, core.MI_INTR_REG, [check](State&) {
        if (check != nullptr) check();
    });
    displayListProcessor->setState(state.get());
    appWindow.reset();
    appWindow = std::make_unique<ApplicationWindow>();
    if (core.window != nullptr) {
        appWindow->setup(core.window, this);
    } else if (!appWindow->create("VE64", this)) {
        cvlog::verbatim(cvlog::Stream::Err, "Unable to initialize graphics API.\n");
        return SetupResult::GraphicsAPINotFound;
    }
    appWindow->detectRefreshRate();

    // 6-8: interface and device. Vulkan is the back end that runs here.
    chosenGraphicsAPI = resolveGraphicsAPI(userConfig.graphicsAPI);
    // An existing device is kept along with its interface, and the configured API is checked only
    // when a device has to be made.
    if (device == nullptr) {
        if (chosenGraphicsAPI != UserConfiguration::GraphicsAPI::Vulkan) {
            cvlog::verbatim(cvlog::Stream::Err, "Unknown Graphics API specified in configuration.\n");
            return SetupResult::InvalidGraphicsAPI;
        }
        // The window goes into a copy, so vulkanOptions keeps just what the caller set.
        rhi::VulkanInterfaceOptions options = vulkanOptions;
        options.window = appWindow->window();
        renderInterface.reset();
        renderInterface = rhi::createVulkanInterface(options);
        if (renderInterface != nullptr) device = renderInterface->createDevice("");
    }
    // The two tests tell failures apart: no interface means that Vulkan itself could not be
    // brought up, while an interface without a device means that no usable GPU was found.
    if (renderInterface == nullptr) {
        cvlog::verbatim(cvlog::Stream::Err, "Unable to initialize graphics API.\n");
        return SetupResult::GraphicsAPINotFound;
    }
    if (device == nullptr) {
        cvlog::verbatim(cvlog::Stream::Err, "Unable to find compatible graphics device.\n");
        return SetupResult::GraphicsDeviceNotFound;
    }

    // 9-12: the device, the colour format and the host's init hook.
    const rhi::RenderDeviceDescription description = device->getDescription();
    // With the log's other lines (standard error, the renderer's tag), not
    // untagged on standard output.
    cvlog::log(cvlog::Renderer, "Device Name: %s", description.name.c_str());
    cvlog::log(cvlog::Renderer, "Device Vendor: 0x%X", description.vendor);
    cvlog::log(cvlog::Renderer, "Driver Version: 0x%llx", static_cast<unsigned long long>(description.driverVersion));
    const rhi::RenderDeviceCapabilities& capabilities = device->getCapabilities();
    // This must be decided before the sample counts, the shader library and the render targets,
    // which all depend on the colour format. Automatic follows the device's own preference.
    switch (userConfig.internalColorFormat) {
    case UserConfiguration::InternalColorFormat::High: usesHDR = true; break;
    case UserConfiguration::InternalColorFormat::Automatic: usesHDR = capabilities.preferHDR; break;
    default: usesHDR = false; break;
    }
    const bool hardwareResolve = userConfig.hardwareResolve != UserConfiguration::HardwareResolve::Disabled;
    // No return statement lies between this call and the creation of frameSharedState, whose
    // presence release uses to decide whether the matching deinit hook is due.
    if (hooks.init() != nullptr) hooks.init()(renderInterface.get(), device.get());

    // 13-15: uploaders, workers and the swap chain.
    for (auto& uploader : bufferUploaders) {
        uploader.reset();
        uploader = std::make_unique<BufferUploader>(device.get());
    }
    auto makeWorker = [&](std::unique_ptr<RenderWorker>& worker, const char* name, rhi::RenderCommandListType type) {
        // The old object is destroyed before its successor is constructed. Assignment alone would
        // build the new one while the old one still held its resources.
        worker.reset();
        worker = std::make_unique<RenderWorker>(device.get(), name, type);
    };
    makeWorker(framebufferGraphicsWorker, "Framebuffer Graphics", rhi::RenderCommandListType::DIRECT);
    makeWorker(textureDirectWorker, "Texture Direct", rhi::RenderCommandListType::DIRECT);
    makeWorker(textureCopyWorker, "Texture Copy", rhi::RenderCommandListType::COPY);
    makeWorker(workloadGraphicsWorker, "Workload Graphics", rhi::RenderCommandListType::DIRECT);
    makeWorker(presentGraphicsWorker, "Present Graphics", rhi::RenderCommandListType::DIRECT);
    rhi::RenderSwapChainDesc swapChainDesc;
    swapChainDesc.window = appWindow->window();
    swapChainDesc.format = rhi::RenderFormat::B8G8R8A8_UNORM;
    swapChainDesc.textureCount = userConfig.displayBuffering == 1 ? 3 : 2;
    swapChainDesc.presentWaitEnabled = capabilities.presentWait;
    swapChainDesc.maxFrameLatency = capabilities.presentWait ? 2 : 0;
    swapChain.reset();
    // The chain is created on the present worker's command queue, so release drops the chain
    // before that worker.
    swapChain = presentGraphicsWorker->commandQueue->createSwapChain(swapChainDesc);

    // 16-18: sample counts and the shader library.
    const rhi::RenderSampleCounts supported =
        device->getSampleCountsSupported(RenderTarget::colorBufferFormat(usesHDR)) &
        device->getSampleCountsSupported(rhi::RenderFormat::D32_FLOAT) & userConfig.sampleCount();
    // The mask keeps only counts that the colour format, the depth format and the setting share.
    // If the setting asks for 8 samples and the device offers at most 4, nothing is left and
    // antialiasing is turned off in userConfig itself, so that the sampling computed next and the
    // copy published to the render threads agree.
    if (supported == 0) userConfig.antialiasing = UserConfiguration::Antialiasing::None;
    const rhi::RenderMultisampling sampling = multisampling();
    shaderLibrary.reset();
    shaderLibrary = std::make_unique<ShaderLibrary>(usesHDR, hardwareResolve);
    shaderLibrary->setupCommonShaders(renderInterface.get(), device.get());
    shaderLibrary->setupMultisamplingShaders(renderInterface.get(), device.get(), sampling);

    // 19-20: raster shaders and the texture cache.
    rasterShaderCache.reset();
    // Test seam: the shader workers build at the normal priority, so that a
    // loaded machine cannot hold them back (idle threads wait on every other).
    rasterShaderCache = std::make_unique<RasterShaderCache>(
        rasterThreadsFirst(threadsAvailable), rasterThreadsSecond(threadsAvailable),
        std::getenv("CV_TEST_SHADERS_AT_NORMAL_PRIORITY") == nullptr);
    rasterShaderCache->setup(device.get(), renderInterface->getCapabilities().shaderFormat, shaderLibrary.get(),
                             sampling, uberBuild);
    // The pointer belongs to the cache, so it has to be fetched again after each cache setup and
    // cleared when the cache goes.
    rasterShaderUber = rasterShaderCache->getRasterShaderUber();
    textureCache.reset();
    textureCache = std::make_unique<TextureCache>(textureDirectWorker.get(), textureCopyWorker.get(),
                                                  TextureCache::streamThreadCountFor(threadsAvailable),
                                                  shaderLibrary.get());
    textureCache->setReplacementMemoryBudget(TextureCache::replacementBudgetFor(description.dedicatedVideoMemory));
    // Test seam: the streaming threads take no request, so that a pack's low
    // mips stay on screen in place of its streamed images.
    if (std::getenv("CV_TEST_HOLD_TEXTURE_STREAMING") != nullptr) textureCache->holdStreaming(true);

    // 21-22: the queues and what their threads share.
    workloadQueue.reset();
    presentQueue.reset();
    // Both queues are constructed before either is set up, because each setup record carries a
    // pointer to the other queue.
    workloadQueue = std::make_unique<WorkloadQueue>();
    // Test seam: every draw takes the uber pipelines ("Ubershaders Only").
    if (std::getenv("CV_TEST_UBERSHADERS_ONLY") != nullptr) workloadQueue->ubershadersOnly = true;
    presentQueue = std::make_unique<PresentQueue>();
    frameSharedState.reset();
    frameSharedState = std::make_unique<FrameSharedState>();
    {
        FrameSharedState& shared = *frameSharedState;
        std::lock_guard config(shared.configMutex);
        shared.userConfig = userConfig;
        shared.configurationChanged = true;
        shared.targetsResetRequested = false;
        shared.configurationSaveRequested = false;
        shared.emulatorConfig = emulatorConfig;
        shared.enhancementConfig = enhancementConfig;
        const uint32_t width = swapChain ? swapChain->getWidth() : 0, height = swapChain ? swapChain->getHeight() : 0;
        // The comparison has to come before the new size is stored, or a change would go
        // unnoticed. Without a swap chain the size counts as 0 by 0.
        if (shared.windowWidth != width || shared.windowHeight != height) shared.windowSizeChanged = true;
        shared.windowWidth = width;
        shared.windowHeight = height;
        shared.displayRefreshRate = appWindow->getRefreshRate();
    }
    // The targets get the same sampling and colour format as the shaders above, since a pipeline
    // can only draw into attachments that match it.
    frameSharedState->renderTargetManager.setMultisampling(sampling);
    frameSharedState->renderTargetManager.setUsesHDR(usesHDR);

    // 23-25: the threads start, then the state is linked to everything.
    frameRenderer.reset();
    // The state copies each workload's draw data into its slot's buffers before
    // handing it on, so the frames need no uploader of the display-list side.
    frameRenderer = std::make_unique<PairFrameRenderer>(rasterShaderUber, std::vector<BufferUploader*>{});
    WorkloadQueueSetup workloadSetup;
    workloadSetup.device = device.get();
    workloadSetup.worker = workloadGraphicsWorker.get();
    for (int i = 0; i < 3; ++i) workloadSetup.bufferUploaders[i] = bufferUploaders[3 + i].get();
    workloadSetup.presentQueue = presentQueue.get();
    workloadSetup.sharedState = frameSharedState.get();
    workloadSetup.rasterShaderCache = rasterShaderCache.get();
    workloadSetup.textureCache = textureCache.get();
    workloadSetup.shaderLibrary = shaderLibrary.get();
    workloadSetup.graphicsAPI = chosenGraphicsAPI;
    workloadSetup.frameRenderer = frameRenderer.get();
    workloadQueue->setup(workloadSetup);

    PresentQueueSetup presentSetup;
    presentSetup.window = appWindow.get();
    presentSetup.device = device.get();
    presentSetup.swapChain = swapChain.get();
    presentSetup.worker = presentGraphicsWorker.get();
    presentSetup.workloadQueue = workloadQueue.get();
    presentSetup.sharedState = frameSharedState.get();
    presentSetup.shaderLibrary = shaderLibrary.get();
    presentSetup.graphicsAPI = chosenGraphicsAPI;
    presentSetup.hooks = hooks;
    presentQueue->setup(presentSetup);

    // These are borrowed pointers, which is why release destroys the state before what it is
    // linked to. The configuration links point at the application's own records, whereas the
    // render threads work from the copies in frameSharedState.
    ComponentLinks links;
    links.application = this;
    links.window = appWindow.get();
    links.displayListProcessor = displayListProcessor.get();
    links.device = device.get();
    links.swapChain = swapChain.get();
    links.framebufferWorker = framebufferGraphicsWorker.get();
    links.shaderLibrary = shaderLibrary.get();
    for (int i = 0; i < 3; ++i) links.bufferUploaders[i] = bufferUploaders[i].get();
    links.workloadQueue = workloadQueue.get();
    links.presentQueue = presentQueue.get();
    links.sharedState = frameSharedState.get();
    links.rasterShaderCache = rasterShaderCache.get();
    links.textureCache = textureCache.get();
    links.emulatorConfig = &emulatorConfig;
    links.enhancementConfig = &enhancementConfig;
    links.userConfig = &userConfig;
    links.applicationTimers[0] = &displayListTimer;
    links.applicationTimers[1] = &screenUpdateTimer;
    state->setup(links);
    // 26: the RDP takes the record raw command lists are read with.
    state->rdp()->setGBI();
    return SetupResult::Success;
}

// The two tables run in parallel by register index, so an entry added or moved in one must be
// matched in the other. A register the host left null reads as 0.
VI Application::readVI() const {
    uint32_t* const registers[n64os::kViRegisterCount] = {
        core.VI_STATUS_REG, core.VI_ORIGIN_REG,  core.VI_WIDTH_REG,   core.VI_INTR_REG,     core.VI_V_CURRENT_LINE_REG,
        core.VI_TIMING_REG, core.VI_V_SYNC_REG,  core.VI_H_SYNC_REG,  core.VI_LEAP_REG,     core.VI_H_START_REG,
        core.VI_V_START_REG, core.VI_V_BURST_REG, core.VI_X_SCALE_REG, core.VI_Y_SCALE_REG};
    // For example, an origin of 0x80123456 becomes 0x123456, and a width of 0x1140 becomes 0x140,
    // which is 320.
    static constexpr uint32_t kMasks[n64os::kViRegisterCount] = {
        0xFFFFFFFFu, 0xFFFFFFu,    0xFFFu,      0x3FFu,      0x3FFu,      0xFFFFFFFFu, 0x3FFu,
        0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    VI vi;
    for (uint32_t i = 0; i < n64os::kViRegisterCount; ++i)
        vi.registers[i] = registers[i] != nullptr ? *registers[i] & kMasks[i] : 0;
    return vi;
}

void Application::processDisplayLists(uint8_t*, uint32_t start, uint32_t end, bool isHLE) {
    if (state == nullptr || displayListProcessor == nullptr) return;
    // While paused the list is skipped, but the synchronisation and the interrupt are still
    // delivered, because a game waits for them before it sends its next task.
    if (state->debugger.paused) {
        state->fullSync();
        if (isHLE) state->spInterrupt();
    } else if (isHLE) {
        displayListTimer.logAndRestart();
        displayListProcessor->processDisplayList(start);
        state->spInterrupt();
    } else {
        // An end of 0 turns into start, giving an empty range: start 0x1000 with end 0 is read as
        // 0x1000 up to 0x1000.
        displayListProcessor->processRDPList(start, start, end == 0 ? start : end);
    }
    if (state->configurationSaveRequested && frameSharedState != nullptr) {
        bool save = false;
        {
            // The lock covers only the reading of the flag. Writing the file happens after it is
            // released, so threads that need the configuration are not held up by the disk.
            std::lock_guard config(frameSharedState->configMutex);
            save = frameSharedState->configurationSaveRequested;
        }
        if (save) {
            saveConfiguration();
            state->configurationSaveRequested = false;
        }
    }
}

// The mask keeps the low 26 bits, which strips the segment from a CPU address: 0x80123450 becomes
// 0x00123450. The RSP reset and the microcode load come first because the list is interpreted with
// both. The end argument of 0 has no effect on a high-level list.
void Application::runGraphicsTask(uint32_t ucode, uint32_t ucodeData, uint32_t displayList) {
    constexpr uint32_t kAddressMask = 0x3FFFFFF;
    state->rsp()->reset();
    displayListProcessor->loadUcodeGBI(ucode & kAddressMask, ucodeData & kAddressMask, true);
    processDisplayLists(core.RDRAM, displayList & kAddressMask, 0, true);
}

// Drives the RDP directly, without the display list processor. The fill colour is not set here, so
// the rectangle takes whichever one the RDP already holds.
void Application::submitPlaceholderFrame(uint32_t framebuffer) {
    // Timed as a display list: the sample completion logs is this frame's work.
    state->startDisplayListTimer();
    RDP* rdp = state->rdp();
    rdp->setColorImage(0, 2, 320, framebuffer);  // RGBA, 16-bit pixels
    rdp->setOtherMode(0x00382C30, 0);           // fill cycle
    // The lower-right corner is inclusive in fill mode: (319, 239) in 10.2 fixed
    // point covers exactly the 320 x 240 frame.
    rdp->fillRectangle(0, 0, 319 << 2, 239 << 2);
    state->completeWorkload();
    state->endDisplayListTimer();
}

void Application::updateScreen(uint32_t retraces) {
    if (appWindow != nullptr) appWindow->sdlEventFilterUpkeep();
    screenUpdateTimer.logAndRestart();
    // The registers are sampled at this moment and passed on as a masked copy, so later writes by
    // the game do not alter this update.
    if (state != nullptr) state->updateScreen(readVI(), false, retraces);
}

void Application::updateUserConfig(bool resetTargets) {
    // Published before the null test, so the window's thread sees the new mode even when no shared
    // state exists yet. That thread reads this atomic instead of userConfig, which may be
    // changing.
    developerMode_ = userConfig.developerMode;
    if (frameSharedState == nullptr) return;
    std::lock_guard config(frameSharedState->configMutex);
    frameSharedState->userConfig = userConfig;
    // Set under the same lock as the copy, so a reader that holds the mutex and sees the flag also
    // sees the complete new settings.
    frameSharedState->configurationChanged = true;
    frameSharedState->targetsResetRequested = resetTargets;
    frameSharedState->configurationSaveRequested = false;
}

void Application::updateEnhancementConfig() {
    if (frameSharedState == nullptr) return;
    std::lock_guard config(frameSharedState->configMutex);
    frameSharedState->enhancementConfig = enhancementConfig;
}

void Application::updateEmulatorConfig() {
    if (frameSharedState == nullptr) return;
    std::lock_guard config(frameSharedState->configMutex);
    frameSharedState->emulatorConfig = emulatorConfig;
}

// Workloads are waited for before presents because a present can depend on a workload. Waiting for
// the last ids covers what was submitted, and the processing waits then cover what the threads are
// still doing. The pointers are not tested here, so the caller must make sure that they exist.
void Application::waitForIdle() {
    workloadQueue->waitForWorkloadId(state->lastWorkloadId);
    presentQueue->waitForPresentId(state->lastPresentId);
    workloadQueue->waitForProcessing();
    presentQueue->waitForProcessing();
    rasterShaderUber->waitForDrawing();
}

void Application::updateMultisampling() {
    if (device == nullptr || !device->getCapabilities().sampleLocations) return;
    if (state == nullptr || workloadQueue == nullptr || presentQueue == nullptr) return;
    // Frames in flight use the shaders and targets replaced below, so nothing may be changed
    // before they have finished.
    waitForIdle();
    const rhi::RenderMultisampling sampling = multisampling();
    shaderLibrary->setupMultisamplingShaders(renderInterface.get(), device.get(), sampling);
    // Builds for the old targets stop and their shaders go: the new sample count
    // specialises from other modules.
    rasterShaderCache->stopCompilation();
    rasterShaderCache->reset();
    rasterShaderCache->setup(device.get(), renderInterface->getCapabilities().shaderFormat, shaderLibrary.get(),
                             sampling, uberBuild);
    rasterShaderUber = rasterShaderCache->getRasterShaderUber();
    {
        FrameSharedState& shared = *frameSharedState;
        {
            // This lock ends before the notification, so a woken thread can take the mutex at once
            // and find its sequence marked as truncated.
            std::lock_guard sequence(shared.sequenceMutex);
            shared.sequences[0].truncated = shared.sequences[1].truncated = true;
        }
        shared.sequenceChanged.notify_all();
        // The frame data mutex is taken before the render mutex. Code that needs both must keep
        // this order, or two threads could each hold one and wait for the other.
        std::lock_guard frameData(shared.frameDataMutex);
        std::lock_guard render(shared.renderMutex);
        // Old targets go before the new sample count is set, so none with the former count remains
        // in the manager.
        shared.renderTargetManager.destroyAll();
        shared.renderTargetManager.setMultisampling(sampling);
    }
    workloadQueue->resetRenderTargets();
    state->updateMultisampling();
    // The pointer was replaced above, so this waits on the new cache's object and not on the one
    // that waitForIdle dealt with.
    rasterShaderUber->waitForDrawing();
}

void Application::setFullScreen(bool enable) {
    if (appWindow != nullptr) appWindow->setFullScreen(enable);
}

void Application::release() {
    // Held to the end of the teardown. Input handlers that fail to get it report the event as not
    // taken, so they never touch a component that is being destroyed. The null tests let this run
    // after a setup that stopped early, or a second time.
    std::lock_guard components(componentsMutex_);
    // Both threads stop before either queue goes: each waits on the other.
    if (presentQueue != nullptr) presentQueue->stop();
    if (workloadQueue != nullptr) workloadQueue->stop();
    state.reset();
    workloadQueue.reset();
    presentQueue.reset();
    // The hook runs once the queues are gone but while the device and interface it was given at
    // init still exist.
    if (frameSharedState != nullptr && hooks.deinit() != nullptr) hooks.deinit()();
    for (auto& uploader : bufferUploaders) uploader.reset();
    if (frameSharedState != nullptr) {
        // Its render targets go before the device.
        std::lock_guard frameData(frameSharedState->frameDataMutex);
        frameSharedState->renderTargetManager.destroyAll();
    }
    // The lock above has ended by now, as it must: the mutex is a member of this object, and
    // destroying a locked mutex is undefined behaviour.
    frameSharedState.reset();
    frameRenderer.reset();
    rasterShaderCache.reset();
    rasterShaderUber = nullptr;
    // The texture cache borrows the direct and copy workers, so it goes before them.
    textureCache.reset();
    framebufferGraphicsWorker.reset();
    textureDirectWorker.reset();
    textureCopyWorker.reset();
    swapChain.reset();
    workloadGraphicsWorker.reset();
    presentGraphicsWorker.reset();
    shaderLibrary.reset();
    // The device goes after the objects created from it, and the interface last because it created
    // the device.
    device.reset();
    renderInterface.reset();
}

void Application::end() {
    release();
    // Pairs with the initialize call in the constructor.
    FileDialog::finalize();
}

bool Application::loadConfiguration() {
    if (!appConfig.useConfigurationFile || paths.isEmpty()) return false;
    std::ifstream in(paths.configurationPath);
    if (!in) return false;
    const bool read = readUserConfiguration(in, userConfig);
    // Validation runs even when reading failed, so values that a partial read left in userConfig
    // are checked as well.
    userConfig.validate();
    return read;
}

bool Application::saveConfiguration() {
    // The folders are ensured at each save, and the && order means that nothing is created when
    // the file is turned off or the path is empty.
    if (!appConfig.useConfigurationFile || paths.isEmpty() || !createUserDirectories(paths)) return false;
    std::ofstream out(paths.configurationPath, std::ios::trunc);
    if (!out) return false;
    return writeUserConfiguration(userConfig, out);
}

bool Application::usesWindowMessageFilter() { return developerMode_; }

bool Application::sdlEventFilter(SDL_Event* event) {
    // While the graphics thread tears the components down, input goes to the host.
    std::unique_lock components(componentsMutex_, std::try_to_lock);
    if (!components.owns_lock()) return false;
    // An open inspector gets the event before the hotkeys do, so a key it takes does not also
    // trigger one. While a file dialog is open the inspector is passed over.
    if (developerMode_ && presentQueue != nullptr && state != nullptr && !FileDialog::isOpen) {
        if (inspectorTakesEvent(event)) return true;
    }
    if (event->type != SDL_KEYDOWN) return false;
    // The lock is already held here. Calling processHotkey instead would try to lock a
    // non-recursive mutex that this thread owns, which is undefined behaviour.
    return processHotkeyLocked(event->key.keysym.scancode);
}

bool Application::processHotkey(SDL_Scancode key) {
    std::unique_lock components(componentsMutex_, std::try_to_lock);
    if (!components.owns_lock()) return false;
    return processHotkeyLocked(key);
}

// The caller must hold componentsMutex_. True means that the key is consumed, which for F1, F3 and
// F4 holds even when the component they act on does not exist.
bool Application::processHotkeyLocked(SDL_Scancode key) {
    switch (key) {
    case SDL_SCANCODE_F1: {
        if (!developerMode_) {
            cvlog::verbatim(cvlog::Stream::Out,
                            "Inspector is not available: developer mode is not enabled in the configuration.\n");
            // Standard output may be buffered when it is not a terminal, so the flush makes the
            // message show at once.
            std::fflush(stdout);
            return true;
        }
        if (presentQueue == nullptr) return true;
        toggleInspector();
        return true;
    }
    case SDL_SCANCODE_F3:
        if (presentQueue != nullptr) {
            // An atomic bool has no toggle operation, so the flip is a compare-and-exchange loop.
            // If current is false and another thread stores true first, the exchange fails,
            // current is reloaded as true, and the next try stores false, so neither change is
            // lost.
            bool current = presentQueue->presentFromRDRAM.load();
            while (!presentQueue->presentFromRDRAM.compare_exchange_weak(current, !current)) {
            }
        }
        return true;
    case SDL_SCANCODE_F4:
        if (textureCache != nullptr) textureCache->setReplacementsEnabled(!textureCache->replacementsEnabled());
        return true;
    default:
        return false;
    }
}

}  // namespace VE64
