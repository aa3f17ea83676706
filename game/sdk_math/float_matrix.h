#pragma once
// A float matrix at a game address, and the word arguments of the matrix builders.
#include <bit>
#include <cstdint>

#include "game/support/routine.h"

namespace game::fmtx {

inline uint32_t at(uint32_t m, unsigned i, unsigned j) { return m + (i * 4 + j) * 4; }
inline float get(uint8_t* rdram, uint32_t m, unsigned i, unsigned j) { return load_f32(rdram, at(m, i, j)); }
inline void set(uint8_t* rdram, uint32_t m, unsigned i, unsigned j, float v) { store_f32(rdram, at(m, i, j), v); }
inline void scale_all(uint8_t* rdram, uint32_t m, float s) {
    for (unsigned k = 0; k < 16; ++k) store_f32(rdram, m + k * 4, load_f32(rdram, m + k * 4) * s);
}
// A float passed in a word (after a pointer argument, or on the stack).
inline float word_f(uint32_t w) { return std::bit_cast<float>(w); }
// Argument n (0..3 in a0..a3, 4 and on from the stack) as a word.
inline uint32_t arg_word(uint8_t* rdram, const vuderu_context* ctx, unsigned n) {
    switch (n) {
        case 0: return arg0(ctx);
        case 1: return arg1(ctx);
        case 2: return arg2(ctx);
        case 3: return arg3(ctx);
        default: return stack_arg(rdram, ctx, n);
    }
}
inline float arg_f(uint8_t* rdram, const vuderu_context* ctx, unsigned n) { return word_f(arg_word(rdram, ctx, n)); }

// The fixed-point form of a builder: the float builder on a matrix on the stack
// with every argument passed on unchanged, then converted into a0.
void build_fixed(uint8_t* rdram, vuderu_context* ctx, uint32_t float_builder, unsigned arg_count);

}  // namespace game::fmtx
