// Framebuffer pairs: closing the current one into the framebuffer bookkeeping,
// and the RDRAM check that finds framebuffers the game's CPU rewrote.
#include <algorithm>

#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/display_lists/state/state.h"

namespace VE64 {

// Appends to whatever the pair already holds, then empties the pending lists so that the next pair
// does not repeat the same uploads and discards.
void State::movePendingUploads(FramebufferPair& pair) {
    pair.startOperations.insert(pair.startOperations.end(), pendingFramebufferOperations.begin(), pendingFramebufferOperations.end());
    pair.discardedFramebuffers.insert(pair.discardedFramebuffers.end(), pendingFramebufferDiscards.begin(), pendingFramebufferDiscards.end());
    pendingFramebufferOperations.clear();
    pendingFramebufferDiscards.clear();
}

void State::submitFramebufferPair(uint32_t reason) {
    Workload& w = workload();
    // Closing an already closed pair does nothing. The test also covers an empty pair list, where
    // size() - 1 below would wrap around.
    if (w.closedPairCount >= w.pairs.size()) return;
    const size_t index = w.pairs.size() - 1;
    FramebufferPair& pair = w.pairs[index];
    pair.reason = reason;
    // Done before the draw test, so uploads reach the pair even if it drew nothing.
    movePendingUploads(pair);

    if (!pair.drawColorRect.isEmpty()) {
        const int32_t drawnHeight = std::max(0, pair.drawColorRect.bottom(true));
        int32_t drawnWidth = pair.colorWidth;
        // A draw of at most one row counts only up to its right edge; taller draws take the full
        // image width.
        if (drawnHeight < 2) drawnWidth = std::min(drawnWidth, pair.drawColorRect.right(true));
        drawnWidth = std::max(0, drawnWidth);
        Framebuffer& color = framebufferManager.get(pair.colorAddress, pair.colorSiz, pair.colorWidth,
                                                    static_cast<uint32_t>(drawnHeight));
        // The change flags have to be read before clearChangeFlags() resets them for the next use
        // of this framebuffer.
        pair.colorChanged = (color.widthChanged || color.sizChanged) ? true : color.overlapped;
        color.clearChangeFlags();
        color.addDrawCounters(pair.ditherPatternCounts);

        Framebuffer* depth = nullptr;
        int32_t depthWidth = 0;
        if (pair.depthRead || pair.depthWrite) {
            const FixedRect& d = pair.drawDepthRect;
            // An empty depth rectangle leaves depthWidth at 0, which keeps the depth buffer from
            // being stamped below.
            if (!(d.lrx < d.ulx || d.lry < d.uly)) {
                depthWidth = pair.colorWidth;
                if (drawnHeight <= 1) depthWidth = std::max(0, std::min(depthWidth, d.right(true)));
            }
            depth = &framebufferManager.get(pair.depthAddress, 2, pair.colorWidth, static_cast<uint32_t>(drawnHeight));
            depth->usedAsDepth = true;
            pair.depthChanged = (depth->widthChanged || depth->sizChanged) ? true : depth->overlapped;
            depth->clearChangeFlags();
            if (index > 0) {
                FramebufferPair& previous = w.pairs[index - 1];
                // If the previous pair only filled rectangles in a 16-bit colour image at the
                // address now used for depth, that fill was a depth clear, and the earlier pair is
                // flagged as such.
                if (previous.fillRectOnly && previous.drawCallCount > 0 && previous.colorSiz == 2 &&
                    previous.colorAddress == pair.depthAddress)
                    previous.flags |= FramebufferPair::kDepthClear;
            }
        }
        if (pair.colorChanged || pair.depthChanged) pair.readsFramebuffer = true;

        // Colour and depth share one timestamp, as they were written by the same pair.
        const uint64_t timestamp = framebufferManager.nextWriteTimestamp();
        auto stamp = [&](Framebuffer& fb, uint8_t format, int32_t width) {
            const uint32_t bytes = fb.imageRowBytes(static_cast<uint32_t>(width)) * fb.height;
            fb.RAMBytes = std::max(fb.RAMBytes, bytes);
            // The bytes just drawn are taken off the modified count without going below zero: 1000
            // minus 600 leaves 400, but 500 minus 600 leaves 0. RAMBytes, by contrast, only grows
            // here.
            fb.modifiedBytes = fb.modifiedBytes > bytes ? fb.modifiedBytes - bytes : 0;
            fb.format = format;
            fb.timestamp = timestamp;
            framebufferManager.markOverlapped(&fb, fb.addressStart, fb.addressStart + bytes);
        };
        stamp(color, pair.colorFormat, drawnWidth);
        // Depth that was merely read keeps its old timestamp and format.
        if (pair.depthWrite && depth && depthWidth > 0) stamp(*depth, 5, depthWidth);
        if (pair.readsFramebuffer) framebufferManager.clearTMEMOverlapFlags();
    }

    pair.displayListAddress = displayListAddress;
    pair.displayListCounter = displayListCounter;
    rdp_->colorImageChanged = true;
    rdp_->depthImageChanged = true;
    // Marks the pair as closed, which is what the test at the top relies on.
    ++w.closedPairCount;
}

void State::checkFramebufferChanges() {
    // The check runs once per request: the flag is cleared at the end.
    if (!checkFramebuffers) return;
    Workload& w = workload();
    const uint32_t pairIndex = w.pairs.empty() ? 0 : static_cast<uint32_t>(w.pairs.size() - 1);
    framebufferManager.storeRAM(w.ramStore, rdram_, pairIndex);
    framebufferManager.collectChangedRAM(rdram_, framebuffersModifiedInRAM, true);
    if (!framebuffersModifiedInRAM.empty()) {
        std::vector<FramebufferUpload> uploads;
        // Uploads go through a local list and are appended, so operations already pending are
        // kept; discards go straight into the pending list. Both wait there until
        // movePendingUploads() hands them to a pair.
        framebufferManager.uploadRAM(framebuffersModifiedInRAM, rdram_, true, uploads, pendingFramebufferDiscards);
        pendingFramebufferOperations.insert(pendingFramebufferOperations.end(), uploads.begin(), uploads.end());
    }
    framebufferManager.discard(pendingFramebufferDiscards);
    framebuffersModifiedInRAM.clear();  // the discarded records are gone
    checkFramebuffers = false;
}

}  // namespace VE64
