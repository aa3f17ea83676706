#pragma once
/* What C text of translated MIPS code includes: the function prefix, the casts,
 * RDRAM access, the unaligned and 64-bit memory forms, the conversions, the
 * relocated halves, 64-bit multiply and divide, and the diagnostics. Generated
 * text is C (its jump-table captures are declarations that gotos jump past), so
 * this header is C; compiled as C++ it also checks itself against the runtime's
 * own headers, whose functions have C linkage for this text.
 *
 * RDRAM: the host pointer `rdram` stands for N64 address 0x80000000; an address is
 * formed in 32 bits, 32-bit words are host words, halves lie at address XOR 2 and
 * bytes at XOR 3. The memory macros name `rdram` and expect it in scope, as every
 * generated function has it as its first parameter.
 *
 * The unit that holds generated text defines, for its own code:
 *   int32_t* local_section_addresses;  run-time address of each of its sections
 *   uint32_t base_event_index;         global index of its first event
 */

#include <math.h>
#include <stdint.h>

#include "modcompiler/translate/float_helpers.h"
#include "runtime/vuderu_context.h"

#ifdef __cplusplus
#include "os/message_queue.h"
#include "runtime/cop1_cs.h"
#include "runtime/fatal_exits.h"
#include "runtime/overlays.h"
#include "runtime/status_register.h"
#define CV_USE_FLOAT_HELPER(result, name, argument) using N64Vuderu::name;
CV_FLOAT_HELPERS(CV_USE_FLOAT_HELPER)
#undef CV_USE_FLOAT_HELPER
using n64os::pause_self;
extern "C" {
#else
/* The runtime's functions and table that the text calls, as C sees them. */
vuderu_func* get_function(int32_t vram);
extern int32_t* section_addresses;
_Noreturn void switch_error(const char* function_name, uint32_t vram, uint32_t jump_table_vram);
_Noreturn void do_break(uint32_t vram);
void cop0_status_write(vuderu_context* ctx, uint32_t value);
gpr cop0_status_read(vuderu_context* ctx);
uint32_t get_cop1_cs(void);
void set_cop1_cs(uint32_t value);
_Noreturn void pause_self(uint8_t* rdram);
#define LOOKUP_FUNC(vram) get_function((int32_t)(vram))
#endif

extern int32_t* local_section_addresses;
extern uint32_t base_event_index;

/* Calls the callbacks of a global event; mod code raises its own events with it. */
void vuderu_trigger_event(uint8_t* rdram, vuderu_context* ctx, uint32_t event_index);
/* Runs the functions registered on a hook slot, at a hooked function's entry or return. */
void run_hook(uint8_t* rdram, vuderu_context* ctx, uint64_t slot);
/* In place of a MIPS syscall at `vram`. */
void vuderu_syscall_handler(uint8_t* rdram, vuderu_context* ctx, uint32_t vram);

/* Diagnostics: they report and change no state. */
void vuderu_check_fr(vuderu_context* ctx, int fpr);
void vuderu_nan_check(double value);
void vuderu_trace_entry(const char* function);
void vuderu_trace_return(const char* function);

#ifdef __cplusplus
}
#endif

#define VUDERU_FUNC

#define S32(x) ((int32_t)(x))
#define U32(x) ((uint32_t)(x))
#define S64(x) ((int64_t)(x))
#define U64(x) ((uint64_t)(x))
#define SIGNED(x) ((int64_t)(x))

#define ADD32(a, b) ((gpr)(int64_t)(int32_t)((uint32_t)(a) + (uint32_t)(b)))
#define SUB32(a, b) ((gpr)(int64_t)(int32_t)((uint32_t)(a) - (uint32_t)(b)))

#define MUL_S(a, b) ((a) * (b))
#define MUL_D(a, b) ((a) * (b))
#define DIV_S(a, b) ((a) / (b))
#define DIV_D(a, b) ((a) / (b))

/* The host location of an N64 address. */
#define VUDERU_AT(type, address) (*(type*)(rdram + (uint32_t)((uint32_t)(address) - 0x80000000u)))
#define VUDERU_ADDR(a, b) ((uint32_t)((uint32_t)(a) + (uint32_t)(b)))

#define MEM_W(a, b) VUDERU_AT(int32_t, VUDERU_ADDR(a, b))
#define MEM_WU(a, b) VUDERU_AT(uint32_t, VUDERU_ADDR(a, b))
#define MEM_H(a, b) VUDERU_AT(int16_t, VUDERU_ADDR(a, b) ^ 2u)
#define MEM_HU(a, b) VUDERU_AT(uint16_t, VUDERU_ADDR(a, b) ^ 2u)
#define MEM_B(a, b) VUDERU_AT(int8_t, VUDERU_ADDR(a, b) ^ 3u)
#define MEM_BU(a, b) VUDERU_AT(uint8_t, VUDERU_ADDR(a, b) ^ 3u)

static inline uint64_t vuderu_load_dword(uint8_t* rdram, uint32_t address) {
    return ((uint64_t)VUDERU_AT(uint32_t, address) << 32) | VUDERU_AT(uint32_t, address + 4);
}
static inline void vuderu_store_dword(uint8_t* rdram, uint32_t address, uint64_t value) {
    VUDERU_AT(uint32_t, address) = (uint32_t)(value >> 32);
    VUDERU_AT(uint32_t, address + 4) = (uint32_t)value;
}
#define LD(base, offset) vuderu_load_dword(rdram, VUDERU_ADDR(base, offset))
#define SD(value, offset, base) vuderu_store_dword(rdram, VUDERU_ADDR(base, offset), (value))

/* The big-endian unaligned forms; the shift is the address's byte within its word
 * (or doubleword) in bits. */
static inline gpr vuderu_lwl(uint8_t* rdram, gpr current, uint32_t address) {
    uint32_t shift = 8 * (address & 3);
    uint32_t keep = shift ? (uint32_t)current & ((1u << shift) - 1) : 0;
    return (gpr)(int64_t)(int32_t)((VUDERU_AT(uint32_t, address & ~3u) << shift) | keep);
}
static inline gpr vuderu_lwr(uint8_t* rdram, gpr current, uint32_t address) {
    uint32_t shift = 8 * (3 - (address & 3));
    uint32_t keep = (uint32_t)current & ~(0xFFFFFFFFu >> shift);
    return (gpr)(int64_t)(int32_t)((VUDERU_AT(uint32_t, address & ~3u) >> shift) | keep);
}
static inline gpr vuderu_ldl(uint8_t* rdram, gpr current, uint32_t address) {
    uint32_t shift = 8 * (address & 7);
    uint64_t keep = shift ? current & ((UINT64_C(1) << shift) - 1) : 0;
    return (vuderu_load_dword(rdram, address & ~7u) << shift) | keep;
}
static inline gpr vuderu_ldr(uint8_t* rdram, gpr current, uint32_t address) {
    uint32_t shift = 8 * (7 - (address & 7));
    return (vuderu_load_dword(rdram, address & ~7u) >> shift) | (current & ~(~UINT64_C(0) >> shift));
}
static inline void vuderu_swl(uint8_t* rdram, uint32_t address, gpr value) {
    uint32_t shift = 8 * (address & 3);
    uint32_t* w = &VUDERU_AT(uint32_t, address & ~3u);
    *w = (*w & ~(0xFFFFFFFFu >> shift)) | ((uint32_t)value >> shift);
}
static inline void vuderu_swr(uint8_t* rdram, uint32_t address, gpr value) {
    uint32_t shift = 8 * (3 - (address & 3));
    uint32_t* w = &VUDERU_AT(uint32_t, address & ~3u);
    *w = (*w & ~(0xFFFFFFFFu << shift)) | ((uint32_t)value << shift);
}
static inline void vuderu_sdl(uint8_t* rdram, uint32_t address, gpr value) {
    uint32_t shift = 8 * (address & 7);
    uint64_t d = vuderu_load_dword(rdram, address & ~7u);
    vuderu_store_dword(rdram, address & ~7u, (d & ~(~UINT64_C(0) >> shift)) | (value >> shift));
}
static inline void vuderu_sdr(uint8_t* rdram, uint32_t address, gpr value) {
    uint32_t shift = 8 * (7 - (address & 7));
    uint64_t d = vuderu_load_dword(rdram, address & ~7u);
    vuderu_store_dword(rdram, address & ~7u, (d & ~(~UINT64_C(0) << shift)) | (value << shift));
}
#define do_lwl(rdram, current, base, offset) vuderu_lwl(rdram, current, VUDERU_ADDR(base, offset))
#define do_lwr(rdram, current, base, offset) vuderu_lwr(rdram, current, VUDERU_ADDR(base, offset))
#define do_ldl(rdram, current, base, offset) vuderu_ldl(rdram, current, VUDERU_ADDR(base, offset))
#define do_ldr(rdram, current, base, offset) vuderu_ldr(rdram, current, VUDERU_ADDR(base, offset))
#define do_swl(rdram, offset, base, value) vuderu_swl(rdram, VUDERU_ADDR(base, offset), value)
#define do_swr(rdram, offset, base, value) vuderu_swr(rdram, VUDERU_ADDR(base, offset), value)
#define do_sdl(rdram, offset, base, value) vuderu_sdl(rdram, VUDERU_ADDR(base, offset), value)
#define do_sdr(rdram, offset, base, value) vuderu_sdr(rdram, VUDERU_ADDR(base, offset), value)

/* Truncations with the conversions' rule: NaN and values out of range give the minimum. */
static inline int32_t vuderu_trunc_w(double value) {
    return value > -2147483649.0 && value < 2147483648.0 ? (int32_t)value : INT32_MIN;
}
static inline int64_t vuderu_trunc_l(double value) {
    return value >= -9223372036854775808.0 && value < 9223372036854775808.0 ? (int64_t)value : INT64_MIN;
}

#define CVT_S_W(x) ((float)(int32_t)(x))
#define CVT_W_S(x) convert_w_from_s(x)
#define CVT_D_W(x) ((double)(int32_t)(x))
#define CVT_W_D(x) convert_w_from_d(x)
#define CVT_D_S(x) ((double)(x))
#define CVT_S_D(x) ((float)(x))
#define CVT_D_L(x) ((double)(int64_t)(x))
#define CVT_L_D(x) convert_l_from_d(x)
#define CVT_S_L(x) ((float)(int64_t)(x))
#define CVT_L_S(x) convert_l_from_s(x)
#define TRUNC_W_S(x) vuderu_trunc_w((double)(x))
#define TRUNC_W_D(x) vuderu_trunc_w(x)
#define TRUNC_L_S(x) vuderu_trunc_l((double)(x))
#define TRUNC_L_D(x) vuderu_trunc_l(x)

/* The upper half paired with a sign-extended lower half, as MIPS HI16/LO16 relocations. */
#define VUDERU_HI16(address) ((((uint32_t)(address) + 0x8000u) >> 16) & 0xFFFFu)
#define VUDERU_LO16(address) ((uint32_t)(address) & 0xFFFFu)
#define RELOC_HI16(section, offset) VUDERU_HI16((uint32_t)local_section_addresses[section] + (offset))
#define RELOC_LO16(section, offset) VUDERU_LO16((uint32_t)local_section_addresses[section] + (offset))
#define REF_RELOC_HI16(section, offset) VUDERU_HI16((uint32_t)section_addresses[section] + (offset))
#define REF_RELOC_LO16(section, offset) VUDERU_LO16((uint32_t)section_addresses[section] + (offset))

/* Division with MIPS's results for a zero divisor (LO -1 or 1 by the dividend's sign,
 * all ones unsigned; HI the dividend) and no trap for the minimum divided by -1. */
static inline void vuderu_div32(int32_t a, int32_t b, uint64_t* lo, uint64_t* hi) {
    if (b == 0) {
        *lo = (uint64_t)(int64_t)(a >= 0 ? -1 : 1);
        *hi = (uint64_t)(int64_t)a;
    } else {
        *lo = (uint64_t)(int64_t)(int32_t)((int64_t)a / b);
        *hi = (uint64_t)(int64_t)(int32_t)((int64_t)a % b);
    }
}
static inline void vuderu_divu32(uint32_t a, uint32_t b, uint64_t* lo, uint64_t* hi) {
    *lo = (uint64_t)(int64_t)(int32_t)(b == 0 ? 0xFFFFFFFFu : a / b);
    *hi = (uint64_t)(int64_t)(int32_t)(b == 0 ? a : a % b);
}
static inline void vuderu_ddiv(int64_t a, int64_t b, uint64_t* lo, uint64_t* hi) {
    if (b == 0) {
        *lo = (uint64_t)(int64_t)(a >= 0 ? -1 : 1);
        *hi = (uint64_t)a;
    } else if (b == -1 && a == INT64_MIN) {
        *lo = (uint64_t)a;
        *hi = 0;
    } else {
        *lo = (uint64_t)(a / b);
        *hi = (uint64_t)(a % b);
    }
}
static inline void vuderu_ddivu(uint64_t a, uint64_t b, uint64_t* lo, uint64_t* hi) {
    *lo = b == 0 ? ~UINT64_C(0) : a / b;
    *hi = b == 0 ? a : a % b;
}
static inline void vuderu_dmult(int64_t a, int64_t b, uint64_t* lo, uint64_t* hi) {
    __int128 product = (__int128)a * b;
    *lo = (uint64_t)product;
    *hi = (uint64_t)((unsigned __int128)product >> 64);
}
static inline void vuderu_dmultu(uint64_t a, uint64_t b, uint64_t* lo, uint64_t* hi) {
    unsigned __int128 product = (unsigned __int128)a * b;
    *lo = (uint64_t)product;
    *hi = (uint64_t)(product >> 64);
}
#define DIV32(a, b, lo, hi) vuderu_div32(a, b, lo, hi)
#define DIVU32(a, b, lo, hi) vuderu_divu32(a, b, lo, hi)
#define DMULT(a, b, lo, hi) vuderu_dmult(a, b, lo, hi)
#define DMULTU(a, b, lo, hi) vuderu_dmultu(a, b, lo, hi)
#define DDIV(a, b, lo, hi) vuderu_ddiv(a, b, lo, hi)
#define DDIVU(a, b, lo, hi) vuderu_ddivu(a, b, lo, hi)

#define CHECK_FR(ctx, fpr) vuderu_check_fr(ctx, fpr)
#define NAN_CHECK(value) vuderu_nan_check(value)
#define TRACE_ENTRY() vuderu_trace_entry(__func__);
#define TRACE_RETURN() vuderu_trace_return(__func__);
