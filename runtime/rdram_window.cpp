#include "runtime/rdram_window.h"

#include <sys/mman.h>

namespace vuderu {

uint8_t* reserve_rdram_window() {
    void* base = ::mmap(nullptr, kRdramReservationSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                        -1, 0);
    if (base == MAP_FAILED) return nullptr;
    if (::mprotect(base, kRdramWindowSize, PROT_READ | PROT_WRITE) != 0) {
        ::munmap(base, kRdramReservationSize);
        return nullptr;
    }
    return static_cast<uint8_t*>(base);
}

bool release_rdram_window(uint8_t* base) {
    return base != nullptr && ::munmap(base, kRdramReservationSize) == 0;
}

}  // namespace vuderu
