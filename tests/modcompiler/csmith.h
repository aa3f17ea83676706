/* What csmith's programs include, for mod code: no C library and no libgcc.
   The checksum of the globals ends in cv_checksum, which the program's
   cv_check() returns. The arithmetic wrappers keep every operation defined on
   the host's terms; 64-bit division and remainder (libgcc calls on o32) are
   left out: their wrappers mix the operands instead. */
#ifndef CV_CSMITH_H
#define CV_CSMITH_H
#include <stdint.h>
#include <stddef.h>

/* Supplies the runtime a generated test program leans on: a running CRC over its globals and
   arithmetic helpers that return a fallback value where the plain C operation has no usable
   result. crc32_gentab has to fill the table first; the transparent_crc calls then push values
   byte by byte through crc32_byte into crc32_context, and platform_main_end stores the value it is
   handed in cv_checksum. The helpers are stamped out per integer type by macros, so their names
   carry the type and the signedness of the operands. All state is static, so each translation unit
   that includes this has its own copy. */
#define INT8_MIN_ (-128)
static uint32_t crc32_tab[256];
/* Starts at all ones, as CRC-32 does, so that leading zero bytes still change the result. */
static uint32_t crc32_context = 0xFFFFFFFFUL;
static uint32_t cv_checksum;

static void platform_main_begin(void) {}
static void platform_main_end(uint32_t crc, int flag) { (void)flag; cv_checksum = crc; }

/* Each entry is the CRC of one byte, worked out bit by bit with the reflected polynomial. For i =
   128 seven shifts bring the set bit down to 1, and the eighth step gives 0 ^ poly, so entry 128
   is 0xEDB88320. Without this table every lookup gives 0, and four bytes would shift the whole
   context out. */
static void crc32_gentab(void) {
    const uint32_t poly = 0xEDB88320UL;
    for (int i = 0; i < 256; i++) {
        uint32_t crc = (uint32_t)i;
        for (int j = 8; j > 0; j--) crc = (crc & 1) ? (crc >> 1) ^ poly : crc >> 1;
        crc32_tab[i] = crc;
    }
}
static void crc32_byte(uint8_t b) { crc32_context = ((crc32_context >> 8) & 0x00FFFFFF) ^ crc32_tab[(crc32_context ^ b) & 0xFF]; }
/* Feeds the low byte first by shifting, so the result does not depend on the machine's byte order.
   Eight bytes go in whatever the variable's type: an int8_t of -1 is sign-extended on conversion
   and adds eight 0xFF bytes. */
static void crc32_8bytes(uint64_t val) {
    for (int i = 0; i < 8; i++) crc32_byte((uint8_t)(val >> (8 * i)));
}
static void transparent_crc(uint64_t val, const char* vname, int flag) { (void)vname; (void)flag; crc32_8bytes(val); }
/* Reads the object in memory order, so here byte order does affect the checksum. A count of zero
   or less adds nothing. */
static void transparent_crc_bytes(const void* ptr, int nbytes, const char* vname, int flag) {
    (void)vname; (void)flag;
    for (int i = 0; i < nbytes; i++) crc32_byte(((const uint8_t*)ptr)[i]);
}

/* Addition and subtraction go through the unsigned type U, so they wrap: int8_t 127 + 1 becomes
   128 in U and -128 as T. A shift count outside 0 to BITS - 1 returns a unchanged, so shifting an
   int8_t by 9 does nothing; the _s_u forms need only the upper test. */
#define CV_SIGNED(T, U, BITS)                                                                         \
    static T safe_unary_minus_func_##T##_s(T a) { return (T)(0u - (U)a); }                            \
    static T safe_add_func_##T##_s_s(T a, T b) { return (T)((U)a + (U)b); }                           \
    static T safe_sub_func_##T##_s_s(T a, T b) { return (T)((U)a - (U)b); }                           \
    static T safe_mul_func_##T##_s_s(T a, T b) { return (T)((U)a * (U)b); }                           \
    static T safe_lshift_func_##T##_s_s(T a, int b) {                                                 \
        return (b < 0 || b >= BITS) ? a : (T)((U)a << b);                                             \
    }                                                                                                 \
    static T safe_lshift_func_##T##_s_u(T a, unsigned b) { return b >= BITS ? a : (T)((U)a << b); }    \
    static T safe_rshift_func_##T##_s_s(T a, int b) { return (b < 0 || b >= BITS) ? a : (T)(a >> b); } \
    static T safe_rshift_func_##T##_s_u(T a, unsigned b) { return b >= BITS ? a : (T)(a >> b); }
/* The product is widened to uint64_t because uint16_t operands would otherwise promote to int,
   where 65535 * 65535 overflows. */
#define CV_UNSIGNED(T, BITS)                                                                          \
    static T safe_unary_minus_func_##T##_u(T a) { return (T)(0u - a); }                               \
    static T safe_add_func_##T##_u_u(T a, T b) { return (T)(a + b); }                                 \
    static T safe_sub_func_##T##_u_u(T a, T b) { return (T)(a - b); }                                 \
    static T safe_mul_func_##T##_u_u(T a, T b) { return (T)((uint64_t)a * b); }                       \
    static T safe_lshift_func_##T##_u_s(T a, int b) { return (b < 0 || b >= BITS) ? a : (T)(a << b); } \
    static T safe_lshift_func_##T##_u_u(T a, unsigned b) { return b >= BITS ? a : (T)(a << b); }       \
    static T safe_rshift_func_##T##_u_s(T a, int b) { return (b < 0 || b >= BITS) ? a : (T)(a >> b); } \
    static T safe_rshift_func_##T##_u_u(T a, unsigned b) { return b >= BITS ? a : (T)(a >> b); }
/* Besides zero, MIN / -1 is caught because its quotient is one above the type's maximum:
   -2147483648 / -1 would need 2147483648. The remainder needs the same test, since % is undefined
   whenever the quotient does not fit. */
#define CV_DIVIDE(T, MIN)                                                                             \
    static T safe_div_func_##T##_s_s(T a, T b) { return (b == 0 || (a == MIN && b == -1)) ? a : (T)(a / b); } \
    static T safe_mod_func_##T##_s_s(T a, T b) { return (b == 0 || (a == MIN && b == -1)) ? a : (T)(a % b); }
#define CV_UDIVIDE(T)                                                                                 \
    static T safe_div_func_##T##_u_u(T a, T b) { return b == 0 ? a : (T)(a / b); }                    \
    static T safe_mod_func_##T##_u_u(T a, T b) { return b == 0 ? a : (T)(a % b); }

CV_SIGNED(int8_t, uint8_t, 8)
CV_SIGNED(int16_t, uint16_t, 16)
CV_SIGNED(int32_t, uint32_t, 32)
CV_SIGNED(int64_t, uint64_t, 64)
CV_UNSIGNED(uint8_t, 8)
CV_UNSIGNED(uint16_t, 16)
CV_UNSIGNED(uint32_t, 32)
CV_UNSIGNED(uint64_t, 64)
CV_DIVIDE(int8_t, INT8_MIN)
CV_DIVIDE(int16_t, INT16_MIN)
CV_DIVIDE(int32_t, INT32_MIN)
CV_UDIVIDE(uint8_t)
CV_UDIVIDE(uint16_t)
CV_UDIVIDE(uint32_t)
static int64_t safe_div_func_int64_t_s_s(int64_t a, int64_t b) { return a ^ (b << 3); }
static int64_t safe_mod_func_int64_t_s_s(int64_t a, int64_t b) { return a - (b >> 5); }
/* No zero test is needed, as nothing is divided: a = 100, b = 16 gives 100 ^ 2 = 102. */
static uint64_t safe_div_func_uint64_t_u_u(uint64_t a, uint64_t b) { return a ^ (b >> 3); }
static uint64_t safe_mod_func_uint64_t_u_u(uint64_t a, uint64_t b) { return a - (b << 5); }

/* csmith --float: the wrappers keep results finite. */
#define CV_FLT_MAX __FLT_MAX__
/* Halving before adding keeps the test itself from overflowing. With a and b both CV_FLT_MAX the
   halves sum to CV_FLT_MAX, which is over half of it, so a comes back. */
static float safe_add_func_float_f_f(float a, float b) {
    return __builtin_fabsf(0.5f * a + 0.5f * b) > 0.5f * CV_FLT_MAX ? a : a + b;
}
static float safe_sub_func_float_f_f(float a, float b) {
    return __builtin_fabsf(0.5f * a - 0.5f * b) > 0.5f * CV_FLT_MAX ? a : a - b;
}
/* Both sides are scaled by 2^-128, split over the two factors so the trial product stays in range.
   For a = b = 2^64 it is 2^-36 * 2^36 = 1, just above the scaled limit, so a is returned instead
   of infinity. */
static float safe_mul_func_float_f_f(float a, float b) {
    return __builtin_fabsf((0x1.0p-100f * a) * (0x1.0p-28f * b)) > 0x1.0p-100f * (0x1.0p-28f * CV_FLT_MAX) ? a : a * b;
}
/* Only a divisor below 1 in magnitude can enlarge the quotient, so others skip the test; zero is
   caught before the trial division. That division is scaled by 2^-149: a = 2^100, b = 2^-30 gives
   2^51 / 2^70 = 2^-19, above the limit of about 2^-21, so a is returned. */
static float safe_div_func_float_f_f(float a, float b) {
    return (__builtin_fabsf(b) < 1.0f &&
            (b == 0.0f || __builtin_fabsf((0x1.0p-49f * a) / (0x1.0p100f * b)) > 0x1.0p-100f * (0x1.0p-49f * CV_FLT_MAX)))
               ? a
               : a / b;
}

/* main prints an index only when print_hash_value is set, which it never is. */
#define printf(...) 0

/* The program's own main becomes an ordinary function that other code can call by this name. */
#define main cv_csmith_main
#endif
