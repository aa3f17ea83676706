#pragma once
// The host address range that holds RDRAM: 4 GiB reserved, of which the first
// 512 MiB are readable and writable. N64 address A lies at base + (A - 0x80000000),
// so every 32-bit offset from the base stays inside the reservation: addresses in
// KSEG0 and the runtime's and mods' memory above the 8 MB are plain memory, and a
// stray address beyond the 512 MiB faults instead of reaching other host data.

#include <cstddef>
#include <cstdint>

namespace vuderu {

inline constexpr uint64_t kRdramReservationSize = 0x100000000ull;  // 4 GiB
inline constexpr uint32_t kRdramWindowSize = 0x20000000u;          // 512 MiB read-write

// Reserves the range and opens its first 512 MiB; null (nothing left reserved)
// when either step fails.
uint8_t* reserve_rdram_window();

// Releases a range from reserve_rdram_window; false when the system refused.
bool release_rdram_window(uint8_t* base);

}  // namespace vuderu
