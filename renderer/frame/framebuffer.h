#pragma once
// One N64 framebuffer: an image the game keeps in RDRAM (colour or depth, at an
// address, with a width and a pixel size), the bookkeeping of what was drawn into
// it and of the CPU's changes to its bytes, and the moves of its rows between
// RDRAM and the GPU through its transfer object.
//
// RDRAM holds 32-bit words in host order (the N64 byte at address a is host byte
// a ^ 3); the GPU side holds the image in N64 byte order, so every transfer
// swaps the four bytes of each word.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "renderer/frame/fixed_rect.h"
#include "renderer/frame/framebuffer_transfer.h"

namespace VE64 {

class RDRAMSnapshots;
class TexturePool;

// Stores each 32-bit word of `source` byte-swapped into `destination` (`words`
// words; the two may be the same memory).
void swapWords(uint32_t* destination, const uint32_t* source, size_t words);

struct Framebuffer {
    static constexpr uint32_t kChangeColor = 1;
    static constexpr uint32_t kChangeDepth = 2;

    Framebuffer();
    ~Framebuffer();
    Framebuffer(Framebuffer&&) noexcept;
    Framebuffer& operator=(Framebuffer&&) noexcept;

    uint32_t addressStart = 0;
    uint32_t addressEnd = 0;  // exclusive
    uint8_t siz = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t maxHeight = 0;     // 0: not drawn since the frame counters were reset
    uint32_t loadedHeight = 0;  // rows the render target already holds
    FramebufferTransfer transfer;
    std::vector<uint8_t> stagingBytes;  // RDRAM rows byte-swapped for an upload
    FixedRect drawnRect;        // drawn since `drawnType` last changed
    uint8_t format = 0;         // 5: a depth image
    uint32_t drawnType = 0;     // 0 nothing, 1 colour, 2 depth (the pending change's kind)
    uint64_t timestamp = 0;
    uint32_t modifiedBytes = 0;
    uint32_t RAMBytes = 0;      // the drawn extent that is hashed and uploaded
    uint64_t RAMHash = 0;
    int32_t drawCounters[4] = {};  // per RGB-dither mode, from the pairs that drew here
    std::unordered_map<uint64_t, uint64_t> tileCopyCache;  // region hash -> tile-copy id
    uint64_t tileCopyGeneration = 0;
    uint64_t tileCopyTimestamp = 0;
    bool widthChanged = false;
    bool sizChanged = false;
    bool overlapped = false;
    bool displayed = false;
    bool usedAsDepth = false;

    uint32_t imageRowBytes(uint32_t w) const { return (w << siz) >> 1; }
    bool overlaps(uint32_t start, uint32_t end) const { return start < addressEnd && addressStart < end; }
    void clearChangeFlags() { widthChanged = sizChanged = overlapped = false; }
    void addDrawCounters(const uint32_t counters[4]) {
        for (int i = 0; i < 4; ++i) drawCounters[i] += static_cast<int32_t>(counters[i]);
    }
    // No pending change: nothing drawn to carry into another kind of target.
    void clearChanges() {
        drawnType = 0;
        drawnRect.reset();
    }
    bool hasOtherChange(uint32_t kind) const { return drawnType != 0 && drawnType != kind; }
    // The RGB-dither mode most pairs drew with (the lowest on ties).
    uint32_t bestDitherPattern() const;

    // Uploads `rows` rows from `rdramRows` (RDRAM order, `available` bytes readable
    // there; rows past them upload as zero) into the pooled texture. Returns the
    // transfer's change measure. `rowStart` is the caller's bookkeeping only.
    uint32_t uploadRAM(RenderWorker* worker, PooledTexture* texture, const uint8_t* rdramRows, size_t available,
                       uint32_t rowStart, uint32_t rows, uint32_t fmt, bool firstUpload,
                       const ShaderLibrary* shaderLibrary);
    // A pooled texture (depth for kind 2) holding the rows, or null.
    PooledTexture* uploadRAMToPooledTexture(RenderWorker* worker, TexturePool& pool, uint32_t kind, uint32_t fmt,
                                            const uint8_t* rdramRows, size_t available, uint32_t rowStart,
                                            uint32_t rows, const ShaderLibrary* shaderLibrary);
    // The same from the rows stored for `pairIndex`, or null when none were.
    PooledTexture* uploadSnapshot(RenderWorker* worker, const RDRAMSnapshots& snapshots, TexturePool& pool,
                                  uint32_t kind, uint32_t fmt, uint32_t pairIndex, uint32_t rowStart, uint32_t rows,
                                  const ShaderLibrary* shaderLibrary);
    // Records the encoding of rows [rowStart, rowEnd) of the target (`fmt` 5 for a
    // depth image) with the framebuffer's dither pattern.
    void readback(RenderWorker* worker, RenderTarget* renderTarget, uint32_t width, uint32_t rowStart,
                  uint32_t rowEnd, uint32_t fmt, uint32_t ditherRandomSeed, const ShaderLibrary* shaderLibrary);
    // After the read-back ran: writes its rows into the image at `rdramImage`
    // (RDRAM order, `available` bytes writable there; rows past them are dropped).
    // Bytes of a partial last word keep the RDRAM bytes beside them.
    void copyToRAM(uint8_t* rdramImage, size_t available, uint32_t width, uint32_t rowStart, uint32_t rowEnd);
};

// The hash of the 32-byte key of a tile copy of a framebuffer region.
uint64_t tileCopyKeyHash(const void* key32);

}  // namespace VE64
