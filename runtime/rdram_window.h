#pragma once
// The host address range that holds RDRAM: reserved without access, of which the
// first 512 MiB from the base are readable and writable. N64 address A lies at
// base + (A - 0x80000000): addresses in KSEG0 and the runtime's and mods' memory
// above the 8 MB are plain memory there. The reservation reaches every place the
// game's generated code can form from a 32-bit address (base + 4 GiB above the
// base, from its C form; 2 GiB and an offset's reach below it, from the live
// generator's, which places the addresses below 0x80000000 there), so a stray
// address faults instead of reaching other host data.

#include <cstddef>
#include <cstdint>

namespace vuderu {

inline constexpr uint64_t kRdramReservationSize = 0x100000000ull;  // 4 GiB from the base
inline constexpr uint64_t kRdramReservationBelow = 0x80000000ull + 0x10000;  // below the base
inline constexpr uint32_t kRdramWindowSize = 0x20000000u;          // 512 MiB read-write

// Reserves the range and opens its first 512 MiB; null (nothing left reserved)
// when either step fails.
uint8_t* reserve_rdram_window();

// Releases a range from reserve_rdram_window; false when the system refused.
bool release_rdram_window(uint8_t* base);

}  // namespace vuderu
