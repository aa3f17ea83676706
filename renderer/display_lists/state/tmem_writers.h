#pragma once
// The TMEM byte writers of the three RDP loads, as the workload's replay runs
// them: TMEM is 4096 bytes in N64 byte order; 32-bit RGBA texels are split, red
// and green in the lower 2 KB and blue and alpha at the same offset in the upper;
// every odd row of a load swaps the two 32-bit halves of each 64-bit word. Source
// bytes outside RDRAM read as zero.
#include <cstdint>

#include "renderer/base/rdp_types.h"

namespace VE64 {

struct RDRAMView {
    const uint8_t* bytes = nullptr;  // host-order words
    uint32_t size = 0;
    // The byte at an N64 address, zero outside.
    uint8_t at(uint64_t address) const { return address < size ? bytes[address ^ 3] : 0; }
};

// `tile` carries the load's coordinates (10.2 for LoadTile and LoadTLUT; texel
// numbers and dxt in lrt for LoadBlock).
void writeTileTMEM(uint8_t* tmem, const TileDescriptor& tile, const ImageDescriptor& image, RDRAMView rdram);
void writeBlockTMEM(uint8_t* tmem, const TileDescriptor& tile, const ImageDescriptor& image, RDRAMView rdram);
void writeTLUTTMEM(uint8_t* tmem, const TileDescriptor& tile, const ImageDescriptor& image, RDRAMView rdram);
// One recorded load, by its type.
void replayLoadOperation(uint8_t* tmem, const LoadOperation& op, RDRAMView rdram);

}  // namespace VE64
