#pragma once
// A small 'PIC' encoder for the tests, written from the format: header, palette,
// and records of a length, a colour (through the colour cache for direct
// colours) and an optional chain down the rows.
#include <cstdint>
#include <string>
#include <vector>

namespace gametest {

class BitWriter {
public:
    void bits(uint32_t value, unsigned n) {
        for (unsigned i = n; i-- > 0;) bit((value >> i) & 1);
    }
    void bit(uint32_t b) {
        if (used_ == 0) out_.push_back(0);
        if (b) out_.back() |= static_cast<uint8_t>(0x80 >> used_);
        used_ = (used_ + 1) & 7;
    }
    void byte(uint8_t b) { bits(b, 8); }
    // L >= 1: k - 1 ones, a zero, then L - 2^k + 1 in k bits.
    void length(uint32_t l) {
        unsigned k = 1;
        while ((2u << k) - 2 < l) ++k;
        for (unsigned i = 1; i < k; ++i) bit(1);
        bit(0);
        bits(l - (1u << k) + 1, k);
    }
    std::vector<uint8_t>& data() { return out_; }

private:
    std::vector<uint8_t> out_;
    unsigned used_ = 0;
};

struct PicImage {
    int depth = 8;                 // 4, 8, 15 or 16
    int width = 0, height = 0;
    std::vector<uint16_t> pixels;  // indices, or RGBA5551 texels for 15 and 16
    std::vector<uint16_t> palette; // 16 or 256 RGBA5551 entries for 4 and 8
    std::string key;               // four characters, or empty for none
    bool chains = true;
};

// The colour cache as the format describes it: a ring of 128 nodes.
class ColourCache {
public:
    ColourCache() {
        for (int i = 0; i < 128; ++i) colour_[i] = 0, pred_[i] = (i + 127) & 127, succ_[i] = (i + 1) & 127;
    }
    int find(uint16_t stored) const {
        for (int i = 0; i < 128; ++i)
            if (colour_[i] == stored) return i;
        return -1;
    }
    void hit(int i) {
        if (i == head_) return;
        succ_[pred_[i]] = succ_[i];
        pred_[succ_[i]] = pred_[i];
        const int after = succ_[head_];
        pred_[i] = head_, succ_[i] = after, pred_[after] = i, succ_[head_] = i;
        head_ = i;
    }
    void insert(uint16_t stored) {
        head_ = succ_[head_];
        colour_[head_] = stored;
    }

private:
    uint16_t colour_[128];
    int pred_[128], succ_[128], head_ = 0;
};

// The stream code of a texel and the value the cache keeps for it.
inline uint32_t texel_code(int depth, uint16_t t) {
    const uint32_t second = t >> 11, first = (t >> 6) & 31, third = (t >> 1) & 31;
    return depth == 16 ? (first << 11 | second << 6 | third << 1 | (t & 1)) : (first << 10 | second << 5 | third);
}
inline uint16_t cache_value(int depth, uint16_t t) {
    const uint32_t second = t >> 11, first = (t >> 6) & 31, third = (t >> 1) & 31;
    return static_cast<uint16_t>(depth == 16 ? (third << 11 | first << 6 | second << 1 | (t & 1))
                                             : (third << 10 | first << 5 | second));
}

inline std::vector<uint8_t> encode_pic(const PicImage& img) {
    BitWriter w;
    for (char c : std::string("PIC")) w.byte(static_cast<uint8_t>(c));
    if (img.key.empty()) {
        w.byte(0x1A);
    } else {
        for (char c : img.key) w.byte(static_cast<uint8_t>(c));
        for (char c : std::string("a comment")) w.byte(static_cast<uint8_t>(c));
        w.byte(0x1A);
    }
    for (char c : std::string("text")) w.byte(static_cast<uint8_t>(c));
    w.byte(0);
    w.byte(0x55);           // reserved
    w.bits(1, 4);           // format type
    w.bits(7, 4);           // mode
    w.bits(static_cast<uint32_t>(img.depth), 16);
    w.bits(static_cast<uint32_t>(img.width), 16);
    w.bits(static_cast<uint32_t>(img.height), 16);
    for (uint16_t e : img.palette) w.bits(e >> 6 & 31, 5), w.bits(e >> 11, 5), w.bits(e >> 1 & 31, 5), w.bit(e & 1);

    const int total = img.width * img.height;
    const bool direct = img.depth >= 15;
    ColourCache cache;
    std::vector<bool> painted(static_cast<std::size_t>(total), false);
    auto colour = [&](uint16_t c) {
        if (!direct) return w.bits(c, static_cast<unsigned>(img.depth));
        const int i = cache.find(cache_value(img.depth, c));
        if (i >= 0) {
            w.bit(1), w.bits(static_cast<uint32_t>(i), 7);
            cache.hit(i);
        } else {
            w.bit(0), w.bits(texel_code(img.depth, c), static_cast<unsigned>(img.depth));
            cache.insert(cache_value(img.depth, c));
        }
    };
    auto at = [&](int x, int y) { return img.pixels[static_cast<std::size_t>(y * img.width + x)]; };
    // A change point: a pixel whose colour differs from the one before it.
    auto change = [&](int p, uint16_t before) { return img.pixels[static_cast<std::size_t>(p)] != before; };
    // Chains follow one colour down the rows through change points.
    auto chain = [&](int x, int y, uint16_t c) {
        if (!img.chains) return w.bit(0);
        std::vector<int> steps;
        for (int row = y + 1; row < img.height; ++row) {
            int found = 99;
            for (int dx : {0, -1, 1, -2, 2}) {
                const int nx = x + dx;
                if (nx < 0 || nx >= img.width) continue;
                const int q = row * img.width + nx;
                if (at(nx, row) == c && q > 0 && img.pixels[static_cast<std::size_t>(q - 1)] != c &&
                    !painted[static_cast<std::size_t>(q)]) {
                    found = dx;
                    break;
                }
            }
            if (found == 99) break;
            x += found;
            painted[static_cast<std::size_t>(row * img.width + x)] = true;
            steps.push_back(found);
        }
        if (steps.empty()) return w.bit(0);
        w.bit(1);
        for (int s : steps) {
            if (s == -1) w.bits(1, 2);
            else if (s == 0) w.bits(2, 2);
            else if (s == 1) w.bits(3, 2);
            else w.bits(s == 2 ? 3 : 2, 4);  // 0011 right two, 0010 left two
        }
        w.bits(0, 3);
    };
    // Records at every change point not painted by a chain; the running
    // colour starts as colour 0 (opaque black in 15-bit images).
    uint16_t running = img.depth == 15 ? 0x0001 : 0;
    int last = -1;
    for (int p = 0; p < total; ++p) {
        if (painted[static_cast<std::size_t>(p)]) {
            running = img.pixels[static_cast<std::size_t>(p)];
            continue;
        }
        if (!change(p, running)) continue;
        running = img.pixels[static_cast<std::size_t>(p)];
        w.length(static_cast<uint32_t>(p - last));
        last = p;
        colour(running);
        chain(p % img.width, p / img.width, running);
    }
    w.length(static_cast<uint32_t>(total - last));
    return w.data();
}

}  // namespace gametest
