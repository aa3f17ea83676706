#pragma once
// A workload: what one frame's display lists produce (framebuffer pairs of
// projections of draw calls and the draw data they index), the GPU buffers its
// draw data is uploaded into. The ring it is handed on through is
// workload_queue.h.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <string>
#include <vector>

#include "renderer/base/draw_data.h"
#include "renderer/base/matrix.h"
#include "renderer/base/rdp_types.h"
#include "renderer/frame/debugger.h"
#include "renderer/frame/draw_call.h"
#include "renderer/frame/draw_upload.h"
#include "renderer/frame/fixed_rect.h"
#include "renderer/frame/framebuffer_pair.h"
#include "renderer/frame/rdram_snapshots.h"

namespace VE64 {

// The draw calls one background-rectangle command produced.
struct DrawCallRangeRecord {
    uint32_t pairIndex = 0;
    uint32_t projectionIndex = 0;
    uint32_t firstDrawCall = 0;
    uint32_t count = 0;
};

// Draw calls that show one image, named by the hash of the image they load.
struct ReplacementGroupRecord {
    DrawCallRangeRecord range;
    uint64_t hash = 0;
};

// A note on a path that will be drawn more slowly or differently: type 1 a
// texture tile (its index in the tile list in `pairIndex`), 2 a draw call.
struct ValidationMessage {
    uint32_t type = 0;
    std::string text;
    uint32_t pairIndex = 0;
    uint32_t projectionIndex = 0;
    uint32_t drawCallIndex = 0;
};

// What a specialised raster shader is built for.
struct ShaderDescription {
    uint64_t combine = 0;
    uint64_t otherMode = 0;
    uint32_t flags = 0;
    bool operator==(const ShaderDescription&) const = default;
};

struct Workload {
    uint64_t id = 0;
    DrawData drawData;
    DrawRanges drawRanges;
    DrawBuffers drawBuffers;
    OutputBuffers outputBuffers;
    CountedArray<FramebufferPair> pairs;
    uint32_t closedPairCount = 0;
    uint32_t drawCallCounter = 0;
    std::vector<DrawCallRangeRecord> ranges;
    std::vector<ReplacementGroupRecord> replacementGroups;
    RDRAMSnapshots ramStore;  // framebuffer bytes as they were when pairs began
    uint64_t gatedVertexCount = 0;
    uint32_t rawIndexCount = 0;   // entries of output buffer 6
    float storedWeight = 1.0f;    // the interpolation weight repeated while paused
    // Set when the slot is handed over.
    uint64_t workloadId = 0;      // grows with every workload handed over
    uint64_t presentId = 0;       // the present that must be shown before this workload is drawn
    bool paused = false;          // a repetition made while the renderer is paused
    uint32_t gameRate = 0;        // game frames per second; 0 unknown
    uint32_t viewWidth = 0;       // the VI view
    uint32_t viewHeight = 0;
    int32_t pairLimit = -1;       // the debugger's limits; negative: everything
    int32_t drawCallLimit = -1;
    // Filled at completion: one shader description per draw call in pair,
    // projection and call order, and the validation messages (developer mode).
    std::vector<ShaderDescription> shaderDescriptions;
    std::vector<ValidationMessage> messages;
    bool renderToRAM = false;     // drawn at completion and written back into RDRAM
    float extendedScale = 1.0f;   // the display list's extended scale: the post-blend noise's strength
    // ---- frame interpolation ----
    std::vector<LightRecord> pointLights;      // added to the perspective projections when matched
    bool pointLightsAdded = false;            // by the first record built from it (a re-run adds none)
    CameraOverride cameraOverride;            // set by the debugging tools
    float texcoordWrapPeriod[2] = {8092.0f, 8092.0f};  // s, t: from the display-list state
    std::multimap<int32_t, uint32_t> groupIdTransforms;  // group id -> world transform (filled by matching)
    std::vector<uint32_t> idlessTransforms;              // world transforms of group id 0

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

}  // namespace VE64
