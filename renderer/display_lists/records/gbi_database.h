#pragma once
// The known graphics microcode builds and the two databases that recognise them
// by the XXH3-64 hash (seed 0) of the first `size` bytes of the microcode's text
// and data segments, as they lie in the word-swapped RDRAM.
#include <cstdint>
#include <span>
#include <vector>

#include "renderer/display_lists/records/gbi.h"

namespace VE64 {

struct GBIDatabaseEntry {
    uint32_t size;  // bytes hashed from the segment's start; a multiple of 8
    uint64_t hash;  // kGBIPlaceholderHash: print the hash found for this size
    std::vector<const GBIDescription*> gbis;  // the builds with exactly these bytes
};

// A row whose hash is not known yet: the detection prints the hash it computed for
// the row's size, which is how a new build is added.
inline constexpr uint64_t kGBIPlaceholderHash = 0xFFFFFFFFFFFFFFFFull;

// The two databases as shipped, sorted by ascending size (done once, on first use).
std::span<const GBIDatabaseEntry> gbiTextDatabase();
std::span<const GBIDatabaseEntry> gbiDataDatabase();

}  // namespace VE64
