#pragma once
// The emulated geometry processor's state between display-list commands: the
// segment table, the modelview and projection matrix stacks, the viewport stack,
// clip ratios, lights, look-at, fog, G_TEXTURE state, the other-mode and
// geometry-mode stacks, the family's bit masks, transform groups and the
// extended matrices. The family command handlers decode a command and call one
// operation here; vertex loading and triangles read it.
#include <array>
#include <cstdint>

#include "renderer/base/matrix.h"
#include "renderer/base/transform_group.h"
#include "renderer/frame/workload.h"
#include "renderer/display_lists/records/value_stack.h"

namespace VE64 {

class State;
struct DisplayListCommand;
struct GBI;

struct ViewportRecord {
    float scale[3] = {};
    float translate[3] = {};
    bool operator==(const ViewportRecord&) const = default;
};


struct OtherModeWords {
    uint32_t l = 0, h = 0;
};

struct AttributeSource {
    uint32_t arrayAddress = 0;
    uint32_t vertexBase = 0;
    bool enabled = false;
};

class RSP {
public:
    static constexpr uint32_t kMaxLights = 8;
    static constexpr uint32_t kModelViewDepth = 32;
    static constexpr uint32_t kProjectionDepth = 16;
    static constexpr uint32_t kTransformGroupDepth = 256;

    explicit RSP(State* state);

    // Per display list; ends with resetExtended.
    void reset();
    // The per-workload state the extended commands change.
    void resetExtended();
    // The family's near-clipping flag and masks.
    void setGBI(const GBI& gbi);
    void setNoN(bool value);

    // ---- addresses ----
    void setSegment(uint32_t segment, uint32_t base) { segments[segment & 0xF] = base; }
    uint32_t segment(uint32_t segment) const { return segments[segment & 0xF]; }
    // Segmented address to physical: the segment's base (bits 24-27) plus the low
    // 24 bits; with extended addressing on, an address with bit 31 set is its own.
    uint32_t fromSegmented(uint32_t address) const;
    // Resolved, then aligned to 8 bytes in the 24-bit physical space (31 bits for
    // an extended address).
    uint32_t fromSegmentedMasked(uint32_t address) const { return maskPhysicalAddress(fromSegmented(address), 0xFFFFF8u); }
    uint32_t fromSegmentedMaskedWord(uint32_t address) const {
        return maskPhysicalAddress(fromSegmented(address), 0xFFFFFCu);
    }

    // ---- matrices ----
    void matrix(uint32_t address, uint8_t params);
    void matrixFloat(uint32_t address, uint8_t params);
    void applyMatrix(const Matrix4& m, uint32_t address, uint8_t params);
    void popMatrices(uint32_t count);
    void pushProjectionMatrix();
    void popProjectionMatrix();
    void modifyMatrix(uint16_t offset, uint32_t value);
    void forceMatrix(uint32_t address);
    void setModelViewProjectionChanged(bool changed) { modelViewProjChanged = changed; }
    void updateModelViewProjection();
    // Slot 0 (A): the extended projection matrix; 1 (B): the extended view matrix.
    void setExtendedMatrix(uint32_t slot, uint32_t address);

    // ---- viewport, clipping, lights, fog, texture ----
    void setViewport(uint32_t address);
    void setViewportWith(uint32_t address, uint16_t origin, int16_t offsetX, int16_t offsetY);
    void pushViewport();
    void popViewport();
    void setViewportAlign(uint16_t origin, int16_t offsetX, int16_t offsetY);
    void setClipRatio(uint32_t index, uint32_t value);
    void setClipRatioAll(int16_t r);
    void setLight(uint32_t index, uint32_t address);
    void setLightColor(uint32_t index, uint32_t color);
    void setLightCount(uint32_t count);
    void setLookAt(uint32_t index, uint32_t address);
    void setLookAtVectors(const float x[3], const float y[3]);
    void setFog(uint32_t multiplier, uint32_t offset);
    void setTexture(uint8_t tile, uint8_t level, uint8_t on, uint16_t scaleS, uint16_t scaleT);
    void setObjRenderMode(uint32_t mode);

    // ---- modes ----
    void setGeometryMode(uint32_t bits);
    void clearGeometryMode(uint32_t bits);
    void modifyGeometryMode(uint32_t keep, uint32_t set);
    void pushGeometryMode() { geometryModeStack.push(); }
    void popGeometryMode();
    void setOtherMode(uint32_t high, uint32_t low);
    void setOtherModeL(uint32_t length, uint32_t shift, uint32_t data);
    void setOtherModeH(uint32_t length, uint32_t shift, uint32_t data);
    void pushOtherMode() { otherModeStack.push(); }
    void popOtherMode();

    // ---- images and vertex sources ----
    void setColorImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address);
    void setDepthImage(uint32_t address);
    void setTextureImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address);
    void setVertexColorBase(uint32_t address) { vertexColorBase = fromSegmentedMasked(address); }
    void setVertexAttributeSource(bool enabled, uint32_t source, uint32_t arrayAddress, uint32_t vertexBase);
    void setForceBranch(bool flag) { forceBranch = flag; }

    // A new workload starts with empty draw data: the shared records the next
    // load refers to are appended to it again, and the vertex buffer's draw
    // indices (into the old workload) name no vertex.
    void beginWorkload();

    // ---- vertices and triangles ----
    // Loads `count` vertices into the buffer from `first` on (the whole range must
    // fit the 256 entries) and appends their draw data.
    void setVertex(uint32_t address, uint32_t count, int32_t first);
    void setVertexColorIndexed(uint32_t address, uint32_t count, int32_t first);
    void setVertexWithPrevious(uint32_t address, uint32_t count, int32_t first);
    // The shared records, then buffer entries [start, end) into the draw data.
    void loadVertices(uint32_t address, uint32_t start, uint32_t end) { loadVerticesWith(address, start, end, 16); }
    void loadVerticesColorIndexed(uint32_t address, uint32_t start, uint32_t end) {
        loadVerticesWith(address, start, end, 12);
    }
    void loadVerticesWithPrevious(uint32_t address, uint32_t start, uint32_t end) {
        loadVerticesWith(address, start, end, 24);
    }
    // Source 0 overrides positions, source 1 position deltas, from draw index
    // `first` on; `stride` is the vertex format's size.
    void overrideVertexAttributes(uint32_t address, uint32_t start, uint32_t end, uint32_t first, uint32_t source,
                                  uint32_t stride);
    void addProjection(uint32_t type);
    // 1 perspective, 2 orthographic.
    uint32_t projectionType() const;
    void drawIndexedTri(uint32_t i0, uint32_t i1, uint32_t i2) { addTriangle(i0, i1, i2, false); }
    // Buffer indices, or draw indices when `raw`.
    void addTriangle(uint32_t i0, uint32_t i1, uint32_t i2, bool raw);
    void beginVertexTest(uint32_t vertex);
    void endVertexTest();
    void modifyVertex(uint16_t vertex, uint16_t offset, uint32_t value);
    // Point the cursor at the target (minus one command) when the vertex is
    // nearer than the depth (z) or closer than w.
    void branchZ(uint32_t address, uint32_t vertex, uint32_t z, const DisplayListCommand*& cursor);
    void branchW(uint32_t address, uint32_t vertex, uint32_t w, const DisplayListCommand*& cursor);

    // ---- transform groups ----
    // `settings`: flag, pos, rot, sca, skew, persp, vert, tc, tile, lookat, order,
    // aspect, edit. With both mode flags set, edits the groups recorded at the
    // address `id` instead.
    void setTransformGroup(uint32_t id, bool push, bool projection, const uint8_t settings[13], bool mode1,
                           bool mode2);
    void popTransformGroups(uint8_t count, bool projection);

    State* state() const { return state_; }

    // ---- state ----
    ValueStack<Matrix4, kModelViewDepth> modelViewStack;
    uint32_t modelViewSegmentedAddresses[kModelViewDepth] = {};
    uint32_t modelViewPhysicalAddresses[kModelViewDepth] = {};
    int32_t projectionStackSize = 1;  // of the four projection stacks
    std::array<Matrix4, kProjectionDepth> viewStack{};
    std::array<Matrix4, kProjectionDepth> projStack{};
    std::array<Matrix4, kProjectionDepth> viewProjStack{};
    std::array<Matrix4, kProjectionDepth> invViewProjStack{};
    uint32_t projSegmentedAddresses[kProjectionDepth] = {};
    uint32_t projPhysicalAddresses[kProjectionDepth] = {};
    uint16_t projectionIndex = 0, worldTransformIndex = 0, fogIndex = 0, lightIndex = 0, lookAtIndex = 0;
    uint8_t lightCount = 0;
    bool projectionChanged = false, invViewProjValid = false, viewportChanged = false;
    Matrix4 modelViewProj;
    bool modelViewProjChanged = false, modelViewProjForced = false;
    int32_t projectionDrawIndex = -1;
    ValueStack<ViewportRecord> viewportStack;
    int16_t clipRatios[4] = {1, 1, -1, -1};
    std::array<uint8_t[16], 256> vertices{};
    std::array<uint32_t, 256> vertexDrawIndices{};
    std::array<uint64_t, 4> usedVertexBits{};
    std::array<RawLight, kMaxLights> lights{};
    uint32_t numLights = 0;
    uint32_t fogTableIndex = 0, lightTableIndex = 0, lightTableCount = 0, lookAtTableIndex = 0;
    uint32_t vertexColorBase = 0;
    bool fogChanged = true, lightsChanged = false, lookAtChanged = true;
    float lookAt[2][3] = {};
    ValueStack<OtherModeWords> otherModeStack;
    ValueStack<uint32_t> geometryModeStack;
    uint8_t textureTile = 0, textureLevels = 0, textureOn = 0;
    uint16_t textureScaleS = 0, textureScaleT = 0;
    uint32_t objRenderMode = 0;
    float fogMultiplier = 0, fogOffset = 0;
    bool noN = false;
    uint32_t cullBothMask = 0, cullFrontMask = 0, projectionFlag = 0, loadFlag = 0, pushFlag = 0,
             shadingSmoothMask = 0;
    uint32_t segments[16] = {};
    uint8_t objTextureBuffer[256] = {};
    uint32_t objTextureStatus[4] = {};
    uint8_t objTextureState = 0;
    uint16_t viewportOrigin = 0x800;
    int16_t viewportOffsetX = 0, viewportOffsetY = 0;
    uint16_t viewportOrigins[16] = {};
    uint8_t vertexTestMode = 0;
    uint32_t vertexTestIndex = 0;
    // Entries 1..size are in use.
    std::array<TransformGroup, kTransformGroupDepth + 1> modelViewGroups{}, projectionGroups{};
    int32_t modelViewGroupStackSize = 1, projectionGroupStackSize = 1;
    bool modelViewGroupChanged = false, projectionGroupChanged = false;
    uint32_t modelViewGroupDrawIndex = 0, projectionGroupDrawIndex = 0;
    Matrix4 extendedView, extendedProj, extendedViewProj, extendedInvView, extendedInvProj, extendedInvViewProj;
    float extendedDirections[3][4] = {};
    AttributeSource attributeSources[2];
    bool forceBranch = false;
    Matrix4 lastWorldTransform;     // the world transform appended last
    bool worldTransformStale = false;  // it is not in the current workload yet

private:
    uint32_t maskPhysicalAddress(uint32_t resolved, uint32_t mask) const;
    // The host pointer of `bytes` at a segmented address (8-byte aligned), or
    // null with one report when they are not inside RDRAM.
    const uint8_t* readable(uint32_t address, uint32_t bytes, const char* what) const;
    void mark(uint32_t bit);
    void loadExtendedMatrix(uint32_t slot, uint32_t address);
    void loadVerticesWith(uint32_t address, uint32_t start, uint32_t end, uint32_t stride);
    void appendSharedRecords();
    bool branchTaken(float value, float reference) const;
    void branchTo(uint32_t address, const DisplayListCommand*& cursor);

    State* state_;
};

}  // namespace VE64
