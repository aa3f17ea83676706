#include "runtime/mods/bps_patch.h"

#include "runtime/mods/mod_file_handle.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace vuderu::mods {

namespace {

constexpr size_t kFooterSize = 12;

// A cursor over the patch that refuses to read past `end`.
struct PatchReader {
    std::span<const uint8_t> patch;
    size_t pos = 0;
    size_t end = 0;

    // A BPS number: seven bits per byte, low group first, the last byte marked
    // by bit 7, each continuation adding the next power of 128. Nothing for a
    // number that runs past the end or does not fit 64 bits.
    std::optional<uint64_t> number() {
        uint64_t result = 0;
        uint64_t factor = 1;
        for (;;) {
            if (pos >= end) return std::nullopt;
            const uint8_t byte = patch[pos++];
            uint64_t add = 0;
            if (__builtin_mul_overflow(static_cast<uint64_t>(byte & 0x7F), factor, &add) ||
                __builtin_add_overflow(result, add, &result))
                return std::nullopt;
            if (byte & 0x80) return result;
            if (__builtin_mul_overflow(factor, uint64_t{128}, &factor) ||
                __builtin_add_overflow(result, factor, &result))
                return std::nullopt;
        }
    }

    std::optional<uint32_t> word_le() {
        if (end - pos < 4) return std::nullopt;
        const uint8_t* p = patch.data() + pos;
        pos += 4;
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
               static_cast<uint32_t>(p[3]) << 24;
    }
};

// Moves `cursor` by a signed relative offset (low bit the sign); false when the
// result would leave 0 .. 2^64 - 1 (a cursor below 0 is outside every input).
bool move_cursor(PatchReader& reader, uint64_t& cursor) {
    const std::optional<uint64_t> n = reader.number();
    if (!n) return false;
    const uint64_t magnitude = *n >> 1;
    if (*n & 1) {
        if (magnitude > cursor) return false;
        cursor -= magnitude;
        return true;
    }
    return !__builtin_add_overflow(cursor, magnitude, &cursor);
}

// The actions from `reader`'s position to `actions_end`, each checked to read
// inside its input and to keep the target within `target_size`. Without a
// target only the lengths are counted: a patch is measured before anything is
// allocated for it. The produced length, or nothing when an action is refused.
std::optional<uint64_t> run_actions(std::span<const uint8_t> source, PatchReader reader, size_t actions_end,
                                    uint64_t target_size, std::vector<uint8_t>* target) {
    uint64_t produced = 0;
    uint64_t source_cursor = 0;
    uint64_t target_cursor = 0;
    const std::span<const uint8_t> patch = reader.patch;
    while (reader.pos < actions_end) {
        const std::optional<uint64_t> d = reader.number();
        if (!d) return std::nullopt;
        const uint64_t length = (*d >> 2) + 1;  // d >> 2 is below 2^62: no overflow
        // Nothing may grow the target past its announced size.
        if (length > target_size - produced) return std::nullopt;
        const size_t n = static_cast<size_t>(length);
        switch (static_cast<BpsAction>(*d & 3)) {
        case BpsAction::SourceRead: {
            const uint64_t at = produced;
            if (at > source.size() || n > source.size() - at) return std::nullopt;
            if (target) target->insert(target->end(), source.begin() + at, source.begin() + at + n);
            break;
        }
        case BpsAction::TargetRead:
            if (n > patch.size() - reader.pos) return std::nullopt;
            if (target) target->insert(target->end(), patch.begin() + reader.pos, patch.begin() + reader.pos + n);
            reader.pos += n;
            break;
        case BpsAction::SourceCopy:
            if (!move_cursor(reader, source_cursor)) return std::nullopt;
            if (source_cursor > source.size() || n > source.size() - source_cursor) return std::nullopt;
            if (target) {
                target->insert(target->end(), source.begin() + source_cursor, source.begin() + source_cursor + n);
            }
            source_cursor += n;
            break;
        case BpsAction::TargetCopy: {
            if (!move_cursor(reader, target_cursor)) return std::nullopt;
            if (target_cursor >= produced) return std::nullopt;
            if (target) {
                // Byte by byte: the copy may read what it has just appended.
                std::vector<uint8_t>& t = *target;
                size_t at = t.size();
                t.resize(at + n);
                for (size_t i = 0; i < n; ++i) t[at++] = t[target_cursor++];
            } else {
                target_cursor += n;
            }
            break;
        }
        }
        produced += length;
    }
    if (reader.pos != actions_end) return std::nullopt;  // the last action ran into the footer
    return produced;
}

}  // namespace

uint32_t bps_crc32(std::span<const uint8_t> bytes) {
    return static_cast<uint32_t>(crc32_z(0L, bytes.data(), bytes.size()));
}

int apply_bps_patch(std::span<const uint8_t> source, std::span<const uint8_t> patch, std::vector<uint8_t>& output) {
    if (patch.size() < 4 || std::memcmp(patch.data(), "BPS1", 4) != 0) return 1;
    PatchReader reader{patch, 4, patch.size()};
    const std::optional<uint64_t> source_size = reader.number();
    const std::optional<uint64_t> target_size = reader.number();
    const std::optional<uint64_t> metadata_size = reader.number();
    if (!source_size || !target_size || !metadata_size) return 1;
    if (*metadata_size >= patch.size() - reader.pos) return 1;  // nothing may follow the metadata
    reader.pos += *metadata_size;
    if (*source_size != source.size()) return 2;
    // The produced length must equal the target size, so a target above the cap
    // could only fail after growing without bound; a ROM's target is a ROM.
    const uint64_t largest = std::min<uint64_t>(kMaxModFileSize, std::max<uint64_t>(source.size(), kMaxBpsTargetSize));
    if (*target_size > largest) return 1;
    if (patch.size() - reader.pos < kFooterSize) return 1;

    const size_t actions_end = patch.size() - kFooterSize;
    PatchReader footer{patch, actions_end, patch.size()};
    const uint32_t source_crc = *footer.word_le();
    const uint32_t target_crc = *footer.word_le();
    const uint32_t patch_crc = *footer.word_le();
    if (bps_crc32(patch.first(patch.size() - 4)) != patch_crc) return 1;
    if (bps_crc32(source) != source_crc) return 1;

    // The actions must make exactly the announced target before it is built.
    if (run_actions(source, reader, actions_end, *target_size, nullptr) != *target_size) return 1;
    std::vector<uint8_t> target;
    target.reserve(static_cast<size_t>(*target_size));
    if (!run_actions(source, reader, actions_end, *target_size, &target)) return 1;
    if (bps_crc32(target) != target_crc) return 1;
    output = std::move(target);
    return 0;
}

}  // namespace vuderu::mods
