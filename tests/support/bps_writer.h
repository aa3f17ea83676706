#pragma once
// A small BPS patch writer for tests, with its own bitwise CRC-32: a patch from a
// list of actions, whose CRCs a test may override to damage it.

#include <cstdint>
#include <optional>
#include <vector>

namespace cvtest {

using Bytes = std::vector<uint8_t>;

// The standard CRC-32 of the first `count` bytes, bit by bit.
uint32_t bitwise_crc32(const Bytes& bytes, size_t count);

enum class BpsKind { SourceRead, TargetRead, SourceCopy, TargetCopy };
struct BpsAction {
    BpsKind kind;
    uint64_t length;
    int64_t offset = 0;  // SourceCopy, TargetCopy
    Bytes data = {};     // TargetRead
};

// A patch from its parts; the CRCs are the standard ones unless a test overrides them.
struct BpsPatchSpec {
    uint64_t source_size;
    uint64_t target_size;
    Bytes metadata;
    std::vector<BpsAction> actions;
    Bytes expected_target;  // what the actions produce; its CRC goes in the footer
    std::optional<uint32_t> source_crc = std::nullopt, target_crc = std::nullopt, patch_crc = std::nullopt;
};

// A patch number (7 bits a byte, the last byte marked), as wide as a test needs.
__extension__ typedef unsigned __int128 BpsWide;
void put_bps_number(Bytes& out, BpsWide n);
// A little-endian 32-bit word.
void put_bps_word(Bytes& out, uint32_t w);

Bytes encode_bps_patch(const BpsPatchSpec& spec, const Bytes& source);

// A patch that turns `source` into `source` with the bytes at `offset` replaced by `bytes`.
Bytes bps_patch_replacing(const Bytes& source, size_t offset, const Bytes& bytes);

}  // namespace cvtest
