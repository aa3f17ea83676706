#pragma once
// The N64 framebuffers by RDRAM address, with the bookkeeping the display-list
// side keeps of them: sizes, what was drawn and when, which ones overlap, and the
// RDRAM check that finds framebuffers the game's CPU rewrote. This is the CPU
// side alone: an "upload" compares the RDRAM bytes with the previous upload's
// copy; GPU textures, tile copies and TMEM regions come with the frame pipeline.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "renderer/frame/fixed_rect.h"
#include "renderer/frame/texture_pool.h"
#include "renderer/frame/workload.h"

namespace VE64 {

struct Framebuffer {
    uint32_t addressStart = 0;
    uint32_t addressEnd = 0;  // exclusive
    uint8_t siz = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t maxHeight = 0;
    uint32_t loadedHeight = 0;
    FixedRect drawnRect;
    uint8_t format = 0;       // 5: a depth image
    uint32_t drawnType = 0;
    uint64_t timestamp = 0;
    uint32_t modifiedBytes = 0;
    uint32_t RAMBytes = 0;    // the drawn extent that is hashed and uploaded
    uint64_t RAMHash = 0;
    int32_t drawCounters[4] = {};
    bool widthChanged = false;
    bool sizChanged = false;
    bool overlapped = false;
    bool usedAsDepth = false;
    bool tmemMark = false;    // read through TMEM since the marks were cleared
    std::vector<uint8_t> uploadedBytes;  // the bytes of the previous upload

    uint32_t imageRowBytes(uint32_t w) const { return (w << siz) >> 1; }
    bool overlaps(uint32_t start, uint32_t end) const { return start < addressEnd && addressStart < end; }
    void clearChangeFlags() { widthChanged = sizChanged = overlapped = false; }
    void addDrawCounters(const uint32_t counters[4]) {
        for (int i = 0; i < 4; ++i) drawCounters[i] += static_cast<int32_t>(counters[i]);
    }
};

// TMEM words [tmemStart, tmemEnd) last loaded from a framebuffer. `address` is
// the framebuffer's (0 once a later load overwrote part of the range: the range
// stops being a framebuffer source); the tile copy comes with the frame pipeline.
struct TMEMRegion {
    uint32_t tmemStart = 0;
    uint32_t tmemEnd = 0;
    uint32_t address = 0;
    uint64_t tileCopyId = 0;
    bool overlapsDrawn = false;  // the load's bytes overlapped the drawn framebuffer
    bool operator==(const TMEMRegion&) const = default;
};

// Which framebuffer a TMEM range was loaded from.
struct TMEMQuery {
    bool found = false;
    uint64_t texture = 0;
    uint16_t width = 0, height = 0;
    uint8_t flags[2] = {};
    bool framebufferRead = false;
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
    std::unique_ptr<rhi::RenderFramebuffer> framebuffer;
};

class FramebufferManager {
public:
    // An id for a copy of (width, height): a copy not handed out this frame whose
    // allocated size equals the size rounded up to 32 is reused, else a new one.
    uint64_t allocateTileCopy(uint32_t width, uint32_t height);
    TileCopy* findTileCopy(uint64_t id);
    uint64_t generation() const { return generation_; }
    // Frees this frame's pooled textures and reinterpretations; next frame.
    void endFrame();
    void clearTileCopies() { tileCopies_.clear(); }
    std::unordered_map<uint64_t, uint64_t>& reinterpretCache() { return reinterpretCache_; }
    TexturePool& texturePool() { return texturePool_; }

    // Finds or inserts the record and updates its size (keeping the greatest
    // height while width and pixel size stay).
    Framebuffer& get(uint32_t address, uint8_t siz, uint32_t width, uint32_t height);
    Framebuffer* find(uint32_t address);
    Framebuffer* findMostRecent(uint32_t start, uint32_t end);
    void markOverlapped(const Framebuffer* except, uint32_t start, uint32_t end);
    uint64_t nextWriteTimestamp() { return ++writeTimestamp_; }
    void clearTMEMMarks();
    // A load from the framebuffer at `address` into TMEM words [tmem & mask, + size):
    // one region in the lower half and, with `bothHalves` (32-bit RGBA), its twin
    // 256 words up, at the front of the list (and into `out` when given).
    void addTMEMRegions(uint32_t address, uint32_t tmem, uint32_t size, uint32_t mask, bool bothHalves,
                        bool overlapsDrawn, std::vector<TMEMRegion*>* out);
    // A load overwrites TMEM words [tmem & mask, + size), wrapping at mask + 1:
    // regions inside it go, regions it cuts lose their framebuffer and keep the
    // words outside it.
    void clipTMEMRegions(uint32_t tmem, uint32_t size, uint32_t mask);
    const std::list<TMEMRegion>& tmemRegions() const { return tmemRegions_; }
    // The framebuffer behind a TMEM range; none until TMEM regions are kept.
    TMEMQuery queryTMEM(uint32_t tmemStart, uint32_t tmemEnd, uint32_t rowWidth, uint8_t siz, uint8_t fmt,
                        uint16_t uls, bool tlut, uint8_t palette) const;

    // Every framebuffer's drawn bytes, kept for the current pair index.
    void storeRAM(std::vector<FramebufferRAMEntry>& store, const uint8_t* rdram, uint32_t pairIndex) const;
    // The framebuffers whose drawn bytes hash differently; with `storeHashes` the
    // new hashes are kept.
    void collectChangedRAM(const uint8_t* rdram, std::vector<Framebuffer*>& out, bool storeHashes);
    // Counts the changed pixels of each framebuffer since its previous upload: a
    // quarter or more of its drawn bytes (with `discardAllowed`) discards it,
    // less becomes an upload.
    void uploadRAM(const std::vector<Framebuffer*>& framebuffers, const uint8_t* rdram, bool discardAllowed,
                   std::vector<FramebufferUpload>& uploads, std::vector<uint32_t>& discards);
    void discard(const std::vector<uint32_t>& addresses);
    // Stores the hash of every drawn framebuffer's bytes (after the GPU wrote
    // them back), so that the next check sees only the CPU's changes.
    void hashDrawnRAM(const uint8_t* rdram);
    void resetFrameCounters();

    size_t size() const { return framebuffers_.size(); }
    uint64_t hashCount() const { return hashCount_; }  // RDRAM hashes computed so far

private:
    void clipTMEMRange(uint32_t start, uint32_t end);

    std::unordered_map<uint32_t, Framebuffer> framebuffers_;
    std::map<uint64_t, TileCopy> tileCopies_;
    std::unordered_map<uint64_t, uint64_t> reinterpretCache_;
    TexturePool texturePool_;
    uint64_t generation_ = 0;
    std::list<TMEMRegion> tmemRegions_;
    uint64_t writeTimestamp_ = 0;
    uint64_t hashCount_ = 0;
    uint64_t nextTextureId_ = 1;
};

}  // namespace VE64
