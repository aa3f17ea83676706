#pragma once
// The display-list interpretation state: the hub every command handler works on.
// It owns the emulated RSP and RDP, the framebuffer bookkeeping and the pending
// draw call, holds the links to the renderer components a finished frame is
// handed to, and raises the SP and DP interrupts. All of it runs on the graphics
// thread and takes no lock.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "renderer/display_lists/records/display_list.h"
#include "renderer/frame/debugger.h"
#include "renderer/frame/debugger_test_steps.h"
#include "renderer/frame/draw_call.h"
#include "renderer/frame/draw_call_changes.h"
#include "renderer/frame/fixed_rect.h"
#include "renderer/frame/framebuffer_manager.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/frame/profiling_timer.h"
#include "renderer/frame/render_target_manager.h"
#include "renderer/frame/texture_pool.h"
#include "renderer/frame/vi.h"
#include "renderer/frame/workload.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/display_lists/records/present_slots.h"
#include "renderer/display_lists/records/preset_libraries.h"
#include "renderer/textures/texture_tracker.h"

namespace rhi {
struct RenderCommandList;
struct RenderDevice;
struct RenderSwapChain;
}  // namespace rhi

namespace VE64 {

class Application;
class ApplicationWindow;
class BufferUploader;
class FrameSharedState;
class PresentQueue;
class ProcessorCalls;
class RasterShaderCache;
class RDP;
class RenderWorker;
class RSP;
class ShaderLibrary;
class TextureCache;
struct EmulatorConfiguration;
struct EnhancementConfiguration;
struct UserConfiguration;

// What the application hands the state at set-up, copied whole.
struct ComponentLinks {
    Application* application = nullptr;
    ApplicationWindow* window = nullptr;
    ProcessorCalls* displayListProcessor = nullptr;  // renderer/display_lists/state/processor_calls.h
    rhi::RenderDevice* device = nullptr;
    rhi::RenderSwapChain* swapChain = nullptr;
    RenderWorker* framebufferWorker = nullptr;
    ShaderLibrary* shaderLibrary = nullptr;
    BufferUploader* bufferUploaders[3] = {};
    WorkloadQueue* workloadQueue = nullptr;
    PresentQueue* presentQueue = nullptr;
    FrameSharedState* sharedState = nullptr;
    RasterShaderCache* rasterShaderCache = nullptr;
    TextureCache* textureCache = nullptr;
    EmulatorConfiguration* emulatorConfig = nullptr;
    EnhancementConfiguration* enhancementConfig = nullptr;
    UserConfiguration* userConfig = nullptr;
    ProfilingTimer* applicationTimers[2] = {};
    int32_t option = 0;
};

// The deepest nesting of display-list calls: well above what the microcodes
// themselves allow, low enough that a list calling itself stops quickly.
inline constexpr size_t kMaxDisplayListDepth = 64;

// The bytes of a span at `address` that lie inside RDRAM (0 past its end).
size_t rdramBytesFrom(uint32_t address, size_t bytes);
// Writes rows [0, rows) of a rendered framebuffer's read-back into RDRAM (the
// 8 MB at `rdram`) at its address: no more rows than it has, and nothing at or
// past the end of RDRAM (colour-image addresses keep 24 bits).
void writeFramebufferBack(uint8_t* rdram, Framebuffer& framebuffer, uint32_t width, uint32_t rows);
// The screen updates between two statistics lines a switch's value asks for (a
// whole number; empty, not a number or not positive: never).
uint64_t rendererStatsInterval(const char* value);

class State {
public:
    // Called after an interrupt bit was raised in MI_INTR.
    using InterruptCheck = std::function<void(State&)>;

    static constexpr uint32_t kMiIntrSp = 0x01;
    static constexpr uint32_t kMiIntrDp = 0x20;

    // `rdram`: the 8 MB of emulated RDRAM (host-order words).
    State(uint8_t* rdram, uint32_t* miIntr, InterruptCheck interruptCheck);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Copies the links; builds the draw buffer, the framebuffer renderer and the
    // framebuffer-object cache anew, and the multisampling of the render targets.
    void setup(const ComponentLinks& links);
    // Between display lists: counters, check flag, draw-call range, RSP, RDP and
    // the pending draw call. Links, workload and present counters, presets and the
    // debugger record are left alone.
    void reset();
    // After the user's sample count changed.
    void updateMultisampling();
    // The render targets' sample count as a shift, when it is 1, 2, 4 or 8.
    void updateMultisampleShift();

    // ---- RDRAM, display-list stack, interrupts ----

    uint8_t* rdram() const { return rdram_; }
    // The host pointer of `bytes` bytes at a physical RDRAM address, or null when
    // they are not all inside the 8 MB.
    uint8_t* fromRDRAM(uint32_t address, uint32_t bytes = 8) const;
    // False, with one report, when the stack is full (the call is then not made).
    bool pushReturnAddress(const DisplayListCommand* command);
    // The latest pushed command, removed; null when the stack is empty.
    const DisplayListCommand* popReturnAddress();
    size_t displayListDepth() const { return displayListStack_.size(); }
    // Drops what a list that was cut short left on the stack.
    void truncateDisplayListStack(size_t depth);

    // One high-level task as the application runs it: the list from `address`
    // through the linked processor, then the SP interrupt. While the debugger is
    // paused nothing is interpreted; the game still gets its DP interrupt.
    void runTask(uint32_t address);
    // Full sync: the DP interrupt. After a high-level list: the SP interrupt.
    void fullSync() { raiseInterrupt(kMiIntrDp); }
    void spInterrupt() { raiseInterrupt(kMiIntrSp); }

    // ---- extended commands: values that hold for the current workload ----

    void setExtendedValue16(uint32_t w1) { frameRateHint = static_cast<uint16_t>(w1); }
    void setRenderToRAM(uint32_t w1) { renderToRAMOverride = w1 & 1; }
    void setExtendedScale(uint32_t w1) { extendedScale = static_cast<float>(w1 & 0xFFFF) / 1024.0f; }
    void setExtendedAddressing(uint32_t w1) { extendedAddressing = (w1 & 1) != 0; }
    void setExtendedPair(uint32_t w1) {
        extendedPair[0] = static_cast<float>(static_cast<int16_t>(w1 >> 16)) * 0.25f;
        extendedPair[1] = static_cast<float>(static_cast<int16_t>(w1 & 0xFFFF)) * 0.25f;
    }
    void setExtendedOpcode(uint32_t opcode);
    void clearExtendedOpcode() { setExtendedOpcode(0); }
    // Restores the values above, then the RSP's and RDP's extended state.
    void resetExtended();
    // The end of a workload at full sync: the pending call is flushed and the last
    // pair closes (reason 5) with whatever uploads are pending; tiles and blender
    // modes are checked (messages only in developer mode), every draw call gets
    // its shader description, textures are tracked (or, rendering into RDRAM, the
    // pairs are set up batch by batch), the workload is handed to the queue, an
    // early present may follow, and the next slot starts with the next id.
    void completeWorkload();
    // Stamps the workload (id, present id, debugger state, repeated flag) and
    // hands it to the workload queue.
    void submitWorkload(Workload& workload, bool repeated);
    // A type-1 message about tile `index`, kept with the workload.
    void pushValidationMessage(ValidationMessage message, uint32_t index);
    // Once per VI update (`fromWorkload` clear) or from completion for an early
    // present: texture packs from the port, VI history, the screen image and,
    // when something changed, a present. A VI update stands for `retraces`
    // retraces (more than one when the updates between were left out): the
    // game's frame intervals are counted in retraces.
    void updateScreen(const VI& vi, bool fromWorkload, uint32_t retraces = 1);
    void submitPresent(ScreenPresent& present, bool repeated);
    // Hands a copy of the present to the linked present queue (none: nothing).
    void queuePresent(const ScreenPresent& present);
    void startDisplayListTimer() { displayListTimer.start(); }
    double endDisplayListTimer() { return displayListTimer.end(); }
    // Framebuffer tiles sampled with another pixel size or format: each distinct
    // conversion (framebuffer texture, formats, palette, integer step) is recorded
    // once in its pair's operations and shared by the tiles that ask for it.
    void setupFramebufferReinterpretations(Workload& workload);
    // Where each render-to-RAM batch ends: a pair that reads a framebuffer (every
    // pair after the first without "Copy with GPU") starts a new batch.
    static std::vector<uint32_t> renderBatchEnds(Workload& workload, bool copyWithGPU);

    // ---- render to RAM ----

    // The framebuffers and render targets a pair draws into, grown to what it drew.
    struct PairTargets {
        Framebuffer* color = nullptr;
        Framebuffer* depth = nullptr;
        RenderTarget* colorTarget = nullptr;
        RenderTarget* depthTarget = nullptr;
        FramebufferKey key;
        uint32_t width = 0;     // required size
        uint32_t height = 0;
        uint32_t readRows = 0;  // colour rows read back into RDRAM
        uint32_t depthRows = 0; // depth rows read back
    };
    // False, leaving `out` empty, when the pair drew nothing.
    bool lookupPairTargets(Workload& workload, uint32_t index, PairTargets& out);
    // Drops the framebuffer objects that bind the targets, and empties the set.
    void forgetResizedTargets(std::unordered_set<RenderTarget*>& resized);
    // Draws the workload's pairs batch by batch (each batch ends before the index
    // listed) on the framebuffer render worker and writes the drawn rows of every
    // colour image back into RDRAM; nothing without a device.
    void renderWorkloadToRAM(Workload& workload, const std::vector<uint32_t>& batchEnds);
    // Draws the pairs from the last one rendered up to `end` in one submission:
    // their framebuffer operations around their draws, the vertex pass, the
    // draws' textures; the drawn colour (and written depth) rows go back to RDRAM.
    void renderPairs(Workload& workload, uint32_t end);
    void syncPairTarget(RenderWorker* worker, Framebuffer& framebuffer, RenderTarget& target, bool changed,
                        uint32_t fmt, std::vector<uint64_t>& pooled);
    uint32_t renderedPairCount() const { return renderedPairs_; }

    // ---- draw calls ----

    void markChange(uint32_t bit) { drawCallChanges.setBit(bit); }
    // Starts a new pending draw call whose every attribute counts as changed.
    void resetPendingDrawCall();
    // Closes the pending call into the current pair when it has triangles.
    void flush();
    // Flushes when any change bit is set; true when one was.
    bool flushIfChanged();
    // Copies every changed attribute from the RDP and RSP into the pending call
    // and clears the change bits.
    void updateDrawCall();
    void updateDrawStatusAttributes() { updateDrawCall(); }
    // The draw calls one background-rectangle command makes.
    void beginDrawCallRange(const void* command);
    void endDrawCallRange();
    // The draw calls that show one image named by `hash` (a background drawn in
    // strips or whole): a group with another hash is closed first.
    void beginReplacementGroup(uint64_t hash);
    // Stores the open group in the workload when it gathered draw calls.
    void endReplacementGroup();

    // The workload being built and the ring it is handed on through (the state's
    // own ring while no workload queue is linked).
    Workload& workload();
    WorkloadQueue& workloadQueue();

    // ---- framebuffer pairs ----

    // Closes the current pair: 1 a load read its drawn colour, 2 its drawn depth,
    // 3 the colour image changed, 4 only the depth image, 5 workload completion.
    void submitFramebufferPair(uint32_t reason);
    void movePendingUploads(FramebufferPair& pair);
    bool hasPendingUploads() const {
        return !pendingFramebufferOperations.empty() || !pendingFramebufferDiscards.empty();
    }
    // At the start of a list, while the check flag is set: framebuffers the CPU
    // rewrote in RDRAM become pending uploads or discards.
    void checkFramebufferChanges();

    RSP* rsp() const { return rsp_.get(); }
    RDP* rdp() const { return rdp_.get(); }
    const ComponentLinks& links() const { return links_; }
    FramebufferRenderer* framebufferRenderer() const { return framebufferRenderer_.get(); }
    FramebufferObjectCache* framebufferObjectCache() const { return framebufferObjectCache_.get(); }
    DrawBuffer* drawBuffer() const { return drawBuffer_.get(); }

    // ---- fields the handlers and the frame pipeline read and write ----

    std::set<uint64_t> textureHashes[2];
    FramebufferManager framebufferManager;
    TexturePool texturePool;
    RenderTargetManager renderTargetManager;
    uint64_t frameCounter = 0;             // workloads completed since the last reset
    std::vector<uint64_t> evictedHashes;
    TextureTracker textureTracker;
    std::filesystem::path textureDumpDirectory;  // empty: texture dumping is off
    DrawCall pendingDrawCall;
    DrawCallChanges drawCallChanges;
    // Draw calls gathered while a range or group is open.
    struct DrawCallGroup {
        DrawCallRangeRecord gathered;
        bool open = false;
        // Counts the draw call just flushed into the workload's last projection.
        void add(const Workload& w);
    };
    struct DrawCallRange : DrawCallGroup {
        const void* command = nullptr;  // the command that opened it
    } drawCallRange;
    struct ReplacementGroup : DrawCallGroup {
        uint64_t hash = 0;
    } replacementGroup;
    bool lightsInUse = false;
    // Framebuffer operations (CPU-change uploads, tile copies) waiting for the
    // next pair that closes.
    std::vector<FramebufferOperation> pendingFramebufferOperations;
    std::vector<uint32_t> pendingFramebufferDiscards;
    std::vector<Framebuffer*> framebuffersModifiedInRAM;
    float projectionLightValues[2] = {1.5f, 25000.0f};
    uint8_t projectionLightOption = 0;
    bool materialValueSet = false;
    float materialValue = 1.0f;
    uint32_t displayListAddress = 0;
    uint64_t displayListCounter = 0;
    bool checkFramebuffers = true;
    // Sun-light estimation: at the end of each workload, one light per perspective
    // projection from the lights its draw calls used (off unless a preset asks).
    bool sunLightEstimation = false;
    float sunLightIntensity = 1.0f;
    float sunLightDistance = 1000000.0f;
    uint32_t workloadSlotIndex = 0;
    VI previousVI;
    uint64_t screenImageHash = 0;
    uint32_t unchangedVICount = 0;
    VIHistory viHistory;
    PresetLibraries presets;
    DebuggerRecord debugger;
    // Test aid: CV_TEST_DEBUGGER's steps, read when the state is made.
    DebuggerTestSteps debuggerTestSteps = DebuggerTestSteps::fromText(std::getenv("CV_TEST_DEBUGGER"));
    // The overlay's frame (renderer/presets/game_editor.cpp): built after each
    // workload, before it is handed over, and on paused screen updates; it looks
    // at the workload in ring slot `inspectedWorkloadIndex` once one was built.
    void drawGameEditor();
    void drawRenderTab(PresentQueue& queue);
    uint32_t inspectedWorkloadIndex = 0;
    bool inspectedWorkloadReady = false;
    int32_t freeCameraCursor[2] = {0, 0};  // the cursor the free camera saw last
    int32_t initialColorFormat = 3;        // the colour format of the overlay's first frame; 3 before it
    std::stringstream inspectorText;
    ProfilingTimer displayListTimer{120};
    ProfilingTimer screenUpdateTimer{120};
    ProfilingTimer viChangeTimer{120};
    std::wstring configurationPath;
    bool configurationSaveRequested = false;
    uint64_t workloadCounter = 0;
    uint32_t gameFrameRate = 0;  // frames per second the game asked for; 0 unknown
    uint64_t presentCounter = 0;
    uint64_t lastWorkloadId = 0;
    uint64_t lastPresentId = 0;
    // The presents queued so far (the window's present queue takes them later).
    PresentSlots presentSlots;
    // The packs the port named at the latest change, as handed to the texture cache.
    std::vector<std::string> texturePacks;
    // The render-to-RAM batches of the latest workload, by end index.
    std::vector<uint32_t> lastRenderBatches;
    uint32_t multisampleShift = 0;
    uint32_t rdpHalf1 = 0;
    uint32_t rdpHalf2 = 0;
    // The world transforms the triangles of the workload use.
    uint32_t minWorldTransformIndex = UINT32_MAX;
    uint32_t maxWorldTransformIndex = 0;

    // Extended-command values, with their defaults.
    float extendedPair[2] = {8092.0f, 8092.0f};
    uint32_t extendedWords[2] = {0, 0};
    uint16_t frameRateHint = 0xFFFF;       // 0xFFFF: not set
    uint8_t renderToRAMOverride = 0xFF;    // 0xFF: the emulator configuration decides
    uint8_t vertexCountGate = 0;
    float extendedScale = 1.0f;
    bool extendedAddressing = false;

private:
    void raiseInterrupt(uint32_t bit);
    // The staging-to-GPU copies of the workload's draw data, waited for by the
    // uploaders and not yet recorded: into `list`, or in a submission of their own.
    void recordDrawDataCopies(rhi::RenderCommandList* list);
    void submitDrawDataCopies();
    // The draw call's five draw-state words as the raster programs read them.
    RenderParams renderParamsOf(const Workload& w, const DrawCall& call, uint32_t projectionType) const;
    void updateDrawCallTiles();
    rhi::RenderMultisampling multisamplingFromLinks() const;

    uint8_t* rdram_;
    uint32_t* miIntr_;
    InterruptCheck interruptCheck_;
    std::unique_ptr<RSP> rsp_;
    std::unique_ptr<RDP> rdp_;
    std::unique_ptr<FramebufferRenderer> framebufferRenderer_;
    std::unique_ptr<FramebufferObjectCache> framebufferObjectCache_;
    std::unique_ptr<DrawBuffer> drawBuffer_;
    std::unique_ptr<RenderTarget> dummyDepthTarget_;
    std::unique_ptr<FramebufferStorage> framebufferStorage_;
    std::unique_ptr<VertexProcessor> vertexProcessor_;
    uint32_t renderedPairs_ = 0;
    std::vector<const DisplayListCommand*> displayListStack_;
    ComponentLinks links_;
    WorkloadQueue ownWorkloads_;
    uint32_t loadOperationsAtTextureUpdate_ = 0;
    bool drawDataCopiesPending_ = false;
    // CV_RENDERER_STATS=N: every N-th screen update logs what the renderer holds
    // (read-back items, transfer slots, the device's memory); 0 never.
    void logRendererStats();
    uint64_t statsInterval_ = rendererStatsInterval(std::getenv("CV_RENDERER_STATS"));
    uint64_t screenUpdates_ = 0;
};

}  // namespace VE64
