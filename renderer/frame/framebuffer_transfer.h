#pragma once
// The GPU objects that move one framebuffer's image between RDRAM and the GPU.
// Uploads copy RDRAM rows (already in N64 byte order) into a buffer that a
// compute pass decodes into a pooled texture, optionally comparing each word with
// the previous upload's; read-backs encode a render target into N64 pixel words
// (with the RDP's dither) and copy them into a buffer the CPU reads afterwards.
//
// Within a frame each upload takes the next slot, so a comparing upload reads its
// predecessor's bytes; `nextFrame` carries the latest slot over as the next
// frame's comparison base. A read-back writes into the latest slot, so the next
// comparison sees what was written back to RDRAM.
#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/rhi/render_interface.h"

namespace VE64 {

class RenderTarget;
class RenderWorker;
class ShaderLibrary;
struct PooledTexture;
struct FbChangesCountDescriptorSet;
struct FbChangesReadDescriptorSet;
struct FbWriteOutputDescriptorSet;

class FramebufferTransfer {
public:
    struct Slot {
        std::unique_ptr<rhi::RenderBuffer> buffer;   // image words in N64 byte order
        std::unique_ptr<rhi::RenderBuffer> staging;  // upload heap, same capacity
        std::unique_ptr<rhi::RenderBufferFormattedView> newView, curView, readView;
        std::unique_ptr<FbChangesReadDescriptorSet> uploadSet;
        uint32_t capacity = 0;
        uint8_t newViewSiz = 0, curViewSiz = 0, readViewSiz = 0;

        Slot();
        ~Slot();
        Slot(Slot&&) noexcept;
        Slot& operator=(Slot&&) noexcept;
    };
    struct ReadbackItem {
        std::unique_ptr<FbWriteOutputDescriptorSet> readSet;
        std::unique_ptr<rhi::RenderBuffer> readbackBuffer;
        uint32_t capacity = 0;
        bool recorded = false;  // the read-back was recorded (not cut short by a failure)

        ReadbackItem();
        ~ReadbackItem();
        ReadbackItem(ReadbackItem&&) noexcept;
        ReadbackItem& operator=(ReadbackItem&&) noexcept;
    };

    FramebufferTransfer();
    ~FramebufferTransfer();
    FramebufferTransfer(FramebufferTransfer&&) noexcept;
    FramebufferTransfer& operator=(FramebufferTransfer&&) noexcept;

    // Bytes of `rows` rows of `width` pixels of size code `siz`.
    static uint32_t imageBytes(uint32_t width, uint32_t rows, uint32_t siz) { return rows * ((width << siz) / 2); }
    // The element format of the word buffers for a pixel size (UNKNOWN past 3).
    static rhi::RenderFormat viewFormat(uint32_t siz);

    // Decodes `bytes` (N64 order, `imageBytes` long) into the pooled texture.
    // A plain upload (the first of a frame, or `firstUpload`) returns width x rows;
    // a comparing one runs the worker's list so far, waits, and returns 1 when any
    // word differs from the previous upload, else 0. The worker's list must be
    // open; it is open again on return.
    uint32_t upload(RenderWorker* worker, PooledTexture* target, uint32_t width, uint32_t rows, uint32_t siz,
                    uint32_t fmt, const uint8_t* bytes, bool firstUpload, const ShaderLibrary* shaderLibrary);
    // Records the encoding of rows [rowStart, rowEnd) of the render target into
    // the latest slot and their copy into a read-back buffer. `fmt` 5 encodes depth.
    void readback(RenderWorker* worker, RenderTarget* renderTarget, uint32_t width, uint32_t rowStart,
                  uint32_t rowEnd, uint32_t siz, uint32_t fmt, uint32_t ditherPattern, uint32_t ditherRandomSeed,
                  const ShaderLibrary* shaderLibrary);
    // Copies the rows of the next recorded read-back (in recording order) to
    // `destination`, in N64 byte order. Only after the GPU ran the read-back.
    // False when no read-back is left to consume.
    bool copyReadback(uint32_t rowStart, uint32_t rowEnd, uint32_t width, uint32_t siz, uint8_t* destination);
    // Once per workload, before the framebuffer is used again (never between a
    // read-back and its copy): the latest slot becomes slot 0, the comparison
    // base, and the read-back items are free for the next frame's read-backs.
    void nextFrame();
    // Releases the slot's objects and makes a buffer of `capacity` bytes.
    bool recreateSlot(RenderWorker* worker, uint32_t slot, uint32_t capacity);

    uint32_t slotIndex() const { return slotIndex_; }
    const std::vector<Slot>& slots() const { return slots_; }
    size_t readbackItems() const { return readbacks_.size(); }

private:
    bool ensureCounter(rhi::RenderDevice* device);

    std::unique_ptr<rhi::RenderBuffer> counterBuffer_;
    std::unique_ptr<rhi::RenderBuffer> counterReadback_;
    std::unique_ptr<FbChangesCountDescriptorSet> counterClearSet_;
    std::vector<Slot> slots_;
    std::vector<ReadbackItem> readbacks_;
    uint32_t slotIndex_ = 0;
    uint32_t readbackCount_ = 0;
    uint32_t readbackCursor_ = 0;
};

}  // namespace VE64
