#pragma once
// The register state of one MIPS thread and the one signature every game
// function has. The layout is shared with native mod libraries compiled against
// this header: the offsets are an interface and are pinned below. Valid C as
// well: generated C text of translated code includes it.

#include <stddef.h>
#include <stdint.h>

typedef uint64_t gpr;

typedef union vuderu_fpr {
    float fl;        // single, low 32 bits
    double d;
    uint32_t u32l;   // low 32 bits as an integer
    uint64_t u64;
} vuderu_fpr;

typedef struct vuderu_context {
    gpr r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15,
        r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, r30, r31;
    vuderu_fpr f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15,
        f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31;
    uint64_t unused_hi;
    uint64_t unused_lo;
    uint32_t* f_odd;     // odd float register n is f_odd[(n - 1) * 2]
    uint32_t status;     // COP0 Status
    uint8_t mips3_float_mode;  // 1 when Status.FR is set
    uint8_t padding[3];
} vuderu_context;

// Every game routine, runtime replacement and mod routine has this signature.
typedef void vuderu_func(uint8_t* rdram, vuderu_context* ctx);

#ifdef __cplusplus
static_assert(sizeof(vuderu_fpr) == 8);
static_assert(sizeof(vuderu_context) == 544);
static_assert(offsetof(vuderu_context, r0) == 0);
static_assert(offsetof(vuderu_context, r29) == 29 * 8);
static_assert(offsetof(vuderu_context, r31) == 248);
static_assert(offsetof(vuderu_context, f0) == 256);
static_assert(offsetof(vuderu_context, f31) == 256 + 31 * 8);
static_assert(offsetof(vuderu_context, unused_hi) == 512);
static_assert(offsetof(vuderu_context, f_odd) == 528);
static_assert(offsetof(vuderu_context, status) == 536);
static_assert(offsetof(vuderu_context, mips3_float_mode) == 540);

#endif

// Register numbers by their MIPS names, for code that indexes the registers.
static inline gpr* vuderu_gprs(vuderu_context* ctx) { return &ctx->r0; }
