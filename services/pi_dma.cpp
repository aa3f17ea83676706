/*
 * Serves the game's PI transfers by copying between the RDRAM window, the ROM image and the save
 * buffer. do_dma picks the side by direction and the region by physical address, then hands ROM
 * reads to do_rom_read and SRAM accesses to the save functions, which clamp their ranges
 * themselves. The copy runs on the calling thread and the completion message is posted last, so
 * whoever receives it finds the bytes in place.
 */
#include "services/pi_dma.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "common/log.h"
#include "os/errors.h"
#include "os/message_queue.h"
#include "runtime/rdram.h"
#include "runtime/rdram_bytes.h"
#include "runtime/rdram_window.h"
#include "runtime/rom_image.h"
#include "runtime/save_type.h"
#include "services/save_data.h"

namespace vuderu {
namespace {

cvlog::Limiter g_warned_past_dump{1};
cvlog::Limiter g_warned_past_rdram{1};

[[noreturn]] void sram_with_other_save_type() {
    n64os::report_error("Attempted to use SRAM saving with other save type");
    N64OS_FATAL_EXIT(1);
}

}  // namespace

// Cuts the request twice, first to what fits in RDRAM, then to what the ROM image holds, and
// zeroes the difference. With 0x100 bytes asked for and 0x40 left in the image, 0x40 are copied
// and 0xC0 zeroed.
void do_rom_read(uint8_t* rdram, uint32_t ram_address, uint32_t physical_address, size_t length) {
    const uint32_t ram_offset = ram_address - kRdramVramBase;
    size_t count = length;
    // The subtraction is unsigned, so an address below the RDRAM base wraps to a large offset and
    // fails this one test too.
    if (ram_offset >= kRdramWindowSize) {
        count = 0;
    } else {
        count = std::min<size_t>(length, kRdramWindowSize - ram_offset);
    }
    if (count < length && g_warned_past_rdram.allow()) {
        cvlog::log(cvlog::Runtime,
                   "PI ROM read to RDRAM 0x%08X from 0x%08X runs outside RDRAM; %zu bytes were not written",
                   ram_address, physical_address, length - count);
    }
    if (count == 0) return;

    const std::span<const uint8_t> rom = rom_image();
    size_t available = 0;
    if (physical_address >= kPiRomBase) {
        const size_t rom_offset = physical_address - kPiRomBase;
        if (rom_offset < rom.size()) {
            available = std::min(count, rom.size() - rom_offset);
            copy_to_rdram(rdram, ram_offset, rom.data() + rom_offset, available);
        }
    }
    if (available < count) {
        if (g_warned_past_dump.allow()) {
            cvlog::log(cvlog::Runtime,
                       "PI ROM read to RDRAM 0x%08X from 0x%08X runs past the end of the dump; %zu bytes read as zero",
                       ram_address, physical_address, count - available);
        }
        // An address below the ROM base leaves available at 0, so the whole count is zeroed.
        fill_rdram(rdram, static_cast<uint32_t>(ram_offset + available), count - available, 0);
    }
}

void do_rom_pio(uint8_t* rdram, uint32_t ram_address, uint32_t physical_address) {
    do_rom_read(rdram, ram_address, physical_address, 4);
}

void do_dma(uint8_t* rdram, uint32_t reply_queue, uint32_t ram_address, uint32_t physical_address, uint32_t size,
            uint32_t direction) {
    if (direction != 0) {
        if (physical_address >= kPiRomBase) throw std::runtime_error("ROM DMA write unimplemented");
        if (physical_address < kPiSramBase) {
            cvlog::verbatim(cvlog::Stream::Err, "[WARN] PI DMA write to unknown region, phys address 0x%08X\n",
                            physical_address);
            // Leaving here skips the post at the end, so the reply queue gets nothing.
            return;
        }
        // A failed check does not return. The region tests above keep the subtraction from
        // wrapping: 0x08000100 becomes save offset 0x100.
        if (!save_type_has_sram()) sram_with_other_save_type();
        save_write_from_rdram(rdram, ram_address, physical_address - kPiSramBase, size);
    } else {
        if (physical_address >= kPiRomBase) {
            do_rom_read(rdram, ram_address, physical_address, size);
        } else if (physical_address < kPiSramBase) {
            cvlog::verbatim(cvlog::Stream::Err, "[WARN] PI DMA read from unknown region, phys address 0x%08X\n",
                            physical_address);
            return;
        } else {
            if (!save_type_has_sram()) sram_with_other_save_type();
            save_read_to_rdram(rdram, ram_address, physical_address - kPiSramBase, size);
        }
    }
    n64os::post_event_message(reply_queue, 0, false, n64os::EventKind::Pi);
}

}  // namespace vuderu
