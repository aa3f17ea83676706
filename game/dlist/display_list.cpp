// The builder's command writer and the pieces its draw routines share.
#include "game/dlist/display_list.h"

#include "common/log.h"
#include "game/kernel/kernel_vram.h"

namespace game::dl {

namespace {
cvlog::Limiter g_full_reports(4, 1000);
}

void emit(uint8_t* rdram, uint32_t w0, uint32_t w1) {
    const uint32_t wp = load_u32(rdram, kWritePointer);
    const uint32_t offset = wp - kFrameRecord0;
    if (offset < 2 * kFrameRecordSize) {
        const uint32_t area = offset / kFrameRecordSize * kFrameRecordSize;
        if (offset + 8 > area + kAreaBytes - kKernelTail) [[unlikely]] {
            if (g_full_reports.allow())
                cvlog::log(cvlog::Game, "display list (0x%08X): frame area full, command %08X %08X dropped", wp,
                           w0, w1);
            return;
        }
    }
    store_u32(rdram, wp, w0);
    store_u32(rdram, wp + 4, w1);
    store_u32(rdram, kWritePointer, wp + 8);
}

void palette_load(uint8_t* rdram, uint32_t palette) {
    emit(rdram, 0xFD100000, palette);
    emit(rdram, 0xE8000000, 0);
    emit(rdram, 0xF5000100, 0x07000000);
    emit(rdram, 0xE6000000, 0);
    emit(rdram, 0xF0000000, 0x073FC000);
    pipe_sync(rdram);
}

bool high_resolution(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, vram::is_high_resolution) != 0; }

}  // namespace game::dl
