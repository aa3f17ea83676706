#pragma once
// A workload in its least form: what one frame's display lists produce on the
// display-list side (framebuffer pairs of projections of draw calls, the texture
// records of the draw calls, the recorded TMEM loads, raw rectangle and triangle
// vertices) and the four-slot ring it is handed on through. Drawing it, and the
// workload thread, come with the frame pipeline.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <string>
#include <vector>

#include "renderer/draw_call.h"
#include "renderer/frame/fixed_rect.h"
#include "renderer/frame/framebuffer_operation.h"
#include "renderer/frame/rdram_snapshots.h"
#include "renderer/matrix.h"
#include "renderer/rdp_types.h"

namespace VE64 {

// A CPU change to a framebuffer in RDRAM that is patched into its GPU copy.
using FramebufferUpload = FramebufferOperation;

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

// What the sampler knows of one tile of one draw call.
struct DrawCallTile {
    TileDescriptor tile;
    uint64_t textureReference = 0;     // TMEM hash, or the framebuffer texture
    uint16_t sampledWidth = 0;
    uint16_t sampledHeight = 0;
    uint16_t rowWidth = 0;             // texels
    uint32_t tlutMode = 0;
    int32_t minS = INT32_MAX, minT = INT32_MAX;
    int32_t maxS = INT32_MIN, maxT = INT32_MIN;
    bool framebufferRead = false;
    bool fromFramebuffer = false;
    uint16_t framebufferWidth = 0;
    uint16_t framebufferHeight = 0;
    bool needsReinterpretation = false;
    uint8_t framebufferFlags[2] = {};
    bool rawTMEM = false;              // the sampled area can run past TMEM
    bool valid = false;
};

// The shaders' 64-byte record of one tile slot.
struct TileParameters {
    uint32_t fmt = 0, siz = 0;
    uint32_t lineBytes = 0, tmemBytes = 0;
    uint32_t palette = 0;
    uint32_t maskWidth = 0, maskHeight = 0;
    float shiftScaleS = 0.0f, shiftScaleT = 0.0f;
    float uls = 0.0f, ult = 0.0f, lrs = 0.0f, lrt = 0.0f;
    uint32_t modeS = 0, modeT = 0;
    uint32_t fastPath = 0;
};
static_assert(sizeof(TileParameters) == 64);

// The draw calls one background-rectangle command produced.
struct DrawCallRangeRecord {
    uint32_t pairIndex = 0;
    uint32_t projectionIndex = 0;
    uint32_t firstDrawCall = 0;
    uint32_t count = 0;
};


// A light as vertex shading reads it: position (point light) or direction,
// colour, copy colour (0-1), and the point light's attenuation bytes.
struct LightRecord {
    float position[3] = {};
    float color[3] = {};
    float copyColor[3] = {};
    uint32_t kc = 0, kl = 0, kq = 0;
};
static_assert(sizeof(LightRecord) == 48);

// A projection record's viewport: scale then translate.
struct ViewportTransform {
    float scale[3] = {};
    float translate[3] = {};
};

// An allocator whose value-less construction leaves the element uninitialised:
// the per-vertex arrays grow by a load's vertices and are written at once, so
// zero-filling them first would only cost time.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    using std::allocator<T>::allocator;
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
template <class T>
using VertexArray = std::vector<T, DefaultInitAllocator<T>>;

// The draw data the RSP and RDP append to. The per-vertex arrays grow together,
// one entry per loaded vertex (its draw index); the shared records are appended
// when the state they come from changed.
struct DrawData {
    // ---- per vertex ----
    VertexArray<float> positions;          // three floats
    VertexArray<float> positionDeltas;     // three
    VertexArray<float> texcoords;          // two
    VertexArray<float> texcoordDeltas;     // two
    VertexArray<uint8_t> colors;           // four bytes
    VertexArray<uint16_t> projectionIndices, worldTransformIndices, fogIndices, lightIndices, lookAtIndices;
    VertexArray<uint8_t> lightCounts;
    VertexArray<float> clipPositions;      // four floats
    VertexArray<float> screenPositions;    // four
    // ---- triangles and vertex edits ----
    std::vector<uint32_t> triIndices;
    std::vector<uint32_t> modifyPositions;  // pairs: 2 x draw index (+1 for z), value
    // ---- shared records ----
    std::vector<Matrix4> worldTransforms;
    std::vector<uint32_t> worldTransformSegmentedAddresses, worldTransformPhysicalAddresses,
        worldTransformVertexIndices;
    std::vector<Matrix4> viewTransforms, projTransforms, viewProjTransforms;
    std::vector<ViewportTransform> viewportTransforms;
    std::vector<uint16_t> viewportOrigins;
    std::vector<int16_t> clipRatios;       // four per projection record
    std::vector<LightRecord> lights;
    std::vector<float> fogs;               // multiplier, offset
    std::vector<float> lookAts;            // six floats
    std::vector<std::string> messages;
    std::vector<uint32_t> messageLoadOperations;

    uint32_t vertexCount() const { return static_cast<uint32_t>(worldTransformIndices.size()); }
    std::vector<float> rawPositions;   // four floats per vertex
    std::vector<float> rawTexcoords;   // two
    std::vector<float> rawColors;      // four
    std::vector<LoadOperation> loadOperations;
    std::multimap<uint32_t, uint32_t> transformsByAddress;
    std::vector<uint32_t> projectionGroupIndices;
    std::vector<uint32_t> worldTransformGroupIndices;
    std::vector<uint8_t> transformGroupBytes;  // TransformGroup records, 20 bytes each

    void clear();
};

struct Workload {
    std::vector<FramebufferPair> pairs;
    uint32_t closedPairCount = 0;
    uint32_t drawCallCounter = 0;
    std::vector<DrawCallTile> tiles;
    std::vector<TileParameters> tileParameters;
    std::vector<DrawCallRangeRecord> ranges;
    RDRAMSnapshots ramStore;  // framebuffer bytes as they were when pairs began
    uint64_t gatedVertexCount = 0;
    DrawData drawData;
    uint64_t id = 0;

    // The last pair; one is opened (at address 0) when there is none yet.
    FramebufferPair& currentPair();
    // Opens a pair; the last one is reused when nothing was drawn into it.
    // Returns whether a pair was appended.
    bool addFramebufferPair(uint32_t colorAddress, uint8_t fmt, uint8_t siz, uint16_t width, uint32_t depthAddress);
    void reset(uint64_t newId);
};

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
