/*
 * Encodes display-list commands, matrices, vertices and viewports and stores them straight into a
 * test's RDRAM, so that a test states the exact words the walker will read. A builder keeps a
 * write position that each command word pair moves on by 8 bytes; it returns itself for chaining,
 * and a list can be continued later, even between writes to another one. The free functions place
 * the data that commands then point to by address. Nothing checks for overlap, and a list is
 * closed only where the test calls end().
 */
#pragma once
// Display lists, fixed-point matrices and vertices written into a test's RDRAM.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "port/hud/display_list_walker.h"
#include "runtime/rdram.h"
#include "tests/support/rdram_fixture.h"

namespace cvtest {

// Appends commands at an RDRAM address.
class DisplayListBuilder {
public:
    DisplayListBuilder(uint8_t* rdram, uint32_t address) : rdram_(rdram), start_(address), at_(address) {}
    DisplayListBuilder& cmd(uint32_t w0, uint32_t w1) {
        vuderu::store_u32(rdram_, at_, w0);
        vuderu::store_u32(rdram_, at_ + 4, w1);
        at_ += 8;
        return *this;
    }
    DisplayListBuilder& call(uint32_t list) { return cmd(0xDE000000u, list); }
    DisplayListBuilder& branch(uint32_t list) { return cmd(0xDE010000u, list); }
    DisplayListBuilder& end() { return cmd(0xDF000000u, 0); }
    DisplayListBuilder& segment(int index, uint32_t base) { return cmd(0xDB060000u | (index * 4), base); }
    // G_MTX: params as the game writes them (0 push/mul/modelview .. 7).
    DisplayListBuilder& matrix(uint32_t address, bool projection, bool load, bool push) {
        // The command stores the push flag inverted, hence the last XOR: a modelview load with a
        // push gives (2 | 1) ^ 1 = 2, a projection load without one (4 | 2) ^ 1 = 7.
        const uint32_t params = ((projection ? 4u : 0u) | (load ? 2u : 0u) | (push ? 1u : 0u)) ^ 1u;
        return cmd(0xDA380000u | params, address);
    }
    DisplayListBuilder& vertices(uint32_t address, int count, int first) {
        // The low byte holds the end slot doubled, not the first slot: one vertex into slot 2
        // encodes as 0x01001006, from end 3 * 2 = 6.
        return cmd(0x01000000u | (static_cast<uint32_t>(count) << 12) | (static_cast<uint32_t>(first + count) << 1),
                   address);
    }
    DisplayListBuilder& triangle(int a, int b, int c) {
        return cmd(0x05000000u | (static_cast<uint32_t>(a * 2) << 16) | (static_cast<uint32_t>(b * 2) << 8) |
                       static_cast<uint32_t>(c * 2),
                   0);
    }
    // Corners in 10.2 fixed point from whole pixels.
    DisplayListBuilder& fill_rect(int ulx, int uly, int lrx, int lry) {
        return cmd(0xF6000000u | corner(lrx, lry), corner(ulx, uly));
    }
    DisplayListBuilder& tex_rect(int ulx, int uly, int lrx, int lry) {
        return cmd(0xE4000000u | corner(lrx, lry), corner(ulx, uly)).cmd(0xE1000000u, 0).cmd(0xF1000000u, 0x04000400u);
    }
    DisplayListBuilder& fill_colour(uint32_t colour) { return cmd(0xF7000000u, colour); }
    DisplayListBuilder& texture(uint32_t address) { return cmd(0xFD100000u, address); }
    DisplayListBuilder& viewport(uint32_t address) { return cmd(0xDC080008u, address); }
    uint32_t start() const { return start_; }
    uint32_t here() const { return at_; }

    static uint32_t corner(int x, int y) {
        // Twelve bits an axis hold whole pixels 0 to 1023; 1024 * 4 would wrap to 0. corner(8, 8)
        // gives 0x00020020.
        return (static_cast<uint32_t>(x * 4) & 0xFFF) << 12 | (static_cast<uint32_t>(y * 4) & 0xFFF);
    }

private:
    uint8_t* rdram_;
    uint32_t start_, at_;
};

// The N64 fixed-point form of a matrix (integer halves, then fraction halves).
inline void put_fixed_matrix(uint8_t* rdram, uint32_t address, const cv::hud::Matrix4& m) {
    for (int i = 0; i < 16; i += 2) {
        uint32_t integer = 0, fraction = 0;
        for (int k = 0; k < 2; ++k) {
            const auto fixed = static_cast<int32_t>(std::lround(m[static_cast<size_t>(i + k)] * 65536.0));
            // The value is rounded to 16.16 before it is split, so that the halves of a negative
            // one belong together: -2.25 is 0xFFFDC000, integer half 0xFFFD (-3) and fraction
            // 0xC000 (0.75). The first element of a pair takes the upper half of the word.
            integer |= (static_cast<uint32_t>(fixed) >> 16) << (16 * (1 - k));
            fraction |= (static_cast<uint32_t>(fixed) & 0xFFFF) << (16 * (1 - k));
        }
        vuderu::store_u32(rdram, address + 2u * i, integer);
        vuderu::store_u32(rdram, address + 32 + 2u * i, fraction);
    }
}

inline void put_vertex(uint8_t* rdram, uint32_t address, int16_t x, int16_t y, int16_t z) {
    // Only the first 8 of a vertex's 16 bytes are written; the rest keeps what RDRAM held.
    vuderu::store_u32(rdram, address, (static_cast<uint32_t>(static_cast<uint16_t>(x)) << 16) | static_cast<uint16_t>(y));
    vuderu::store_u32(rdram, address + 4, static_cast<uint32_t>(static_cast<uint16_t>(z)) << 16);
}

// A viewport record: scale and translation in quarter pixels.
inline void put_viewport(uint8_t* rdram, uint32_t address, int sx, int sy, int tx, int ty) {
    vuderu::store_u32(rdram, address, (static_cast<uint32_t>(sx * 4) << 16) | (static_cast<uint32_t>(sy * 4) & 0xFFFF));
    vuderu::store_u32(rdram, address + 8, (static_cast<uint32_t>(tx * 4) << 16) | (static_cast<uint32_t>(ty * 4) & 0xFFFF));
}

// Where the tests put their top-level list.
constexpr uint32_t kList = 0x80100000u;

constexpr cv::hud::Matrix4 kIdentityMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace cvtest
