#pragma once
// One frame's draw data: the arrays the display-list state appends to while it
// interprets the game's lists, and the records the GPU programs read from them.
// Every array is cleared with its capacity kept; `clear` leaves index 0 of each
// projection and world array a valid identity entry, so the RSP appends from 1.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "renderer/base/matrix.h"
#include "renderer/base/rdp_types.h"
#include "renderer/base/transform_group.h"

namespace VE64 {

// ---- records the GPU programs read, byte for byte ----

struct RDPParams {
    float primColor[4];
    float primLOD[2];
    float primDepth[2];
    float envColor[4];
    float fogColor[4];
    float blendColor[4];
    float keyCenter[3];
    float keyScale[3];
    int32_t convertK[6];
};
static_assert(sizeof(RDPParams) == 128 && offsetof(RDPParams, keyCenter) == 80 && offsetof(RDPParams, convertK) == 104);

struct RenderParams {
    uint32_t ccL = 0, ccH = 0, omL = 0, omH = 0, flags = 0;
    bool operator==(const RenderParams&) const = default;
    // XXH3 (seed 0) of the 20 bytes in field order.
    uint64_t hash() const;
    // The statements that set a local "rp" to this value (raster_shader_text.cpp).
    std::string toShaderText() const;
};
static_assert(sizeof(RenderParams) == 20);

// One per recorded draw, made by the framebuffer renderer.
struct RenderIndices {
    uint32_t instanceIndex = 0, faceIndicesStart = 0, rdpTileIndex = 0, rdpTileCount = 0, highlightColor = 0;
};
static_assert(sizeof(RenderIndices) == 20);

// The RDP tile as the raster programs read it: masks as wrap periods in texels
// (0: no wrap), shifts as factors, edges in quarter texels, cms/cmt with mirror
// in bit 0 and clamp in bit 1, `address` and `stride` in TMEM bytes.
struct RDPTile {
    int32_t fmt = 0, siz = 0, stride = 0, address = 0, palette = 0, masks = 0, maskt = 0;
    float shifts = 0.0f, shiftt = 0.0f;
    float uls = 0.0f, ult = 0.0f, lrs = 0.0f, lrt = 0.0f;
    int32_t cms = 0, cmt = 0;
    uint32_t nativeSampler = 0;
};
static_assert(sizeof(RDPTile) == 64 && offsetof(RDPTile, cms) == 52);

struct GPUTile {
    float ulScale[2];
    float tcScale[2];
    uint32_t texelShift[2];
    uint32_t texelMask[2];
    uint32_t textureIndex;
    float textureDimensions[3];
    uint32_t flags;
};
static_assert(sizeof(GPUTile) == 52 && offsetof(GPUTile, textureDimensions) == 36);

struct RSPViewport {
    float scale[3] = {};
    float translate[3] = {};
};
static_assert(sizeof(RSPViewport) == 24);

struct RSPFog {
    float mul = 0.0f;
    float offset = 0.0f;
};
static_assert(sizeof(RSPFog) == 8);

// A directional light (kc 0: posDir is its direction) or a point light at posDir.
struct RSPLight {
    float posDir[3] = {};
    float col[3] = {};
    float colc[3] = {};
    uint32_t kc = 0, kl = 0, kq = 0;
};
static_assert(sizeof(RSPLight) == 48);

struct RSPLookAt {
    float x[3] = {};
    float y[3] = {};
};
static_assert(sizeof(RSPLookAt) == 24);

// ---- records of the display-list state, counted but not uploaded ----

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
    bool namedByImage = false;         // textureReference is the hash of the RDRAM image loaded
    bool valid = false;
};

// The texture hash of one draw-call tile: two tiles with one hash show one texture.
struct CallTileState {
    uint64_t hash = 0;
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

// Elements [start, end) of one array not uploaded yet; `end` is its count.
struct DrawRange {
    uint64_t start = 0;
    uint64_t end = 0;
    bool operator==(const DrawRange&) const = default;
};

// The 29 counted arrays, in range order.
enum class DrawRangeId : uint32_t {
    posFloats, velFloats, tcFloats, tcVelFloats, normColBytes, viewProjIndices, worldIndices, fogIndices,
    lightIndices, lightCounts, lookAtIndices, faceIndices, modifyPosUints, rdpParams, callTiles, renderParams,
    viewProjTransforms, worldTransforms, rdpTiles, gpuTiles, callTileStates, rspViewports, rspFogs, rspLights,
    rspLookAts, loadOperations, triPosFloats, triTcFloats, triColorFloats, Count
};
constexpr uint32_t kDrawRangeCount = static_cast<uint32_t>(DrawRangeId::Count);
static_assert(kDrawRangeCount == 29);

struct DrawData {
    // ---- per vertex (the vertex count is the size of worldIndices) ----
    VertexArray<float> posFloats;          // three
    VertexArray<float> velFloats;          // three
    VertexArray<float> tcFloats;           // two
    VertexArray<float> tcVelFloats;        // two
    VertexArray<uint8_t> normColBytes;     // four
    VertexArray<uint16_t> viewProjIndices, worldIndices, fogIndices, lightIndices;
    VertexArray<uint8_t> lightCounts;
    VertexArray<uint16_t> lookAtIndices;   // index << 2, bit 0 texture generation, bit 1 linear
    // ---- triangles and vertex edits ----
    std::vector<uint32_t> faceIndices;     // three per triangle
    std::vector<uint32_t> modifyPosUints;  // pairs: vertex << 1 (| 1 for z), value
    // ---- per vertex, transformed on the CPU ----
    VertexArray<float> posTransformed;     // four: clip x, y, z, w
    VertexArray<float> posScreen;          // four: screen x, y, z
    // ---- per draw call and draw-call tile ----
    std::vector<RDPParams> rdpParams;
    std::vector<DrawCallTile> callTiles;
    std::vector<RenderParams> renderParams;
    // ---- per projection ----
    std::vector<Matrix4> viewTransforms, projTransforms, viewProjTransforms;
    std::vector<Matrix4> interpViewTransforms, interpProjTransforms, interpViewProjTransforms;
    std::vector<Matrix4> prevViewTransforms, prevProjTransforms, prevViewProjTransforms;
    // ---- per world transform ----
    std::vector<Matrix4> worldTransforms;
    std::vector<Matrix4> prevWorldTransforms, invTWorldTransforms, interpWorldTransforms;
    // ---- per draw-call tile ----
    std::vector<RDPTile> rdpTiles;
    std::vector<RDPTile> interpRdpTiles;
    std::vector<GPUTile> gpuTiles;
    std::vector<CallTileState> callTileStates;
    // ---- per projection ----
    std::vector<RSPViewport> rspViewports;
    std::vector<int16_t> clipRatios;       // four
    std::vector<uint16_t> viewportOrigins;
    // ---- shared shading records ----
    std::vector<RSPFog> rspFogs;
    std::vector<RSPLight> rspLights;
    std::vector<RSPLookAt> rspLookAts;
    std::vector<RSPLookAt> interpRspLookAts;
    std::vector<LoadOperation> loadOperations;
    // ---- vertices the RDP emits itself (rectangles, raw triangles) ----
    std::vector<float> triPosFloats;       // four
    std::vector<float> triTcFloats;        // two
    std::vector<float> triColorFloats;     // four
    // ---- transform groups ----
    std::vector<TransformGroup> transformGroups;
    std::vector<uint32_t> worldTransformGroups;
    std::vector<uint32_t> viewProjTransformGroups;
    std::vector<uint32_t> worldTransformSegmentedAddresses;  // for the debugging tools only
    std::vector<uint32_t> worldTransformPhysicalAddresses;   // for the debugging tools only
    std::vector<uint32_t> worldTransformVertexStarts;
    // ---- the display-list state's own bookkeeping ----
    std::vector<std::string> messages;               // developer-mode load messages
    std::vector<uint32_t> messageLoadOperations;
    std::multimap<uint32_t, uint32_t> transformsByAddress;  // matrix address -> group entry

    uint32_t vertexCount() const { return static_cast<uint32_t>(worldIndices.size()); }
    // Empties every array, then appends the defaults of projection and world 0.
    void clear();
    // The element count of each counted array, in range order.
    uint64_t elementCount(DrawRangeId id) const;
};

}  // namespace VE64
