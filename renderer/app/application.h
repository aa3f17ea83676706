#pragma once
// The renderer's root object. The host's renderer context makes one, hands it a
// description of the emulated machine (`Core`: RDRAM, the interrupt register,
// the VI registers, the window) and its configuration, adjusts the settings
// records and calls `setup` once. From then on the host's graphics thread
// drives it: `processDisplayLists` per graphics task or RDP command list,
// `updateScreen` per VI update, the configuration updates when settings change,
// and `end` at shutdown.
//
// The application owns every other renderer component and builds and tears them
// down in fixed orders. It is also the window's input listener: in developer
// mode F1 opens and closes the inspector, F3 switches presenting from the RDRAM
// copy and F4 switches replacement textures.
//
// Left outside, as the process's: what the port sets before an application
// exists (the texture packs of mods, textures/port_texture_packs.cpp; the
// inspector frame hook, presets/game_editor.h); the tables the display-list
// handlers fill once and never change (the extended commands, gbi_handlers.cpp,
// and the S2DEX move-word siblings, s2dex_handlers.cpp); the seams tests fill
// before a construction (RasterShaderUber::pipelineFactory,
// RasterShaderCache::keyHash); the one file dialog shown at a time
// (FileDialog::isOpen, a child process of the program); the gizmo's current
// context and the sort's scratch arrays (presets/gizmo/, drawn into by the
// one overlay); and counters that stay unique for the process (frame match
// stamps, texture names, singular inverses).
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_scancode.h>
#include <SDL2/SDL_video.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "renderer/app/application_paths.h"
#include "renderer/frame/application_window.h"
#include "renderer/frame/configuration.h"
#include "renderer/frame/profiling_timer.h"
#include "renderer/frame/render_hooks.h"
#include "renderer/frame/vi.h"
#include "renderer/rhi/render_interface.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/shaders/raster_pipeline.h"

namespace VE64 {

class BufferUploader;
class DisplayListProcessor;
class FrameSharedState;
class PairFrameRenderer;
class PresentQueue;
class RasterShaderCache;
class RasterShaderUber;
class RenderWorker;
class ShaderLibrary;
class State;
class TextureCache;
class WorkloadQueue;

struct ApplicationConfiguration {
    std::wstring appId = L"ve64";
    std::wstring userPath;        // may be empty
    bool useDefaultPath = true;   // replace userPath by the default user folder
    bool useConfigurationFile = true;  // clear: "ve64.json" is neither read nor written
};

class Application final : public ApplicationWindow::Listener {
public:
    // What the host hands over; every pointer is borrowed and stays valid until
    // after `end`.
    struct Core {
        SDL_Window* window = nullptr;  // the host's window, or null: the renderer makes one
        const uint8_t* header = nullptr;
        uint8_t* RDRAM = nullptr;
        uint8_t* DMEM = nullptr;
        uint8_t* IMEM = nullptr;
        uint32_t* MI_INTR_REG = nullptr;
        uint32_t* DPC_START_REG = nullptr;
        uint32_t* DPC_END_REG = nullptr;
        uint32_t* DPC_CURRENT_REG = nullptr;
        uint32_t* DPC_STATUS_REG = nullptr;
        uint32_t* DPC_CLOCK_REG = nullptr;
        uint32_t* DPC_BUFBUSY_REG = nullptr;
        uint32_t* DPC_PIPEBUSY_REG = nullptr;
        uint32_t* DPC_TMEM_REG = nullptr;
        uint32_t* VI_STATUS_REG = nullptr;
        uint32_t* VI_ORIGIN_REG = nullptr;
        uint32_t* VI_WIDTH_REG = nullptr;
        uint32_t* VI_INTR_REG = nullptr;
        uint32_t* VI_V_CURRENT_LINE_REG = nullptr;
        uint32_t* VI_TIMING_REG = nullptr;
        uint32_t* VI_V_SYNC_REG = nullptr;
        uint32_t* VI_H_SYNC_REG = nullptr;
        uint32_t* VI_LEAP_REG = nullptr;
        uint32_t* VI_H_START_REG = nullptr;
        uint32_t* VI_V_START_REG = nullptr;
        uint32_t* VI_V_BURST_REG = nullptr;
        uint32_t* VI_X_SCALE_REG = nullptr;
        uint32_t* VI_Y_SCALE_REG = nullptr;
        void (*checkInterrupts)() = nullptr;  // after a bit was raised in MI_INTR
    };

    enum class SetupResult : int32_t {
        Success = 0,
        DynamicLibrariesNotFound = 1,
        InvalidGraphicsAPI = 2,
        GraphicsAPINotFound = 3,
        GraphicsDeviceNotFound = 4,
    };

    // Settings records at their defaults, the user folder prepared (a file-system
    // error propagates); nothing graphical happens here.
    Application(const Core& core, const ApplicationConfiguration& configuration);
    // Releases whatever `end` has not, then the window and the processor.
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Builds every component; a failure prints one line and is returned. The
    // thread id is the window thread's (unused: SDL's filter sees every thread).
    SetupResult setup(uint32_t threadId);
    // One high-level display list (`isHLE`) at `start`, or the raw RDP commands
    // in [start, end) (end 0: none).
    void processDisplayLists(uint8_t* memory, uint32_t start, uint32_t end, bool isHLE);
    // One graphics task of the game, its words N64 addresses: the RSP geometry
    // state starts afresh, the microcode is told by the hash of its text and
    // data, and the display list runs from its start. The one way a task's
    // frame enters the renderer.
    void runGraphicsTask(uint32_t ucode, uint32_t ucodeData, uint32_t displayList);
    // A placeholder frame: the 320 x 240 RGBA16 framebuffer at `framebuffer`
    // filled with the RDP's fill colour, submitted as a workload.
    void submitPlaceholderFrame(uint32_t framebuffer);
    // Presents the current VI output; `retraces` is how many retraces it
    // stands for (more than one after updates that were left out).
    void updateScreen(uint32_t retraces = 1);
    // Publish the settings records to the render threads.
    void updateUserConfig(bool resetTargets);
    void updateEnhancementConfig();
    void updateEmulatorConfig();
    // Re-applies the antialiasing setting (only on devices with sample locations).
    void updateMultisampling();
    void setFullScreen(bool enable);
    // Tears everything down but the window and the display-list processor;
    // returns also while the present thread waits for a workload.
    void end();

    // The fourteen VI registers, masked as the hardware holds them.
    VI readVI() const;
    bool loadConfiguration();
    bool saveConfiguration();

    // ---- the window's listener ----
    bool usesWindowMessageFilter() override;
    bool sdlEventFilter(SDL_Event* event) override;
    // F1, F3 or F4 as SDL scancodes; false for any other key, and while the
    // components are being torn down.
    bool processHotkey(SDL_Scancode key);

    Core core;
    UserConfiguration userConfig;
    EmulatorConfiguration emulatorConfig;
    EnhancementConfiguration enhancementConfig;
    ApplicationConfiguration appConfig;
    UserConfiguration::GraphicsAPI chosenGraphicsAPI = UserConfiguration::GraphicsAPI::Vulkan;
    // Set on the window's thread when F1 opened the inspector; taken on the
    // graphics thread.
    std::atomic<bool> inspectorOpened{false};
    ApplicationPaths paths;
    std::unique_ptr<DisplayListProcessor> displayListProcessor;
    std::unique_ptr<State> state;
    std::unique_ptr<ApplicationWindow> appWindow;
    std::unique_ptr<rhi::RenderDevice> device;
    std::unique_ptr<rhi::RenderSwapChain> swapChain;
    std::unique_ptr<RenderWorker> framebufferGraphicsWorker;
    std::unique_ptr<BufferUploader> bufferUploaders[6];
    std::unique_ptr<RenderWorker> textureDirectWorker;
    std::unique_ptr<RenderWorker> textureCopyWorker;
    std::unique_ptr<RenderWorker> workloadGraphicsWorker;
    std::unique_ptr<RenderWorker> presentGraphicsWorker;
    std::unique_ptr<RasterShaderCache> rasterShaderCache;
    RasterShaderUber* rasterShaderUber = nullptr;  // the cache's
    std::unique_ptr<PairFrameRenderer> frameRenderer;
    std::unique_ptr<TextureCache> textureCache;
    std::unique_ptr<ShaderLibrary> shaderLibrary;
    std::unique_ptr<WorkloadQueue> workloadQueue;
    std::unique_ptr<PresentQueue> presentQueue;
    std::unique_ptr<FrameSharedState> frameSharedState;
    std::unique_ptr<rhi::RenderInterface> renderInterface;
    uint32_t threadsAvailable = 1;
    ProfilingTimer displayListTimer{120};
    ProfilingTimer screenUpdateTimer{120};

    // How the Vulkan interface is made (the window is filled in by `setup`);
    // tests turn validation on here.
    rhi::VulkanInterfaceOptions vulkanOptions;
    // The frontend's callbacks around the renderer's drawing; set before `setup`.
    RenderHooks hooks;
    // When the uber pipelines are made (set before `setup`): the program builds
    // them ahead; tests that draw a few states make them on demand.
    UberBuild uberBuild = UberBuild::Ahead;
    bool usesHDR = false;

    // Raster-shader pool sizes and texture-cache threads for a thread count.
    static uint32_t rasterThreadsFirst(uint32_t threads) { return threads / 2 > 1 ? threads / 2 : 1; }
    static uint32_t rasterThreadsSecond(uint32_t threads) { return threads < 4 ? 1 : threads - 2; }

    // The samples the renderer sets up for the configured antialiasing on this device.
    rhi::RenderMultisampling multisampling() const;

private:
    bool processHotkeyLocked(SDL_Scancode key);
    // The inspector (renderer/presets/application_inspector.cpp): true when the
    // open inspector takes the event; F1 opens it, or closes the open one.
    bool inspectorTakesEvent(SDL_Event* event);
    void toggleInspector();
    void waitForIdle();
    void release();

    // The window's thread reads these while the graphics thread changes the
    // records: developer mode as last published, and the components, which the
    // listener uses only while it holds this lock (it never waits for it).
    std::atomic<bool> developerMode_{false};
    std::mutex componentsMutex_;
};

}  // namespace VE64
