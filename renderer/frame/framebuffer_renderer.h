#pragma once
// The framebuffer renderer: turns the draw calls of a workload's framebuffer
// pairs into draw commands on render targets and records them.
//
// Per frame: beginFrame; drawCalls once per pair (draw commands with pipelines,
// scissors, viewports and push constants resolved, the widescreen and edge
// adjustments included); upload (the frame's own per-draw records and the
// descriptor sets); recordSetup (the uploaders' copies, the vertex pass); then
// recordFramebuffer once per pair; advanceFrame.
//
// Commands: 2 world triangles (the vertex pass's outputs, indexed by the face
// list or, inside an open vertex test, by the test's index buffer), 3 screen
// triangles and 4 rectangles (the CPU-built vertices, not indexed), 5 fills
// (clears), 6 a vertex test (a compute dispatch that copies the indices drawn
// while it is open only when its vertex passes the depth test), 0 its end.
//
// Textures: each draw samples through a texture set (and its TMEM twin). Index 0
// is a placeholder; the textures a draw's tiles use (the texture cache's, read
// from the snapshot `updateTextureCache` takes, and the tile copies of
// framebuffers) take the next indices in the order they are first met. With
// descriptor indexing one set holds the frame's textures; on devices without it
// a set holds a few textures at fixed bindings, so the draws are cut into runs
// whose textures fit one set, each run binding a set of its own.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "renderer/base/draw_data.h"
#include "renderer/frame/fixed_rect.h"
#include "renderer/frame/scene_presets.h"
#include "renderer/rhi/render_interface.h"
#include "renderer/shaders/descriptor_sets.h"
#include "renderer/textures/texture_map.h"

namespace VE64 {

class BufferUploader;
class FramebufferManager;
class RasterShaderCache;
class RasterShaderUber;
class RenderTarget;
class RenderWorker;
class ShaderLibrary;
class TextureCache;
class VertexProcessor;
struct Texture;
struct FramebufferStorageEntry;
struct Workload;

// A texture a draw samples and the TMEM image beside it (null: the set's placeholder).
struct FrameTexture {
    rhi::RenderTexture* image = nullptr;
    rhi::RenderTexture* tmem = nullptr;
    // A texture of the texture cache: in SHADER_READ from its upload on, and
    // sampled by the other thread's renderer at the same time (its barriers name
    // that layout and leave the texture's own record alone).
    bool cached = false;
    bool operator==(const FrameTexture&) const = default;
};

struct FramebufferRendererDrawCommand {
    static constexpr uint32_t kVertexTestEnd = 0, kWorldTriangles = 2, kScreenTriangles = 3, kRectangles = 4,
                              kFill = 5, kVertexTest = 6;
    static constexpr uint8_t kInsideVertexTest = 1, kPostBlend = 2, kPostBlendNegative = 4;

    uint32_t kind = 0;
    uint32_t values[4] = {};   // shader words 0-3 / fill rectangle / vertex-test words
    uint32_t values2[4] = {};  // shader word 4 / fill colour or depth / vertex-test words
    const rhi::RenderPipeline* pipeline = nullptr;
    float screenScale[2] = {1.0f, 1.0f};
    float screenOffset[2] = {0.0f, 0.0f};
    int32_t scissor[4] = {};  // left, top, right, bottom
    uint32_t start = 0;
    uint32_t triangleCount = 0;
    uint8_t flags = 0;

    float fillValue(uint32_t i) const;
};

// Picks the pipeline of a draw: its specialised one when the cache has it ready
// (unless ubershaders only), else the uber pipeline, which answers every state.
struct RasterPipelineSource {
    const RasterShaderUber* uber = nullptr;
    const RasterShaderCache* cache = nullptr;
    const rhi::RenderPipelineLayout* pipelineLayout = nullptr;
    const rhi::RenderPipeline* postBlend[3] = {};  // additive, subtractive, negative
    const rhi::RenderPipeline* pipeline(uint32_t otherModeH, uint32_t otherModeL) const;
    const rhi::RenderPipeline* pipeline(const RenderParams& params, bool ubershadersOnly) const;
};

// The pipelines of an uber object (none without one) and the cache's specialised ones.
RasterPipelineSource rasterPipelineSource(const RasterShaderUber* uber, const RasterShaderCache* cache);

// What one pair is drawn with.
struct DrawParams {
    RenderWorker* worker = nullptr;
    FramebufferStorageEntry* storage = nullptr;  // colour and depth targets, framebuffers
    Workload* workload = nullptr;
    uint32_t pairIndex = 0;
    uint32_t width = 0;          // N64 pixels
    uint32_t targetWidth = 0;    // target pixels
    uint32_t targetHeight = 0;   // target pixels: the viewport height
    RasterPipelineSource pipelines;
    PresetScene scene;           // the scene values every draw is given (construction values)
    float resolutionScale[4] = {1.0f, 1.0f, 0.0f, 0.0f};  // x includes the aspect extension
    float nativeAspect = 4.0f / 3.0f;
    float targetAspect = 4.0f / 3.0f;
    float alignment = 0.0f;
    float horizontalOffset = 0.0f;
    bool ubershadersOnly = true;
    bool postBlendNoise = false;
    bool postBlendNoiseNegative = false;
    uint32_t drawCallLimit = UINT32_MAX;
};

class FramebufferRenderer {
public:
    FramebufferRenderer(RenderWorker* worker, bool flag, int32_t option, ShaderLibrary* shaderLibrary);
    ~FramebufferRenderer();
    FramebufferRenderer(const FramebufferRenderer&) = delete;
    FramebufferRenderer& operator=(const FramebufferRenderer&) = delete;

    void updateMultisampling(const rhi::RenderMultisampling& multisampling) { multisampling_ = multisampling; }
    const rhi::RenderMultisampling& multisampling() const { return multisampling_; }
    RenderWorker* worker() const { return worker_; }
    bool flag() const { return flag_; }
    int32_t option() const { return option_; }
    ShaderLibrary* shaderLibrary() const { return shaderLibrary_; }

    // ---- building ----
    // Clears the frame's lists and makes the dummies when absent (needs a device).
    void beginFrame(bool ubershadersVisible, float frameValue, const rhi::RenderMultisampling& multisampling);
    // The draw commands of one pair.
    void drawCalls(const DrawParams& params);
    // Copies the texture cache's map (slots, textures, replacements, version);
    // with the cache's lock count held until the frame ran.
    void updateTextureCache(TextureCache* cache);
    // Resolves the textures of the workload's draw-call tiles (cache textures
    // used in `frame` through the snapshot, framebuffer tiles through their tile
    // copies in `framebuffers`) into their GPU tile records and the texture sets'
    // indices. Call after drawCalls and before upload.
    void updateDrawCallTextures(const Workload& workload, TextureCache* cache, uint64_t frame,
                                FramebufferManager* framebuffers = nullptr);
    // ---- recording ----
    // The frame's per-draw records into their buffers; the descriptor sets.
    void upload(Workload& workload);
    // Dummy transitions, the uploaders' copies and barriers, the vertex pass.
    void recordSetup(RenderWorker* worker, BufferUploader* const* uploaders, uint32_t uploaderCount,
                     VertexProcessor* vertexProcessor, Workload* workload);
    // The `index`th pair drawn this frame.
    void recordFramebuffer(RenderWorker* worker, uint32_t index);
    void waitForUploaders();
    void advanceFrame() { ++frameParams_.frameCount; }
    // Drops the colour and depth dummies and their views; the next beginFrame
    // makes them again with the multisampling it is given.
    void releaseDummies();
    const rhi::RenderTexture* colorDummy() const { return colorDummy_.get(); }
    const rhi::RenderTexture* depthDummy() const { return depthDummy_.get(); }

    // ---- what was built, for the recorder and tests ----
    struct PairRecord {
        std::unique_ptr<rhi::RenderBuffer> constants;  // 256 bytes
        std::unique_ptr<FramebufferDescriptorSet> setA;  // colour + depth
        std::unique_ptr<FramebufferDescriptorSet> setB;  // colour + depth dummy
        FramebufferStorageEntry* storage = nullptr;
        std::vector<std::vector<uint32_t>> lists;  // command indices per projection
        rhi::RenderViewport viewport;
        rhi::RenderVertexBufferView worldViews[3];
        rhi::RenderVertexBufferView screenViews[3];
        rhi::RenderIndexBufferView faceView;
        rhi::RenderIndexBufferView testView;
        rhi::RenderBuffer* testIndexBuffer = nullptr;
        const rhi::RenderBuffer* screenPositions = nullptr;
        const rhi::RenderBuffer* faceIndices = nullptr;
        uint32_t width = 0;  // target pixels
        uint32_t height = 0;
        RasterPipelineSource pipelines;
    };
    const std::vector<FramebufferRendererDrawCommand>& commands() const { return commands_; }
    uint32_t pairCount() const { return pairCount_; }
    // Draws of this frame that use a specialised pipeline instead of an uber one.
    uint32_t specialisedDrawCount() const { return specialisedDraws_; }
    const PairRecord& pair(uint32_t index) const { return *pairs_[index]; }
    const std::vector<uint32_t>& drawCallInfo() const { return drawCallInfo_; }  // 5 words per draw
    const std::vector<GPUTile>& gpuTiles() const { return gpuTiles_; }
    // The distinct textures the frame's draws sample.
    const std::vector<FrameTexture>& frameTextures() const { return frameTextures_; }
    // Runs of draws sharing one texture set: the set's textures by index (index 0,
    // the placeholder, is empty), and the run of each draw command.
    struct TextureRun {
        std::vector<FrameTexture> textures;
    };
    const std::vector<TextureRun>& textureRuns() const { return textureRuns_; }
    uint32_t commandRun(uint32_t command) const { return command < commandRuns_.size() ? commandRuns_[command] : 0; }

private:
    void ensurePair(uint32_t index);
    uint32_t screenVertexStart(const Workload& workload, uint32_t pairIndex);
    void ensureHostBuffer(std::unique_ptr<rhi::RenderBuffer>& buffer, uint64_t& capacity, uint64_t size,
                          rhi::RenderBufferFlags flags);
    void ensureStaticResources();
    bool setDepthReadOnly(RenderWorker* worker, PairRecord& pair, bool readOnly, bool& current);
    void recordDrawCommands(RenderWorker* worker, PairRecord& pair, const std::vector<uint32_t>& list,
                            bool& depthReadOnly);
    void bindGraphicsSets(rhi::RenderCommandList* list, PairRecord& pair, bool depthReadOnly, uint32_t run);

    RenderWorker* worker_;
    bool flag_;
    int32_t option_;
    ShaderLibrary* shaderLibrary_;
    rhi::RenderMultisampling multisampling_;

    std::vector<FramebufferRendererDrawCommand> commands_;
    std::vector<uint32_t> drawCallInfo_;
    std::vector<GPUTile> gpuTiles_;
    FrameTexture snapshotTexture(uint32_t slot, bool replacement) const;
    TextureMapSnapshot textureSnapshot_;
    std::vector<FrameTexture> frameTextures_;
    std::unordered_set<const rhi::RenderTexture*> frameTextureSet_;
    std::vector<TextureRun> textureRuns_;
    std::unordered_map<const rhi::RenderTexture*, uint32_t> runIndices_;  // the last run's, by image
    std::vector<uint32_t> commandRuns_;
    // One texture set and its TMEM twin per run, kept across frames.
    struct TextureSets {
        std::unique_ptr<TextureArrayDescriptorSet> textures, tmem;
        uint32_t usedCount = 1;  // indices holding a texture at the last frame, placeholder included
    };
    std::vector<TextureSets> textureSets_;
    std::vector<std::unique_ptr<PairRecord>> pairs_;
    uint32_t pairCount_ = 0;
    uint32_t specialisedDraws_ = 0;
    struct FrameParamsWords {
        uint32_t frameCount = 0;
        uint32_t viewUbershaders = 0;
        float value = 0.0f;
    } frameParams_;

    // Screen-vertex starts of the current workload's pairs, made once per frame.
    const Workload* startsWorkload_ = nullptr;
    std::vector<uint32_t> screenStarts_;

    // GPU objects, made on first use.
    std::unique_ptr<rhi::RenderTexture> colorDummy_, depthDummy_;
    std::unique_ptr<rhi::RenderTextureView> colorDummyView_, depthDummyView_;
    bool colorDummyTransitioned_ = false, depthDummyTransitioned_ = false;
    std::unique_ptr<rhi::RenderTexture> textureDummy_, tmemDummy_;
    bool textureDummiesTransitioned_ = false;
    std::unique_ptr<rhi::RenderBuffer> frameParamsBuffer_, drawInfoBuffer_, gpuTilesBuffer_, emptyBuffer_;
    uint64_t drawInfoCapacity_ = 0, gpuTilesCapacity_ = 0;
    std::unique_ptr<DrawDataDescriptorSet> bufferSet_;
    std::unique_ptr<RSPVertexTestZDescriptorSet> vertexTestSet_;
    std::vector<BufferUploader*> uploaders_;
};

// rhi framebuffers keyed by their colour and depth targets.
class FramebufferObjectCache {
public:
    explicit FramebufferObjectCache(rhi::RenderDevice* device) : device_(device) {}
    void clear() { ++clearCount_; }
    uint32_t clearCount() const { return clearCount_; }
    rhi::RenderDevice* device() const { return device_; }

private:
    rhi::RenderDevice* device_;
    uint32_t clearCount_ = 0;
};

// The buffers a workload's draw data is uploaded into.
class DrawBuffer {
public:
    explicit DrawBuffer(rhi::RenderDevice* device) : device_(device) {}
    rhi::RenderDevice* device() const { return device_; }

private:
    rhi::RenderDevice* device_;
};

}  // namespace VE64
