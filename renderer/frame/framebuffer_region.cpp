/*
 * Works out which pixels of a framebuffer a load reads, and hashes the result as a tile copy key.
 * Byte offsets are split into rows and columns with 64-bit arithmetic, then cut to the
 * framebuffer, and the region is written only once every check has passed.
 */
#include "renderer/frame/framebuffer_region.h"

#include <algorithm>

namespace VE64 {

uint32_t counterIndex(const Framebuffer& fb) { return fb.bestDitherPattern(); }

uint64_t regionKeyHash(const FramebufferRegion& region) {
    // Widening siz and format to 32 bits leaves no padding bytes with undefined content in the
    // hash.
    const uint32_t key[8] = {region.address, region.siz,   region.format, region.left,
                             region.top,     region.right, region.bottom, region.lineWidth};
    static_assert(sizeof(key) == 32);
    return tileCopyKeyHash(key);
}

bool computeRegion(const Framebuffer& fb, uint32_t loadStart, uint32_t loadEnd, uint32_t width, uint32_t height,
                   FramebufferRegion& region) {
    const uint64_t R = fb.imageRowBytes(fb.width);
    // Rows of no whole byte (width 0, or one 4-bit pixel) cannot be walked.
    if (R == 0) return false;
    const bool halfBytePixels = fb.siz == 0;
    // Bytes per pixel: siz 1, 2 and 3 give 1, 2 and 4.
    const uint64_t P = halfBytePixels ? 1 : (uint64_t(1) << fb.siz) >> 1;
    // Columns of a byte offset: two per byte for 4-bit pixels.
    auto columns = [&](uint64_t bytes) { return halfBytePixels ? bytes * 2 : bytes / P; };

    uint64_t a = loadStart;
    // Rounding up keeps the column: with 640-byte rows, a start 100 bytes early moves to byte 540
    // of the first row.
    if (a < fb.addressStart) a += (fb.addressStart - a + R - 1) / R * R;
    if (a >= fb.addressEnd || loadEnd <= a) return false;
    // Counted from the framebuffer's first row, not the load's, so it limits bottom directly.
    const uint64_t rowsAvailable = (std::min<uint64_t>(fb.addressEnd, loadEnd) - fb.addressStart + R - 1) / R;
    const uint64_t h = a - fb.addressStart;
    if (h % P != 0) return false;
    const uint64_t top = h / R, c = h % R;
    const uint64_t left = columns(c);
    uint64_t right = width != 0 ? left + width : left + columns(R - c);
    uint64_t bottom;
    if (height != 0) {
        bottom = top + height;
    } else {
        // Less than a row counts as one; a partial last row after whole ones is dropped.
        const uint64_t rows = loadEnd - a < R ? 1 : (loadEnd - a) / R;
        if (c != 0 && rows > 1) return false;
        bottom = top + rows;
    }
    right = std::min<uint64_t>(right, fb.width);
    bottom = std::min<uint64_t>({bottom, fb.height, rowsAvailable});
    if (bottom <= top || right <= left) return false;

    region.address = fb.addressStart;
    region.siz = fb.siz;
    region.format = fb.format;
    region.left = static_cast<uint32_t>(left);
    region.top = static_cast<uint32_t>(top);
    region.right = static_cast<uint32_t>(right);
    region.bottom = static_cast<uint32_t>(bottom);
    region.lineWidth = width != 0 ? width : region.right - region.left;
    region.counterIndex = counterIndex(fb);
    return true;
}

}  // namespace VE64
