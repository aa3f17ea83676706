#pragma once
// The developer overlay: a Dear ImGui context drawn over the presented frame.
//
// Three threads use it, always under the present queue's inspector mutex:
// - the window's thread offers each SDL event (`processSDLEvent`); the overlay
//   keeps what it needs in an input snapshot and never calls the GUI library there;
// - the Gfx thread builds a GUI frame between `newFrame` (which applies the
//   snapshot) and `endFrame` (which copies the finished draw data);
// - the present thread records that copy into the swap-chain image (`draw`) with a
//   pipeline of the overlay's own: the font atlas as a texture, per-frame vertex and
//   index buffers, a scissor per command.
// `newFrame` and `endFrame` also begin and end a frame of the current gizmo context.
// `frameMutex` is held from `newFrame` to `endFrame` and during `draw`, so a frame
// being built is never drawn. The present thread waits for its submitted work
// before it lets go of the inspector mutex, so destroying the overlay under that
// mutex never frees objects the GPU still reads.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_video.h>

#include <array>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "renderer/frame/configuration.h"
#include "renderer/frame/present_queue.h"
#include "renderer/presets/preset_library_editors.h"
#include "renderer/rhi/render_interface.h"
#include "renderer/shaders/layout_builders.h"

struct ImGuiContext;

namespace VE64 {

// One vertex of the GUI's draw data, as the library lays it out.
struct OverlayVertex {
    float position[2];
    float texcoord[2];
    uint32_t color;  // RGBA8, red in the low byte
};
static_assert(sizeof(OverlayVertex) == 20);

// The finished GUI frame, copied out of the library at `endFrame`: every draw
// list's vertices and indices joined, each command with its place in them.
struct OverlayFrame {
    struct Command {
        float clip[4];        // left, top, right, bottom in display units
        uint32_t indexStart;  // into `indices`
        uint32_t indexCount;
        int32_t vertexBase;   // added to each index
    };
    bool valid = false;
    float displayPos[2] = {0, 0};
    float displaySize[2] = {0, 0};
    float framebufferScale[2] = {1, 1};
    std::vector<OverlayVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<Command> commands;
};

// A command's clip rectangle in a `width` x `height` target, given the frame's
// display position and framebuffer scale: clipped to the target, edges rounded
// down; `empty` when nothing is left.
struct OverlayScissor {
    rhi::RenderRect rect;
    bool empty = true;
};
OverlayScissor overlayScissor(const float clip[4], const float displayPos[2], const float scale[2], uint32_t width,
                              uint32_t height);

// What the window's thread saw since the last GUI frame.
struct OverlayInput {
    float displaySize[2] = {0, 0};
    float mouse[2] = {-FLT_MAX, -FLT_MAX};  // no mouse
    bool mouseHeld[5] = {};
    bool mousePressed[5] = {};  // went down since the last frame (kept down for one frame)
    float wheel[2] = {0, 0};
    std::array<bool, 512> keysHeld = {};
    std::array<bool, 512> keysPressed = {};
    bool ctrl = false, shift = false, alt = false, super = false;
    bool focused = true;
    std::string text;       // typed since the last frame
    std::string clipboard;  // the system clipboard as last read on the window's thread
};

class Inspector final : public PresentOverlay {
public:
    // The swap chain's images, which the overlay draws into.
    static constexpr rhi::RenderFormat kTargetFormat = rhi::RenderFormat::B8G8R8A8_UNORM;

    Inspector();
    ~Inspector() override;
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    // Makes the GUI context, its font atlas and the GPU objects. False, said once
    // per process, when one of them could not be made: the overlay must then be
    // dropped. Without a device (tests of the GUI alone) only the context is made.
    bool setup(rhi::RenderDevice* device, rhi::RenderSwapChain* swapChain, UserConfiguration::GraphicsAPI graphicsAPI,
               SDL_Window* window);
    // The layout file ("ve64-imgui.ini" in the user folder): read now, and
    // replaced whole whenever the library has a changed layout to save and when
    // the inspector closes. Without one no layout is read or saved.
    void setIniPath(const std::filesystem::path& path);

    // The preset libraries' editors: what their panels keep between frames.
    PresetLibraryEditors libraryEditors;

    // Gfx thread: begins a GUI frame (returns with `frameMutex` held) and ends it.
    void newFrame();
    void endFrame();
    // Present thread: records the last finished frame into the bound swap-chain
    // image; nothing before the first frame.
    void draw(rhi::RenderCommandList* commandList) override;
    // Window thread: true when the GUI takes the event (mouse events while it
    // wants the mouse, keys while it wants the keyboard).
    bool processSDLEvent(const SDL_Event* event);

    ImGuiContext* context() const { return context_; }
    std::mutex frameMutex;

    // What tests and tools read.
    uint64_t drawCount() const { return drawCount_; }
    uint64_t frameCount() const { return frameCount_.load(); }
    uint64_t commandsDrawn() const { return commandsDrawn_; }
    bool wantsMouse() const { return wantsMouse_.load(); }
    bool wantsKeyboard() const { return wantsKeyboard_.load(); }
    // The input snapshot as the next frame will take it (tests feed it directly).
    OverlayInput& pendingInput() { return input_; }
    const OverlayFrame& lastFrame() const { return frame_; }

private:
    bool makeGPUObjects();
    static const char* guiClipboardText(void* userData);
    static void guiSetClipboardText(void* userData, const char* text);
    bool check(bool made, const char* what);
    // Writes the library's layout text to the layout file (the current context).
    void saveLayout();
    void applyInput();
    void copyDrawData();
    bool uploadFont(rhi::RenderCommandList* commandList);
    bool fillBuffers(uint32_t set);

    rhi::RenderDevice* device_ = nullptr;
    rhi::RenderSwapChain* swapChain_ = nullptr;
    SDL_Window* window_ = nullptr;
    ImGuiContext* context_ = nullptr;
    std::filesystem::path iniPath_;
    bool layoutFailureTold_ = false;
    std::string failure_;

    // The window thread's input, applied by the next frame.
    std::mutex inputMutex_;
    OverlayInput input_;
    std::string clipboardForGUI_;  // what the GUI reads as the clipboard this frame
    std::string clipboardToSet_;   // what the GUI copied, set by the window's thread
    bool clipboardPending_ = false;
    std::atomic<int> cursor_{0};
    int appliedCursor_ = -1;
    std::vector<SDL_Cursor*> cursors_;
    std::atomic<bool> wantsMouse_{false};
    std::atomic<bool> wantsKeyboard_{false};
    std::atomic<bool> wantsText_{false};
    std::chrono::steady_clock::time_point lastFrameTime_{};

    OverlayFrame frame_;
    std::atomic<uint64_t> frameCount_{0};
    uint64_t drawCount_ = 0;
    uint64_t commandsDrawn_ = 0;

    // GPU objects.
    struct UploadBuffers {
        std::unique_ptr<rhi::RenderBuffer> vertices;
        std::unique_ptr<rhi::RenderBuffer> indices;
        uint64_t vertexCapacity = 0;
        uint64_t indexCapacity = 0;
    };
    std::array<UploadBuffers, 2> buffers_;
    uint32_t bufferSet_ = 0;
    std::unique_ptr<rhi::RenderSampler> sampler_;
    std::unique_ptr<rhi::RenderShader> vertexShader_;
    std::unique_ptr<rhi::RenderShader> pixelShader_;
    DescriptorSetBuilder samplerSet_;
    DescriptorSetBuilder textureSetDesc_;
    uint32_t textureDescriptorIndex_ = 0;
    std::unique_ptr<rhi::RenderDescriptorSet> fontSet_;
    std::unique_ptr<rhi::RenderPipelineLayout> pipelineLayout_;
    std::unique_ptr<rhi::RenderPipeline> pipeline_;
    std::unique_ptr<rhi::RenderTexture> fontTexture_;
    std::unique_ptr<rhi::RenderBuffer> fontStaging_;
    uint32_t fontSize_[2] = {0, 0};
    uint32_t fontPitch_ = 0;
    bool fontUploaded_ = false;
    rhi::RenderInputSlot inputSlot_{};
};

// The inspector the present queue draws over its frames, or null: the queue's
// overlay is only ever an inspector (the application's F1 sets it). Call with
// `queue.inspectorMutex` held.
inline Inspector* presentedInspector(PresentQueue& queue) { return static_cast<Inspector*>(queue.inspector.get()); }

}  // namespace VE64
