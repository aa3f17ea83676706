/* csmith seed 9000007 at -O1: a register set right before a loop head (li s4, 16), cached in a host
   register, was dropped at the head's label, where the path into it writes it back; the loop's compare
   read the caller's value from the context and ran past the end of its array. */
// cv-cflags: -O1
/*
 * This is a RANDOMLY GENERATED PROGRAM.
 *
 * Generator: csmith 2.3.0
 * Git version: 30dccd7
 * Options:   --no-argc --float --no-packed-struct --max-funcs 5 --max-block-depth 3 --max-expr-complexity 8 --max-array-dim 2 --max-array-len-per-dim 6 --max-struct-fields 6 --seed 9000007
 * Seed:      9000007
 */

#include <float.h>
#include <math.h>
/* What csmith's programs include, for mod code: no C library and no libgcc.
   The checksum of the globals ends in cv_checksum, which the program's
   cv_check() returns. The arithmetic wrappers keep every operation defined on
   the host's terms; 64-bit division and remainder (libgcc calls on o32) are
   left out: their wrappers mix the operands instead. */
#ifndef CV_CSMITH_H
#define CV_CSMITH_H
#include <stdint.h>
#include <stddef.h>

#define INT8_MIN_ (-128)
static uint32_t crc32_tab[256];
static uint32_t crc32_context = 0xFFFFFFFFUL;
static uint32_t cv_checksum;

static void platform_main_begin(void) {}
static void platform_main_end(uint32_t crc, int flag) { (void)flag; cv_checksum = crc; }

static void crc32_gentab(void) {
    const uint32_t poly = 0xEDB88320UL;
    for (int i = 0; i < 256; i++) {
        uint32_t crc = (uint32_t)i;
        for (int j = 8; j > 0; j--) crc = (crc & 1) ? (crc >> 1) ^ poly : crc >> 1;
        crc32_tab[i] = crc;
    }
}
static void crc32_byte(uint8_t b) { crc32_context = ((crc32_context >> 8) & 0x00FFFFFF) ^ crc32_tab[(crc32_context ^ b) & 0xFF]; }
static void crc32_8bytes(uint64_t val) {
    for (int i = 0; i < 8; i++) crc32_byte((uint8_t)(val >> (8 * i)));
}
static void transparent_crc(uint64_t val, const char* vname, int flag) { (void)vname; (void)flag; crc32_8bytes(val); }
static void transparent_crc_bytes(const void* ptr, int nbytes, const char* vname, int flag) {
    (void)vname; (void)flag;
    for (int i = 0; i < nbytes; i++) crc32_byte(((const uint8_t*)ptr)[i]);
}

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
#define CV_UNSIGNED(T, BITS)                                                                          \
    static T safe_unary_minus_func_##T##_u(T a) { return (T)(0u - a); }                               \
    static T safe_add_func_##T##_u_u(T a, T b) { return (T)(a + b); }                                 \
    static T safe_sub_func_##T##_u_u(T a, T b) { return (T)(a - b); }                                 \
    static T safe_mul_func_##T##_u_u(T a, T b) { return (T)((uint64_t)a * b); }                       \
    static T safe_lshift_func_##T##_u_s(T a, int b) { return (b < 0 || b >= BITS) ? a : (T)(a << b); } \
    static T safe_lshift_func_##T##_u_u(T a, unsigned b) { return b >= BITS ? a : (T)(a << b); }       \
    static T safe_rshift_func_##T##_u_s(T a, int b) { return (b < 0 || b >= BITS) ? a : (T)(a >> b); } \
    static T safe_rshift_func_##T##_u_u(T a, unsigned b) { return b >= BITS ? a : (T)(a >> b); }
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
static uint64_t safe_div_func_uint64_t_u_u(uint64_t a, uint64_t b) { return a ^ (b >> 3); }
static uint64_t safe_mod_func_uint64_t_u_u(uint64_t a, uint64_t b) { return a - (b << 5); }

/* csmith --float: the wrappers keep results finite. */
#define CV_FLT_MAX __FLT_MAX__
static float safe_add_func_float_f_f(float a, float b) {
    return __builtin_fabsf(0.5f * a + 0.5f * b) > 0.5f * CV_FLT_MAX ? a : a + b;
}
static float safe_sub_func_float_f_f(float a, float b) {
    return __builtin_fabsf(0.5f * a - 0.5f * b) > 0.5f * CV_FLT_MAX ? a : a - b;
}
static float safe_mul_func_float_f_f(float a, float b) {
    return __builtin_fabsf((0x1.0p-100f * a) * (0x1.0p-28f * b)) > 0x1.0p-100f * (0x1.0p-28f * CV_FLT_MAX) ? a : a * b;
}
static float safe_div_func_float_f_f(float a, float b) {
    return (__builtin_fabsf(b) < 1.0f &&
            (b == 0.0f || __builtin_fabsf((0x1.0p-49f * a) / (0x1.0p100f * b)) > 0x1.0p-100f * (0x1.0p-49f * CV_FLT_MAX)))
               ? a
               : a / b;
}

#define main cv_csmith_main
#endif



static long __undefined;

/* --- Struct/Union Declarations --- */
struct S0 {
   unsigned f0 : 2;
};

union U1 {
   int64_t  f0;
   const uint32_t  f1;
};

union U2 {
   int32_t  f0;
   int8_t * f1;
   volatile int32_t  f2;
};

/* --- GLOBAL VARIABLES --- */
static uint32_t g_10 = 0x9D434678L;
static int8_t g_18 = 0x33L;
static int8_t *g_17[3][5] = {{&g_18,&g_18,&g_18,&g_18,&g_18},{&g_18,&g_18,&g_18,&g_18,&g_18},{&g_18,&g_18,&g_18,&g_18,&g_18}};
static uint8_t g_20 = 255UL;
static volatile struct S0 g_27 = {0};/* VOLATILE GLOBAL g_27 */
static uint8_t g_29 = 4UL;
static int32_t g_36 = 0x21C9B6CDL;
static int32_t * volatile g_35 = &g_36;/* VOLATILE GLOBAL g_35 */
static volatile struct S0 *g_42 = &g_27;
static volatile struct S0 ** volatile g_41 = &g_42;/* VOLATILE GLOBAL g_41 */
static volatile int8_t g_45 = 0x0FL;/* VOLATILE GLOBAL g_45 */
static volatile int8_t * volatile g_44 = &g_45;/* VOLATILE GLOBAL g_44 */
static volatile int8_t * volatile * volatile g_43[5] = {&g_44,&g_44,&g_44,&g_44,&g_44};
static volatile int8_t * volatile * volatile * volatile g_46 = &g_43[3];/* VOLATILE GLOBAL g_46 */
static int32_t g_48 = 4L;
static uint8_t g_64 = 1UL;
static int32_t *g_75 = &g_36;
static int32_t ** volatile g_74[3] = {&g_75,&g_75,&g_75};
static union U2 g_81 = {0x78B93984L};/* VOLATILE GLOBAL g_81 */
static volatile union U1 g_89 = {0x85525C537F45EA77LL};/* VOLATILE GLOBAL g_89 */
static const volatile union U1 *g_88 = &g_89;
static union U2 *g_96 = &g_81;
static union U2 ** volatile g_95 = &g_96;/* VOLATILE GLOBAL g_95 */
static int16_t g_108[3][3] = {{(-1L),(-3L),(-3L)},{(-1L),(-3L),(-3L)},{(-1L),(-3L),(-3L)}};
static int32_t ** volatile g_114 = &g_75;/* VOLATILE GLOBAL g_114 */
static struct S0 g_116[2] = {{1},{1}};
static struct S0 * volatile g_115 = &g_116[1];/* VOLATILE GLOBAL g_115 */
static uint64_t g_129 = 18446744073709551615UL;
static uint8_t *g_144 = &g_64;
static float g_154[4][4] = {{0x3.5C06EBp-76,0x3.5C06EBp-76,0x3.5C06EBp-76,0x3.5C06EBp-76},{0x3.5C06EBp-76,0x3.5C06EBp-76,0x3.5C06EBp-76,0x3.5C06EBp-76},{0x3.5C06EBp-76,0x3.5C06EBp-76,0x3.5C06EBp-76,0x3.5C06EBp-76},{0x3.5C06EBp-76,0x3.5C06EBp-76,0x3.5C06EBp-76,0x3.5C06EBp-76}};


/* --- FORWARD DECLARATIONS --- */
static uint16_t  func_1(void);
static struct S0  func_2(int8_t * p_3, int8_t * p_4, uint32_t  p_5);
static int8_t * func_6(float  p_7, int8_t * p_8, int8_t  p_9);
static int8_t * func_11(int8_t * p_12, uint8_t  p_13, uint16_t  p_14, int64_t  p_15, int8_t * p_16);
static const int8_t  func_21(uint8_t * p_22, uint8_t * p_23, const int64_t  p_24, uint8_t  p_25, int16_t  p_26);


/* --- FUNCTIONS --- */
/* ------------------------------------------ */
/* 
 * reads : g_108
 * writes:
 */
static uint16_t  func_1(void)
{ /* block id: 0 */
    uint8_t *l_19[2][6] = {{&g_20,&g_20,&g_20,&g_20,&g_20,&g_20},{&g_20,&g_20,&g_20,&g_20,&g_20,&g_20}};
    uint8_t *l_28 = &g_29;
    int32_t l_32 = 0L;
    int8_t **l_59 = &g_17[2][3];
    int8_t *l_63[1];
    int32_t l_148 = 0xE0B32788L;
    int i, j;
    for (i = 0; i < 1; i++)
        l_63[i] = &g_18;
    return g_108[2][1];
}


/* ------------------------------------------ */
/* 
 * reads : g_48 g_35 g_36 g_20 g_81 g_75 g_18 g_64 g_88 g_95 g_27.f0 g_81.f2 g_46 g_43 g_44 g_45 g_114 g_42 g_27
 * writes: g_64 g_48 g_29 g_75 g_18 g_88 g_96 g_36 g_108
 */
static struct S0  func_2(int8_t * p_3, int8_t * p_4, uint32_t  p_5)
{ /* block id: 33 */
    uint32_t l_67 = 0x2DF500C3L;
    float l_68 = 0x7.2p-1;
    int32_t *l_69 = &g_48;
    const int16_t l_87 = 0xC8A7L;
    if (((g_64 = p_5) == ((*l_69) ^= ((p_5 , ((safe_lshift_func_uint8_t_u_u(l_67, 0)) && (l_67 == l_67))) , (l_67 ^ (((p_5 < 0x2968D37DL) | l_67) != l_67))))))
    { /* block id: 36 */
        const float l_77 = 0x2.3p+1;
        int32_t l_80 = 7L;
        uint16_t l_86 = 0x8DB2L;
lbl_91:
        (*l_69) |= (*g_35);
        for (g_64 = 0; (g_64 != 52); g_64 = safe_add_func_int64_t_s_s(g_64, 4))
        { /* block id: 40 */
            const int8_t l_100 = (-1L);
            union U1 l_109 = {1L};
            int32_t l_112 = 0xDE26F33CL;
            for (g_29 = (-12); (g_29 < 7); g_29++)
            { /* block id: 43 */
                int32_t **l_76 = &g_75;
                const volatile union U1 **l_90 = &g_88;
                (*l_76) = &g_36;
                if (p_5)
                    break;
                (*l_90) = ((((g_20 , (safe_mul_func_float_f_f((l_80 <= (((g_81 , (safe_div_func_float_f_f(0x0.5p-1, (**l_76)))) <= (safe_add_func_float_f_f(((((*p_4) &= (*l_69)) , (0x7.EC8A5Ep+4 < l_86)) != l_87), g_64))) != (-0x9.3p+1))), (-0x5.Ap+1)))) , g_64) , 18446744073709551606UL) , g_88);
                if (g_18)
                    goto lbl_91;
            }
            for (g_48 = 26; (g_48 <= 29); g_48++)
            { /* block id: 52 */
                union U2 *l_94 = (void*)0;
                int32_t *l_99[6];
                int16_t *l_107 = &g_108[2][1];
                uint16_t *l_110 = (void*)0;
                uint16_t *l_111 = &l_86;
                int i;
                for (i = 0; i < 6; i++)
                    l_99[i] = &l_80;
                (*g_95) = l_94;
                l_80 = ((*g_75) &= (safe_rshift_func_int8_t_s_u((-1L), 1)));
                if (p_5)
                    break;
                l_112 &= ((((l_100 >= 18446744073709551614UL) , ((((safe_rshift_func_int16_t_s_u(p_5, ((*l_111) = (safe_mod_func_int32_t_s_s(l_100, (p_5 ^ (((((safe_lshift_func_int16_t_s_s(((*l_107) = p_5), (((l_109 , (*g_75)) | 9L) < g_27.f0))) != 1UL) > 0x679D6528A1895B12LL) || g_81.f2) ^ 0x23L))))))) > p_5) < 0x99DB6AB3148BB49DLL) > g_20)) == 0xCF3A2ABDB3BF0D08LL) || (***g_46));
            }
        }
    }
    else
    { /* block id: 62 */
        int32_t *l_113 = &g_48;
        (*g_114) = l_113;
    }
    return (*g_42);
}


/* ------------------------------------------ */
/* 
 * reads : g_10 g_42
 * writes: g_10 g_27
 */
static int8_t * func_6(float  p_7, int8_t * p_8, int8_t  p_9)
{ /* block id: 26 */
    struct S0 l_62 = {1};
    for (g_10 = 0; (g_10 > 45); ++g_10)
    { /* block id: 29 */
        (*g_42) = l_62;
    }
    return &g_18;
}


/* ------------------------------------------ */
/* 
 * reads : g_41 g_43 g_46 g_35 g_36 g_48 g_18 g_45
 * writes: g_42 g_43 g_48 g_29 g_36
 */
static int8_t * func_11(int8_t * p_12, uint8_t  p_13, uint16_t  p_14, int64_t  p_15, int8_t * p_16)
{ /* block id: 18 */
    int32_t *l_47 = &g_48;
    const uint8_t *l_53 = &g_20;
    int32_t *l_58 = &g_36;
    (*g_41) = &g_27;
    (*g_46) = g_43[3];
    (*l_47) |= (*g_35);
    (*l_58) |= (safe_mul_func_uint8_t_u_u((safe_mod_func_int8_t_s_s(((l_53 == &p_13) | (((safe_lshift_func_uint8_t_u_u((g_29 = (safe_rshift_func_int8_t_s_u((((((*l_47) && (*l_47)) >= 0xFEL) & (((void*)0 != p_12) || 0xC92CEBB3L)) | g_18), (*l_47)))), p_15)) <= g_45) == (*l_47))), p_14)), 0UL));
    return &g_18;
}


/* ------------------------------------------ */
/* 
 * reads : g_29 g_18 g_35 g_36
 * writes: g_29 g_36
 */
static const int8_t  func_21(uint8_t * p_22, uint8_t * p_23, const int64_t  p_24, uint8_t  p_25, int16_t  p_26)
{ /* block id: 2 */
    const uint8_t l_40 = 0x7AL;
    for (g_29 = 0; (g_29 != 26); ++g_29)
    { /* block id: 5 */
        (*g_35) = g_18;
        for (g_36 = 0; (g_36 == 7); g_36 = safe_add_func_uint32_t_u_u(g_36, 1))
        { /* block id: 9 */
            uint32_t l_39[6] = {0x639956A2L,0UL,0UL,0x639956A2L,0UL,0UL};
            int i;
            for (p_25 = 0; (p_25 <= 5); p_25 += 1)
            { /* block id: 12 */
                int i;
                return l_39[p_25];
            }
        }
    }
    return l_40;
}




/* ---------------------------------------- */
int main (void)
{
    int i, j;
    int print_hash_value = 0;
    platform_main_begin();
    crc32_gentab();
    func_1();
    transparent_crc(g_10, "g_10", print_hash_value);
    transparent_crc(g_18, "g_18", print_hash_value);
    transparent_crc(g_20, "g_20", print_hash_value);
    transparent_crc(g_27.f0, "g_27.f0", print_hash_value);
    transparent_crc(g_29, "g_29", print_hash_value);
    transparent_crc(g_36, "g_36", print_hash_value);
    transparent_crc(g_45, "g_45", print_hash_value);
    transparent_crc(g_48, "g_48", print_hash_value);
    transparent_crc(g_64, "g_64", print_hash_value);
    transparent_crc(g_81.f0, "g_81.f0", print_hash_value);
    transparent_crc(g_81.f2, "g_81.f2", print_hash_value);
    transparent_crc(g_89.f0, "g_89.f0", print_hash_value);
    transparent_crc(g_89.f1, "g_89.f1", print_hash_value);
    for (i = 0; i < 3; i++)
    {
        for (j = 0; j < 3; j++)
        {
            transparent_crc(g_108[i][j], "g_108[i][j]", print_hash_value);
            if (print_hash_value) printf("index = [%d][%d]\n", i, j);

        }
    }
    for (i = 0; i < 2; i++)
    {
        transparent_crc(g_116[i].f0, "g_116[i].f0", print_hash_value);
        if (print_hash_value) printf("index = [%d]\n", i);

    }
    transparent_crc(g_129, "g_129", print_hash_value);
    for (i = 0; i < 4; i++)
    {
        for (j = 0; j < 4; j++)
        {
            transparent_crc_bytes(&g_154[i][j], sizeof(g_154[i][j]), "g_154[i][j]", print_hash_value);
            if (print_hash_value) printf("index = [%d][%d]\n", i, j);

        }
    }
    platform_main_end(crc32_context ^ 0xFFFFFFFFUL, print_hash_value);
    return 0;
}

/************************ statistics *************************
XXX max struct depth: 1
breakdown:
   depth: 0, occurrence: 33
   depth: 1, occurrence: 2
XXX total union variables: 2

XXX non-zero bitfields defined in structs: 1
XXX zero bitfields defined in structs: 0
XXX const bitfields defined in structs: 0
XXX volatile bitfields defined in structs: 0
XXX structs with bitfields in the program: 2
breakdown:
   indirect level: 0, occurrence: 2
XXX full-bitfields structs in the program: 2
breakdown:
   indirect level: 0, occurrence: 2
XXX times a bitfields struct's address is taken: 3
XXX times a bitfields struct on LHS: 0
XXX times a bitfields struct on RHS: 3
XXX times a single bitfield on LHS: 0
XXX times a single bitfield on RHS: 4

XXX max expression depth: 21
breakdown:
   depth: 1, occurrence: 31
   depth: 2, occurrence: 7
   depth: 3, occurrence: 1
   depth: 13, occurrence: 1
   depth: 16, occurrence: 2
   depth: 21, occurrence: 1

XXX total number of pointers: 48

XXX times a variable address is taken: 46
XXX times a pointer is dereferenced on RHS: 12
breakdown:
   depth: 1, occurrence: 10
   depth: 2, occurrence: 1
   depth: 3, occurrence: 1
XXX times a pointer is dereferenced on LHS: 20
breakdown:
   depth: 1, occurrence: 20
XXX times a pointer is compared with null: 1
XXX times a pointer is compared with address of another variable: 2
XXX times a pointer is compared with another pointer: 0
XXX times a pointer is qualified to be dereferenced: 158

XXX max dereference level: 3
breakdown:
   level: 0, occurrence: 0
   level: 1, occurrence: 84
   level: 2, occurrence: 3
   level: 3, occurrence: 1
XXX number of pointers point to pointers: 12
XXX number of pointers point to scalars: 31
XXX number of pointers point to structs: 2
XXX percent of pointers has null in alias set: 12.5
XXX average alias set size: 1.06

XXX times a non-volatile is read: 96
XXX times a non-volatile is write: 54
XXX times a volatile is read: 13
XXX    times read thru a pointer: 4
XXX times a volatile is write: 8
XXX    times written thru a pointer: 2
XXX times a volatile is available for access: 158
XXX percentage of non-volatile access: 87.7

XXX forward jumps: 0
XXX backward jumps: 2

XXX stmts: 30
XXX max block depth: 3
breakdown:
   depth: 0, occurrence: 12
   depth: 1, occurrence: 6
   depth: 2, occurrence: 3
   depth: 3, occurrence: 9

XXX percentage a fresh-made variable is used: 24.8
XXX percentage an existing variable is used: 75.2
FYI: the random generator makes assumptions about the integer size. See platform.info for more details.
********************* end of statistics **********************/


unsigned cv_check(void) { cv_csmith_main(); return cv_checksum; }
