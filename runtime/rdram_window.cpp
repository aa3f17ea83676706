/*
 * Reserves one inaccessible mapping around the RDRAM base and opens only the window at the base;
 * release undoes the same arithmetic.
 */
#include "runtime/rdram_window.h"

#include <sys/mman.h>

namespace vuderu {

uint8_t* reserve_rdram_window() {
    void* start = ::mmap(nullptr, kRdramReservationBelow + kRdramReservationSize, PROT_NONE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED) return nullptr;
    uint8_t* base = static_cast<uint8_t*>(start) + kRdramReservationBelow;
    // The base lies 0x80010000 bytes into the mapping, which keeps it page-aligned as mprotect
    // requires.
    if (::mprotect(base, kRdramWindowSize, PROT_READ | PROT_WRITE) != 0) {
        ::munmap(start, kRdramReservationBelow + kRdramReservationSize);
        return nullptr;
    }
    return base;
}

bool release_rdram_window(uint8_t* base) {
    return base != nullptr &&
           ::munmap(base - kRdramReservationBelow, kRdramReservationBelow + kRdramReservationSize) == 0;
}

}  // namespace vuderu
