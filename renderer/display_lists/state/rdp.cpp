/*
 * Keeps the RDP's current drawing state: images, tiles, colours, combiner, scissor and modes. Most
 * setters convert the raw command fields, store them, on top of a stack where there is one, and
 * report a ChangeBit to the State. The colour and depth images raise their own changed flags
 * instead. The scissor's mode and origins lie in arrays beside its stack and must move in step
 * with it.
 */
#include "renderer/display_lists/state/rdp.h"

#include <algorithm>

#include "renderer/display_lists/state/processor_calls.h"
#include "renderer/display_lists/state/state.h"

namespace VE64 {
namespace {

// Takes the top byte first, so 0xFF000080 gives 1, 0, 0 and 128/255, about 0.502.
Color4 colorFromWord(uint32_t rgba) {
    return {static_cast<float>(rgba >> 24) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
}

}  // namespace

RDP::RDP(State* state) : state_(state) {
    // The counter is wider than a byte because a uint8_t could never reach 256 and the loop would
    // not end.
    for (uint32_t c = 0; c < 256; ++c) commandWords[c] = static_cast<uint8_t>(commandWordCount(static_cast<uint8_t>(c)));
    reset();
}

// Gives the length in 64-bit words. Texture rectangles take 2. Triangles take 4, plus 8 for shade,
// 8 for texture and 2 for depth, chosen by the low three bits: 0x08 is 4, 0x09 is 6 and 0x0F is
// 22.
uint32_t RDP::commandWordCount(uint8_t command) {
    if (command == 0x24 || command == 0x25) return 2;
    if (command >= 0x08 && command <= 0x0F)
        return 4 + ((command & 4) ? 8 : 0) + ((command & 2) ? 8 : 0) + ((command & 1) ? 2 : 0);
    return 1;
}

// The sizes go back to 1 before anything is written through top(), or the defaults would land in a
// deeper entry. No change bit is marked, and the tiles, tile replacements and image settings are
// left as they are.
void RDP::reset() {
    combineStack.size = envColorStack.size = primColorStack.size = primDepthStack.size = blendColorStack.size =
        fogColorStack.size = fillColorStack.size = scissorStack.size = 1;
    envColorStack.top() = blendColorStack.top() = fogColorStack.top() = Color4{};
    primColorStack.top() = PrimColor{};
    primDepthStack.top() = {0.0f, 0.0f};
    fillColorStack.top() = 0;
    otherMode[0] = otherMode[1] = 0;
    combineStack.top() = 0;
    std::fill(std::begin(convertK), std::end(convertK), 0);
    keyCenter = keyScale = Color4{};
    // The coordinates are in quarter pixels, so 8192 stands for 2048 pixels.
    scissorStack.top() = FixedRect(0, 0, 8192, 8192);
    scissorModes[0] = 0;
    pendingCommandBytes = pendingCommandRemaining = 0;
    resetExtended();
}

void RDP::resetExtended() {
    // 0x800 lies just above the largest origin applyOrigin() uses, so it means no origin.
    scissorOriginsLeft[0] = scissorOriginsRight[0] = 0x800;
    extendedDrawFlags = 0;
    rectAlign = AlignmentRecord{};
    scissorAlign = AlignmentRecord{};
    rectangleMode = 0;
}

void RDP::setGBI() {
    // Without a linked processor, gbi keeps its former value.
    if (ProcessorCalls* processor = state_->links().displayListProcessor) gbi = processor->rdpGBI();
}

void RDP::mark(uint32_t bit) { state_->markChange(bit); }

// Normally keeps 24 bits. With extended addressing on and bit 31 set, it keeps 31: 0x81234567
// becomes 0x01234567 instead of 0x234567.
uint32_t RDP::maskAddress(uint32_t address) const {
    if ((address & 0x80000000u) && state_->extendedAddressing) return address & 0x7FFFFFFFu;
    return address & 0xFFFFFFu;
}

// Shifts x by a fraction of the colour image's width, where 0x400 is the full width. At width 320,
// origin 0x200 adds 640 quarter pixels, the middle, and 0x400 adds 1280, the right edge. Larger
// origins than 0x7FF leave x alone.
int32_t RDP::applyOrigin(int32_t x, uint16_t origin) const {
    if (origin > 0x7FF) return x;
    return x + ((static_cast<int32_t>(colorImage.width) * static_cast<int32_t>(origin)) >> 8);
}

void RDP::setColorImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address) {
    // The address is masked before comparing, so two spellings of one address do not count as a
    // change.
    const ImageDescriptor image{maskAddress(address), fmt, siz, width};
    if (image == colorImage) return;
    colorImage = image;
    colorImageChanged = true;
}

void RDP::setDepthImage(uint32_t address) {
    address = maskAddress(address);
    if (address == depthImage) return;
    depthImage = address;
    depthImageChanged = true;
}

void RDP::setTextureImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address) {
    // Unlike the colour and depth images, this marks a change even when the same image is set
    // again.
    textureImage = {maskAddress(address), fmt, siz, width};
    mark(ChangeBit::Texture);
}

void RDP::setCombine(uint64_t combine) {
    // Setting the same combiner again marks nothing, while a successful pop below marks without
    // comparing.
    if (combineStack.top() == combine) return;
    combineStack.top() = combine;
    mark(ChangeBit::Combine);
}

void RDP::popCombine() {
    if (combineStack.pop()) mark(ChangeBit::Combine);
}

void RDP::setTile(uint8_t tile, uint8_t fmt, uint8_t siz, uint16_t line, uint16_t tmem, uint8_t palette, uint8_t cmt,
                  uint8_t cms, uint8_t maskt, uint8_t masks, uint8_t shiftt, uint8_t shifts) {
    // The mask keeps the index within the eight tiles. The tile's size fields are not touched
    // here, just as setTileSize() leaves the fields set here alone.
    TileDescriptor& d = tiles[tile & 7];
    d.fmt = fmt;
    d.siz = siz;
    d.line = line;
    d.tmem = tmem;
    d.palette = palette;
    d.cmt = cmt;
    d.cms = cms;
    d.maskt = maskt;
    d.masks = masks;
    d.shiftt = shiftt;
    d.shifts = shifts;
    mark(ChangeBit::Texture);
}

void RDP::setTileSize(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) {
    TileDescriptor& d = tiles[tile & 7];
    d.uls = uls;
    d.ult = ult;
    d.lrs = lrs;
    d.lrt = lrt;
    mark(ChangeBit::Texture);
}

void RDP::setTileReplacement(uint8_t tile, uint64_t hash) {
    tileReplacements[tile & 7] = hash;
    mark(ChangeBit::Texture);
}

void RDP::setEnvColor(uint32_t rgba) {
    envColorStack.top() = colorFromWord(rgba);
    mark(ChangeBit::EnvColor);
}

void RDP::setPrimColor(uint8_t lodFraction, uint8_t minLevel, uint32_t rgba) {
    PrimColor& top = primColorStack.top();
    // Dividing by 256 keeps the fraction below 1: 255 gives about 0.996. The minimum level counts
    // in steps of 1/32, and the colour bytes divide by 255.
    top.lodFraction = static_cast<float>(lodFraction) / 256.0f;
    top.minLevel = static_cast<float>(minLevel) / 32.0f;
    top.color = colorFromWord(rgba);
    mark(ChangeBit::PrimColor);
}

void RDP::setBlendColor(uint32_t rgba) {
    blendColorStack.top() = colorFromWord(rgba);
    mark(ChangeBit::BlendColor);
}

void RDP::setFogColor(uint32_t rgba) {
    fogColorStack.top() = colorFromWord(rgba);
    mark(ChangeBit::FogColor);
}

void RDP::setFillColor(uint32_t value) {
    // Kept as the raw word, because how a fill value splits into pixels depends on the colour
    // image's format.
    fillColorStack.top() = value;
    mark(ChangeBit::FillColor);
}

void RDP::popEnvColor() {
    // The last entry cannot be popped; pop() then returns false and no change is marked. The other
    // colour pops work the same way.
    if (envColorStack.pop()) mark(ChangeBit::EnvColor);
}
void RDP::popPrimColor() {
    if (primColorStack.pop()) mark(ChangeBit::PrimColor);
}
void RDP::popBlendColor() {
    if (blendColorStack.pop()) mark(ChangeBit::BlendColor);
}
void RDP::popFogColor() {
    if (fogColorStack.pop()) mark(ChangeBit::FogColor);
}
void RDP::popFillColor() {
    if (fillColorStack.pop()) mark(ChangeBit::FillColor);
}

void RDP::setOtherMode(uint32_t high, uint32_t low) {
    if (otherMode[0] == high && otherMode[1] == low) return;
    otherMode[0] = high;
    otherMode[1] = low;
    mark(ChangeBit::OtherMode);
}

void RDP::setPrimDepth(uint16_t z, uint16_t dz) {
    constexpr float kZ = static_cast<float>(1.0 / 32767.0);
    constexpr float kDz = static_cast<float>(1.0 / 65535.0);
    // The top bit of z is dropped, so 0x7FFF gives 1.0, while dz uses all 16 bits.
    primDepthStack.top() = {static_cast<float>(z & 0x7FFF) * kZ, static_cast<float>(dz) * kDz};
    mark(ChangeBit::PrimDepth);
}

void RDP::setScissor(uint8_t mode, int32_t ulx, int32_t uly, int32_t lrx, int32_t lry) {
    setScissorAligned(mode, ulx, uly, lrx, lry, scissorAlign);
}

// Each x edge gets its offset first, then its origin shift, and is clamped last, so the limits
// hold for the final position. The y edges have no origin. The shift uses the colour image's width
// at this moment; a later setColorImage() does not recompute it.
void RDP::setScissorAligned(uint8_t mode, int32_t ulx, int32_t uly, int32_t lrx, int32_t lry,
                            const AlignmentRecord& a) {
    auto clampX = [&](int32_t v) { return v > a.maxX ? a.maxX : (v > a.minX ? v : a.minX); };
    auto clampY = [&](int32_t v) { return v > a.maxY ? a.maxY : (v > a.minY ? v : a.minY); };
    // The same index serves the side arrays, which keep the mode and origins of each stack entry.
    const int32_t top = scissorStack.size - 1;
    scissorStack.top() = FixedRect(clampX(applyOrigin(ulx + a.offsetLeft, a.originLeft)), clampY(uly + a.offsetTop),
                                   clampX(applyOrigin(lrx + a.offsetRight, a.originRight)),
                                   clampY(lry + a.offsetBottom));
    scissorModes[top] = mode;
    scissorOriginsLeft[top] = a.originLeft;
    scissorOriginsRight[top] = a.originRight;
    mark(ChangeBit::Scissor);
}

void RDP::pushScissor() {
    const int32_t top = scissorStack.size - 1;
    // The index is taken before the push, which changes the size. On a full stack the return
    // avoids writing past the side arrays. Nothing is marked, since the new top equals the old
    // one.
    if (!scissorStack.push()) return;
    scissorModes[top + 1] = scissorModes[top];
    scissorOriginsLeft[top + 1] = scissorOriginsLeft[top];
    scissorOriginsRight[top + 1] = scissorOriginsRight[top];
}

void RDP::popScissor() {
    // The side arrays need no work: the smaller size selects the older entry, and the next push
    // overwrites what is left above it.
    if (scissorStack.pop()) mark(ChangeBit::Scissor);
}

void RDP::setConvert(int32_t k0, int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5) {
    const int32_t k[6] = {k0, k1, k2, k3, k4, k5};
    std::copy(std::begin(k), std::end(k), convertK);
    mark(ChangeBit::Convert);
}

// The unnamed last argument is ignored; only center and scale are stored.
void RDP::setKeyR(uint32_t center, uint32_t scale, uint32_t) {
    keyCenter.r = static_cast<float>(center) / 255.0f;
    keyScale.r = static_cast<float>(scale) / 255.0f;
    mark(ChangeBit::Key);
}

void RDP::setKeyGB(uint32_t centerG, uint32_t scaleG, uint32_t, uint32_t centerB, uint32_t scaleB) {
    keyCenter.g = static_cast<float>(centerG) / 255.0f;
    keyScale.g = static_cast<float>(scaleG) / 255.0f;
    keyCenter.b = static_cast<float>(centerB) / 255.0f;
    keyScale.b = static_cast<float>(scaleB) / 255.0f;
    mark(ChangeBit::Key);
}

void RDP::setExtendedDrawFlag0(uint8_t value) {
    // The value is ORed in unmasked, so it must be 0 or 1 to leave the other flags alone.
    extendedDrawFlags = (extendedDrawFlags & ~1u) | value;
    mark(ChangeBit::ExtendedDraw);
}

void RDP::setExtendedDrawFlags12(uint32_t value) {
    // Only two bits are used and land in bits 1 and 2: a value of 2 sets 4.
    extendedDrawFlags = (extendedDrawFlags & ~6u) | ((value & 3) << 1);
    mark(ChangeBit::ExtendedDraw);
}

void RDP::setExtendedDrawFlag3(uint8_t value) {
    // Bit 3 is cleared before the addition, so a value of 0 or 1 cannot carry into higher bits.
    extendedDrawFlags = (extendedDrawFlags & ~8u) + value * 8u;
    mark(ChangeBit::ExtendedDraw);
}

}  // namespace VE64
