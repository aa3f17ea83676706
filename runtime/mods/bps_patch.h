#pragma once
// The ROM patch a mod may carry ("patch.bps", the BPS format, version 1): applied
// to the stored dump when the mod loads.
//
// Beyond reading the actions, the applier checks what the format promises: the
// source's, the target's and the patch's CRC-32, and that the actions produce
// exactly the announced target size. A patch made for another revision of the
// game therefore fails instead of yielding a broken image. Numbers wider than 64
// bits, lengths and offsets whose sums overflow, and targets above
// kMaxModFileSize are refused, so a damaged or hostile header can neither make
// the applier read outside its inputs nor reserve unbounded memory. The actions
// are measured before the target is built: a patch whose actions do not make its
// announced size allocates nothing, and a target larger than both its source and
// the largest cartridge (kMaxBpsTargetSize) is refused from the header.

#include <cstdint>
#include <span>
#include <vector>

namespace vuderu::mods {

// The largest cartridge there is: a ROM patch's target past both this and its
// source is no ROM.
inline constexpr uint64_t kMaxBpsTargetSize = 64ull << 20;

enum class BpsAction : uint8_t {
    SourceRead = 0,
    TargetRead = 1,
    SourceCopy = 2,
    TargetCopy = 3,
};

// 0: applied, `output` holds the target. 1: the patch is malformed or does not
// fit the source (CRC mismatches and a wrong produced length among them). 2: the
// patch's source size differs from the source's length. `output` is replaced
// only on 0.
int apply_bps_patch(std::span<const uint8_t> source, std::span<const uint8_t> patch, std::vector<uint8_t>& output);

// The standard CRC-32 (zlib's) of `bytes`.
uint32_t bps_crc32(std::span<const uint8_t> bytes);

}  // namespace vuderu::mods
