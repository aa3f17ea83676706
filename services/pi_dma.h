#pragma once
// PI transfers as the game asks for them: cartridge ROM reads come from the
// stored dump (the ROM image), SRAM accesses go to the save buffer. Every
// transfer completes before the call returns.
//
// Physical address map: 0x10000000 and above is the cartridge ROM, 0x08000000 to
// 0x0FFFFFFF the SRAM window, anything lower is unknown.

#include <cstddef>
#include <cstdint>

namespace vuderu {

inline constexpr uint32_t kPiRomBase = 0x10000000u;
inline constexpr uint32_t kPiSramBase = 0x08000000u;

// Copies `length` bytes of the ROM image from ROM offset (physical - 0x10000000)
// to RDRAM at `ram_address`, byte i going to (ram_address + i) XOR 3. Bytes past
// the end of the dump read as zero; bytes that would land outside the RDRAM
// window are not written. Either case is reported once per kind on standard error.
void do_rom_read(uint8_t* rdram, uint32_t ram_address, uint32_t physical_address, size_t length);

// The same for one 32-bit word.
void do_rom_pio(uint8_t* rdram, uint32_t ram_address, uint32_t physical_address);

// One PI DMA: direction 0 reads into RDRAM, any other writes from it. A transfer
// posts message 0 to `reply_queue` as a PI event; an unknown region gives a
// warning and no message; a ROM write throws std::runtime_error; an SRAM access
// when the game's save type has no SRAM is reported and ends the process.
void do_dma(uint8_t* rdram, uint32_t reply_queue, uint32_t ram_address, uint32_t physical_address, uint32_t size,
            uint32_t direction);

}  // namespace vuderu
