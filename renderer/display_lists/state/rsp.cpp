/*
 * Applies decoded geometry commands to the RSP object's matrices, viewport, lights and modes.
 * Operations that read RDRAM resolve the address through the segment table and readable(), and
 * leave the state as it was when the data is not there. Matrix, viewport, light, look-at and fog
 * changes mostly just raise a changed flag, so derived values such as the modelview-projection
 * product are rebuilt later. Geometry and object render modes are reported to State through
 * mark(), while other modes and image addresses are handed on to the RDP at once. reset() must run
 * before a display list, and setGBI() must have supplied the family's flag bits before
 * applyMatrix() can tell the kinds of matrix command apart.
 */
#include "renderer/display_lists/state/rsp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/log.h"
#include "renderer/base/matrix_math.h"
#include "renderer/display_lists/records/gbi.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/state.h"

namespace VE64 {

// Field by field: a setting missing from this list could differ while two groups still compare
// equal.
bool TransformGroup::operator==(const TransformGroup& o) const {
    return id == o.id && decompose == o.decompose && positionMode == o.positionMode &&
           rotationMode == o.rotationMode && scaleMode == o.scaleMode && skewMode == o.skewMode &&
           perspectiveMode == o.perspectiveMode && vertexMode == o.vertexMode && texcoordMode == o.texcoordMode &&
           tileMode == o.tileMode && lookAtMode == o.lookAtMode && matchByDrawCall == o.matchByDrawCall &&
           aspectMode == o.aspectMode && editable == o.editable;
}

RSP::RSP(State* state) : state_(state) {
    // reset() clears only entry 1 of each group stack, so the whole arrays are filled here once.
    modelViewGroups.fill(TransformGroup{});
    projectionGroups.fill(TransformGroup{});
    reset();
    worldTransformStale = true;  // the first workload has no world transform yet
}

// Leaves alone what setGBI supplied, noN and the bit masks, and also objRenderMode and
// worldTransformStale.
void RSP::reset() {
    modelViewStack.size = 1;
    projectionStackSize = 1;
    viewportStack.size = 1;
    geometryModeStack.size = 1;
    otherModeStack.size = 1;
    modelViewStack.entries.fill(Matrix4{});
    std::fill(std::begin(modelViewSegmentedAddresses), std::end(modelViewSegmentedAddresses), 0u);
    std::fill(std::begin(modelViewPhysicalAddresses), std::end(modelViewPhysicalAddresses), 0u);
    // Only the bottom level needs clearing: pushProjectionMatrix copies a level up before it is
    // used.
    viewStack[0] = projStack[0] = viewProjStack[0] = invViewProjStack[0] = Matrix4{};
    for (auto& v : vertices) std::fill(std::begin(v), std::end(v), uint8_t{0});
    vertexDrawIndices.fill(0);
    usedVertexBits.fill(0);
    lights.fill(RawLight{});
    modelViewProj = Matrix4{};
    modelViewProjChanged = modelViewProjForced = false;
    viewportStack.entries[0] = ViewportRecord{};
    clipRatios[0] = clipRatios[1] = 1;
    clipRatios[2] = clipRatios[3] = -1;
    projectionIndex = worldTransformIndex = fogIndex = lightIndex = lookAtIndex = 0;
    lightCount = 0;
    projectionChanged = invViewProjValid = viewportChanged = false;
    projectionDrawIndex = -1;
    numLights = fogTableIndex = lightTableIndex = lightTableCount = lookAtTableIndex = vertexColorBase = 0;
    std::memset(lookAt, 0, sizeof(lookAt));
    fogMultiplier = fogOffset = 0.0f;
    fogChanged = true;
    lightsChanged = false;
    lookAtChanged = true;
    textureTile = textureLevels = textureOn = 0;
    textureScaleS = textureScaleT = 0;
    std::fill(std::begin(segments), std::end(segments), 0u);
    // The low word comes first in OtherModeWords, so the 0 is l and the other value is h.
    otherModeStack.entries[0] = {0, 0x00080CFF};
    geometryModeStack.entries[0] = 0x00800000;
    resetExtended();
}

void RSP::resetExtended() {
    vertexTestMode = 0;
    vertexTestIndex = 0;
    viewportOrigin = 0x800;
    viewportOffsetX = viewportOffsetY = 0;
    viewportOrigins[0] = 0x800;
    modelViewGroupStackSize = projectionGroupStackSize = 1;
    modelViewGroupChanged = projectionGroupChanged = false;
    modelViewGroupDrawIndex = projectionGroupDrawIndex = 0;
    // Group stacks are indexed by their size, so the bottom entry is 1 and not 0.
    modelViewGroups[1] = projectionGroups[1] = TransformGroup{};
    extendedView = extendedProj = extendedViewProj = Matrix4::identity();
    extendedInvView = extendedInvProj = extendedInvViewProj = Matrix4::identity();
    // The first three rows of an identity matrix, in step with extendedViewProj above.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) extendedDirections[r][c] = r == c ? 1.0f : 0.0f;
    attributeSources[0] = attributeSources[1] = AttributeSource{};
    forceBranch = false;
}

void RSP::setGBI(const GBI& gbi) {
    noN = gbi.flags.noN;
    // A key the family does not define yields 0, and a test such as params & pushFlag is then
    // never true.
    auto constant = [&](uint32_t key) {
        auto it = gbi.constants.find(key);
        return it == gbi.constants.end() ? 0u : it->second;
    };
    cullBothMask = constant(10);
    cullFrontMask = constant(8);
    projectionFlag = constant(1);
    loadFlag = constant(3);
    pushFlag = constant(5);
    shadingSmoothMask = constant(7);
}

void RSP::setNoN(bool value) {
    if (value == noN) return;
    // The flush comes before the assignment, so work already queued is still handled with the old
    // value. An unchanged value returns early and costs no flush.
    state_->flush();
    noN = value;
}

void RSP::mark(uint32_t bit) { state_->markChange(bit); }

uint32_t RSP::fromSegmented(uint32_t address) const {
    if ((address & 0x80000000u) && state_->extendedAddressing) return address;
    // With segment 6 at 0x200000, address 0x06001000 becomes 0x201000. Bits 28-31 are ignored
    // unless extended addressing takes the address as it is.
    return segments[(address >> 24) & 0xF] + (address & 0xFFFFFFu);
}

uint32_t RSP::maskPhysicalAddress(uint32_t resolved, uint32_t mask) const {
    // An extended address keeps its 31 bits and the alignment the mask asks for.
    if ((resolved & 0x80000000u) && state_->extendedAddressing) return resolved & 0x7FFFFFFFu & (mask | 0xFF000000u);
    return resolved & mask;
}

// A misaligned address is not an error: it is rounded down to 8 bytes before the range check.
// Callers must test for null and return before changing anything.
const uint8_t* RSP::readable(uint32_t address, uint32_t bytes, const char* what) const {
    const uint32_t physical = fromSegmentedMasked(address);
    if (const uint8_t* host = state_->fromRDRAM(physical, bytes)) return host;
    static cvlog::Limiter limiter(4);
    if (limiter.allow())
        cvlog::log(cvlog::Renderer, "display list at 0x%X: %s at 0x%08X (0x%X) is outside RDRAM: ignored",
                   state_->displayListAddress, what, address, physical);
    return nullptr;
}

// ---- matrices ----

void RSP::matrix(uint32_t address, uint8_t params) {
    if (const uint8_t* host = readable(address, 64, "matrix")) applyMatrix(decodeFixedMatrix(host), address, params);
}

void RSP::matrixFloat(uint32_t address, uint8_t params) {
    const uint8_t* host = readable(address, 64, "matrix");
    if (!host) return;
    Matrix4 m;
    // RDRAM keeps 32-bit words in host order, so the sixteen floats can be copied without
    // reordering.
    std::memcpy(m.m, host, 64);
    applyMatrix(m, address, params);
}

// Matrices act on row vectors, so a multiplied matrix goes on the left and takes effect before
// those already there. The projection side keeps the full product in viewProjStack, which the
// modelview-projection is built from, and next to it a separation into view and projection parts.
void RSP::applyMatrix(const Matrix4& m, uint32_t address, uint8_t params) {
    if (params & projectionFlag) {
        const int32_t t = projectionStackSize - 1;
        if (params & loadFlag) {
            viewProjStack[t] = m;
            // A loaded matrix may already combine view and projection; it is then taken apart.
            // Otherwise it counts as pure projection with an identity view.
            if (needsProjectionSplit(m)) {
                splitViewProjection(m, viewStack[t], projStack[t]);
            } else {
                projStack[t] = m;
                viewStack[t] = Matrix4::identity();
            }
        } else {
            viewProjStack[t] = m * viewProjStack[t];
            // An affine matrix multiplied onto the projection is taken as a camera transform and
            // goes to the view part. Anything else, including an identity that changes nothing,
            // goes to the projection part.
            if (isAffine(m) && !isIdentity(m))
                viewStack[t] = m * viewStack[t];
            else
                projStack[t] = m * projStack[t];
        }
        projSegmentedAddresses[t] = address;
        projPhysicalAddresses[t] = fromSegmentedMasked(address);
        projectionChanged = true;
        invViewProjValid = false;
    } else {
        if (params & pushFlag) modelViewStack.push();  // at depth 32 the top is overwritten
        // Read after the push, so that the matrix and its addresses are recorded for the new
        // level.
        const int32_t t = modelViewStack.size - 1;
        Matrix4& top = modelViewStack.top();
        top = (params & loadFlag) ? m : m * top;
        modelViewSegmentedAddresses[t] = address;
        modelViewPhysicalAddresses[t] = fromSegmentedMasked(address);
    }
    modelViewProjChanged = true;
}

void RSP::popMatrices(uint32_t count) {
    // The bottom matrix is never popped: a count of 5 at depth 3 removes two and stops. The flag
    // stays as it was if nothing was removed.
    for (uint32_t i = 0; i < count && modelViewStack.size > 1; ++i) {
        --modelViewStack.size;
        modelViewProjChanged = true;
    }
}

void RSP::pushProjectionMatrix() {
    // A push at the full depth of 16 does nothing. The modelview stack instead overwrites its top.
    if (projectionStackSize > static_cast<int32_t>(kProjectionDepth) - 1) return;
    const int32_t t = projectionStackSize - 1;
    viewStack[t + 1] = viewStack[t];
    projStack[t + 1] = projStack[t];
    viewProjStack[t + 1] = viewProjStack[t];
    // The inverse is copied as well, so invViewProjValid still holds for the new top and no flag
    // has to change.
    invViewProjStack[t + 1] = invViewProjStack[t];
    projSegmentedAddresses[t + 1] = projSegmentedAddresses[t];
    projPhysicalAddresses[t + 1] = projPhysicalAddresses[t];
    ++projectionStackSize;
}

void RSP::popProjectionMatrix() {
    if (projectionStackSize <= 1) return;
    --projectionStackSize;
    modelViewProjChanged = projectionChanged = true;
    // One validity flag serves all levels, so the inverse of the uncovered level has to be
    // computed again.
    invViewProjValid = false;
}

void RSP::modifyMatrix(uint16_t offset, uint32_t value) {
    // Adding 128 brings three 64-byte matrices into one range: offsets -128 to -65 reach the
    // modelview, -64 to -1 the view-projection and 0 to 63 the combined matrix. Others are
    // ignored.
    uint32_t d = (offset + 128u) & 0xFFFF;
    if (d > 191) return;
    Matrix4* target;
    if (d >= 128) {
        target = &modelViewProj;
        modelViewProjForced = true;
        d -= 128;
    } else if (d >= 64) {
        target = &viewProjStack[projectionStackSize - 1];
        projectionChanged = true;
        invViewProjValid = false;
        d -= 64;
    } else {
        target = &modelViewStack.top();
    }
    // A fixed-point matrix stores its 16 integer halves in the first 32 bytes and the fractions in
    // the next 32. Offset 0x24 is byte 36 of the combined matrix, so e is 4: the value's upper
    // half sets the fraction of row 0, column 2 and its lower half that of column 3.
    const uint32_t e = d < 32 ? d : d - 32;
    const uint32_t row = e >> 3, column = (d >> 1) & 3;
    const uint16_t halves[2] = {static_cast<uint16_t>(value >> 16), static_cast<uint16_t>(value & 0xFFFF)};
    for (uint32_t k = 0; k < 2; ++k) {
        const uint32_t c = column + k;
        if (c > 3) break;  // a misaligned offset names no element after column 3
        float& element = target->m[row][c];
        if (d < 32)
            setMatrixIntegerHalf(element, halves[k]);
        else
            setMatrixFractionHalf(element, halves[k]);
    }
}

void RSP::forceMatrix(uint32_t address) {
    const uint8_t* host = readable(address, 64, "matrix");
    if (!host) return;
    modelViewProj = decodeFixedMatrix(host);
    // Clearing the flag drops a pending recomputation, which would replace the forced matrix. A
    // later matrix command raises it again.
    modelViewProjChanged = false;
    modelViewProjForced = true;
}

void RSP::updateModelViewProjection() {
    // Built from the top of both stacks. It replaces a forced matrix too, which is why both flags
    // are cleared.
    modelViewProj = modelViewStack.top() * viewProjStack[projectionStackSize - 1];
    modelViewProjChanged = modelViewProjForced = false;
}

void RSP::setExtendedMatrix(uint32_t slot, uint32_t address) { loadExtendedMatrix(slot, address); }

void RSP::loadExtendedMatrix(uint32_t slot, uint32_t address) {
    const uint8_t* host = readable(address, 64, "extended matrix");
    if (!host) return;
    Matrix4 m;
    std::memcpy(m.m, host, 64);
    // Slot 0 is the projection and any other slot the view. Each load rebuilds the product from
    // both, so they may arrive in either order; the one not yet loaded is identity.
    if (slot == 0) {
        extendedProj = m;
        extendedInvProj = m.inverse();
    } else {
        extendedView = m;
        extendedInvView = m.inverse();
    }
    extendedViewProj = extendedView * extendedProj;
    // Rows 0 to 2 are where the x, y and z axes end up; the translation in row 3 is left out
    // because directions do not move.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) extendedDirections[r][c] = extendedViewProj.m[r][c];
    extendedInvViewProj = extendedViewProj.inverse();
    projectionChanged = modelViewProjChanged = lightsChanged = lookAtChanged = true;
}

// ---- viewport, clipping, lights ----

void RSP::setViewport(uint32_t address) { setViewportWith(address, viewportOrigin, viewportOffsetX, viewportOffsetY); }

// Replaces the top viewport. The record holds eight 16-bit values, scale then translation; the
// fourth of each group is not used.
void RSP::setViewportWith(uint32_t address, uint16_t origin, int16_t offsetX, int16_t offsetY) {
    const uint8_t* host = readable(address, 16, "viewport");
    if (!host) return;
    int16_t v[8];
    // Halfwords are stored in swapped pairs within each 32-bit word, hence k ^ 1.
    for (int k = 0; k < 8; ++k) std::memcpy(&v[k], host + 2 * (k ^ 1), 2);
    ViewportRecord& r = viewportStack.top();
    r.scale[0] = v[0] * 0.25f;
    r.scale[1] = v[1] * 0.25f;
    r.scale[2] = v[2] / 1024.0f;
    // X and y have two fraction bits, so a raw 640 means 160 pixels. The offsets are added before
    // scaling and are thus quarter pixels too: 8 moves the viewport by 2. Only x is adjusted for
    // the origin.
    r.translate[0] = static_cast<float>(state_->rdp()->applyOrigin(v[4], origin) + offsetX) * 0.25f;
    r.translate[1] = static_cast<float>(v[5] + offsetY) * 0.25f;
    r.translate[2] = v[6] / 1024.0f;
    viewportOrigins[viewportStack.size - 1] = origin;
    viewportChanged = true;
}

void RSP::pushViewport() {
    const int32_t t = viewportStack.size - 1;
    // The origin array runs parallel to the viewport stack, so it is copied only when the push
    // took place.
    if (viewportStack.push()) viewportOrigins[t + 1] = viewportOrigins[t];
}

void RSP::popViewport() {
    if (viewportStack.pop()) viewportChanged = true;
}

// Affects viewports set from now on through setViewport; the current one is not recomputed.
void RSP::setViewportAlign(uint16_t origin, int16_t offsetX, int16_t offsetY) {
    viewportOrigin = origin;
    viewportOffsetX = offsetX;
    viewportOffsetY = offsetY;
}

namespace {
void reportIndex(const char* what, uint32_t index, uint32_t limit) {
    // One limiter for the whole function, so clip ratio, light and attribute source reports draw
    // on the same allowance.
    static cvlog::Limiter limiter(4);
    if (limiter.allow())
        cvlog::log(cvlog::Renderer, "%s %u is outside the table of %u: ignored", what, index, limit);
}
}  // namespace

void RSP::setClipRatio(uint32_t index, uint32_t value) {
    if (index >= 4) return reportIndex("clip ratio", index, 4);
    // The low 16 bits are read as signed: 0xFFFF is stored as -1.
    clipRatios[index] = static_cast<int16_t>(value & 0xFFFF);
    viewportChanged = true;
}

void RSP::setClipRatioAll(int16_t r) {
    clipRatios[0] = clipRatios[1] = r;
    // Entries 2 and 3 are the negative bounds: r = 2 gives 2, 2, -2, -2.
    clipRatios[2] = clipRatios[3] = static_cast<int16_t>(-r);
    viewportChanged = true;
}

void RSP::setLight(uint32_t index, uint32_t address) {
    if (index >= kMaxLights) return reportIndex("light", index, kMaxLights);
    const uint8_t* host = readable(address, 16, "light");
    if (!host) return;
    std::memcpy(lights[index].bytes, host, 16);
    lightsChanged = true;
}

void RSP::setLightColor(uint32_t index, uint32_t color) {
    if (index >= kMaxLights) return reportIndex("light", index, kMaxLights);
    // A light record holds its colour twice, in bytes 0-3 and 4-7. Both copies are replaced and
    // the direction from byte 8 on is kept.
    std::memcpy(lights[index].bytes, &color, 4);
    std::memcpy(lights[index].bytes + 4, &color, 4);
    lightsChanged = true;
}

// Only the low byte counts: 0x105 means 5 lights, and 200 is cut to 8.
void RSP::setLightCount(uint32_t count) {
    // Lights beyond the table cannot be read: the count stops at its size.
    numLights = std::min<uint32_t>(count & 0xFF, kMaxLights);
    lightsChanged = true;
}

void RSP::setLookAt(uint32_t index, uint32_t address) {
    const uint8_t* host = readable(address, 16, "look-at");
    if (!host) return;
    // The direction bytes at N64 offsets 8, 9, 10 of the light record.
    float v[3];
    for (int k = 0; k < 3; ++k) v[k] = static_cast<float>(static_cast<int8_t>(host[(8 + k) ^ 3]));
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    float* out = lookAt[index & 1];
    // Scaled to unit length, so (0, 0, 127) becomes (0, 0, 1). A zero vector stays zero, which
    // avoids dividing by zero and spreading NaN.
    for (int k = 0; k < 3; ++k) out[k] = length == 0.0f ? 0.0f : v[k] / length;
    lookAtChanged = true;
}

// Stores the vectors as given, without the scaling setLookAt does, so unit length is up to the
// caller.
void RSP::setLookAtVectors(const float x[3], const float y[3]) {
    std::copy(x, x + 3, lookAt[0]);
    std::copy(y, y + 3, lookAt[1]);
    lookAtChanged = true;
}

void RSP::setFog(uint32_t multiplier, uint32_t offset) {
    // Both values are signed 16-bit: 0xFF00 becomes -256.
    fogMultiplier = static_cast<float>(static_cast<int16_t>(multiplier & 0xFFFF));
    fogOffset = static_cast<float>(static_cast<int16_t>(offset & 0xFFFF));
    fogChanged = true;
}

void RSP::setTexture(uint8_t tile, uint8_t level, uint8_t on, uint16_t scaleS, uint16_t scaleT) {
    textureTile = tile;
    // The command gives the highest mipmap level, so the count is one more: level 0 means one
    // level.
    textureLevels = static_cast<uint8_t>(level + 1);
    textureOn = on;
    textureScaleS = scaleS;
    textureScaleT = scaleT;
}

void RSP::setObjRenderMode(uint32_t mode) {
    objRenderMode = mode;
    mark(ChangeBit::ObjRenderMode);
}

// ---- modes ----

void RSP::setGeometryMode(uint32_t bits) {
    geometryModeStack.top() |= bits;
    mark(ChangeBit::GeometryMode);
}

void RSP::clearGeometryMode(uint32_t bits) {
    geometryModeStack.top() &= ~bits;
    mark(ChangeBit::GeometryMode);
}

void RSP::modifyGeometryMode(uint32_t keep, uint32_t set) {
    // Bits outside keep are cleared first and set is added after, so a bit in set ends up on
    // either way. With mode 0x0F, keep 0xF0 and set 0x01 the result is 0x01.
    geometryModeStack.top() = (geometryModeStack.top() & keep) | set;
    mark(ChangeBit::GeometryMode);
}

void RSP::popGeometryMode() {
    if (geometryModeStack.pop()) mark(ChangeBit::GeometryMode);
}

void RSP::setOtherMode(uint32_t high, uint32_t low) {
    // The struct takes the low word first, the reverse of the parameter order.
    otherModeStack.top() = {low, high};
    state_->rdp()->setOtherMode(high, low);
}

namespace {
uint32_t replaceBits(uint32_t word, uint32_t length, uint32_t shift, uint32_t data) {
    // The mask is built in 64 bits so that a length of 32 covers the whole word; a 32-bit shift by
    // 32 would be undefined. Length 2 at shift 4 gives 0x30. The data is ORed in as it is, so it
    // must already sit at its shift.
    const uint64_t mask = ((uint64_t{1} << (length % 64)) - 1) << (shift % 64);
    return (word & ~static_cast<uint32_t>(mask)) | data;
}
}  // namespace

void RSP::setOtherModeL(uint32_t length, uint32_t shift, uint32_t data) {
    OtherModeWords& top = otherModeStack.top();
    top.l = replaceBits(top.l, length, shift, data);
    state_->rdp()->setOtherMode(top.h, top.l);
}

void RSP::setOtherModeH(uint32_t length, uint32_t shift, uint32_t data) {
    OtherModeWords& top = otherModeStack.top();
    top.h = replaceBits(top.h, length, shift, data);
    state_->rdp()->setOtherMode(top.h, top.l);
}

void RSP::popOtherMode() {
    if (!otherModeStack.pop()) return;
    // The RDP holds its own copy of the mode, so the restored words have to be sent to it again.
    state_->rdp()->setOtherMode(otherModeStack.top().h, otherModeStack.top().l);
}

// ---- images ----

void RSP::setColorImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address) {
    // The segment is resolved now, so a later change to the segment table does not move an image
    // already set.
    state_->rdp()->setColorImage(fmt, siz, width, fromSegmented(address));
}

void RSP::setDepthImage(uint32_t address) { state_->rdp()->setDepthImage(fromSegmented(address)); }

void RSP::setTextureImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address) {
    state_->rdp()->setTextureImage(fmt, siz, width, fromSegmented(address));
}

void RSP::setVertexAttributeSource(bool enabled, uint32_t source, uint32_t arrayAddress, uint32_t vertexBase) {
    if (source > 1) return reportIndex("vertex attribute source", source, 2);
    // The array address is stored as given, still unresolved, unlike the image addresses above.
    attributeSources[source] = {arrayAddress, vertexBase, enabled};
}

// ---- transform groups ----

void RSP::setTransformGroup(uint32_t id, bool push, bool projection, const uint8_t settings[13], bool mode1,
                            bool mode2) {
    auto fill = [&](TransformGroup& g) {
        // The order must match that of the settings array: swapping two entries would put values
        // into the wrong fields without any error.
        uint8_t* fields[13] = {&g.decompose,   &g.positionMode,    &g.rotationMode, &g.scaleMode, &g.skewMode,
                               &g.perspectiveMode, &g.vertexMode, &g.texcoordMode, &g.tileMode,  &g.lookAtMode,
                               &g.matchByDrawCall, &g.aspectMode, &g.editable};
        for (int k = 0; k < 13; ++k) *fields[k] = settings[k];
    };
    if (!(mode1 && mode2)) {
        auto& groups = projection ? projectionGroups : modelViewGroups;
        int32_t& size = projection ? projectionGroupStackSize : modelViewGroupStackSize;
        // When the stack is full a push only replaces the top. The arrays have one entry more than
        // the depth, so index 256 is still valid.
        if (push && size < static_cast<int32_t>(kTransformGroupDepth)) ++size;
        TransformGroup& top = groups[size];
        top.id = static_cast<int32_t>(id);
        fill(top);
        (projection ? projectionGroupChanged : modelViewGroupChanged) = true;
        return;
    }
    // With both mode flags set, id is a segmented address. The groups of transforms already
    // recorded from that address are edited in place, keeping their own id, and the group stacks
    // are not touched.
    const uint32_t a = fromSegmentedMasked(id);
    DrawData& data = state_->workload().drawData;
    const size_t groupCount = data.transformGroups.size();
    auto [first, last] = data.transformsByAddress.equal_range(a);
    for (auto it = first; it != last; ++it) {
        const uint32_t i = it->second;
        uint32_t g;
        if (projection && i < data.viewProjTransformGroups.size())
            g = data.viewProjTransformGroups[i];
        else if (i < data.worldTransformGroups.size())
            g = data.worldTransformGroups[i];
        else
            continue;
        if (g >= groupCount) continue;
        TransformGroup& group = data.transformGroups[g];
        // Only groups marked editable can be changed. The edit writes that mark too, so settings
        // whose last value is not 1 close the group to further edits.
        if (group.editable != 1) continue;
        fill(group);
    }
}

void RSP::popTransformGroups(uint8_t count, bool projection) {
    int32_t& size = projection ? projectionGroupStackSize : modelViewGroupStackSize;
    // Entry 1 always stays, so there is a current group however large the count is.
    for (uint32_t i = 0; i < count && size >= 2; ++i) {
        --size;
        (projection ? projectionGroupChanged : modelViewGroupChanged) = true;
    }
}

}  // namespace VE64
