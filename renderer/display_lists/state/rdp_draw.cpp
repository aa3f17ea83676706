// The RDP's drawing commands (fill and texture rectangles, raw triangles), the
// command step of its TMEM loads, and the framebuffer-pair checks around them.
#include <algorithm>
#include <cmath>

#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/state.h"

namespace VE64 {
namespace {

// The six corners of a rectangle's unit square: triangles (0, 1, 2) and (3, 1, 2).
constexpr float kUnitSquare[24] = {-1, 1, 0, 1, 1, 1, 0, 1, -1, -1, 0, 1, 1, -1, 0, 1, 1, 1, 0, 1, -1, -1, 0, 1};

// A float as an int32, toward zero, saturating (raw triangles can place vertices
// anywhere; a NaN counts as 0).
int32_t saturate(float v) {
    if (!(v == v)) return 0;
    // 2147483520 is the largest float below 2^31. Casting a float outside the int32 range is
    // undefined, so both limits are tested before the cast.
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The low 25 bits as a signed value.
int32_t signExtend25(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) << 7) >> 7; }

// Merges the scissor into the pair and the part of `area` inside `reach` (the
// scissor, or for a fill what the fill reaches of it) into its drawn rectangles.
void markDrawn(FramebufferPair& pair, const FixedRect& scissor, const FixedRect& reach, const FixedRect& area,
               uint32_t otherModeL) {
    // The scissor is merged even when nothing of the area falls inside the reach, while the drawn
    // rectangles grow only by what is left after the intersection.
    pair.scissorRect.merge(scissor);
    const FixedRect drawn = reach.intersection(area);
    if (drawn.isEmpty()) return;
    pair.drawColorRect.merge(drawn);
    // The depth rectangle grows only while depth update is on, so checkLoadOverlap does not take a
    // colour-only draw for a write to the depth image.
    if (otherModeL & kOtherModeLDepthUpdate) pair.drawDepthRect.merge(drawn);
}

}  // namespace

void RDP::setDrawTexture(uint8_t tile, uint8_t levels) {
    DrawCall& call = state_->pendingDrawCall;
    // An unchanged setting returns before the mark, so repeating the same tile and level count
    // does not by itself count as a texture change.
    if (call.textureOn == 1 && call.textureTile == tile && call.textureLevels == levels) return;
    call.textureOn = 1;
    call.textureTile = tile;
    call.textureLevels = levels;
    mark(ChangeBit::Texture);
}

// ---- loads ----

RDP::TileLoadSpan RDP::tileLoadSpan(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) const {
    const TileDescriptor& d = tiles[tile & 7];
    const ImageDescriptor& i = textureImage;
    const bool rgba32 = d.isRGBA32();
    // Bytes are texels << siz >> 1, which also covers 4-bit texels: 320 texels give 160 bytes at
    // siz 0 and 640 at siz 2.
    const uint64_t rowBytes = (static_cast<uint64_t>(i.width) << i.siz) >> 1;
    // The clamp keeps the shift 4 - siz, the log2 of texels per 64-bit word, at 1 or more.
    const uint32_t siz = std::min<uint32_t>(d.siz, 3);
    const int64_t s0 = uls >> 2, t0 = ult >> 2, s1 = lrs >> 2, t1 = lrt >> 2;
    TileLoadSpan span;
    span.start = i.address + ((static_cast<uint64_t>(s0) << i.siz) >> 1) + rowBytes * static_cast<uint64_t>(t0);
    // Crossed rows count as one row; otherwise n - 1 would wrap to a huge unsigned value in the
    // extents below.
    const uint64_t n = t1 >= t0 ? static_cast<uint64_t>(t1 - t0 + 1) : 1;
    const uint64_t words = (static_cast<uint64_t>(std::max<int64_t>(s1 - s0, 0)) >> (4 - siz)) + 1;
    span.end = span.start + rowBytes * (n - 1) + 8 * words;
    span.tmemWords = (uint64_t{d.line} * 8 * (n - 1) + (words << (rgba32 ? 2 : 3))) >> 3;
    span.lineTexels = static_cast<uint32_t>(d.line) << (4 - siz + (rgba32 ? 1 : 0));
    span.rows = static_cast<uint32_t>(n);
    return span;
}

bool RDP::loadFromFramebuffer(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) {
    const EmulatorConfiguration* emulator = state_->links().emulatorConfig;
    if (lrs < uls || !emulator || !emulator->framebuffer.copyWithGPU) return false;
    const TileLoadSpan span = tileLoadSpan(tile, uls, ult, lrs, lrt);
    const uint32_t start = static_cast<uint32_t>(std::min<uint64_t>(span.start, UINT32_MAX));
    const uint32_t end = static_cast<uint32_t>(std::min<uint64_t>(span.end, UINT32_MAX));
    // Although this method only answers a question, this call can submit the current pair. It
    // comes before the lookup, as it does in recordLoad, so that the answer matches what the load
    // itself would find.
    checkLoadOverlap(start, end);
    const Framebuffer* fb = state_->framebufferManager.findMostRecent(start, end);
    FramebufferRegion region;
    return fb && computeRegion(*fb, start, end, span.lineTexels, span.rows, region);
}

// Works out which RDRAM bytes the load reads and which TMEM words it fills, settles framebuffer
// overlaps with those extents, then appends the operation to the workload. No TMEM byte is written
// here; replayLoads does that later.
void RDP::recordLoad(uint32_t type, uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) {
    const TileDescriptor& d = tiles[tile & 7];
    const ImageDescriptor& i = textureImage;
    const bool rgba32 = d.isRGBA32();
    const uint64_t rowBytes = (static_cast<uint64_t>(i.width) << i.siz) >> 1;
    const uint32_t siz = std::min<uint32_t>(d.siz, 3);
    // In 64 bits: a TLUT load has no skip test, so its corners may be crossed.
    uint64_t start, end, tmemWords;
    uint32_t lineTexels = 0, rows = 0;
    if (type == LoadOperation::Block) {
        // Block coordinates are whole texels, so they are not shifted by 2 as in the other loads.
        // With siz 2, uls 0 and lrs 1023 the load has (1023 >> 2) + 1 = 256 words, or 2048 bytes.
        // The subtraction relies on loadBlock having rejected lrs < uls.
        start = i.address + ((static_cast<uint64_t>(uls) << i.siz) >> 1) + rowBytes * ult;
        const uint64_t words = ((lrs - uls) >> (4 - siz)) + 1;
        end = start + 8 * words;
        tmemWords = (words << (rgba32 ? 2 : 3)) >> 3;
    } else if (type == LoadOperation::TLUT) {
        const int64_t s0 = uls >> 2, t0 = ult >> 2, s1 = lrs >> 2, t1 = lrt >> 2;
        start = i.address + ((static_cast<uint64_t>(s0) << i.siz) >> 1) + rowBytes * static_cast<uint64_t>(t0);
        const uint64_t n = t1 >= t0 ? static_cast<uint64_t>(t1 - t0 + 1) : 1;
        // The extents of what the load reads (two bytes an entry) and writes
        // (one TMEM word an entry, half of one in each half for RGBA32).
        const uint64_t entries = static_cast<uint64_t>(std::max<int64_t>(s1 - s0, 0)) + 1;
        // A 256-entry palette in one row (uls 0, lrs 1020) reads 512 bytes but fills 256 TMEM
        // words, because each 16-bit entry takes a full word.
        end = start + rowBytes * (n - 1) + 2 * entries;
        tmemWords = (uint64_t{d.line} * 32 * (n - 1) + (entries << (rgba32 ? 2 : 3))) >> 3;
    } else {
        const TileLoadSpan span = tileLoadSpan(tile, uls, ult, lrs, lrt);
        start = span.start;
        end = span.end;
        tmemWords = span.tmemWords;
        lineTexels = span.lineTexels;
        rows = span.rows;
    }
    // The extents were computed in 64 bits; clamping them keeps a span past the top of the address
    // range from wrapping to a low address when narrowed.
    start = std::min<uint64_t>(start, UINT32_MAX);
    end = std::min<uint64_t>(end, UINT32_MAX);
    checkLoadOverlap(static_cast<uint32_t>(start), static_cast<uint32_t>(end));
    // RGBA32 texels are split between the two halves of TMEM, so word addresses wrap within 256
    // words instead of 512.
    const uint32_t mask = rgba32 ? 255 : 511;
    const uint32_t size = static_cast<uint32_t>(std::min<uint64_t>(tmemWords, 0xFFFFFFFFu));
    // Regions left by earlier loads are clipped over these words before the next call adds new
    // ones for the same words; in the reverse order the new regions would be clipped.
    state_->framebufferManager.clipTMEMRegions(d.tmem, size, mask);
    loadFromFramebufferTMEM(d.tmem, size, mask, static_cast<uint32_t>(start), static_cast<uint32_t>(end), lineTexels,
                            rows, rgba32, type != LoadOperation::TLUT);
    LoadOperation op;
    op.type = type;
    // The tile and texture image are recorded along with the coordinates, since later commands may
    // change both before the replay.
    op.tile = d;
    op.textureImage = i;
    op.tileIndex = tile & 7;
    op.uls = uls;
    op.ult = ult;
    op.lrs = lrs;
    op.lrt = lrt;
    state_->workload().drawData.loadOperations.push_back(op);
    // The load changes what tiles sample even if no descriptor changed, so the next draw must see
    // a texture change.
    mark(ChangeBit::Texture);
}

void RDP::loadFromFramebufferTMEM(uint32_t tmem, uint32_t size, uint32_t mask, uint32_t start, uint32_t end,
                                  uint32_t lineTexels, uint32_t rows, bool rgba32, bool tileCopy) {
    const EmulatorConfiguration* emulator = state_->links().emulatorConfig;
    if (!emulator || !emulator->framebuffer.copyWithGPU) return;
    FramebufferManager& manager = state_->framebufferManager;
    Framebuffer* fb = manager.findMostRecent(start, end);
    if (!fb) return;
    FramebufferRegion region;
    // The region is computed only for tile and block loads and is meaningful only when copy is
    // true; a TLUT load never gets that far.
    const bool copy = tileCopy && computeRegion(*fb, start, end, lineTexels, rows, region);
    const uint64_t spanEnd = uint64_t{fb->addressStart} + uint64_t{fb->imageRowBytes(fb->width)} * fb->height;
    const bool overlaps = start < spanEnd && fb->addressStart < end;
    // The list keeps its storage between calls. It is filled only when a copy is wanted and is
    // cleared at the end, so no region pointers carry over into the next load.
    thread_local std::vector<TMEMRegion*> targets;
    manager.addTMEMRegions(fb->addressStart, tmem, std::min<uint32_t>(size, 512), mask, rgba32, overlaps,
                           copy ? &targets : nullptr);
    if (!copy) return;

    // One copy per region of a framebuffer per frame and drawing of it.
    if (fb->tileCopyGeneration != manager.generation() || fb->tileCopyTimestamp != fb->timestamp) {
        fb->tileCopyCache.clear();
        fb->tileCopyGeneration = manager.generation();
        fb->tileCopyTimestamp = fb->timestamp;
    }
    const uint64_t key = regionKeyHash(region);
    uint64_t id;
    auto found = fb->tileCopyCache.find(key);
    if (found != fb->tileCopyCache.end()) {
        id = found->second;
    } else {
        // Only the first load of a region allocates a copy and queues its operation. A second load
        // of the same region finds the id and queues nothing, but its TMEM regions are still
        // pointed at that copy below.
        id = manager.allocateTileCopy(region.right - region.left, region.bottom - region.top);
        state_->pendingFramebufferOperations.push_back(FramebufferManager::makeTileCopyOperation(id, region));
        fb->tileCopyCache.emplace(key, id);
    }
    for (TMEMRegion* target : targets) {
        target->region = region;
        target->tileCopyId = id;
    }
    targets.clear();
}

void RDP::loadTile(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) {
    // The tile takes its new size even when the load is then skipped for lrs < uls. It must also
    // come before recordLoad, which stores the tile descriptor.
    setTileSize(tile, uls, ult, lrs, lrt);
    if (lrs < uls) return;
    loadMessages(LoadOperation::Tile, tile);
    recordLoad(LoadOperation::Tile, tile, uls, ult, lrs, lrt);
}

void RDP::loadBlock(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t dxt) {
    // dxt travels in the place of lrt, both in the tile size and in the recorded operation, so a
    // reader of a Block record must take lrt as dxt.
    setTileSize(tile, uls, ult, lrs, dxt);
    if (lrs < uls || lrs >= 2048) return;
    loadMessages(LoadOperation::Block, tile);
    recordLoad(LoadOperation::Block, tile, uls, ult, lrs, dxt);
}

void RDP::loadTLUT(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) {
    setTileSize(tile, uls, ult, lrs, lrt);
    loadMessages(LoadOperation::TLUT, tile);
    recordLoad(LoadOperation::TLUT, tile, uls, ult, lrs, lrt);
}

void RDP::checkLoadOverlap(uint32_t start, uint32_t end) {
    FramebufferPair& pair = state_->workload().currentPair();
    // A pair that has drawn nothing holds nothing a load could read, so it stays open even if an
    // image change is waiting.
    if (pair.drawColorRect.isNull()) return;
    const int64_t rowBytes = (static_cast<int64_t>(pair.colorWidth) << pair.colorSiz) / 2;
    const int64_t top = pair.drawColorRect.top(false), bottom = pair.drawColorRect.bottom(true);
    const int64_t a = pair.colorAddress;
    // The test works on whole rows and ignores columns. With a 320-wide image at siz 2, drawn rows
    // 10 to 20 cover bytes 6400 to 12800 after the colour address, and a load touching any of them
    // closes the pair.
    if (top * rowBytes + a < end && start < a + bottom * rowBytes) {
        colorImageChanged = true;
    } else if (pair.depthAddress != 0 && !pair.drawDepthRect.isNull()) {
        // Depth is two bytes a pixel with the colour image's width, and is tested only when the
        // colour rows did not overlap.
        const int64_t width2 = static_cast<int64_t>(pair.colorWidth) * 2;
        const int64_t dTop = pair.drawDepthRect.top(false), dBottom = pair.drawDepthRect.bottom(true);
        const int64_t m = dTop * width2 + pair.depthAddress;
        if (m < end && start < m + (dBottom - dTop) * width2) depthImageChanged = true;
    }
    // A flag set before this call passes this test too. The flags stay set after the submit, so
    // that checkFramebufferPair opens the new pair at the next draw and clears them there.
    if (!colorImageChanged && !depthImageChanged) return;
    state_->flush();
    state_->submitFramebufferPair(colorImageChanged ? 1 : 2);
}

// ---- rectangles ----

void RDP::fillRectangle(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry) {
    fillRectangleAligned(ulx, uly, lrx, lry, rectAlign);
}

void RDP::fillRectangleAligned(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, const AlignmentRecord& a) {
    if (lrx < ulx || lry < uly) return;
    if (otherModeH() & kOtherModeHCopyOrFill) {
        // Coordinates are in quarter pixels and these modes cover whole pixels: lrx 1276 becomes
        // 1279, the last quarter of pixel 319. drawRect rounds the upper left corner down to
        // match.
        lrx |= 3;
        lry |= 3;
    }
    drawRect(ulx, uly, lrx, lry, 0, 0, 0, 0, false, a);
}

void RDP::drawTexRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, uint8_t tile, int16_t s, int16_t t,
                      int16_t dsdx, int16_t dtdy, bool flip) {
    drawTexRectAligned(ulx, uly, lrx, lry, tile, s, t, dsdx, dtdy, flip, rectAlign);
}

void RDP::drawTexRectAligned(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, uint8_t tile, int16_t s, int16_t t,
                             int16_t dsdx, int16_t dtdy, bool flip, const AlignmentRecord& a) {
    setDrawTexture(tile, 1);
    if (((otherModeH() >> 20) & 3) == 2) {  // copy mode: four texels a step
        lrx |= 3;
        lry |= 3;
        // The step is given per four pixels in copy mode: 4096 becomes 1024, which is one texel a
        // pixel.
        dsdx = static_cast<int16_t>(dsdx >> 2);
    }
    drawRect(ulx, uly, lrx, lry, s, t, dsdx, dtdy, flip, a);
}

void RDP::drawRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, int16_t s, int16_t t, int16_t dsdx,
                   int16_t dtdy, bool flip, const AlignmentRecord& a) {
    const bool copyOrFill = (otherModeH() & kOtherModeHCopyOrFill) != 0;
    int32_t left = a.offsetLeft + (copyOrFill ? (ulx & ~3) : ulx);
    const int32_t top = a.offsetTop + (copyOrFill ? (uly & ~3) : uly);
    int32_t right = lrx + a.offsetRight;
    int32_t bottom = lry + a.offsetBottom;
    const FixedRect& scissor = scissorStack.top();
    const EnhancementConfiguration* enhancements = state_->links().enhancementConfig;
    if (!scissor.isEmpty() && enhancements && enhancements->rect.fixLRWithScissor) {
        // An edge within 4 quarter pixels of the scissor's snaps to it: with the scissor at 1280,
        // 1276 moves and 1275 does not. The second condition keeps a rectangle that starts at or
        // beyond the scissor edge from being collapsed or inverted.
        if (std::abs(right - scissor.lrx) < 5 && left < scissor.lrx) right = scissor.lrx;
        if (std::abs(bottom - scissor.lry) < 5 && top < scissor.lry) bottom = scissor.lry;
    }
    // Origins are applied after the snap, to x only. On a 320-wide image an origin of 512 moves
    // the edge by 320 * 512 >> 8 = 640 quarter pixels, or 160 pixels.
    right = applyOrigin(right, a.originRight);
    left = applyOrigin(left, a.originLeft);
    const FixedRect rect(left, top, right, bottom);
    if (rect.isNull()) return;

    // Must run before the pair reference is taken, because it may open a new pair; what follows
    // would otherwise be booked on the old one.
    checkFramebufferPair();
    state_->flush();
    Workload& workload = state_->workload();
    FramebufferPair& pair = workload.currentPair();
    if (!pair.isCurrentProjection(0, 3)) pair.addProjection(0, 3);
    const bool fill = ((otherModeH() >> 20) & 3) == 3;
    if (!scissor.isEmpty()) markDrawn(pair, scissor, fill ? scissor.fillReach() : scissor, rect, otherModeL());

    const bool changed = state_->flushIfChanged();
    DrawCall& call = state_->pendingDrawCall;
    call.rectDepth = 0.0f;
    call.rect = rect;
    call.dsdx = dsdx;
    call.dtdy = dtdy;
    call.rectOrigins[0] = a.originLeft;
    call.rectOrigins[1] = a.originRight;
    call.rectangleMode = rectangleMode;
    // Runs only after the rectangle's own fields are in the pending call, so that the update works
    // from the new values.
    if (changed) state_->updateDrawCall();

    DrawData& data = workload.drawData;
    // Each rectangle adds the same unit square; its real place is in call.rect.
    data.triPosFloats.insert(data.triPosFloats.end(), std::begin(kUnitSquare), std::end(kUnitSquare));
    data.triColorFloats.insert(data.triColorFloats.end(), 24, 0.0f);

    const int32_t w = rect.width(true, true), h = rect.height(true, true);
    // A top edge off the whole-pixel grid moves t on by one row step: dtdy 1024 gives 32 / 32 = 1
    // texel. It is added to both ends of t, and to the bounds below.
    const float f = (top & 3) != 0 ? static_cast<float>(dtdy >> 5) / 32.0f : 0.0f;
    const float s0 = static_cast<float>(s) / 32.0f;
    const float t0 = static_cast<float>(t) / 32.0f + f;
    // s has 5 fraction bits and dsdx 10, hence the shift by 5: s 0, dsdx 1024 and 32 pixels give
    // 1024, or 32 texels. With flip, s runs along the height and t along the width.
    const float s1 = static_cast<float>(signExtend25(s + ((dsdx * (flip ? h : w)) >> 5))) / 32.0f;
    const float t1 = static_cast<float>(signExtend25(t + ((dtdy * (flip ? w : h)) >> 5))) / 32.0f + f;
    const float r1[2] = {flip ? s0 : s1, flip ? t1 : t0};
    const float r2[2] = {flip ? s1 : s0, flip ? t0 : t1};
    const float tc[12] = {s0, t0, r1[0], r1[1], r2[0], r2[1], s1, t1, r1[0], r1[1], r2[0], r2[1]};
    data.triTcFloats.insert(data.triTcFloats.end(), std::begin(tc), std::end(tc));
    call.triangleCount += 2;

    // Only the part inside the scissor counts towards the sampled bounds, so a rectangle reaching
    // far outside it does not widen the tile's range.
    if (!scissor.isEmpty() && !scissor.contains(rect)) {
        const FixedRect c = scissor.intersection(rect);
        if (c.isEmpty()) return;
        const int32_t dx0 = c.left(true) - rect.left(true), dy0 = c.top(true) - rect.top(true);
        const int32_t dx1 = c.right(true) - rect.left(true), dy1 = c.bottom(true) - rect.top(true);
        auto bound = [&](int32_t dx, int32_t dy) {
            // The same step as above, taken at a pixel offset from the rectangle's corner: s 0,
            // dsdx 1024 and dx 10 give 40960 >> 7 = 320, or 10 texels.
            const int32_t bs = (((flip ? dy : dx) * (dsdx * 4)) + (s * 128)) >> 7;
            const int32_t bt = (((flip ? dx : dy) * dtdy * 4) + (t * 128)) >> 7;
            extendTexcoordBounds(static_cast<float>(bs) / 32.0f, static_cast<float>(bt) / 32.0f + f);
        };
        bound(dx0, dy0);
        bound(dx1, dy1);
    } else {
        extendTexcoordBounds(s0, t0);
        extendTexcoordBounds(s1, t1);
    }
}

// ---- raw triangles ----

void RDP::drawTriangle(uint32_t count, const float* positions, const float* texcoords, const float* colors,
                       uint8_t tile, uint8_t levels) {
    setDrawTexture(tile, static_cast<uint8_t>(levels + 1));
    checkFramebufferPair();
    Workload& workload = state_->workload();
    FramebufferPair& pair = workload.currentPair();
    if (!pair.isCurrentProjection(0, 4)) {
        // The flush happens only on a change of projection, so consecutive raw triangles with
        // unchanged state can add to one draw call.
        state_->flush();
        pair.addProjection(0, 4);
    }
    const bool changed = state_->flushIfChanged();
    state_->pendingDrawCall.rectDepth = 0.0f;
    if (changed) state_->updateDrawCall();

    DrawData& data = workload.drawData;
    data.triPosFloats.insert(data.triPosFloats.end(), positions, positions + 12 * count);
    data.triTcFloats.insert(data.triTcFloats.end(), texcoords, texcoords + 6 * count);
    data.triColorFloats.insert(data.triColorFloats.end(), colors, colors + 12 * count);
    state_->pendingDrawCall.triangleCount += count;

    const FixedRect& scissor = scissorStack.top();
    // With an empty scissor the triangles are still recorded, but the pair's scissor and drawn
    // rectangles do not grow.
    if (scissor.isEmpty()) return;
    FixedRect box;
    for (uint32_t v = 0; v < 3 * count; ++v) {
        const float x = positions[4 * v], y = positions[4 * v + 1];
        // The box is rounded outwards on its right and bottom edges: x 10.25 gives left 41 and
        // right 44 in quarter pixels.
        box.merge(FixedRect(saturate(4.0f * x), saturate(4.0f * y), saturate(4.0f * std::ceil(x)),
                            saturate(4.0f * std::ceil(y))));
    }
    markDrawn(pair, scissor, scissor, box, otherModeL());
}

void RDP::checkFramebufferPair() {
    if (!colorImageChanged && !depthImageChanged) return;
    // The pending draw call belongs to the old pair, so it is flushed before that pair is
    // submitted and the new one added. When both images changed, the colour reason is reported.
    state_->flush();
    state_->submitFramebufferPair(colorImageChanged ? 3 : 4);
    state_->workload().addFramebufferPair(colorImage.address, colorImage.fmt, colorImage.siz, colorImage.width,
                                          depthImage);
    colorImageChanged = depthImageChanged = false;
    mark(ChangeBit::NewPair);
}

void RDP::extendTexcoordBounds(float s, float t) {
    const DrawCall& call = state_->pendingDrawCall;
    if (call.tileCount == 0) return;
    std::vector<DrawCallTile>& tiles = state_->workload().drawData.callTiles;
    // The minimum drops the fraction and the maximum rounds up, so s 3.5 widens a tile's range to
    // include 3 and 4.
    const int32_t minS = saturate(s), minT = saturate(t);
    const int32_t maxS = saturate(std::ceil(s)), maxT = saturate(std::ceil(t));
    for (uint32_t i = call.firstTile; i < call.firstTile + call.tileCount && i < tiles.size(); ++i) {
        DrawCallTile& r = tiles[i];
        r.minS = std::min(r.minS, minS);
        r.minT = std::min(r.minT, minT);
        r.maxS = std::max(r.maxS, maxS);
        r.maxT = std::max(r.maxT, maxT);
    }
}

}  // namespace VE64
