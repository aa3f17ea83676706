#include "renderer/textures/tmem_hash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <array>

namespace VE64 {
namespace {

// The bits of the two nibbles of every byte value.
constexpr std::array<uint16_t, 256> kNibbleMasks = [] {
    std::array<uint16_t, 256> masks{};
    for (uint32_t b = 0; b < 256; b++) masks[b] = uint16_t((1u << (b & 15)) | (1u << (b >> 4)));
    return masks;
}();

class TMEMHasher {
public:
    TMEMHasher(const uint8_t* tmem, uint32_t tmemSize, uint32_t version, bool usesTLUT, uint32_t siz)
        : tmem_(tmem), tmemSize_(tmemSize), version_(version), recordIndices_(version >= 5 && usesTLUT), siz_(siz) {
        XXH3_64bits_reset(&state_);
    }

    // Bytes [a, a + n) of TMEM as they stand.
    void bytes(uint32_t a, uint32_t n) {
        if (n == 0) return;
        XXH3_64bits_update(&state_, tmem_ + a, n);
        if (!recordIndices_) return;
        const uint8_t* p = tmem_ + a;
        if (siz_ == 0) {
            // Both nibbles of each byte; once all sixteen are met the rest adds nothing.
            uint32_t mask = nibbles_;
            for (uint32_t i = 0; i < n && mask != 0xFFFF; i += 64) {
                const uint32_t end = std::min(n, i + 64);
                uint32_t m0 = 0, m1 = 0;
                uint32_t j = i;
                for (; j + 2 <= end; j += 2) {
                    m0 |= kNibbleMasks[p[j]];
                    m1 |= kNibbleMasks[p[j + 1]];
                }
                if (j < end) m0 |= kNibbleMasks[p[j]];
                mask |= m0 | m1;
            }
            nibbles_ = mask;
            return;
        }
        uint8_t* seen = seen_;
        for (uint32_t i = 0; i < n; i++) seen[p[i]] = 1;
    }

    // A texel range within the area, in the area's half `h`; odd rows of newer
    // versions take the 32-bit halves of their last 64-bit word in swapped order.
    void range(uint32_t a, uint32_t h, uint64_t n, bool odd) {
        if (a + n > tmemSize_) {
            const uint32_t head = tmemSize_ - a;
            bytes(a | h, head);
            n = std::min<uint64_t>(a, n - head);
            a = 0;
        }
        uint32_t count = static_cast<uint32_t>(n);
        if (odd && version_ >= 4) {
            const uint32_t whole = count & ~7u;
            bytes(a | h, whole);
            a += whole;
            count &= 7;
            if (count > 4) {
                wrapped(a, h, count - 4);
                wrapped(a + 4, h, 4);
            } else if (count >= 1) {
                wrapped(a + 4, h, count);
            }
            return;
        }
        bytes(a | h, count);
    }

    // Bytes from area position a on, continuing at the area's start at its end
    // (the swapped tail of an odd row can reach a few bytes past the range).
    void wrapped(uint32_t a, uint32_t h, uint32_t n) {
        while (n > 0) {
            const uint32_t position = a & (tmemSize_ - 1);
            const uint32_t chunk = std::min(n, tmemSize_ - position);
            bytes(position | h, chunk);
            a = position + chunk;
            n -= chunk;
        }
    }

    void value(uint64_t v, uint32_t size) {
        uint8_t le[8];
        for (uint32_t i = 0; i < size; i++) le[i] = static_cast<uint8_t>(v >> (8 * i));
        XXH3_64bits_update(&state_, le, size);
    }
    void raw(uint32_t a, uint32_t n) { XXH3_64bits_update(&state_, tmem_ + a, n); }
    uint64_t digest() { return XXH3_64bits_digest(&state_); }
    // The palette indices of the bytes hashed so far: both nibbles of each byte of
    // a 4-bit tile, else the byte itself.
    const uint64_t* indices() {
        indices_[0] |= nibbles_;
        for (uint32_t v = 0; v < 256; v++)
            if (seen_[v]) mark(v);
        return indices_;
    }

private:
    void mark(uint32_t index) { indices_[index >> 6] |= uint64_t(1) << (index & 63); }

    XXH3_state_t state_;
    const uint8_t* tmem_;
    uint32_t tmemSize_;
    uint32_t version_;
    bool recordIndices_;
    uint32_t siz_;
    uint64_t indices_[4] = {};
    uint8_t seen_[256] = {};
    uint32_t nibbles_ = 0;
};

}  // namespace

uint64_t hashTMEM(const uint8_t* tmem, const LoadTile& loadTile, uint32_t width, uint32_t height, uint32_t tlut,
                  uint32_t version) {
    const bool usesTLUT = tlut != 0;
    const bool rgba32 = loadTile.isRGBA32();
    const uint32_t tmemSize = (rgba32 || (usesTLUT && version >= 3)) ? 2048 : 4096;
    const uint32_t mask = tmemSize - 1;
    const uint32_t siz = loadTile.siz;
    const uint32_t shift = rgba32 ? 2 : std::min<uint32_t>(siz, 31);
    const uint64_t rowBytes = std::max<uint64_t>((static_cast<uint64_t>(width) << shift) / 2, 1);
    const uint64_t stride = static_cast<uint64_t>(loadTile.line) * 8;
    const uint32_t start = (static_cast<uint32_t>(loadTile.tmem) * 8) & mask;
    const uint64_t rows = height == 0 ? 1 : height;

    TMEMHasher hasher(tmem, tmemSize, version, usesTLUT, siz);
    if (version < 2 || stride <= rowBytes) {
        const uint64_t length = stride * (rows - 1) + rowBytes;
        hasher.range(start, 0, length, false);
        if (rgba32) hasher.range(start, 2048, length, false);
    } else {
        const uint32_t halves = rgba32 ? 2 : 1;
        for (uint32_t half = 0; half < halves; half++) {
            for (uint64_t r = 0; r < rows; r++) {
                const uint32_t a = static_cast<uint32_t>((start + r * stride) & mask);
                hasher.range(a, half * 2048, rowBytes, (r & 1) != 0);
            }
        }
    }

    if (usesTLUT) {
        const uint32_t paletteStart = siz == 0 ? 2048 + (loadTile.palette & 15u) * 128 : 2048;
        if (version < 5) {
            hasher.raw(paletteStart, siz == 0 ? 128 : 2048);
        } else {
            const uint64_t* used = hasher.indices();  // once, after every texel byte
            if (siz == 0 && used[0] == 0xFFFF) {
                hasher.raw(paletteStart, 128);
            } else {
                const uint32_t words = siz == 0 ? 1 : 4;
                for (uint32_t w = 0; w < words; w++) {
                    if (used[w] == ~uint64_t(0)) {
                        hasher.raw(paletteStart + w * 512, 512);
                        continue;
                    }
                    for (uint32_t b = 0; b < 64; b++) {
                        if (used[w] & (uint64_t(1) << b)) hasher.raw(paletteStart + w * 512 + b * 8, 8);
                    }
                }
            }
        }
    }

    hasher.value(width, 2);
    hasher.value(height, 2);
    hasher.value(tlut, 4);
    hasher.value(loadTile.line, 2);
    hasher.value(loadTile.siz, 1);
    hasher.value(loadTile.fmt, 1);
    return hasher.digest();
}

}  // namespace VE64
