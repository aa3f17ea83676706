// The builder's command writer and the pieces its draw routines share.
#include "game/dlist/display_list.h"

#include <algorithm>

#include "common/log.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"

namespace game::dlist {

namespace {
// Appends commands to the frame's display list. emit stores each one at the write pointer kept in
// emulated memory and advances it, so the order of calls is the order in which the graphics
// processor meets tile set-up, load and sync. The palette and texture loaders are fixed sequences
// built on emit, while records_in_rdram caps a record count by address.
cvlog::Limiter g_full_reports(4, 1000);
}

bool emit(uint8_t* rdram, uint32_t w0, uint32_t w1) {
    const uint32_t wp = load_u32(rdram, kWritePointer);
    // The subtraction is unsigned, so a pointer below the first record wraps to a large offset and
    // skips the area check.
    const uint32_t offset = wp - kFrameRecord0;
    if (offset < 2 * kFrameRecordSize) {
        // The second record's area reaches into the kernel block: it ends there.
        const uint32_t area = offset / kFrameRecordSize * kFrameRecordSize;
        const uint32_t end = std::min(area + kAreaBytes, kKernelState - kFrameRecord0);
        // A dropped command leaves the pointer where it was. In the first area 0xFFE8 is the last
        // offset that still accepts a command.
        if (offset + 8 > end - kKernelTail) [[unlikely]] {
            if (g_full_reports.allow())
                cvlog::log(cvlog::Game, "display list (0x%08X): frame area full, command %08X %08X dropped", wp,
                           w0, w1);
            return false;
        }
    }
    store_u32(rdram, wp, w0);
    store_u32(rdram, wp + 4, w1);
    store_u32(rdram, kWritePointer, wp + 8);
    return true;
}

void palette_load(uint8_t* rdram, uint32_t palette) {
    emit(rdram, 0xFD100000, palette);
    emit(rdram, 0xE8000000, 0);
    emit(rdram, 0xF5000100, 0x07000000);
    emit(rdram, 0xE6000000, 0);
    // The count field holds entries less one, here 255.
    emit(rdram, 0xF0000000, 0x073FC000);
    pipe_sync(rdram);
}

void ci_texture_load(uint8_t* rdram, uint32_t format, uint32_t texels, int32_t w, int32_t h, uint32_t bank,
                     uint32_t tile_bits) {
    if (format > 1) return;
    const bool four = format == 0;
    // Load size in 64-bit words less one (at most 2047) and the line step.
    const int32_t words = four ? ((w * h + 3) >> 2) - 1 : ((w * h + 1) >> 1) - 1;
    const int32_t n = four ? w >> 4 : w >> 3;
    // Reciprocal of the 64-bit words per row in 1.11 fixed point, rounded up: a 64-texel 4-bit row
    // has n = 4 and gives 512.
    const uint32_t dxt = n == 0 ? 2048 : static_cast<uint32_t>((2047 + n) / n);
    emit(rdram, 0xFD500000, texels);
    emit(rdram, 0xF5500000, 0x07000000 | tile_bits);
    emit(rdram, 0xE6000000, 0);
    emit(rdram, 0xF3000000, 0x07000000 | static_cast<uint32_t>(words < 2047 ? words : 2047) << 12 | dxt);
    pipe_sync(rdram);
    // The load used 16-bit units; the render tile now describes the same texels at their real
    // depth.
    if (four)
        emit(rdram, 0xF5400000 | ((((w >> 1) + 7) >> 3) & 0x1FF) << 9, (bank & 0xF) << 20 | tile_bits);
    else
        emit(rdram, 0xF5480000 | (((w + 7) >> 3) & 0x1FF) << 9, tile_bits);
    emit(rdram, 0xF2000000,
         (static_cast<uint32_t>((w - 1) * 4) & 0xFFF) << 12 | (static_cast<uint32_t>((h - 1) * 4) & 0xFFC));
}

uint32_t records_in_rdram(const char* routine, uint32_t first, uint32_t count, uint32_t stride) {
    static cvlog::Limiter reports(4, 1000);
    const uint32_t offset = first - 0x80000000u, size = 0x800000;
    // With 128 bytes left before the end and a stride of 64, two records fit.
    const uint32_t fit = offset >= size ? 0 : (size - offset) / stride;
    if (count <= fit) return count;
    if (reports.allow())
        cvlog::log(cvlog::Game, "%s: %u records at 0x%08X reach past the end of RDRAM, %u drawn", routine, count, first,
                   fit);
    return fit;
}

bool high_resolution(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, vram::is_high_resolution) != 0; }

}  // namespace game::dlist
