#pragma once
// Hand-made LZ streams: tokens appended one by one, with the output they must
// decode to kept alongside.
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace gametest {

class LzBlock {
public:
    LzBlock& literal(const std::vector<uint8_t>& bytes) {
        if (bytes.size() > 31) throw std::logic_error("literal of more than 31 bytes");
        tokens_.push_back(static_cast<uint8_t>(0x80 | bytes.size()));
        tokens_.insert(tokens_.end(), bytes.begin(), bytes.end());
        out_.insert(out_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    LzBlock& run(uint8_t value, unsigned n) {  // 2..33
        tokens_.push_back(static_cast<uint8_t>(0xA0 | (n - 2)));
        tokens_.push_back(value);
        out_.insert(out_.end(), n, value);
        return *this;
    }
    LzBlock& zeros(unsigned n) {  // 2..32 short form, up to 257 long form
        if (n <= 32) {
            tokens_.push_back(static_cast<uint8_t>(0xE0 | (n - 2)));
        } else {
            tokens_.push_back(0xFF);
            tokens_.push_back(static_cast<uint8_t>(n - 2));
        }
        out_.insert(out_.end(), n, 0);
        return *this;
    }
    // n bytes (2..33) from `distance` (0..1023) back; the expected output is built
    // byte by byte, so overlapping copies repeat what they produce.
    LzBlock& copy(unsigned distance, unsigned n) {
        tokens_.push_back(static_cast<uint8_t>(((n - 2) << 2) | (distance >> 8)));
        tokens_.push_back(static_cast<uint8_t>(distance));
        // Distance 0 reads the output position itself: what RDRAM held there,
        // zero unless the test says otherwise (indexing out_ there would read past its end).
        for (unsigned i = 0; i < n; ++i) out_.push_back(distance == 0 ? held_ : out_[out_.size() - distance]);
        return *this;
    }
    // The value RDRAM holds where the output goes, as distance 0 reads it.
    LzBlock& held(uint8_t value) {
        held_ = value;
        return *this;
    }
    LzBlock& raw(std::initializer_list<uint8_t> bytes) {
        tokens_.insert(tokens_.end(), bytes);
        return *this;
    }
    // Header (plane count k in the top nibble) and tokens, without padding.
    std::vector<uint8_t> bytes(uint32_t k = 0) const {
        const uint32_t size = static_cast<uint32_t>(tokens_.size() + 4);
        std::vector<uint8_t> b{static_cast<uint8_t>(k << 4 | size >> 24), static_cast<uint8_t>(size >> 16),
                               static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
        b.insert(b.end(), tokens_.begin(), tokens_.end());
        return b;
    }
    const std::vector<uint8_t>& output() const { return out_; }

private:
    std::vector<uint8_t> tokens_;
    std::vector<uint8_t> out_;
    uint8_t held_ = 0;
};

// Blocks one after another, each padded to 16 bytes (the last one too unless told not to).
inline std::vector<uint8_t> lz_range(const std::vector<std::vector<uint8_t>>& blocks, bool pad_last = true) {
    std::vector<uint8_t> range;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        range.insert(range.end(), blocks[i].begin(), blocks[i].end());
        if (pad_last || i + 1 < blocks.size())
            while (range.size() % 16 != 0) range.push_back(0xCC);
    }
    return range;
}

}  // namespace gametest
