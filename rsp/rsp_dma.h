#pragma once
// Transfers between RDRAM and DMEM as the RSP's DMA engine performs them for the
// microcode: the byte count is the length register plus one, the RDRAM address is
// rounded down to 8 bytes and kept to 24 bits, and nothing at or above the 8 MB of
// RDRAM is read or written. A cut transfer is reported on standard error (the
// first eight times in the process); with RSPDMATRACE set in the environment the
// RDRAM pages touched are listed once each.
#include <cstdint>

namespace rsp {

inline constexpr uint32_t kRdramBytes = 0x800000;

// RDRAM (physical addresses) to DMEM. dmem_addr is not aligned and wraps at 4096.
void dma_read(uint8_t* rdram, uint32_t dmem_addr, uint32_t rdram_addr, uint32_t length_reg);
// DMEM to RDRAM, the same operands.
void dma_write(uint8_t* rdram, uint32_t dmem_addr, uint32_t rdram_addr, uint32_t length_reg);

// Number of cut transfers reported so far in this process (both directions).
uint32_t dma_cut_reports();

}  // namespace rsp
