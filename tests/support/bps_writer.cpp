/*
 * Builds BPS patches in memory. encode_bps_patch writes the header, the actions and a footer of
 * three CRCs into one buffer without checking that the spec is consistent, so a test can describe
 * a broken patch. bps_patch_replacing fills such a spec for a plain overwrite and passes it on.
 */
#include "tests/support/bps_writer.h"

#include <algorithm>

namespace cvtest {
namespace {

void put_signed(Bytes& out, int64_t offset) {
    const uint64_t magnitude = offset < 0 ? static_cast<uint64_t>(-offset) : static_cast<uint64_t>(offset);
    // The sign goes in the lowest bit: 3 becomes 6, -3 becomes 7.
    put_bps_number(out, magnitude << 1 | (offset < 0 ? 1 : 0));
}

}  // namespace

uint32_t bitwise_crc32(const Bytes& bytes, size_t count) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int b = 0; b < 8; ++b) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void put_bps_number(Bytes& out, BpsWide n) {
    for (;;) {
        const uint8_t low = static_cast<uint8_t>(n & 0x7F);
        n >>= 7;
        if (n == 0) {
            out.push_back(low | 0x80);
            return;
        }
        out.push_back(low);
        // Subtracting one here leaves a value just one encoding: 127 is FF, 128 is 00 80.
        --n;
    }
}

void put_bps_word(Bytes& out, uint32_t w) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

Bytes encode_bps_patch(const BpsPatchSpec& spec, const Bytes& source) {
    Bytes out = {'B', 'P', 'S', '1'};
    put_bps_number(out, spec.source_size);
    put_bps_number(out, spec.target_size);
    put_bps_number(out, spec.metadata.size());
    out.insert(out.end(), spec.metadata.begin(), spec.metadata.end());
    for (const BpsAction& a : spec.actions) {
        // The length is stored less one, so it must be at least 1; a TargetRead of 5 gives 4 << 2
        // | 1 = 17.
        put_bps_number(out, (a.length - 1) << 2 | static_cast<uint64_t>(a.kind));
        if (a.kind == BpsKind::TargetRead) out.insert(out.end(), a.data.begin(), a.data.end());
        if (a.kind == BpsKind::SourceCopy || a.kind == BpsKind::TargetCopy) put_signed(out, a.offset);
    }
    put_bps_word(out, spec.source_crc.value_or(bitwise_crc32(source, source.size())));
    put_bps_word(out, spec.target_crc.value_or(bitwise_crc32(spec.expected_target, spec.expected_target.size())));
    // Must come last: it covers everything before it, including the other two CRCs.
    put_bps_word(out, spec.patch_crc.value_or(bitwise_crc32(out, out.size())));
    return out;
}

Bytes bps_patch_replacing(const Bytes& source, size_t offset, const Bytes& bytes) {
    Bytes target = source;
    std::copy(bytes.begin(), bytes.end(), target.begin() + static_cast<std::ptrdiff_t>(offset));
    BpsPatchSpec spec{source.size(), target.size(), {}, {}, target};
    // Empty runs are left out because a zero length cannot be encoded. Replacing 2 bytes at offset
    // 4 of a 10-byte source gives runs of 4, 2 and 4.
    if (offset > 0) spec.actions.push_back({BpsKind::SourceRead, offset});
    spec.actions.push_back({BpsKind::TargetRead, bytes.size(), 0, bytes});
    const size_t rest = source.size() - offset - bytes.size();
    if (rest > 0) spec.actions.push_back({BpsKind::SourceRead, rest});
    return encode_bps_patch(spec, source);
}

}  // namespace cvtest
