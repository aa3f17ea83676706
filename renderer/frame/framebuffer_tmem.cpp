// TMEM regions: which TMEM words were last loaded from which framebuffer region,
// and which tile copy replaces a tile sampling them.
#include <algorithm>

#include "renderer/frame/framebuffer_manager.h"

namespace VE64 {

// Puts one region for the load at the front of the list, or two that lie 256 words apart when
// `bothHalves` is set, so queryTMEM meets the newest load first. Older regions in the same range
// are not trimmed here; clipTMEMRegions does that. Only the address of the source is filled in.
// `out` receives pointers to the stored regions, lower half first, which hold only while those
// regions stay in the list; a zero size leaves it empty.
void FramebufferManager::addTMEMRegions(uint32_t address, uint32_t tmem, uint32_t size, uint32_t mask,
                                        bool bothHalves, bool overlapsDrawn, std::vector<TMEMRegion*>* out) {
    if (out) out->clear();
    if (size == 0) return;
    for (uint32_t base : {0u, 256u}) {
        if (base != 0 && !bothHalves) break;
        const uint32_t start = base + (tmem & mask);
        TMEMRegion region;
        region.tmemStart = start;
        region.tmemEnd = start + size;
        region.region.address = address;
        region.overlapsDrawn = overlapsDrawn;
        tmemRegions_.push_front(region);
        if (out) out->push_back(&tmemRegions_.front());
    }
}

void FramebufferManager::clipTMEMRegions(uint32_t tmem, uint32_t size, uint32_t mask) {
    const uint32_t total = mask + 1, s = tmem & mask, e = s + size;
    // A load that runs past the end wraps to word 0. With mask 511, tmem 500 and size 20, it clips
    // [500, 512) and then [0, 8). The min stops an oversized load from covering the first range
    // twice.
    if (e > total) {
        clipTMEMRange(s, total);
        clipTMEMRange(0, std::min(size - (total - s), s));
        return;
    }
    clipTMEMRange(s, e);
}

void FramebufferManager::clipTMEMRange(uint32_t s, uint32_t e) {
    for (auto it = tmemRegions_.begin(); it != tmemRegions_.end();) {
        TMEMRegion& r = *it;
        if (!(r.tmemStart < e && r.tmemEnd > s)) {
            ++it;
            continue;
        }
        if (r.tmemStart >= s && r.tmemEnd <= e) {
            it = tmemRegions_.erase(it);
            continue;
        }
        // Part of the image has been overwritten, so what is left can no longer stand for the
        // framebuffer region. Without a valid source queryTMEM never matches it to a tile copy,
        // yet its `overlapsDrawn` flag still counts.
        r.region = FramebufferRegion();
        if (r.tmemStart >= s) {
            r.tmemStart = e;  // starts inside, ends after
        } else if (r.tmemEnd <= e) {
            r.tmemEnd = s;    // starts before, ends inside
        } else {
            // Contains the load: the part after it survives as its own region.
            if (r.tmemEnd != e) {
                TMEMRegion tail;
                tail.tmemStart = e;
                tail.tmemEnd = r.tmemEnd;
                tail.tileCopyId = r.tileCopyId;
                tail.overlapsDrawn = r.overlapsDrawn;
                // A load of [20, 30) into [0, 100) leaves [0, 20) here and [30, 100) as the tail.
                // The loop reaches the tail later and skips it, since it starts at `e`.
                tmemRegions_.push_back(tail);
            }
            r.tmemEnd = s;
        }
        if (r.tmemStart >= r.tmemEnd) {
            it = tmemRegions_.erase(it);
            continue;
        }
        ++it;
    }
}

void FramebufferManager::clearTMEMOverlapFlags() {
    for (TMEMRegion& region : tmemRegions_) region.overlapsDrawn = false;
}

// Looks for the newest valid region that holds all of [a, b). Once one is found the search ends,
// even if its layout does not fit: the early returns then carry the overlap flag but no tile copy.
// Newer regions passed on the way still add to that flag.
TMEMQuery FramebufferManager::queryTMEM(uint32_t a, uint32_t b, uint32_t lineWidth, uint8_t siz, uint8_t format,
                                        bool checkPalette, uint32_t paletteIndex) const {
    TMEMQuery result;
    const bool rgba32 = siz == 3 && format == 0;  // the one tile that fills both TMEM halves
    bool overlapsDrawn = false;
    for (auto it = tmemRegions_.begin(); it != tmemRegions_.end(); ++it) {
        const TMEMRegion& r = *it;
        if (r.overlapsDrawn && r.tmemStart < b && a < r.tmemEnd) overlapsDrawn = true;
        if (!r.region.valid() || !(r.tmemStart <= a && b <= r.tmemEnd)) continue;

        result.overlapsDrawn = overlapsDrawn;
        const FramebufferRegion& region = r.region;
        bool reinterpret;
        if (siz == 2 && region.siz == 2) {
            // At 16 bits, depth and RGBA may stand in for each other without a reinterpretation.
            const bool depthAsRGBA = (region.format == 5 && format == 0) || (region.format == 0 && format == 5);
            reinterpret = region.format != format && !depthAsRGBA;
        } else {
            reinterpret = region.siz == 1 || region.format != format;
        }
        uint32_t width = region.right - region.left;
        uint32_t resultLineWidth = lineWidth;
        if (lineWidth != region.lineWidth || siz != region.siz) {
            // Different pixel sizes fit only if a line holds the same number of bytes. An 8-bit
            // tile with lines of 640 over a 16-bit region with lines of 320 gives shift 1 and
            // doubles the width; the branch below halves it for the opposite case.
            if (lineWidth > region.lineWidth && siz < region.siz) {
                const uint32_t shift = region.siz - siz;
                if (lineWidth != (region.lineWidth << shift)) return result;
                width <<= shift;
            } else if (siz > region.siz && lineWidth < region.lineWidth) {
                const uint32_t shift = siz - region.siz;
                if (region.lineWidth != (lineWidth << shift)) return result;
                width >>= shift;
                resultLineWidth = region.lineWidth >> shift;
            } else {
                return result;
            }
            reinterpret = true;
        }
        if (rgba32) {
            const bool twin = std::any_of(tmemRegions_.begin(), tmemRegions_.end(), [&](const TMEMRegion& other) {
                return other.tileCopyId == r.tileCopyId && other.tmemStart == r.tmemStart + 256 &&
                       other.tmemEnd == r.tmemEnd + 256;
            });
            if (!twin) return result;
        }
        result.tileCopyId = r.tileCopyId;
        result.width = width;
        result.height = region.bottom - region.top;
        result.lineWidth = resultLineWidth;
        result.siz = region.siz;
        result.format = region.format;
        result.reinterpret = reinterpret;
        return result;
    }

    result.overlapsDrawn = overlapsDrawn;
    // Reached when no region covers the tile. The upper half is tested too, because it holds the
    // other half of a 32-bit tile or the palette. For a 4-bit tile with palette 3 that is [304,
    // 320).
    if (checkPalette && !overlapsDrawn) {
        uint32_t start, end;
        if (rgba32) {
            start = a + 256;
            end = b + 256;
        } else if (siz >= 1) {
            start = 256;
            end = 512;
        } else {
            start = 256 + 16 * paletteIndex;
            end = 272 + 16 * paletteIndex;
        }
        for (const TMEMRegion& r : tmemRegions_)
            if (r.overlapsDrawn && r.tmemStart < end && start < r.tmemEnd) result.overlapsDrawn = true;
    }
    return result;
}

}  // namespace VE64
