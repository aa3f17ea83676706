#pragma once
// What the colour combiner reads: whether a combine mode samples texel 0 or 1.
#include <cstdint>

namespace VE64 {

// `combine`: the SetCombine command's words, w0 in the low and w1 in the high
// half; `otherMode`: H in the high half. Copy mode samples texel 0, fill mode
// none; one-cycle mode reads the second cycle's inputs. Without `separateTexels`
// a one-cycle combiner that names either texel samples texel 0 alone.
bool combinerUsesTexel(uint64_t combine, uint64_t otherMode, uint32_t texel, bool separateTexels);

}  // namespace VE64
