#pragma once
// Reading arguments and writing results of replaced SDK routines.

#include <cstdint>

#include "runtime/rdram.h"
#include "runtime/vuderu_context.h"

namespace vuderu::sdk {

inline uint32_t a0(const vuderu_context* ctx) { return static_cast<uint32_t>(ctx->r4); }
inline uint32_t a1(const vuderu_context* ctx) { return static_cast<uint32_t>(ctx->r5); }
inline uint32_t a2(const vuderu_context* ctx) { return static_cast<uint32_t>(ctx->r6); }
inline uint32_t a3(const vuderu_context* ctx) { return static_cast<uint32_t>(ctx->r7); }

// The 32-bit stack argument at sp + offset (0x10 is the fifth argument).
inline uint32_t stack_arg(uint8_t* rdram, const vuderu_context* ctx, uint32_t offset) {
    return load_u32(rdram, static_cast<uint32_t>(ctx->r29) + offset);
}

inline uint64_t pair(uint32_t high, uint32_t low) { return (uint64_t{high} << 32) | low; }
inline gpr sign_extend(uint32_t v) { return static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(v))); }

inline void return_s32(vuderu_context* ctx, int32_t v) { ctx->r2 = sign_extend(static_cast<uint32_t>(v)); }
inline void return_u32(vuderu_context* ctx, uint32_t v) { ctx->r2 = v; }
// (v0:v1), each half sign-extended.
inline void return_64(vuderu_context* ctx, uint64_t v) {
    ctx->r2 = sign_extend(static_cast<uint32_t>(v >> 32));
    ctx->r3 = sign_extend(static_cast<uint32_t>(v));
}

}  // namespace vuderu::sdk
