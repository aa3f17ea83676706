#pragma once
// The emulated COP0 Status register and the float mode it selects.

#include <cstdint>

#include "runtime/vuderu_context.h"

// Status bit 26 (FR): set, the 32 float registers are 64 bits wide (MIPS III mode).
inline constexpr uint32_t kStatusFloatRegisterBit = 0x04000000u;

// Writes Status. Only the FR bit may change: it moves the odd float registers
// between the upper halves of the even ones (FR = 0) and their own slots (FR = 1).
// A change of any other bit prints the changed bits and ends the process (status 1).
// C linkage, as generated C text calls both.
extern "C" void cop0_status_write(vuderu_context* ctx, uint32_t value);

// Status, sign-extended to 64 bits.
extern "C" gpr cop0_status_read(vuderu_context* ctx);

namespace vuderu {

// Where odd float register 1 lives: byte 260 of the context (the upper half of
// f0) with FR = 0, byte 264 (f1) with FR = 1.
inline uint32_t* odd_float_base(vuderu_context* ctx, bool fr) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(ctx) + 260 + (fr ? 4 : 0));
}

// Puts a context into the FR = 0 float mode without touching Status: odd float
// register n is the upper half of register n - 1.
inline void set_fr0_float_mode(vuderu_context* ctx) {
    ctx->f_odd = odd_float_base(ctx, false);
    ctx->mips3_float_mode = 0;
}

}  // namespace vuderu
