/*
 * Fills and empties the levels of the draw list. A draw call added to a pair goes to the pair's
 * last projection, which widens its scissor, and the pair then updates its own flags and counters
 * from the call's other-mode words. A call added to a projection directly leaves that bookkeeping
 * behind, so appends belong on the pair.
 */
#include "renderer/frame/framebuffer_pair.h"

#include <cstdarg>
#include <cstdio>

namespace VE64 {

void Projection::reset() {
    type = 0;
    transformsIndex = 0;
    drawCalls.clear();
    pointLights.clear();
    scissor.reset();
    flags = 0;
    lightEstimator.reset();
}

void Projection::addDrawCall(const DrawCall& call) {
    drawCalls.push_back(call);
    if (!call.scissor.isEmpty()) scissor.merge(call.scissor);
}

void Projection::addPointLight(const LightRecord& light) { pointLights.push_back(light); }

void FramebufferPair::reset() {
    colorAddress = 0;
    colorFormat = colorSiz = 0;
    colorWidth = 0;
    colorChanged = depthChanged = false;
    depthAddress = 0;
    flags = 0;
    displayListAddress = 0;
    displayListCounter = 0;
    projections.clear();
    drawCallCount = 0;
    depthRead = depthWrite = syncRequired = readsFramebuffer = false;
    // Starts true because addDrawCall only narrows it, so a pair without draw calls reads as
    // fill-only.
    fillRectOnly = true;
    discardedFramebuffers.clear();
    startOperations.clear();
    endOperations.clear();
    for (uint32_t i = 0; i < 4; ++i) cycleTypeCounters[i] = ditherPatternCounts[i] = 0;
    drawColorRect.reset();
    drawDepthRect.reset();
    scissorRect.reset();
    reason = 0;
}

uint32_t FramebufferPair::addProjection(uint32_t transformsIndex, uint32_t type) {
    // The element comes back reset, so setting two fields is enough. The reference lasts only
    // until the next append, which may move the storage.
    Projection& projection = projections.emplace_back();
    projection.transformsIndex = transformsIndex;
    projection.type = type;
    return static_cast<uint32_t>(projections.size() - 1);
}

void FramebufferPair::addDrawCall(const DrawCall& call) {
    if (projections.empty()) addProjection(0, 0);
    projections.back().addDrawCall(call);
    const uint32_t l = call.otherModeL();
    const uint32_t h = call.otherModeH();
    // Bits 20 and 21 hold the cycle type: 0 one-cycle, 1 two-cycle, 2 copy, 3 fill.
    const uint32_t cycleType = (h >> 20) & 3;
    depthRead |= (l & 0x10) != 0;
    depthWrite |= (l & 0x20) != 0;
    fillRectOnly = fillRectOnly && projections.back().type == Projection::kRectangle && cycleType == 3;
    ++drawCallCount;
    ++cycleTypeCounters[cycleType];
    ++ditherPatternCounts[(h >> 6) & 3];
}

bool FramebufferPair::isDisplayable() const {
    if (drawCallCount != 1) return true;
    for (const Projection& projection : projections) {
        if (projection.drawCalls.empty() || projection.type != Projection::kRectangle) continue;
        const DrawCall& call = projection.drawCalls[0];
        const uint32_t l = call.otherModeL();
        const uint32_t cycleType = (call.otherModeH() >> 20) & 3;
        const bool forceBlend = (l & (1u << 14)) != 0;
        // Counts the blender cycles to test: with force blend, one or two by cycle type; without
        // it, only the first of two-cycle mode. Copy and fill give 0 and are passed over.
        uint32_t cycles = 0;
        if (forceBlend)
            cycles = cycleType == 0 ? 1 : cycleType == 1 ? 2 : 0;
        else
            cycles = cycleType == 1 ? 1 : 0;
        if (cycles == 0) continue;
        // Zero, blend colour, memory alpha: the overlay of a blend colour.
        const auto overlay = [l](uint32_t alpha1, uint32_t color2, uint32_t alpha2) {
            return ((l >> alpha1) & 3) == 3 && ((l >> color2) & 3) == 2 && ((l >> alpha2) & 3) == 1;
        };
        // First-cycle fields; an other-mode low word of 0x0C840000 matches, as its fields read 3,
        // 2 and 1.
        if (overlay(26, 22, 18)) return false;
        if (cycles == 2 && overlay(24, 20, 16)) return false;
    }
    return true;
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // Measuring uses up args, so the real formatting below needs the copy.
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<size_t>(n));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

}  // namespace VE64
