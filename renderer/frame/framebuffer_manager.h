#pragma once
// The N64 framebuffers by RDRAM address, with what was drawn into them and when,
// which ones overlap, the RDRAM check that finds framebuffers the game's CPU
// rewrote (and uploads those bytes into their render targets), and the machinery
// that lets TMEM loads read framebuffers: TMEM regions, tile copies (scaled
// copies of framebuffer regions) and reinterpretations of them, applied on the
// GPU as framebuffer operations around a pair's draws.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "renderer/frame/fixed_rect.h"
#include "renderer/frame/framebuffer.h"
#include "renderer/frame/framebuffer_operation.h"
#include "renderer/frame/framebuffer_region.h"
#include "renderer/frame/rdram_snapshots.h"
#include "renderer/frame/texture_pool.h"

namespace VE64 {

class RenderTarget;
class RenderTargetManager;
class TextureCache;
struct FbReinterpretDescriptorSet;
struct FramebufferPair;

// TMEM words [tmemStart, tmemEnd) last loaded from a framebuffer region (the
// region is cleared once a later load overwrote part of the range).
struct TMEMRegion {
    uint32_t tmemStart = 0;
    uint32_t tmemEnd = 0;
    FramebufferRegion region;
    uint64_t tileCopyId = 0;
    bool overlapsDrawn = false;  // the load's bytes overlapped rows drawn this frame
    bool operator==(const TMEMRegion&) const = default;
};

// Which tile copy replaces a tile sampling a TMEM range.
struct TMEMQuery {
    uint64_t tileCopyId = 0;  // 0: none
    uint32_t width = 0, height = 0, lineWidth = 0;
    uint8_t siz = 0, format = 0;
    bool reinterpret = false;
    bool overlapsDrawn = false;
};

// A texture holding a scaled copy of a framebuffer region (or a reinterpretation
// of one). The id is handed out at most once per frame; textures of equal
// allocated size are recycled across frames.
struct TileCopy {
    uint64_t id = 0;
    std::unique_ptr<rhi::RenderTexture> texture;
    uint32_t textureWidth = 0, textureHeight = 0;  // multiples of 32
    uint32_t address = 0;
    uint32_t left = 0, top = 0;       // scaled position in the render target
    uint32_t width = 0, height = 0;   // scaled size of the copy
    uint64_t generation = 0;
    uint8_t ulScaleS = 1, ulScaleT = 1;
    uint32_t texelShift[2] = {0, 0};
    uint32_t texelMask[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t offset[2] = {0, 0};
    uint32_t counterIndex = 0;
    float scale = 1.0f;
    bool colorTargetRecreated = false;
    bool depthTargetRecreated = false;
    bool textureCreated = false;
    bool skip = false;
    std::unique_ptr<rhi::RenderFramebuffer> framebuffer;  // declared last: goes before the texture
};

// What a closed pair drew, for the render side.
struct ResolvedPair {
    Framebuffer* color = nullptr;
    Framebuffer* depth = nullptr;
    int32_t drawWidth = 0, drawHeight = 0, depthWidth = 0;
    int32_t colorTop = 0, colorBottom = 0, depthTop = 0, depthBottom = 0;
};

class FramebufferManager {
public:
    FramebufferManager();
    ~FramebufferManager();
    FramebufferManager(FramebufferManager&&) noexcept;
    FramebufferManager& operator=(FramebufferManager&&) noexcept;

    // Finds or inserts the record and updates its size (keeping the greatest
    // height while width and pixel size stay).
    Framebuffer& get(uint32_t address, uint8_t siz, uint32_t width, uint32_t height);
    Framebuffer* find(uint32_t address);
    Framebuffer* findMostRecent(uint32_t start, uint32_t end);
    void markOverlapped(const Framebuffer* except, uint32_t start, uint32_t end);
    uint64_t nextWriteTimestamp() { return ++writeTimestamp_; }
    uint64_t writeTimestamp() const { return writeTimestamp_; }

    // Every framebuffer's drawn bytes (inside RDRAM), stored for the pair index.
    void storeRAM(RDRAMSnapshots& store, const uint8_t* rdram, uint32_t pairIndex) const;
    // The framebuffers whose drawn bytes hash differently; with `storeHashes` the
    // new hashes are kept.
    void collectChangedRAM(const uint8_t* rdram, std::vector<Framebuffer*>& out, bool storeHashes);
    // Uploads each framebuffer's rows (inside RDRAM) into a pooled texture on the
    // worker's open list: a framebuffer whose CPU-modified bytes reach a quarter
    // of its drawn bytes is discarded when allowed, the others become uploads.
    void uploadRAM(RenderWorker* worker, const std::vector<Framebuffer*>& framebuffers, TexturePool& pool,
                   const uint8_t* rdram, bool discardAllowed, std::vector<FramebufferOperation>& uploads,
                   std::vector<uint32_t>& discards, const ShaderLibrary* shaderLibrary);
    // The same rule on the display-list side while it has no GPU worker: changed
    // pixels are counted against the bytes of the previous upload, kept on the CPU.
    void uploadRAM(const std::vector<Framebuffer*>& framebuffers, const uint8_t* rdram, bool discardAllowed,
                   std::vector<FramebufferOperation>& uploads, std::vector<uint32_t>& discards);
    void discard(const std::vector<uint32_t>& addresses);
    // Stores the hash of every drawn framebuffer's bytes (after the GPU wrote
    // them back), so that the next check sees only the CPU's changes.
    void hashDrawnRAM(const uint8_t* rdram);
    void resetFrameCounters();
    // Once per workload, before the framebuffers are used again: every transfer
    // carries its latest slot over and frees its read-back items.
    void nextFrame();
    // What the transfers of every framebuffer hold, for the renderer's statistics.
    struct TransferCounts {
        size_t readbackItems = 0;
        size_t slots = 0;
    };
    TransferCounts transferCounts() const;
    // Gets the pair's colour (and depth) records and what it drew; false when it
    // drew nothing (the outputs are then left alone).
    bool resolveFramebufferPair(const FramebufferPair& pair, ResolvedPair& out);

    // Tile copies and frames.
    uint64_t allocateTileCopy(uint32_t width, uint32_t height);
    TileCopy* findTileCopy(uint64_t id);
    uint64_t generation() const { return generation_; }
    // Frees this frame's pooled textures and reinterpretations; next frame.
    void endFrame();
    void resetReinterpretSets() { reinterpretSetCount_ = 0; }
    void clearTileCopies() { tileCopies_.clear(); }
    std::unordered_map<uint64_t, uint64_t>& reinterpretCache() { return reinterpretCache_; }
    TexturePool& texturePool() { return texturePool_; }
    static FramebufferOperation makeTileCopyOperation(uint64_t id, const FramebufferRegion& region);
    static FramebufferOperation makeReinterpretOperation(uint64_t srcId, uint8_t srcSiz, uint8_t srcFormat,
                                                         uint64_t dstId, uint8_t dstSiz, uint8_t dstFormat,
                                                         uint8_t ulScaleS, uint8_t ulScaleT,
                                                         const uint32_t texelShift[2], const uint32_t texelMask[2],
                                                         uint64_t tlutHash, uint32_t tlutIndex);

    // TMEM regions.
    // A load from the framebuffer at `address` into TMEM words [tmem & mask, + size):
    // one region in the lower half and, with `bothHalves` (32-bit RGBA), its twin
    // 256 words up, at the front of the list (and into `out` when given).
    void addTMEMRegions(uint32_t address, uint32_t tmem, uint32_t size, uint32_t mask, bool bothHalves,
                        bool overlapsDrawn, std::vector<TMEMRegion*>* out);
    // A load overwrites TMEM words [tmem & mask, + size), wrapping at mask + 1:
    // regions inside it go, regions it cuts lose their framebuffer region and keep
    // the words outside it.
    void clipTMEMRegions(uint32_t tmem, uint32_t size, uint32_t mask);
    void clearTMEMOverlapFlags();
    const std::list<TMEMRegion>& tmemRegions() const { return tmemRegions_; }
    // The tile copy that replaces a tile sampling TMEM words [start, end).
    TMEMQuery queryTMEM(uint32_t start, uint32_t end, uint32_t lineWidth, uint8_t siz, uint8_t format,
                        bool checkPalette, uint32_t paletteIndex) const;

    // Operations, on the render side. `uploadPool` received the uploads' textures;
    // `resizedTargets` collects the render targets preparation grew.
    void runOperations(RenderWorker* worker, TexturePool& uploadPool, const RDRAMSnapshots& ramStore,
                       const ShaderLibrary* shaderLibrary, TextureCache* textureCache,
                       const std::vector<FramebufferOperation>& operations, RenderTargetManager& renderTargets,
                       const std::array<float, 4>& resolutionScale, uint32_t pairIndex, uint64_t frame,
                       std::unordered_set<RenderTarget*>& resizedTargets);
    void prepareOperations(RenderWorker* worker, const std::vector<FramebufferOperation>& operations,
                           const std::array<float, 4>& resolutionScale, RenderTargetManager& renderTargets,
                           std::unordered_set<RenderTarget*>& resizedTargets);
    void prepareTileCopy(RenderWorker* worker, const FramebufferOperation& operation,
                         const std::array<float, 4>& scale, RenderTargetManager& renderTargets,
                         std::unordered_set<RenderTarget*>& resizedTargets);
    void prepareReinterpret(RenderWorker* worker, const FramebufferOperation& operation, bool usesHDR);
    // Records the operations: uploads drawn into their targets as met, then every
    // tile copy, then every reinterpretation.
    void applyOperations(RenderWorker* worker, TexturePool& uploadPool, const RDRAMSnapshots& ramStore,
                         const ShaderLibrary* shaderLibrary, TextureCache* textureCache,
                         const std::vector<FramebufferOperation>& operations, RenderTargetManager& renderTargets,
                         const std::array<float, 4>& resolutionScale, uint32_t pairIndex, uint64_t frame);

    size_t size() const { return framebuffers_.size(); }
    uint64_t hashCount() const { return hashCount_; }  // RDRAM hashes computed so far

private:
    struct TileCopyDraw;
    struct ReinterpretDispatch;
    struct Scratch;

    void clipTMEMRange(uint32_t start, uint32_t end);
    bool ensureTileCopyTexture(RenderWorker* worker, TileCopy& copy, bool usesHDR, bool withFramebuffer);
    void applyUpload(RenderWorker* worker, TexturePool& uploadPool, const RDRAMSnapshots& ramStore,
                     const ShaderLibrary* shaderLibrary, const FramebufferOperation& operation,
                     RenderTargetManager& renderTargets, uint32_t pairIndex);
    void applyTileCopy(RenderWorker* worker, const RDRAMSnapshots& ramStore, const ShaderLibrary* shaderLibrary,
                       const FramebufferOperation& operation, RenderTargetManager& renderTargets, uint32_t pairIndex,
                       Scratch& scratch);
    void applyReinterpret(RenderWorker* worker, const ShaderLibrary* shaderLibrary, TextureCache* textureCache,
                          const FramebufferOperation& operation, uint64_t frame, Scratch& scratch);

    std::unordered_map<uint32_t, Framebuffer> framebuffers_;
    std::map<uint64_t, TileCopy> tileCopies_;
    std::unordered_map<uint64_t, uint64_t> reinterpretCache_;
    std::unique_ptr<rhi::RenderTexture> dummyTexture_;
    std::vector<std::unique_ptr<FbReinterpretDescriptorSet>> reinterpretSets_;
    uint32_t reinterpretSetCount_ = 0;
    std::list<TMEMRegion> tmemRegions_;
    TexturePool texturePool_;
    uint64_t generation_ = 0;
    uint64_t writeTimestamp_ = 0;
    uint64_t hashCount_ = 0;
    uint64_t nextTextureId_ = 1;  // the CPU form's upload ids
    // The CPU form's copy of each framebuffer's previous upload.
    std::unordered_map<uint32_t, std::vector<uint8_t>> uploadedBytes_;
};

}  // namespace VE64
