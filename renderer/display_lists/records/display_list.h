#pragma once
// One 8-byte display-list command as it lies in RDRAM: the first big-endian word
// `w0`, then `w1`, each read as a host word from the word-swapped RDRAM. The
// opcode is bits 24-31 of `w0`.
#include <cstdint>

namespace VE64 {

struct DisplayListCommand {
    uint32_t w0;
    uint32_t w1;

    // `w0` shifted right by `position` and masked to its low `width` bits; both
    // counts are taken modulo 32.
    uint32_t word0Bits(uint32_t position, uint32_t width) const { return bits(w0, position, width); }
    uint32_t word1Bits(uint32_t position, uint32_t width) const { return bits(w1, position, width); }
    // The same under the names the handler tables are written with.
    uint32_t p0(uint32_t position, uint32_t width) const { return word0Bits(position, width); }
    uint32_t p1(uint32_t position, uint32_t width) const { return word1Bits(position, width); }
    uint8_t opcode() const { return static_cast<uint8_t>(w0 >> 24); }

private:
    static uint32_t bits(uint32_t word, uint32_t position, uint32_t width) {
        return (word >> (position & 31)) & ((1u << (width & 31)) - 1u);
    }
};
static_assert(sizeof(DisplayListCommand) == 8);

}  // namespace VE64
