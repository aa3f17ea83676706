// Identity matrices and conversions between the float matrix (16 floats,
// row-major) and the display lists' fixed-point matrix (integer halves in bytes
// 0..31, fraction halves in bytes 32..63).
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/sdk_math.h"

namespace game {

// a0 float matrix: the identity.
void mtx_identity_float(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx);
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t j = 0; j < 4; ++j) store_f32(rdram, m + (i * 4 + j) * 4, i == j ? 1.0f : 0.0f);
}

// a0 fixed-point matrix: the identity.
void mtx_identity(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx);
    for (uint32_t w = 0; w < 16; ++w) store_u32(rdram, m + w * 4, 0);
    store_u32(rdram, m + 0x00, 0x00010000);
    store_u32(rdram, m + 0x08, 0x00000001);
    store_u32(rdram, m + 0x14, 0x00010000);
    store_u32(rdram, m + 0x1C, 0x00000001);
}

// a0 float matrix, a1 fixed-point matrix: each element trunc(f * 65536) in single precision.
void mtx_float_to_fixed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t mf = arg0(ctx), m = arg1(ctx);
    for (uint32_t i = 0; i < 4; ++i) {
        for (uint32_t j = 0; j < 4; j += 2) {
            const uint32_t e = mf + (i * 4 + j) * 4;
            const uint32_t a = static_cast<uint32_t>(mips::trunc_w(load_f32(rdram, e) * 65536.0f));
            const uint32_t b = static_cast<uint32_t>(mips::trunc_w(load_f32(rdram, e + 4) * 65536.0f));
            store_u32(rdram, m + i * 8 + j * 2, (a & 0xFFFF0000u) | (b >> 16));
            store_u32(rdram, m + 32 + i * 8 + j * 2, (a << 16) | (b & 0xFFFFu));
        }
    }
}

// a0 fixed-point matrix, a1 float matrix: each element rebuilt from its halves, times 2^-16.
void mtx_fixed_to_float(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), mf = arg1(ctx);
    for (uint32_t i = 0; i < 4; ++i) {
        for (uint32_t j = 0; j < 4; ++j) {
            const uint32_t half = m + i * 8 + j * 2;
            const uint32_t v = (static_cast<uint32_t>(load_u16(rdram, half)) << 16) | load_u16(rdram, half + 32);
            store_f32(rdram, mf + (i * 4 + j) * 4, static_cast<float>(static_cast<int32_t>(v)) * (1.0f / 65536.0f));
        }
    }
}

}  // namespace game
