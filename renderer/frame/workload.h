#pragma once
// A workload: what one frame's display lists produce (framebuffer pairs of
// projections of draw calls and the draw data they index), the GPU buffers its
// draw data is uploaded into, and the four-slot ring it is handed on through.
// Drawing it, and the workload thread, come with the frame pipeline.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <string>
#include <vector>

#include "renderer/draw_call.h"
#include "renderer/frame/draw_data.h"
#include "renderer/frame/draw_upload.h"
#include "renderer/frame/fixed_rect.h"
#include "renderer/matrix.h"
#include "renderer/rdp_types.h"

namespace VE64 {

// A CPU change to a framebuffer in RDRAM that is patched into its GPU copy.
struct FramebufferUpload {
    uint32_t type = 1;  // 1: upload
    uint32_t address = 0;
    uint64_t textureId = 0;
    bool operator==(const FramebufferUpload&) const = default;
};

// One light as the RSP holds it (the microcode's 16-byte record).
struct RawLight {
    uint8_t bytes[16] = {};
};

// A run of draw calls under one projection (index into the workload's
// projection records, and its type: 1 perspective, 2 orthographic, 3
// rectangles, 4 raw RDP triangles).
struct Projection {
    uint32_t index = 0;
    uint32_t type = 0;
    std::vector<DrawCall> drawCalls;
    std::vector<RawLight> lights;
    bool pointLighting = false;
};

// A run of draw calls that target one colour image and possibly one depth image.
struct FramebufferPair {
    static constexpr uint32_t kDepthClear = 1;  // flags: clears the next pair's depth

    uint32_t colorAddress = 0;
    uint8_t colorFormat = 0;
    uint8_t colorSiz = 0;
    uint16_t colorWidth = 0;
    bool colorRead = false;
    uint32_t depthAddress = 0;
    bool depthRead = false;
    uint32_t flags = 0;
    uint32_t displayListAddress = 0;   // when it was closed
    uint64_t displayListCounter = 0;
    std::vector<Projection> projections;
    uint32_t drawCallCount = 0;
    bool depthCompare = false;
    bool depthUpdate = false;
    bool readsFramebuffer = false;
    bool fillOnly = true;              // every draw call so far a fill rectangle
    std::vector<uint32_t> discards;
    std::vector<FramebufferUpload> uploads;
    uint32_t cycleTypeCounters[4] = {};
    FixedRect drawColorRect;
    FixedRect drawDepthRect;
    FixedRect scissorRect;
    uint32_t reason = 0;               // why it was closed, 1-5

    bool isEmpty() const { return drawCallCount == 0 && projections.empty(); }
    bool isCurrentProjection(uint32_t index, uint32_t type) const {
        return !projections.empty() && projections.back().index == index && projections.back().type == type;
    }
    // The index of the appended projection.
    uint32_t addProjection(uint32_t index, uint32_t type);
    // Appends to the last projection (one is opened when there is none) and keeps
    // the depth, fill-only and cycle-type bookkeeping.
    void addDrawCall(const DrawCall& call);
};

// The draw calls one background-rectangle command produced.
struct DrawCallRangeRecord {
    uint32_t pairIndex = 0;
    uint32_t projectionIndex = 0;
    uint32_t firstDrawCall = 0;
    uint32_t count = 0;
};

// RDRAM bytes of a framebuffer as they were when a pair began.
struct FramebufferRAMEntry {
    uint32_t pairIndex = 0;
    uint32_t address = 0;
    std::vector<uint8_t> bytes;
};

struct Workload {
    uint64_t id = 0;
    DrawData drawData;
    DrawRanges drawRanges;
    DrawBuffers drawBuffers;
    OutputBuffers outputBuffers;
    std::vector<FramebufferPair> pairs;
    uint32_t closedPairCount = 0;
    uint32_t drawCallCounter = 0;
    std::vector<DrawCallRangeRecord> ranges;
    std::vector<FramebufferRAMEntry> ramStore;
    uint64_t gatedVertexCount = 0;
    uint32_t rawIndexCount = 0;   // entries of output buffer 6
    float storedWeight = 1.0f;

    Workload() { reset(); }
    // The last pair; one is opened (at address 0) when there is none yet.
    FramebufferPair& currentPair();
    // Opens a pair; the last one is reused when nothing was drawn into it.
    // Returns whether a pair was appended.
    bool addFramebufferPair(uint32_t colorAddress, uint8_t fmt, uint8_t siz, uint16_t width, uint32_t depthAddress);

    // Clears everything for a new frame; the arrays and GPU buffers keep their capacity.
    void reset();
    // reset, then the workload's id.
    void begin(uint64_t newId);

    void clearDrawRanges();
    // Output buffers 0-2, and 3-5.
    void clearOutputCounters();
    void clearWorldOutputCounters();
    // Every range's end becomes its array's element count.
    void updateDrawRanges();
    // Every range's start becomes its end: the next submission sends only what follows.
    void markRangesUploaded();
    // Grows the output buffers for the vertex and raw-index counts.
    void resizeOutputBuffers(RenderWorker* worker);
    // The whole hand-over of one batch: ranges, the draw buffers on the first
    // uploader, the output buffers, the two transform arrays on the second.
    void uploadDrawData(RenderWorker* worker, BufferUploader* uploader, BufferUploader* transformUploader);
};

// Sends the draw buffers' new elements through the uploader in one submission.
void uploadDrawBuffers(Workload& workload, RenderWorker* worker, BufferUploader* uploader);

// Four workload slots handed on in turn.
class WorkloadQueue {
public:
    Workload& current() { return slots_[writeIndex_]; }
    uint32_t writeIndex() const { return writeIndex_; }
    // Hands the current slot on and makes the next one current.
    void advance() {
        writeIndex_ = (writeIndex_ + 1) % slots_.size();
        ++handedOn_;
    }
    uint64_t handedOn() const { return handedOn_; }
    Workload& slot(uint32_t index) { return slots_[index % slots_.size()]; }

private:
    std::array<Workload, 4> slots_;
    uint32_t writeIndex_ = 0;
    uint64_t handedOn_ = 0;
};

}  // namespace VE64
