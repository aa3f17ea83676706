/*
 * Compares a new Status value with the stored one and accepts only a float-mode switch, keeping
 * f_odd, mips3_float_mode and status in step.
 */
#include "runtime/status_register.h"

#include <cstdio>

#include "common/log.h"
#include "runtime/fatal_exits.h"

void cop0_status_write(vuderu_context* ctx, uint32_t value) {
    uint32_t changed = value ^ ctx->status;
    if (changed & kStatusFloatRegisterBit) {
        const bool fr = (value & kStatusFloatRegisterBit) != 0;
        ctx->f_odd = vuderu::odd_float_base(ctx, fr);
        ctx->mips3_float_mode = fr ? 1 : 0;
        changed &= ~kStatusFloatRegisterBit;
    }
    if (changed != 0) {
        cvlog::verbatim(cvlog::Stream::Out, "Unhandled status register bits changed: 0x%08X\n", changed);
        vuderu::exit_process(1);
    }
    ctx->status = value;
}

gpr cop0_status_read(vuderu_context* ctx) {
    // Bit 31 fills the upper half: 0x80000000 reads as 0xFFFFFFFF80000000.
    return static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(ctx->status)));
}
